// Paints the statement's slip printouts of many children without a database:
// the transfer forms ("Drukuj przelewy", a sheet a child) and the notices of
// the first and second layout. For each: the layout, the preview's painting of
// the pages and the PDF, as the median wall and CPU time of the rounds. The
// floor is a PDF of as many blank pages: what the PDF writer costs before
// anything is painted.
//   bench_printouts [rounds] [children] [folder]   (default 7 300)
// With a folder the PDFs are kept there (forms.pdf, notices1.pdf,
// notices2.pdf), to compare the printed pages of two builds (pdftoppm).
#include "../sizes.h"
#include "summaries/noticesfirst.h"
#include "summaries/noticessecond.h"
#include "summaries/transferforms.h"
#include "ui/reportpreview.h"
#include "ui/reportrender.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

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

// As many blank pages of the same paper.
ReportDocument blankPages(const ReportDocument &like)
{
    ReportDocument doc;
    doc.title = like.title;
    doc.setup = like.setup;
    doc.pages.resize(like.pageCount());
    return doc;
}

double cpuMs()
{
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Wall and CPU milliseconds of one run.
struct Times
{
    QList<double> wall, cpu;
    void time(const std::function<void()> &work)
    {
        QElapsedTimer t;
        const double c = cpuMs();
        t.start();
        work();
        wall << t.nsecsElapsed() / 1e6;
        cpu << cpuMs() - c;
    }
};

double median(QList<double> v)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v.at(v.size() / 2) : (v.at(v.size() / 2 - 1) + v.at(v.size() / 2)) / 2;
}

void run(const char *name, const std::function<ReportDocument()> &build, int rounds, const QString &pdf)
{
    Times layout, preview, file, floor;
    ReportDocument doc;
    const QString blank = pdf + QStringLiteral(".blank");
    for (int r = 0; r < rounds; ++r) {
        layout.time([&] { doc = build(); });
        preview.time([&] {
            ReportPreview p(doc);
            p.show();
            QApplication::processEvents();
        });
        file.time([&] { saveReportPdf(doc, pdf); });
        const ReportDocument empty = blankPages(doc);
        floor.time([&] { saveReportPdf(empty, blank); });
    }
    QFile::remove(blank);
    std::printf("%-10s %4d p. %6lld KiB | layout %6.1f (cpu %6.1f) | preview %6.1f (cpu %6.1f) | PDF %6.1f (cpu %6.1f) | "
                "floor %6.1f (cpu %6.1f) ms\n",
                name, doc.pageCount(), static_cast<long long>(QFileInfo(pdf).size() / 1024), median(layout.wall),
                median(layout.cpu), median(preview.wall), median(preview.cpu), median(file.wall), median(file.cpu),
                median(floor.wall), median(floor.cpu));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    benchOffscreen();
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 7;
    const int children = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 300;
    QTemporaryDir temp;
    const QDir out(argc > 3 ? QString::fromLocal8Bit(argv[3]) : temp.path());
    std::printf("%d children, medians of %d rounds\n", children, rounds);
    run("przelewy", [children] { return buildTransferForms(forms(children)); }, rounds,
        out.filePath(QStringLiteral("forms.pdf")));
    run("kwitki 1", [children] { return buildFirstNotices(notices(children)); }, rounds,
        out.filePath(QStringLiteral("notices1.pdf")));
    run("kwitki 2", [children] { return buildSecondNotices(secondNotices(children)); }, rounds,
        out.filePath(QStringLiteral("notices2.pdf")));
    return 0;
}
