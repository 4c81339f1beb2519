/*
 * Produces two accounting lists, the meal charges and the fixed fees of a month, from the query to
 * the printed table. Meal rows go straight from mealChargeRows to buildMealsPrintout. Fixed-fee
 * rows are first recalculated by fillFixedFeeTable, stored in TEMP and read back sorted before
 * buildFixedFeePrintout gets them. Both printouts collect names, amounts and dates in parallel
 * lists and pass them to addRows, which writes the lines and the totals. amountsTable and addRows
 * depend on each other: the amount columns are found by leaving out the four fixed ones.
 */
#include "mealsreport.h"
#include "accountingprint.h"
#include "core/calendar.h"
#include "data/datamodules.h"

namespace {

// A null amount of the charges row goes into TEMP as 0.
Decimal orZero(const OptDecimal &v)
{
    return v.value_or(Decimal(0, 2));
}

// Puts the caller's amount columns between the three leading columns and the date. Those four take
// 82 mm of the 277 mm between the margins of A4 landscape, which leaves 195 for the middle: the
// meals use 194 and the fixed fees 190.
ReportTable amountsTable(const QVector<ReportColumn> &middle)
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    QVector<ReportColumn> columns{{QStringLiteral("Lp."), 8, right}, {QStringLiteral("Nazwisko"), 32},
                                  {QStringLiteral("Imię"), 24}};
    columns += middle;
    columns.append({QStringLiteral("Data"), 18, Qt::AlignCenter});
    ReportTable t(columns);
    // High enough for the two-line titles, which contain a line break.
    t.headerHeight = 9;
    t.headerFont = ReportFont::boldFont(7.5).withCondensed();
    t.bodyFont = ReportFont::normal(8).withCondensed();
    t.totalsFont = ReportFont::boldFont(8).withCondensed();
    return t;
}

void addTitle(ReportBuilder &b, const QString &title, const QDate &printed)
{
    // The last 40 mm are kept for the date, so the title gets 237 of 277 on A4 landscape and the
    // two boxes do not overlap.
    const qreal w = b.bodyWidth();
    ReportBand head(14);
    head.addText(0, 1, w - 40, 8, title, ReportFont::boldFont(12));
    head.addText(w - 40, 1, 40, 6, dateText(printed), ReportFont::normal(9), Qt::AlignRight | Qt::AlignVCenter);
    b.addBand(head);
}

// Lines of amounts: each row's cells, zero and null blank; the totals of every
// amount column but those listed in `unsummed`.
void addRows(ReportBuilder &b, const ReportTable &t, const QVector<QStringList> &names,
             const QVector<QVector<std::optional<Decimal>>> &amounts, const QVector<QDate> &dates,
             const QList<int> &unsummed)
{
    // A fixed column added to or removed from amountsTable must be matched here. Each row of
    // amounts needs at least n entries, and names and dates need one entry per row, since all are
    // read by position.
    const int n = t.columns().size() - 4; // all but "Lp.", "Nazwisko", "Imię" and "Data"
    QVector<Decimal> sums(n, Decimal(0, 2));
    for (int r = 0; r < amounts.size(); ++r) {
        QStringList cells{QString::number(r + 1), names.at(r).at(0), names.at(r).at(1)};
        for (int i = 0; i < n; ++i) {
            const std::optional<Decimal> &v = amounts.at(r).at(i);
            cells << accounting::amountCell(v, MoneyBlankZero);
            // A null adds nothing: 120.00, null and 30.50 total 150.50.
            if (v)
                sums[i] = sums[i] + *v;
        }
        cells << dateText(dates.at(r));
        b.addBand(t.rowBand(cells));
    }
    // Three leading cells bring the sums under their columns; the date column gets no cell. A sum
    // of zero prints blank, just like an unsummed column.
    QStringList totals{QString(), QStringLiteral("Suma:"), QString()};
    for (int i = 0; i < n; ++i)
        totals << (unsummed.contains(i) ? QString() : reportMoney(sums[i], MoneyBlankZero));
    b.addBand(t.totalsBand(totals));
}

} // namespace

QList<MealChargesRow> mealChargeRows(ChargesData &charges, const AccountingFilter &filter)
{
    // Works on a copy, so the caller's filter keeps its group. Clearing groupId lifts the
    // restriction to a single group, while the remaining fields still apply.
    AccountingFilter f = filter;
    f.groupId = 0;
    return charges.mealCharges(f);
}

// Reads the charges, derives the printed amounts and returns the rows as stored in TEMP, not the
// list built here. Calling it therefore overwrites the table's content, even when the result is
// only going to be looked at.
QList<FixedFeeTableRow> fillFixedFeeTable(DataModules &data, const AccountingFilter &filter)
{
    AccountingFilter f = filter;
    f.groupId = 0;
    QList<FixedFeeTableRow> table;
    for (const FixedFeeChargesRow &r : data.charges().fixedFeeCharges(f)) {
        // Interest and arrears are needed twice, as columns of their own and inside the amount to
        // pay, so both uses share the same null-free value.
        const Decimal interest = orZero(r.ODSETSTAL);
        const Decimal arrears = orZero(r.STALAZAL);
        FixedFeeTableRow t;
        t.NAZWISKO = r.NAZWISKO;
        t.IMIE = r.IMIE;
        t.WPLATA = orZero(r.WPLATA);
        t.ODSETSTAL = interest;
        t.STALANB = orZero(r.STALANB);
        t.STALAZAL = arrears;
        // The names differ between the two sides: STALAINNE supplies the decrease and STALZW the
        // increase.
        t.STALMINUS = orZero(r.STALAINNE);
        t.STALPLUS = orZero(r.STALZW);
        // The stored fee is raised by interest and arrears: 150.00 with 2.00 and 30.00 becomes
        // 182.00. The printed column already includes both, so they must not be added to it again.
        t.STALAPL = interest + orZero(r.STALAPL) + arrears;
        // The corrected fee goes into just one of two columns. 100 or more selects STO; 50, 75 or
        // a null percentage selects INNE. STALAKOR is passed on without orZero, unlike the other
        // amounts.
        const bool full = r.PROCOPSTAL && r.PROCOPSTAL->toLongDouble() >= 100;
        (full ? t.STO : t.INNE) = r.STALAKOR;
        t.DATAZAP = r.DATAZAP;
        table.append(t);
    }
    // TEMP sorts the names as the database collates them.
    SummariesData &summaries = data.summaries();
    // The write must come before the read: the rows returned below are the stored ones, in the
    // order the database gives them.
    summaries.replaceFixedFeeTable(table);
    return summaries.fixedFeeTable();
}

ReportDocument buildMealsPrintout(const QString &monthLabel, const QDate &printed, const QList<MealChargesRow> &rows)
{
    const QString title = QStringLiteral("Zestawienie należności za żywienie, za miesiąc ") + monthLabel;
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Landscape, 10), title);
    b.setPageFooter(accounting::pageFooter(b.bodyWidth(), QStringLiteral("Strona [PAGE#] z [TOTALPAGES#]")));
    addTitle(b, title, printed);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Ten columns, to be filled by the ten amounts of each row in the same order; a change to one
    // list has to be made in the other.
    const ReportTable t = amountsTable({{QStringLiteral("% opł.\nza wyż."), 14, right},
                                        {QStringLiteral("Wyżywienie\npo korekcie"), 20, right},
                                        {QStringLiteral("Odpisy"), 20, right},
                                        {QStringLiteral("Odsetki"), 20, right},
                                        {QStringLiteral("Zaległości"), 20, right},
                                        {QStringLiteral("Zwiększenie"), 20, right},
                                        {QStringLiteral("Zmniejszenie"), 20, right},
                                        {QStringLiteral("MOPS\ndo zapłaty"), 20, right},
                                        {QStringLiteral("Wyżywienie\ndo zapłaty"), 20, right},
                                        {QStringLiteral("Wpłata"), 20, right}});
    b.addBand(t.headerBand()); // the titles on the first page only
    QVector<QStringList> names;
    QVector<QVector<std::optional<Decimal>>> amounts;
    QVector<QDate> dates;
    for (const MealChargesRow &r : rows) {
        names.append({r.NAZWISKO.trimmed(), r.IMIE.trimmed()});
        // Null amounts are passed on as they are, because addRows prints them blank and leaves
        // them out of the sums.
        amounts.append({r.PROCOPZYW, r.BIEZACA, r.WYZNB, r.ODSETZYW, r.ZYWZAL, r.WYZZW, r.ZWOLWYZ, r.MOPS, r.WYZPL,
                        r.WPLATA});
        dates.append(r.DATAZAP);
    }
    // Column 0 is the percentage, for which a sum would mean nothing, so its total stays blank.
    addRows(b, t, names, amounts, dates, {0});
    return b.finish();
}

ReportDocument buildFixedFeePrintout(const QString &monthLabel, const QDate &printed,
                                     const QList<FixedFeeTableRow> &rows)
{
    const QString title = QStringLiteral("Zestawienie należności za opłatę stałą, za miesiąc ") + monthLabel;
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Landscape, 10), title);
    b.setPageFooter(accounting::pageFooter(b.bodyWidth(), QStringLiteral("Strona [PAGE#] z [TOTALPAGES#]")));
    addTitle(b, title, printed);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // The "100%" and "50%" columns show STO and INNE, as fillFixedFeeTable divided them. The nine
    // amounts appended below follow this order.
    const ReportTable t = amountsTable({{QStringLiteral("100%"), 21, right},
                                        {QStringLiteral("50%"), 21, right},
                                        {QStringLiteral("Odpisy"), 21, right},
                                        {QStringLiteral("Odsetki"), 21, right},
                                        {QStringLiteral("Zaległości"), 21, right},
                                        {QStringLiteral("Zwiększenie"), 21, right},
                                        {QStringLiteral("Zmniejszenie"), 21, right},
                                        {QStringLiteral("Stała do\nzapłaty"), 21, right},
                                        {QStringLiteral("Wpłata"), 22, right}});
    // Unlike the meals list, this table is opened with beginTable, and it is closed only after
    // addRows has written the totals, so the "Suma:" line still belongs to it.
    b.beginTable(t);
    QVector<QStringList> names;
    QVector<QVector<std::optional<Decimal>>> amounts;
    QVector<QDate> dates;
    for (const FixedFeeTableRow &r : rows) {
        names.append({r.NAZWISKO.trimmed(), r.IMIE.trimmed()});
        amounts.append({r.STO, r.INNE, r.STALANB, r.ODSETSTAL, r.STALAZAL, r.STALPLUS, r.STALMINUS, r.STALAPL, r.WPLATA});
        dates.append(r.DATAZAP);
    }
    // The empty list means that all nine columns get a total, since each of them holds money.
    addRows(b, t, names, amounts, dates, {});
    b.endTable();
    return b.finish();
}
