#include "mealsreport.h"
#include "accountingprint.h"
#include "core/calendar.h"
#include "data/chargesdata.h"
#include "data/summariesdata.h"
#include "db/query.h"

namespace {

std::optional<Decimal> decimalOf(const Query &q, const QString &field)
{
    if (q.isNull(field))
        return std::nullopt;
    return q.asDecimal(field);
}

// A null amount of the charges row goes into TEMP as 0.
Decimal orZero(const Query &q, const QString &field)
{
    return q.isNull(field) ? Decimal(0, 2) : q.asDecimal(field);
}

ReportTable amountsTable(const QVector<ReportColumn> &middle)
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    QVector<ReportColumn> columns{{QStringLiteral("Lp."), 8, right}, {QStringLiteral("Nazwisko"), 32},
                                  {QStringLiteral("Imię"), 24}};
    columns += middle;
    columns.append({QStringLiteral("Data"), 18, Qt::AlignCenter});
    ReportTable t(columns);
    t.headerHeight = 9;
    t.headerFont = ReportFont::boldFont(7.5).withCondensed();
    t.bodyFont = ReportFont::normal(8).withCondensed();
    t.totalsFont = ReportFont::boldFont(8).withCondensed();
    return t;
}

void addTitle(ReportBuilder &b, const QString &title, const QDate &printed)
{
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
    const int n = t.columns().size() - 4; // all but "Lp.", "Nazwisko", "Imię" and "Data"
    QVector<Decimal> sums(n, Decimal(0, 2));
    for (int r = 0; r < amounts.size(); ++r) {
        QStringList cells{QString::number(r + 1), names.at(r).at(0), names.at(r).at(1)};
        for (int i = 0; i < n; ++i) {
            const std::optional<Decimal> &v = amounts.at(r).at(i);
            cells << accounting::amountCell(v, MoneyBlankZero);
            if (v)
                sums[i] = sums[i] + *v;
        }
        cells << dateText(dates.at(r));
        b.addBand(t.rowBand(cells));
    }
    QStringList totals{QString(), QStringLiteral("Suma:"), QString()};
    for (int i = 0; i < n; ++i)
        totals << (unsummed.contains(i) ? QString() : reportMoney(sums[i], MoneyBlankZero));
    b.addBand(t.totalsBand(totals));
}

} // namespace

QVector<MealChargeRow> mealChargeRows(Connection &c, const AccountingFilter &filter)
{
    AccountingFilter f = filter;
    f.groupId = 0;
    Query q(&c, QStringLiteral("meals"));
    ChargesData::openMealCharges(q, f);
    QVector<MealChargeRow> rows;
    for (q.first(); !q.eof(); q.next()) {
        MealChargeRow r;
        r.surname = q.asString(QStringLiteral("NAZWISKO")).trimmed();
        r.firstName = q.asString(QStringLiteral("IMIE")).trimmed();
        r.PROCOPZYW = decimalOf(q, QStringLiteral("PROCOPZYW"));
        r.BIEZACA = decimalOf(q, QStringLiteral("BIEZACA"));
        r.WYZNB = decimalOf(q, QStringLiteral("WYZNB"));
        r.ODSETZYW = decimalOf(q, QStringLiteral("ODSETZYW"));
        r.ZYWZAL = decimalOf(q, QStringLiteral("ZYWZAL"));
        r.WYZZW = decimalOf(q, QStringLiteral("WYZZW"));
        r.ZWOLWYZ = decimalOf(q, QStringLiteral("ZWOLWYZ"));
        r.MOPS = decimalOf(q, QStringLiteral("MOPS"));
        r.WYZPL = decimalOf(q, QStringLiteral("WYZPL"));
        r.WPLATA = decimalOf(q, QStringLiteral("WPLATA"));
        r.DATAZAP = q.asDate(QStringLiteral("DATAZAP"));
        rows.append(r);
    }
    q.close();
    return rows;
}

QVector<FixedFeeRow> fillFixedFeeTable(Connection &c, const AccountingFilter &filter)
{
    AccountingFilter f = filter;
    f.groupId = 0;
    QList<FixedFeeTableRow> table;
    Query q(&c, QStringLiteral("fixedFee"));
    ChargesData::openFixedFeeCharges(q, f);
    for (q.first(); !q.eof(); q.next()) {
        const OptDecimal fee = decimalOf(q, QStringLiteral("STALAKOR"));
        const bool full = q.asNumber(QStringLiteral("PROCOPSTAL")) >= 100;
        const Decimal interest = orZero(q, QStringLiteral("ODSETSTAL"));
        const Decimal arrears = orZero(q, QStringLiteral("STALAZAL"));
        FixedFeeTableRow t;
        t.NAZWISKO = q.asString(QStringLiteral("NAZWISKO"));
        t.IMIE = q.asString(QStringLiteral("IMIE"));
        t.WPLATA = orZero(q, QStringLiteral("WPLATA"));
        t.ODSETSTAL = interest;
        t.STALANB = orZero(q, QStringLiteral("STALANB"));
        t.STALAZAL = arrears;
        t.STALMINUS = orZero(q, QStringLiteral("STALAINNE"));
        t.STALPLUS = orZero(q, QStringLiteral("STALZW"));
        t.STALAPL = interest + orZero(q, QStringLiteral("STALAPL")) + arrears;
        (full ? t.STO : t.INNE) = fee;
        t.DATAZAP = q.asDate(QStringLiteral("DATAZAP"));
        table.append(t);
    }
    q.close();

    // TEMP sorts the names as the database collates them.
    SummariesData data(c);
    data.replaceFixedFeeTable(table);
    QVector<FixedFeeRow> rows;
    for (const FixedFeeTableRow &t : data.fixedFeeTable()) {
        FixedFeeRow r;
        r.surname = t.NAZWISKO.trimmed();
        r.firstName = t.IMIE.trimmed();
        r.STO = t.STO;
        r.INNE = t.INNE;
        r.STALANB = t.STALANB;
        r.ODSETSTAL = t.ODSETSTAL;
        r.STALAZAL = t.STALAZAL;
        r.STALPLUS = t.STALPLUS;
        r.STALMINUS = t.STALMINUS;
        r.STALAPL = t.STALAPL;
        r.WPLATA = t.WPLATA;
        r.DATAZAP = t.DATAZAP;
        rows.append(r);
    }
    return rows;
}

ReportDocument buildMealsPrintout(const QString &monthLabel, const QDate &printed, const QVector<MealChargeRow> &rows)
{
    const QString title = QStringLiteral("Zestawienie należności za żywienie, za miesiąc ") + monthLabel;
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Landscape, 10), title);
    b.setPageFooter(accounting::pageFooter(b.bodyWidth(), QStringLiteral("Strona [PAGE#] z [TOTALPAGES#]")));
    addTitle(b, title, printed);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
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
    for (const MealChargeRow &r : rows) {
        names.append({r.surname, r.firstName});
        amounts.append({r.PROCOPZYW, r.BIEZACA, r.WYZNB, r.ODSETZYW, r.ZYWZAL, r.WYZZW, r.ZWOLWYZ, r.MOPS, r.WYZPL,
                        r.WPLATA});
        dates.append(r.DATAZAP);
    }
    addRows(b, t, names, amounts, dates, {0});
    return b.finish();
}

ReportDocument buildFixedFeePrintout(const QString &monthLabel, const QDate &printed, const QVector<FixedFeeRow> &rows)
{
    const QString title = QStringLiteral("Zestawienie należności za opłatę stałą, za miesiąc ") + monthLabel;
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Landscape, 10), title);
    b.setPageFooter(accounting::pageFooter(b.bodyWidth(), QStringLiteral("Strona [PAGE#] z [TOTALPAGES#]")));
    addTitle(b, title, printed);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const ReportTable t = amountsTable({{QStringLiteral("100%"), 21, right},
                                        {QStringLiteral("50%"), 21, right},
                                        {QStringLiteral("Odpisy"), 21, right},
                                        {QStringLiteral("Odsetki"), 21, right},
                                        {QStringLiteral("Zaległości"), 21, right},
                                        {QStringLiteral("Zwiększenie"), 21, right},
                                        {QStringLiteral("Zmniejszenie"), 21, right},
                                        {QStringLiteral("Stała do\nzapłaty"), 21, right},
                                        {QStringLiteral("Wpłata"), 22, right}});
    b.beginTable(t);
    QVector<QStringList> names;
    QVector<QVector<std::optional<Decimal>>> amounts;
    QVector<QDate> dates;
    for (const FixedFeeRow &r : rows) {
        names.append({r.surname, r.firstName});
        amounts.append({r.STO, r.INNE, r.STALANB, r.ODSETSTAL, r.STALAZAL, r.STALPLUS, r.STALMINUS, r.STALAPL, r.WPLATA});
        dates.append(r.DATAZAP);
    }
    addRows(b, t, names, amounts, dates, {});
    b.endTable();
    return b.finish();
}
