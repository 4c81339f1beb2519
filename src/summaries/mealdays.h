#pragma once
// "Osobodni": how many persons were served each of the five meals on every
// working day of a billing month, the sums valued at the month's prices, and
// the list of one date's absence and meal-deduction marks.

#include "core/modes.h"
#include "data/attendancedata.h"
#include "data/monthsdata.h"
#include "ui/report.h"

#include <QVector>
#include <array>
#include <optional>

// The meals in the order of the plan and of every column: S1, S2, O, P, K.
constexpr int kMealCount = 5;
using MealCounts = std::array<int, kMealCount>;

// What one count works on.
struct MealDaysInput
{
    int year = 0;
    int month = 0;     // 1..12
    GroupType groupType = GroupType::All;
    qint64 groupId = 0; // one group, 0 every group of the type
    QList<int> daysOff;               // day numbers (of the type, or of any type for 0)
    QList<PlanInGroupRow> plans;      // the month's plans with the persons' groups
    QList<DailyMarkRow> marks;        // the month's daily marks
};

// One counted day: the texts of the day table's row and the counts.
struct MealDayRow
{
    int day = 0;
    QString date;    // 5/3/2013
    QString weekday; // "Pn" … "Pt"
    MealCounts served{};
};

// Every weekday of the month that is no day off, however many days off follow
// each other, with the persons served each meal. A person counts once (his
// first plan row of the month), by the same rule whatever the filter: a child
// (group type 1 or 2) who takes meals (ZYWIENIE 1), or an employee; on a day
// with the mark that stops his meals (ODLICZENIE for a child, NIEOBECNOSC for an
// employee) for no meal, otherwise for each meal his plan marks 1. Persons of
// no group type are never counted.
QVector<MealDayRow> countMealsPerDay(const MealDaysInput &input);

MealCounts sumMeals(const QVector<MealDayRow> &rows);

// The prices of a month's meals as the count uses them: the employees' type
// adds ZWROTWYZ to every price that is not 0. No month: every price 0.
std::array<float, kMealCount> mealPrices(const std::optional<BillingMonthRow> &month, GroupType groupType);

// A meal's sum times its price, and the five values added up.
long double mealValue(int sum, float price);
long double mealValuesTotal(const MealCounts &sums, const std::array<float, kMealCount> &prices);

// "Zestawienie osobodni": the day table with its sums, prices and values, as
// the window shows them.
struct MealDaysPrintout
{
    QString monthName; // as the month list shows it
    QString groupName; // empty for every group
    QVector<MealDayRow> rows;
    QStringList sums;   // five texts each, S1 … K
    QStringList prices;
    QStringList values;
    QString total;
};

// A4 portrait, 10 mm margins: the title, the group, a ruled table of date,
// weekday, an empty "Nr raportu" and the five meals, then "Suma", "Stawka",
// "Wartość" under the meal columns and "Razem:".
ReportDocument buildMealDaysReport(const MealDaysPrintout &printout);

// One line of "Nieobecności i odliczenia w dniu:".
struct DayAbsenceRow
{
    QString imie;
    QString nazwisko;
    int absent = 0;   // 1 or 0
    int deducted = 0; // 1 or 0
};

QVector<DayAbsenceRow> dayAbsenceRows(const QList<DayMarkOfPersonRow> &marks);

// A4 portrait, 10 mm margins: the title with the date and a framed table of
// first name, surname and the two marks.
ReportDocument buildDayAbsencesReport(const QDate &date, const QVector<DayAbsenceRow> &rows);
