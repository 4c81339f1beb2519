#include "mealsreport.h"
#include "accountingprint.h"
#include "core/calendar.h"
#include "data/chargesdata.h"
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

const char *const kTempColumns = "NAZWISKO, IMIE, WPLATA, ODSETSTAL, STALANB, STALAZAL, STALMINUS, STALPLUS, STALAPL, "
                                 "STO, INNE, DATAZAP";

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
    Statement clear(c, QStringLiteral("DELETE FROM TEMP"));
    Statement insert(c, QStringLiteral("INSERT INTO TEMP (%1) VALUES (:NAZWISKO, :IMIE, :WPLATA, :ODSETSTAL, :STALANB, "
                                       ":STALAZAL, :STALMINUS, :STALPLUS, :STALAPL, :STO, :INNE, :DATAZAP)")
                            .arg(QLatin1String(kTempColumns)));
    Statement read(c, QStringLiteral("SELECT %1 FROM TEMP ORDER BY NAZWISKO, IMIE").arg(QLatin1String(kTempColumns)));
    clear->exec();

    Query q(&c, QStringLiteral("fixedFee"));
    ChargesData::openFixedFeeCharges(q, f);
    for (q.first(); !q.eof(); q.next()) {
        const QVariant fee = q.value(QStringLiteral("STALAKOR"));
        const bool full = q.asNumber(QStringLiteral("PROCOPSTAL")) >= 100;
        const Decimal interest = orZero(q, QStringLiteral("ODSETSTAL"));
        const Decimal arrears = orZero(q, QStringLiteral("STALAZAL"));
        Query &i = *insert;
        i.setParam(QStringLiteral("NAZWISKO"), q.asString(QStringLiteral("NAZWISKO")));
        i.setParam(QStringLiteral("IMIE"), q.asString(QStringLiteral("IMIE")));
        i.setParam(QStringLiteral("WPLATA"), QVariant::fromValue(orZero(q, QStringLiteral("WPLATA"))));
        i.setParam(QStringLiteral("ODSETSTAL"), QVariant::fromValue(interest));
        i.setParam(QStringLiteral("STALANB"), QVariant::fromValue(orZero(q, QStringLiteral("STALANB"))));
        i.setParam(QStringLiteral("STALAZAL"), QVariant::fromValue(arrears));
        i.setParam(QStringLiteral("STALMINUS"), QVariant::fromValue(orZero(q, QStringLiteral("STALAINNE"))));
        i.setParam(QStringLiteral("STALPLUS"), QVariant::fromValue(orZero(q, QStringLiteral("STALZW"))));
        i.setParam(QStringLiteral("STALAPL"),
                   QVariant::fromValue(interest + orZero(q, QStringLiteral("STALAPL")) + arrears));
        i.setParam(QStringLiteral("STO"), full ? fee : QVariant());
        i.setParam(QStringLiteral("INNE"), full ? QVariant() : fee);
        i.setParam(QStringLiteral("DATAZAP"), q.value(QStringLiteral("DATAZAP")));
        i.exec();
    }
    q.close();

    QVector<FixedFeeRow> rows;
    read->open();
    for (read->first(); !read->eof(); read->next()) {
        const Query &t = *read;
        FixedFeeRow r;
        r.surname = t.asString(QStringLiteral("NAZWISKO")).trimmed();
        r.firstName = t.asString(QStringLiteral("IMIE")).trimmed();
        r.STO = decimalOf(t, QStringLiteral("STO"));
        r.INNE = decimalOf(t, QStringLiteral("INNE"));
        r.STALANB = decimalOf(t, QStringLiteral("STALANB"));
        r.ODSETSTAL = decimalOf(t, QStringLiteral("ODSETSTAL"));
        r.STALAZAL = decimalOf(t, QStringLiteral("STALAZAL"));
        r.STALPLUS = decimalOf(t, QStringLiteral("STALPLUS"));
        r.STALMINUS = decimalOf(t, QStringLiteral("STALMINUS"));
        r.STALAPL = decimalOf(t, QStringLiteral("STALAPL"));
        r.WPLATA = decimalOf(t, QStringLiteral("WPLATA"));
        r.DATAZAP = t.asDate(QStringLiteral("DATAZAP"));
        rows.append(r);
    }
    read->close();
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
