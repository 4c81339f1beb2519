// The printouts named slow by the office, built from made-up rows without a
// database, each beside its same-work floor (printfloor.h): the transfer forms
// of 300 and 200 children ("Drukuj przelewy"), the notices of 300 ("Drukuj
// kwitki 1" and 2), the payment sums' three lists of 3,540 payments ("Wydruk
// ogólny", "szcz. 1", "szcz. 2") and the report of a bank statement of 10,000
// lines. For each: the layout, the time from opening the preview to its first
// page on screen, and the PDF saved from the preview.
//   bench_printouts [rounds] [filter] [folder]   (default 5 rounds, all printouts)
// The rounds are interleaved (each round runs every printout once). filter:
// part of a printout's name ("-" for all). With a folder the PDFs are kept
// there, the program's beside the floor's, to compare the pages of two builds
// (pdftoppm). Instruction counts, which the machine's load does not move:
//   valgrind --tool=callgrind --toggle-collect='*previewOnScreen*' bench_printouts 1 "przelewy 300"
// (and '*pdfFromPreview*' for the PDF, '*writeFloorPdf*' and '*floorScreenPage*'
// for the floors).
#include "../printfloor.h"
#include "../sizes.h"
#include "payments/massreport.h"
#include "payments/paymentlists.h"
#include "summaries/noticesfirst.h"
#include "summaries/noticessecond.h"
#include "summaries/transferforms.h"
#include "ui/reportpreview.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const char *const kFirstNames[] = {"Zofia", "Jan", "Łucja", "Mikołaj", "Zdzisław", "Aleksandra", "Jędrzej", "Małgorzata"};
const char *const kSurnames[] = {"Kowalska", "Nowak", "Żółkiewska", "Grzegorczyk", "Bąk", "Szczęsny", "Wiśniewski",
                                 "Dąbrowska-Lewandowska"};
const char *const kTowns[] = {"Gdańsk", "Łódź", "Kraków", "Sopot", "Bielsko-Biała", "Świętochłowice"};

QString pick(const char *const *names, int count, int i) { return QString::fromUtf8(names[i % count]); }

Decimal money(int grosze) { return Decimal(grosze, 2); }

TransferForms forms(int children)
{
    TransferForms f;
    f.receiverName = QStringLiteral("Przedszkole Publiczne nr 7 „Słoneczko” w Łodzi");
    f.receiverAddress = QStringLiteral("ul. Kwiatowa 12    90-001 Łódź");
    f.accountFixedFee = QStringLiteral("11 1020 3000 0000 1234 5678 9012");
    f.accountMeals = QStringLiteral("22 1020 3000 0000 1234 5678 9013");
    f.titleFixedFee = QStringLiteral("Należność za opłatę stałą - marzec 2026");
    f.titleMeals = QStringLiteral("Należność za wyżywienie - marzec 2026");
    for (int i = 0; i < children; ++i)
        f.rows << TransferFormRow{pick(kFirstNames, 8, i), pick(kSurnames, 8, i * 3), QStringLiteral("Świętokrzyska %1/%2").arg(1 + i % 120).arg(1 + i % 9),
                                  QStringLiteral("%1-%2").arg(10 + i % 89).arg(100 + i % 899), pick(kTowns, 6, i + 2),
                                  money(27000 + 37 * i), money(13500 + 11 * i)};
    return f;
}

// The name and address of the i-th child, on a notice row of either layout.
template <typename Row> void setPerson(Row &r, int i)
{
    r.imie = pick(kFirstNames, 8, i);
    r.nazwisko = pick(kSurnames, 8, i * 3);
    r.ulica = QStringLiteral("ul. Świętokrzyska %1/%2").arg(1 + i % 120).arg(1 + i % 9);
    r.kod = QStringLiteral("%1-%2").arg(10 + i % 89).arg(100 + i % 899);
    r.miejscowosc = pick(kTowns, 6, i + 2);
}

FirstNotices notices(int children)
{
    FirstNotices n;
    n.heading.payee.name = QStringLiteral("Przedszkole Publiczne nr 7 „Słoneczko”");
    n.heading.payee.address = QStringLiteral("Kwiatowa 12 90-001 Łódź");
    n.heading.payee.accountLines = {QStringLiteral("Konta bankowe:"),
                                    QStringLiteral("opłata stała:            11 1020 3000 0000 1234 5678 9012"),
                                    QStringLiteral("wyżywienie:            22 1020 3000 0000 1234 5678 9013")};
    n.heading.activitiesCaption = QStringLiteral("Opł. dodatkowe:");
    n.heading.stampAndSignature = true;
    n.monthLine = QStringLiteral("Opłata za miesiąc MARZEC  2026");
    for (int i = 0; i < children; ++i) {
        FirstNoticeRow r;
        setPerson(r, i);
        r.stalakor = money(30000);
        r.ostalanb = money(3000 + i);
        r.stalapl = money(27000 - i);
        r.wyzyw = money(15000);
        r.wyznb = money(1500);
        r.wyzpl = money(13500);
        r.dod = money(2000);
        r.zal = money(i % 3 ? 0 : 1000);
        r.odsetkipl = money(150);
        r.razempl = money(43650 - i);
        r.paid = i % 2 == 0;
        r.wplata = money(30000);
        r.wplatastala = money(20000);
        r.wplatazyw = money(10000);
        r.wplatadod = money(0);
        r.data = QDate(2026, 3, 1 + i % 28);
        r.nra = 100 + i;
        r.pozostalo = money(13650 - i);
        n.rows << r;
    }
    return n;
}

SecondNotices secondNotices(int children)
{
    SecondNotices n;
    n.heading = notices(0).heading;
    n.title = QStringLiteral("Opłata za usługę - miesiąc MARZEC  2026");
    for (int i = 0; i < children; ++i) {
        SecondNoticeRow r;
        setPerson(r, i);
        r.groupName = QStringLiteral("Motylki");
        r.previousMonth = QStringLiteral("LUTY");
        r.dninsa = i % 4;
        r.stalakor = money(30000);
        r.ststalej = money(1500);
        r.stalanb = money(1500 * (i % 4));
        r.stalapl = money(30000 - 1500 * (i % 4));
        r.dod = money(2000);
        r.zal = money(i % 3 ? 0 : 1000);
        r.razempl = money(32000 - 1500 * (i % 4) - (i % 3 ? 0 : 1000));
        n.rows << r;
    }
    return n;
}

// The payments of a year up to 15 December: `count` of them over 300 children,
// a charges row a month each, cash with a receipt number and transfers in turn.
QList<PaymentSumsRow> paymentSums(int count)
{
    QList<PaymentSumsRow> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int child = i % 300;
        const int month = 1 + (i / 300) % 12;
        PaymentSumsRow r;
        r.ID_WPLATY = i + 1;
        r.ID_NALEZNOSC = child * 12 + month;
        r.IMIE = pick(kFirstNames, 8, child);
        r.NAZWISKO = pick(kSurnames, 8, child * 3) + QString::number(child);
        r.KWOTA = money(27000 + 37 * (i % 97));
        r.DATA = QDate(2026, month, 1 + i % (month == 12 ? 15 : 28));
        r.DNI = i % 5 ? 0 : i % 9;
        r.ODSETKI = money(i % 5 ? 0 : 120 + i % 300);
        r.NRA = i % 2 ? 0 : i / 2 + 1;
        r.TYLKOODS = i % 41 ? QStringLiteral("0") : QStringLiteral("1");
        r.WPLATASTALA = money(17000 + 11 * (i % 97));
        r.WPLATAZYW = money(9000 + 26 * (i % 97));
        r.WPLATADOD = money(1000);
        r.RAZEMPL = money(29000 + 40 * (i % 97));
        r.WPLATA = *r.KWOTA;
        r.STALAPL = money(18000);
        r.WYZPL = money(9500);
        r.STALANB = money(i % 4 ? 0 : 1500);
        r.WYZNB = money(i % 4 ? 0 : 800);
        r.DOD = money(1000);
        r.ZAL = money(i % 7 ? 0 : 2500 - 700 * (i % 3));
        rows << r;
    }
    return rows;
}

// The general list prints the window's rows: the same payments as listed there.
QList<ListedPaymentRow> listedPayments(int count)
{
    QList<ListedPaymentRow> rows;
    rows.reserve(count);
    for (const PaymentSumsRow &p : paymentSums(count)) {
        ListedPaymentRow r;
        r.IMIE = p.IMIE;
        r.NAZWISKO = p.NAZWISKO;
        r.ID_NALEZNOSC = p.ID_NALEZNOSC;
        r.ID_WPLATY = p.ID_WPLATY;
        r.WPLATYKW = p.KWOTA;
        r.WPLATYDAT = p.DATA;
        r.WPLATYDNI = p.DNI;
        r.WPLATYODS = p.ODSETKI;
        r.WPLATYNRA = p.NRA;
        rows << r;
    }
    return rows;
}

// What a bank statement of `lines` lines leaves to report: almost all booked,
// a few hundred refused for their title, debtor id or amount.
MassReportRows importReport(int lines)
{
    MassReportRows m;
    m.dateText = QStringLiteral("15.12.2026");
    for (int line = 1; line <= lines; ++line) {
        const QString debtor = QStringLiteral("%1").arg(100000 + line * 7 % 90000);
        if (line % 67 == 0)
            m.badTitle << MassPaymentRow{pick(kFirstNames, 8, line), pick(kSurnames, 8, line * 3), money(27000 + line % 900), line};
        else if (line % 97 == 0)
            m.unknownDebtor << MassUnknownDebtorRow{debtor, money(15000 + line % 500), line};
        else if (line % 211 == 0)
            m.otherRejects << MassLineRow{line, debtor, QStringLiteral("12,5x"), QStringLiteral("kwota nie jest liczbą")};
        else
            // A few persons have January charged already.
            m.booked << MassBookedRow{{pick(kFirstNames, 8, line), pick(kSurnames, 8, line * 3) + QString::number(line % 300),
                                       money(27000 + line % 900), line},
                                      line % 151 == 0 ? QStringLiteral("1/2027") : QString()};
    }
    return m;
}

struct Printout
{
    const char *name;
    std::function<ReportDocument()> build;
};

struct Figures
{
    BenchTimes layout, firstPage, firstPageFloor, pdf, pdfFloor;
    int pages = 0;
    qint64 kib = 0, floorKib = 0;
    QString load;
};

// One round of one printout: laid out, shown (to its first page on screen) and
// saved as PDF from the preview, beside the floors of the same pages.
void measure(const Printout &printout, Figures &f, const QString &pdf)
{
    ReportDocument doc;
    f.layout.time([&] { doc = printout.build(); });
    std::unique_ptr<ReportPreview> preview;
    f.firstPage.time([&] { preview = previewOnScreen(doc); });
    // The floor paints page 1 at the size the preview shows it.
    const qreal pixelsPerMm = preview->zoomFactor() * preview->logicalDpiX() / 25.4;
    f.firstPageFloor.time([&] { floorScreenPage(doc, pixelsPerMm); });
    f.pdf.time([&] { pdfFromPreview(*preview, pdf); });
    preview.reset();
    const QString floorPdf = pdf + QStringLiteral(".floor.pdf");
    f.pdfFloor.time([&] { writeFloorPdf(doc, floorPdf); });
    f.pages = doc.pageCount();
    f.kib = QFileInfo(pdf).size() / 1024;
    f.floorKib = QFileInfo(floorPdf).size() / 1024;
    f.load = machineLoad();
}

} // namespace

int main(int argc, char **argv)
{
    benchOffscreen();
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    const QString filter = argc > 2 && qstrcmp(argv[2], "-") != 0 ? QString::fromLocal8Bit(argv[2]) : QString();
    QTemporaryDir temp;
    const QDir out(argc > 3 ? QString::fromLocal8Bit(argv[3]) : temp.path());

    const QList<Printout> all = {
        {"przelewy 300", [] { return buildTransferForms(forms(300)); }},
        {"przelewy 200", [] { return buildTransferForms(forms(200)); }},
        {"kwitki1 300", [] { return buildFirstNotices(notices(300)); }},
        {"kwitki2 300", [] { return buildSecondNotices(secondNotices(300)); }},
        {"sumowanie ogolny 3540", [] { return buildPaymentList(listedPayments(3540), false); }},
        {"sumowanie szcz1 3540", [] { return buildPaymentSplitList(paymentSums(3540), false, false); }},
        {"sumowanie szcz2 3540", [] { return buildPaymentBalanceList(paymentSums(3540)); }},
        {"import 10000", [] { return buildMassReport(importReport(10000)); }},
    };
    QList<Printout> printouts;
    for (const Printout &p : all)
        if (filter.isEmpty() || QString::fromLatin1(p.name).contains(filter))
            printouts << p;

    std::printf("printouts: medians of %d interleaved rounds, ms (cpu ms, range of the rounds); %s\n", rounds,
                qPrintable(machineLoad()));
    std::vector<Figures> figures(printouts.size());
    for (int r = 0; r < rounds; ++r)
        for (int i = 0; i < printouts.size(); ++i) {
            QString file = QString::fromLatin1(printouts.at(i).name).replace(QLatin1Char(' '), QLatin1Char('_'));
            measure(printouts.at(i), figures[i], out.filePath(file + QStringLiteral(".pdf")));
        }
    for (int i = 0; i < printouts.size(); ++i) {
        const Figures &f = figures[i];
        std::printf("%-22s %4d p. | layout %s\n"
                    "    first page on screen %s | floor %s\n"
                    "    PDF %s, %lld KiB | floor %s, %lld KiB | %s\n",
                    printouts.at(i).name, f.pages, qPrintable(f.layout.text()), qPrintable(f.firstPage.text()),
                    qPrintable(f.firstPageFloor.text()), qPrintable(f.pdf.text()), static_cast<long long>(f.kib),
                    qPrintable(f.pdfFloor.text()), static_cast<long long>(f.floorKib), qPrintable(f.load));
    }
    std::printf("goal: the first page on screen within 1 s, a PDF of 300 pages within 1 s; %s\n",
                qPrintable(machineLoad()));
    return 0;
}
