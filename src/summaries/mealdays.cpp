/*
 * Counts the meals served on each working day of a month, values them, and prints both that count
 * and the list of one date's marks. countMealsPerDay first has diners reduce plans and marks to
 * one record per person, then walks the days and adds up whoever is served. Its rows go to
 * sumMeals, whose sums are combined with the result of mealPrices in mealValue and
 * mealValuesTotal. The report builders take finished rows and texts and do no counting. Meals are
 * matched by position throughout, so every five-element array must keep the order S1, S2, O, P, K.
 */
#include "mealdays.h"
#include "core/calendar.h"
#include "core/modes.h"

#include <QHash>
#include <QSet>

namespace {

// A null mark counts as not set, and so does any value other than 1.
bool isOne(const OptInt &v) { return v && *v == 1; }

bool countedType(int type)
{
    return type == code(GroupType::Kindergarten) || type == code(GroupType::Nursery) ||
           type == code(GroupType::Employees);
}

// A person as the count sees him: his meals and the days he is not served.
struct Diner
{
    qint64 personId = 0;
    int groupType = 0;
    std::array<bool, kMealCount> meals{};
    QSet<int> daysWithout;
};

// A positive groupId decides alone and groupType is then ignored, but the group's type must still
// be one of the counted ones. Without a group, GroupType::All accepts all three counted types.
bool chosen(const PlanInGroupRow &r, GroupType groupType, qint64 groupId)
{
    if (!countedType(r.groupType))
        return false;
    if (groupId > 0)
        return r.groupId == groupId;
    return groupType == GroupType::All || r.groupType == code(groupType);
}

// Builds one Diner per person in two passes: plans first, then marks. The marks need the finished
// index, because they name a person but not the group type that decides which mark stops the
// meals.
QVector<Diner> diners(const MealDaysInput &in)
{
    QVector<Diner> out;
    // Maps a person to a position in out, or to -1 for someone seen but not served.
    QHash<qint64, int> byPerson;
    for (const PlanInGroupRow &r : in.plans) {
        const qint64 person = r.plan.ID_DZIECI.value_or(0);
        // A row the filter rejects does not claim the person, so a later row of his in the chosen
        // group can still count.
        if (byPerson.contains(person) || !chosen(r, in.groupType, in.groupId))
            continue;
        // Registered before the meal check, so that a first row without meals settles the matter.
        // A child with ZYWIENIE 0 in the first accepted row and 1 in the second stays out of the
        // count.
        byPerson.insert(person, -1);
        // Children are served only while they take meals; employees pay per meal day.
        if (r.groupType != code(GroupType::Employees) && !isOne(r.plan.ZYWIENIE))
            continue;
        Diner d;
        d.personId = person;
        d.groupType = r.groupType;
        d.meals = {isOne(r.plan.S1), isOne(r.plan.S2), isOne(r.plan.O), isOne(r.plan.P), isOne(r.plan.K)};
        byPerson[person] = out.size();
        out << d;
    }
    for (const DailyMarkRow &m : in.marks) {
        // The default of -1 treats people without an accepted plan row like those registered as
        // not served; their marks are skipped, as are marks without a day.
        const int index = byPerson.value(m.ID_DZIECI.value_or(0), -1);
        if (index < 0 || !m.DZIEN)
            continue;
        Diner &d = out[index];
        // The mark that matters depends on the type: an employee with only ODLICZENIE set is still
        // counted that day, and so is a child with only NIEOBECNOSC set.
        if (isOne(d.groupType == code(GroupType::Employees) ? m.NIEOBECNOSC : m.ODLICZENIE))
            d.daysWithout.insert(*m.DZIEN);
    }
    return out;
}

} // namespace

QVector<MealDayRow> countMealsPerDay(const MealDaysInput &in)
{
    QVector<MealDayRow> rows;
    if (in.year < 1 || in.month < 1 || in.month > 12)
        return rows;
    // The filter and the marks are resolved once here; the day loop then only looks up day
    // numbers. An impossible year or month has already returned no rows.
    const QVector<Diner> people = diners(in);
    const QSet<int> off(in.daysOff.cbegin(), in.daysOff.cend());
    const int length = daysInMonth(in.year, in.month);
    for (int d = 1; d <= length; ++d) {
        // A skipped day gets no row at all, whereas a working day without diners still gets one
        // with five zeros. Days off that fall on a weekend or outside the month change nothing.
        if (off.contains(d) || isWeekendDay(in.year, in.month, d))
            continue;
        MealDayRow row;
        row.day = d;
        row.date = QStringLiteral("%1/%2/%3").arg(d).arg(in.month).arg(in.year);
        row.weekday = weekdayAbbrev(in.year, in.month, d);
        for (const Diner &p : people) {
            if (p.daysWithout.contains(d))
                continue;
            // Three diners who all have O in their plans, one of them with a stopping mark on day
            // 5, give served[2] = 2 on that day and 3 on the other counted days.
            for (int m = 0; m < kMealCount; ++m)
                row.served[m] += p.meals[m] ? 1 : 0;
        }
        rows << row;
    }
    return rows;
}

MealCounts sumMeals(const QVector<MealDayRow> &rows)
{
    // The braces set the counts to 0; a std::array of int is otherwise left uninitialised. Without
    // rows the result is five zeros.
    MealCounts sums{};
    for (const MealDayRow &r : rows)
        for (int m = 0; m < kMealCount; ++m)
            sums[m] += r.served[m];
    return sums;
}

std::array<float, kMealCount> mealPrices(const std::optional<BillingMonthRow> &month, GroupType groupType)
{
    std::array<float, kMealCount> prices{};
    if (!month)
        return prices;
    const OptDecimal stored[kMealCount] = {month->S1, month->S2, month->O, month->P, month->K};
    const float refund = month->ZWROTWYZ ? month->ZWROTWYZ->toFloat() : 0.0f;
    for (int m = 0; m < kMealCount; ++m) {
        // A null price becomes 0 and then stays 0 for employees too, so ZWROTWYZ alone never
        // creates a price. With a refund of 3.20, a price of 5.00 becomes 8.20 while a price of 0
        // remains 0.
        prices[m] = stored[m] ? stored[m]->toFloat() : 0.0f;
        // An employee pays the meal and the kitchen's share on top of it.
        if (groupType == GroupType::Employees && prices[m] != 0.0f)
            prices[m] += refund;
    }
    return prices;
}

// The sum is widened before multiplying, so the product is not rounded to float precision. 120
// meals at 8.20 come to about 984, within the precision of the float price.
long double mealValue(int sum, float price) { return static_cast<long double>(sum) * price; }

long double mealValuesTotal(const MealCounts &sums, const std::array<float, kMealCount> &prices)
{
    long double total = 0;
    // Adds the unrounded values, so the total can differ in the last digit from a sum of the
    // amounts as printed.
    for (int m = 0; m < kMealCount; ++m)
        total += mealValue(sums[m], prices[m]);
    return total;
}

ReportDocument buildMealDaysReport(const MealDaysPrintout &p)
{
    const QString title = QStringLiteral("Zestawienie osobodni za miesiąc ") + p.monthName + QStringLiteral(" Grupa ")
        + p.groupName;
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Portrait, 10), QStringLiteral("Zestawienie osobodni"));

    ReportBand head(16);
    head.addText(0, 1, b.bodyWidth(), 7, title, ReportFont::boldFont(11), Qt::AlignCenter);
    head.addText(0, 9, b.bodyWidth(), 6, p.groupName, ReportFont::normal(9));
    b.addBand(head);

    const Qt::Alignment centre = Qt::AlignCenter;
    // The widths add up to 190 mm, the full A4 portrait width between the margins.
    ReportTable table({{QStringLiteral("Data"), 22, centre},
                       {QStringLiteral("Dzień"), 14, centre},
                       {QStringLiteral("Nr raportu"), 22, centre},
                       {QStringLiteral("I śniadanie"), 26, centre},
                       {QStringLiteral("II śniadanie"), 26, centre},
                       {QStringLiteral("Obiad"), 26, centre},
                       {QStringLiteral("Podwieczorek"), 28, centre},
                       {QStringLiteral("Kolacja"), 26, centre}});
    table.headerFont = ReportFont::boldFont(9);
    table.bodyFont = ReportFont::normal(9);
    table.totalsFont = ReportFont::normal(9);
    table.rowHeight = 6;
    table.headerHeight = 6;

    b.beginTable(table);
    for (const MealDayRow &r : p.rows) {
        // The empty third cell keeps the "Nr raportu" column blank on each line and the counts
        // under their meals.
        QStringList cells{r.date, r.weekday, QString()};
        for (int m = 0; m < kMealCount; ++m)
            cells << QString::number(r.served[m]);
        b.addBand(table.rowBand(cells));
    }
    b.endTable();

    b.addBand(ReportBand(3));
    // Two empty cells put the caption in the third column, so five texts line up with the five
    // meals. The single text of "Razem:" therefore lands under the first meal.
    auto summaryRow = [&](const QString &caption, const QStringList &texts) {
        b.addBand(table.totalsBand(QStringList{QString(), QString(), caption} + texts));
    };
    summaryRow(QStringLiteral("Suma"), p.sums);
    summaryRow(QStringLiteral("Stawka"), p.prices);
    summaryRow(QStringLiteral("Wartość"), p.values);
    b.addBand(ReportBand(2));
    summaryRow(QStringLiteral("Razem:"), {p.total});
    return b.finish();
}

QVector<DayAbsenceRow> dayAbsenceRows(const QList<DayMarkOfPersonRow> &marks)
{
    QVector<DayAbsenceRow> rows;
    // One line per mark in the order received, including marks where neither flag is 1, which show
    // 0 and 0.
    for (const DayMarkOfPersonRow &m : marks)
        rows << DayAbsenceRow{m.IMIE.trimmed(), m.NAZWISKO.trimmed(), isOne(m.NIEOBECNOSC) ? 1 : 0,
                              isOne(m.ODLICZENIE) ? 1 : 0};
    return rows;
}

ReportDocument buildDayAbsencesReport(const QDate &date, const QVector<DayAbsenceRow> &rows)
{
    const QString caption = QStringLiteral("Nieobecności i odliczenia w dniu:");
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Portrait, 10), caption);

    ReportBand head(14);
    head.addText(0, 2, b.bodyWidth(), 7,
                 caption + QLatin1Char(' ') + dateText(date), ReportFont::boldFont(11),
                 Qt::AlignCenter);
    b.addBand(head);

    // The final argument of the table, 22, is its left offset: half of the 44 mm that remain when
    // 146 is taken from 190.
    const Qt::Alignment centre = Qt::AlignCenter;
    // Centred on the page: 146 mm of the 190 mm between the margins.
    ReportTable table({{QStringLiteral("Imię"), 40, centre},
                       {QStringLiteral("Nazwisko"), 50, centre},
                       {QStringLiteral("Nieobecność"), 28, centre},
                       {QStringLiteral("Odliczenie"), 28, centre}},
                      22);
    table.headerFont = ReportFont::boldFont(9);
    table.bodyFont = ReportFont::normal(9);
    table.rowHeight = 6;
    table.headerHeight = 6;
    b.beginTable(table);
    for (const DayAbsenceRow &r : rows)
        b.addBand(table.rowBand({r.imie, r.nazwisko, QString::number(r.absent), QString::number(r.deducted)}));
    b.endTable();
    return b.finish();
}
