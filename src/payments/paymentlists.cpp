#include "paymentlists.h"
#include "core/calendar.h"
#include "ui/listprint.h"

#include <QSet>

namespace {

const QString kTitle = QStringLiteral("LISTA WPŁAT");
const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
const Qt::Alignment kCentre = Qt::AlignCenter;

Decimal zero() { return Decimal(0, 2); }
Decimal value(const OptDecimal &d) { return d.value_or(zero()); }
Decimal larger(const Decimal &a, const Decimal &b) { return a < b ? b : a; }

// The title on every page, the program and the page counter at the foot.
void setUpPages(ReportBuilder &b)
{
    const qreal w = b.bodyWidth();
    ReportBand header(12);
    header.addText(0, 2, w, 7, kTitle, ReportFont::boldFont(12), kCentre);
    b.setPageHeader(header);
    ReportBand footer(7);
    footer.addLine(0, 1, w, 1);
    footer.addText(0, 2, w / 2, 4, QStringLiteral("Paroventis"), ReportFont::normal(7));
    footer.addText(w / 2, 2, w / 2, 4, QStringLiteral("Strona %1 z %2").arg(ReportBuilder::PageNumberField,
                                                                       ReportBuilder::TotalPagesField),
                   ReportFont::normal(7), kRight);
    b.setPageFooter(footer);
}

QString intText(const OptInt &v) { return v ? QString::number(*v) : QString(); }
// "%2.2n": thousands grouped, two decimals; an empty value stays empty.
QString grouped(const OptDecimal &v) { return v ? reportMoney(*v, MoneyGrouped) : QString(); }
QString grouped(const Decimal &v) { return reportMoney(v, MoneyGrouped); }

void addSum(Decimal &sum, const OptDecimal &v) { sum = sum + value(v); }

// Line number, name, amount, date, days late, interest and receipt number.
QStringList paymentCells(int line, const PaymentListRow &r)
{
    return {QString::number(line), r.nazwisko, r.imie, grouped(r.kwota), dateText(r.data),
            intText(r.dni), grouped(r.odsetki), QString::number(r.nra)};
}

} // namespace

ListColumns<ListedPaymentRow> paymentListColumns(bool showStatementNumber)
{
    const CellFormat money = CellFormat::money(MoneyGrouped);
    ListColumns<ListedPaymentRow> columns = {
        PV_LIST_FIELD(ListedPaymentRow, NAZWISKO).grid(QStringLiteral("NAZWISKO")).print(QStringLiteral("Nazwisko"), 36),
        PV_LIST_FIELD(ListedPaymentRow, IMIE).grid(QStringLiteral("IMIĘ")).print(QStringLiteral("Imię"), 28),
        PV_LIST_FIELD(ListedPaymentRow, WPLATYKW)
            .grid(QStringLiteral("KWOTA"))
            .print(QStringLiteral("Kwota"), 22, kRight)
            .as(money)
            .total(),
        PV_LIST_FIELD(ListedPaymentRow, WPLATYDAT)
            .grid(QStringLiteral("DATA WPŁ."))
            .print(QStringLiteral("Data wpłaty"), 20, kCentre)
            .as(CellFormat::date()),
        PV_LIST_FIELD(ListedPaymentRow, WPLATYDNI)
            .grid(QStringLiteral("DNI ZWŁ."))
            .print(QStringLiteral("Dni zwłoki"), 14, kRight)
            .as(CellFormat::count(true)),
        PV_LIST_FIELD(ListedPaymentRow, WPLATYODS)
            .grid(QStringLiteral("KWOTA ODS."))
            .print(QStringLiteral("Kwota odsetek"), 20, kRight)
            .as(CellFormat::money(MoneyGrouped, true)),
        PV_LIST_FIELD(ListedPaymentRow, WPLATYNRA)
            .grid(QStringLiteral("NR POTW."))
            .print(QStringLiteral("Nr potw."), 14, kRight)
            .as(CellFormat::count()),
    };
    if (showStatementNumber)
        columns.append(PV_LIST_FIELD(ListedPaymentRow, NRWYC).print(QStringLiteral("Nr wyciągu"), 22));
    return columns;
}

ReportDocument buildPaymentList(const QList<ListedPaymentRow> &rows, bool showStatementNumber)
{
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Portrait, 10), kTitle);
    setUpPages(b);
    ListPrintout<ListedPaymentRow> list(paymentListColumns(showStatementNumber), {QStringLiteral("Lp."), 9, kRight});
    b.beginTable(list.table);
    for (const ListedPaymentRow &r : rows)
        b.addBand(list.rowBand(r));
    b.endTable();
    b.addBand(list.totalsBand(QStringLiteral("Razem wpłaty:")));
    return b.finish();
}

QVector<PaymentSplitRow> paymentSplitRows(const QList<PaymentSumsRow> &rows)
{
    QVector<PaymentSplitRow> out;
    out.reserve(rows.size());
    QSet<qint64> counted;
    for (const PaymentSumsRow &p : rows) {
        PaymentSplitRow r;
        r.payment = {p.NAZWISKO, p.IMIE, value(p.KWOTA), p.DATA, p.DNI, p.ODSETKI, p.NRA.value_or(0), QString()};
        r.stala = p.WPLATASTALA;
        r.zywienie = p.WPLATAZYW;
        r.dodatkowe = p.WPLATADOD;
        // The preparation cost is the charges row's, not the payment's.
        if (p.KPP && !counted.contains(p.ID_NALEZNOSC)) {
            r.kpp = p.KPP;
            counted.insert(p.ID_NALEZNOSC);
        }
        out.append(r);
    }
    return out;
}

ReportDocument buildPaymentSplitList(const QVector<PaymentSplitRow> &rows, bool employees, bool parentsCouncil)
{
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Landscape, 10), kTitle);
    setUpPages(b);
    QVector<ReportColumn> columns = {
        {QStringLiteral("Lp."), 10, kRight},           {QStringLiteral("Nazwisko"), 38},
        {QStringLiteral("Imię"), 28},                  {QStringLiteral("Kwota"), 24, kRight},
        {QStringLiteral("Data wpłaty"), 22, kCentre},  {QStringLiteral("Dni zwłoki"), 14, kRight},
        {QStringLiteral("Kwota odsetek"), 24, kRight}, {QStringLiteral("Nr potw."), 14, kRight},
        {QStringLiteral("Opłata stała"), 24, kRight},  {QStringLiteral("Wyżywienie"), 24, kRight},
    };
    if (employees)
        columns.append({QStringLiteral("Koszt przyg. pos."), 24, kRight});
    columns.append({!employees && parentsCouncil ? QStringLiteral("Rada") : QStringLiteral("Dodatkowe"), 24, kRight});
    const ReportTable table(columns);

    b.beginTable(table);
    Decimal kwota = zero(), odsetki = zero(), stala = zero(), zywienie = zero(), kpp = zero(), dodatkowe = zero();
    int line = 0;
    for (const PaymentSplitRow &r : rows) {
        QStringList cells = paymentCells(++line, r.payment) << grouped(r.stala) << grouped(r.zywienie);
        if (employees)
            cells << grouped(r.kpp);
        cells << grouped(r.dodatkowe);
        b.addBand(table.rowBand(cells));
        kwota = kwota + r.payment.kwota;
        addSum(odsetki, r.payment.odsetki);
        addSum(stala, r.stala);
        addSum(zywienie, r.zywienie);
        addSum(kpp, r.kpp);
        addSum(dodatkowe, r.dodatkowe);
    }
    b.endTable();
    QStringList totals = {QString(),       QString(),       QStringLiteral("Razem:"), grouped(kwota), QString(),
                          QString(),       grouped(odsetki), QString(),              grouped(stala),  grouped(zywienie)};
    if (employees)
        totals << grouped(kpp);
    totals << grouped(dodatkowe);
    b.addBand(table.totalsBand(totals));
    return b.finish();
}

QVector<PaymentBalanceRow> paymentBalanceRows(const QList<PaymentSumsRow> &rows)
{
    QVector<PaymentBalanceRow> out;
    out.reserve(rows.size());
    QSet<qint64> counted;
    for (const PaymentSumsRow &p : rows) {
        if (p.TYLKOODS == QLatin1String("1"))
            continue;
        PaymentBalanceRow r;
        r.number = p.NRA.value_or(0) > 0 ? QString::number(*p.NRA) : QStringLiteral("przelew");
        r.nazwisko = p.NAZWISKO;
        r.imie = p.IMIE;
        r.wplata = value(p.KWOTA);
        r.data = p.DATA;
        r.chargesFigures = !counted.contains(p.ID_NALEZNOSC);
        if (r.chargesFigures) {
            counted.insert(p.ID_NALEZNOSC);
            const Decimal carried = value(p.ZAL);
            const Decimal dod = value(p.DOD);
            r.odpis = value(p.WYZNB) + value(p.STALANB);
            r.biezaca = value(p.STALAPL) + value(p.WYZPL) + r.odpis + (zero() < dod ? dod : zero());
            r.nadplataPop = zero() < carried ? zero() : zero() - carried;
            r.zalegloscPop = carried < zero() ? zero() : carried;
            // What all the row's payments brought beyond its fees and arrears:
            // one payment of several would show the others' share as owed.
            r.nadplata = larger(zero(), value(p.WPLATA) - value(p.STALAPL) - value(p.WYZPL) - carried - dod);
            const Decimal owed = value(p.RAZEMPL) - value(p.WPLATA);
            r.zaleglosc = larger(zero(), owed);
        }
        out.append(r);
    }
    return out;
}

ReportDocument buildPaymentBalanceList(const QVector<PaymentBalanceRow> &rows)
{
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Landscape, 10), kTitle);
    setUpPages(b);
    const ReportTable table({
        {QStringLiteral("L.p."), 10, kRight},
        {QStringLiteral("Nr pokwitowania"), 24, kCentre},
        {QStringLiteral("Nazwisko"), 38},
        {QStringLiteral("Imię"), 28},
        {QStringLiteral("Nadpłata pop."), 22, kRight},
        {QStringLiteral("Zaległość pop."), 22, kRight},
        {QStringLiteral("Opłata bieżąca"), 22, kRight},
        {QStringLiteral("Odpis"), 20, kRight},
        {QStringLiteral("Nadpłata"), 22, kRight},
        {QStringLiteral("Zaległość"), 22, kRight},
        {QStringLiteral("Wpłata"), 22, kRight},
        {QStringLiteral("Data wpłaty"), 22, kCentre},
    });

    b.beginTable(table);
    Decimal nadplataPop = zero(), zalegloscPop = zero(), biezaca = zero(), odpis = zero(), nadplata = zero(),
            zaleglosc = zero(), wplata = zero();
    int line = 0;
    // "%2.2f": two decimals, no grouping.
    for (const PaymentBalanceRow &r : rows) {
        auto figure = [&r](const Decimal &v) { return r.chargesFigures ? reportMoney(v) : QString(); };
        b.addBand(table.rowBand({QString::number(++line), r.number, r.nazwisko, r.imie, figure(r.nadplataPop),
                                 figure(r.zalegloscPop), figure(r.biezaca), figure(r.odpis), figure(r.nadplata),
                                 figure(r.zaleglosc), reportMoney(r.wplata), dateText(r.data)}));
        nadplataPop = nadplataPop + r.nadplataPop;
        zalegloscPop = zalegloscPop + r.zalegloscPop;
        biezaca = biezaca + r.biezaca;
        odpis = odpis + r.odpis;
        nadplata = nadplata + r.nadplata;
        zaleglosc = zaleglosc + r.zaleglosc;
        wplata = wplata + r.wplata;
    }
    b.endTable();
    b.addBand(table.totalsBand({QString(), QString(), QString(), QStringLiteral("Razem:"), reportMoney(nadplataPop),
                                reportMoney(zalegloscPop), reportMoney(biezaca), reportMoney(odpis),
                                reportMoney(nadplata), reportMoney(zaleglosc), reportMoney(wplata)}));
    return b.finish();
}
