/*
 * Builds the three payment printouts from lists of columns, and gives the grids their columns as
 * well. A column names a field, its heading, width, format and whether it is summed; printList
 * puts such a list and the rows on A4 pages with a shared title and footer. The two detailed lists
 * first pass their rows through sumsLines, which marks the first payment of each charges row, and
 * chargesFigure leaves the row's own figures blank on the rest, so a balance shared by several
 * payments enters the sums once.
 */
#include "paymentlists.h"
#include "ui/listprint.h"

#include <QSet>

namespace {

const QString kTitle = QStringLiteral("LISTA WPŁAT");
const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
const Qt::Alignment kCentre = Qt::AlignCenter;

Decimal zero() { return Decimal(0, 2); }
// A figure the database leaves null counts as zero in the sums below.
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

// The payments in order, each marked when it is the first of its charges row.
QList<PaymentSumsLine> sumsLines(const QList<PaymentSumsRow> &rows, bool ordinaryOnly)
{
    QList<PaymentSumsLine> out;
    out.reserve(rows.size());
    QSet<qint64> counted;
    for (const PaymentSumsRow &p : rows) {
        // Skipped before the row is marked as counted, so the charges row's figures pass on to its
        // first ordinary payment instead of vanishing with this one.
        if (ordinaryOnly && p.TYLKOODS == QLatin1String("1"))
            continue;
        PaymentSumsLine line;
        static_cast<PaymentSumsRow &>(line) = p;
        // Tested before the insert below, or no payment would be marked. Payments on charges rows
        // 7, 7 and 9 give true, false and true.
        line.chargesFigures = !counted.contains(p.ID_NALEZNOSC);
        counted.insert(p.ID_NALEZNOSC);
        out.append(line);
    }
    return out;
}

// A figure of the payment's charges row, on its first payment only.
ListColumn<PaymentSumsLine> chargesFigure(const char *field, std::function<QVariant(const PaymentSumsRow &)> figure)
{
    return listField<PaymentSumsLine>(field, [figure = std::move(figure)](const PaymentSumsLine &r) {
        // An empty value, not a zero: the cell stays blank and adds nothing to the column's sum.
        return r.chargesFigures ? figure(r) : QVariant();
    });
}

// The charges row's balance.
Decimal carried(const PaymentSumsRow &p) { return value(p.ZAL); }
Decimal deduction(const PaymentSumsRow &p) { return value(p.WYZNB) + value(p.STALANB); }
// The deduction, which also has a column of its own, is added to the fees, and a negative DOD is
// left out. With STALAPL 200, WYZPL 100, deductions of 30 and DOD -10 the result is 330.
Decimal currentFee(const PaymentSumsRow &p)
{
    const Decimal dod = value(p.DOD);
    return value(p.STALAPL) + value(p.WYZPL) + deduction(p) + (zero() < dod ? dod : zero());
}
// What all the row's payments brought beyond its fees and arrears: one payment
// of several would show the others' share as owed.
Decimal overpayment(const PaymentSumsRow &p)
{
    // A negative ZAL, an overpayment carried in, raises the result. WPLATA 500 against STALAPL
    // 200, WYZPL 150, ZAL 50 and DOD 20 leaves 80; with ZAL -50 it leaves 180. DOD counts with its
    // sign here, unlike in currentFee.
    return larger(zero(), value(p.WPLATA) - value(p.STALAPL) - value(p.WYZPL) - carried(p) - value(p.DOD));
}

// A4 with the title and the page counter on every page, the rows numbered and
// the sums under the table.
template <class Row>
ReportDocument printList(QPageLayout::Orientation orientation, const ListColumns<Row> &columns,
                         const ReportColumn &lineNumbers, const QList<Row> &rows, const QString &totalsLabel)
{
    ReportBuilder b(ReportPageSetup::a4(orientation, 10), kTitle);
    setUpPages(b);
    ListPrintout<Row> list(kTitle, b.bodyWidth(), columns, lineNumbers);
    b.beginTable(list.table);
    for (const Row &r : rows)
        b.addBand(list.rowBand(r));
    b.endTable();
    b.addBand(list.totalsBand(totalsLabel));
    return b.finish();
}

ListColumns<PaymentSumsLine> paymentSplitColumns(bool employees, bool parentsCouncil)
{
    // "%2.2n": thousands grouped; an empty value stays empty.
    const CellFormat split = CellFormat::money(MoneyGrouped, true);
    // With the line number's 10 the widths come to 246, or 270 when the preparation cost is added,
    // on a landscape page.
    ListColumns<PaymentSumsLine> columns = {
        PV_LIST_FIELD(PaymentSumsLine, NAZWISKO).print(QStringLiteral("Nazwisko"), 38),
        PV_LIST_FIELD(PaymentSumsLine, IMIE).print(QStringLiteral("Imię"), 28),
        PV_LIST_FIELD(PaymentSumsLine, KWOTA)
            .print(QStringLiteral("Kwota"), 24, kRight)
            .as(CellFormat::money(MoneyGrouped))
            .total(),
        PV_LIST_FIELD(PaymentSumsLine, DATA).print(QStringLiteral("Data wpłaty"), 22, kCentre).as(CellFormat::date()),
        PV_LIST_FIELD(PaymentSumsLine, DNI).print(QStringLiteral("Dni zwłoki"), 14, kRight).as(CellFormat::count(true)),
        PV_LIST_FIELD(PaymentSumsLine, ODSETKI).print(QStringLiteral("Kwota odsetek"), 24, kRight).as(split).total(),
        PV_LIST_FIELD(PaymentSumsLine, NRA).print(QStringLiteral("Nr potw."), 14, kRight).as(CellFormat::count()),
        PV_LIST_FIELD(PaymentSumsLine, WPLATASTALA).print(QStringLiteral("Opłata stała"), 24, kRight).as(split).total(),
        PV_LIST_FIELD(PaymentSumsLine, WPLATAZYW).print(QStringLiteral("Wyżywienie"), 24, kRight).as(split).total(),
    };
    // The preparation cost is the charges row's, not the payment's.
    if (employees)
        columns.append(chargesFigure("KPP", [](const PaymentSumsRow &p) { return listValue(p.KPP); })
                           .print(QStringLiteral("Koszt przyg. pos."), 24, kRight)
                           .as(split)
                           .total());
    // Placed last, after the preparation cost when there is one. The employees' list keeps the
    // heading Dodatkowe even when parentsCouncil is set.
    columns.append(PV_LIST_FIELD(PaymentSumsLine, WPLATADOD)
                       .print(!employees && parentsCouncil ? QStringLiteral("Rada") : QStringLiteral("Dodatkowe"), 24,
                              kRight)
                       .as(split)
                       .total());
    return columns;
}

ListColumns<PaymentSumsLine> paymentBalanceColumns()
{
    // "%2.2f": two decimals, no grouping.
    const CellFormat money = CellFormat::money();
    // The flag keeps a cell blank where chargesFigure gives no value; money, used for the
    // payment's own amount, goes without it.
    const CellFormat figure = CellFormat::money(MoneyPlain, true);
    // figure is captured by reference, so the lambda may be used only inside this function, while
    // of is moved into the column, which outlives the call.
    const auto balance = [&figure](const char *field, const QString &title, qreal width,
                                   std::function<Decimal(const PaymentSumsRow &)> of) {
        return chargesFigure(field, [of = std::move(of)](const PaymentSumsRow &p) { return listValue(of(p)); })
            .print(title, width, kRight)
            .as(figure)
            .total();
    };
    // ZAL is shown in one of two columns by its sign: 50 gives arrears of 50 and an overpayment of
    // 0, -50 the reverse. What is still owed is RAZEMPL less WPLATA, not below zero: 400 against
    // 300 leaves 100, and 400 against 450 leaves 0.
    return {
        listField<PaymentSumsLine>("NRA",
                                   [](const PaymentSumsLine &r) {
                                       // NRA is dereferenced only after value_or(0) > 0 has shown
                                       // that it holds a number; null and 0 both print as a
                                       // transfer.
                                       return QVariant(r.NRA.value_or(0) > 0 ? QString::number(*r.NRA)
                                                                             : QStringLiteral("przelew"));
                                   })
            .print(QStringLiteral("Nr pokwitowania"), 24, kCentre),
        PV_LIST_FIELD(PaymentSumsLine, NAZWISKO).print(QStringLiteral("Nazwisko"), 38),
        PV_LIST_FIELD(PaymentSumsLine, IMIE).print(QStringLiteral("Imię"), 28),
        balance("NADPLATAPOP", QStringLiteral("Nadpłata pop."), 22,
                [](const PaymentSumsRow &p) { return zero() < carried(p) ? zero() : zero() - carried(p); }),
        balance("ZALEGLOSCPOP", QStringLiteral("Zaległość pop."), 22,
                [](const PaymentSumsRow &p) { return carried(p) < zero() ? zero() : carried(p); }),
        balance("BIEZACA", QStringLiteral("Opłata bieżąca"), 22, currentFee),
        balance("ODPIS", QStringLiteral("Odpis"), 20, deduction),
        balance("NADPLATA", QStringLiteral("Nadpłata"), 22, overpayment),
        balance("ZALEGLOSC", QStringLiteral("Zaległość"), 22,
                [](const PaymentSumsRow &p) { return larger(zero(), value(p.RAZEMPL) - value(p.WPLATA)); }),
        PV_LIST_FIELD(PaymentSumsLine, KWOTA).print(QStringLiteral("Wpłata"), 22, kRight).as(money).total(),
        PV_LIST_FIELD(PaymentSumsLine, DATA).print(QStringLiteral("Data wpłaty"), 22, kCentre).as(CellFormat::date()),
    };
}

} // namespace

ListColumns<ListedPaymentRow> paymentListColumns(bool showStatementNumber)
{
    const CellFormat money = CellFormat::money(MoneyGrouped);
    // Only the payment's amount is summed here; the interest has no total, unlike in the split
    // list. The printed widths come to 163 with the line numbers and to 185 with the statement
    // number.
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
    // This column has a printed heading but no grid heading, unlike those above.
    if (showStatementNumber)
        columns.append(PV_LIST_FIELD(ListedPaymentRow, NRWYC).print(QStringLiteral("Nr wyciągu"), 22));
    return columns;
}

ReportDocument buildPaymentList(const QList<ListedPaymentRow> &rows, bool showStatementNumber)
{
    return printList(QPageLayout::Portrait, paymentListColumns(showStatementNumber), {QStringLiteral("Lp."), 9, kRight},
                     rows, QStringLiteral("Razem wpłaty:"));
}

ReportDocument buildPaymentSplitList(const QList<PaymentSumsRow> &rows, bool employees, bool parentsCouncil)
{
    // Payments of interest only stay in this list, so the preparation cost may stand on one of
    // them.
    return printList(QPageLayout::Landscape, paymentSplitColumns(employees, parentsCouncil),
                     {QStringLiteral("Lp."), 10, kRight}, sumsLines(rows, false), QStringLiteral("Razem:"));
}

ReportDocument buildPaymentBalanceList(const QList<PaymentSumsRow> &rows)
{
    return printList(QPageLayout::Landscape, paymentBalanceColumns(), {QStringLiteral("L.p."), 10, kRight},
                     sumsLines(rows, true), QStringLiteral("Razem:"));
}
