#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

// Calendar rules of the billing months: month lengths, weekends, working days,
// meal days, the months a charge looks back to and the due-date shift.

// Raised for a date that does not exist (30 February), as the date editors of
// the windows would refuse it.
class DateError : public std::invalid_argument
{
public:
    DateError(int year, int month, int day);
};

// A billing month; month 0 means "none".
struct MonthRef
{
    int MIESIAC = 0;
    int ROK = 0;
    bool isNone() const { return MIESIAC <= 0; }
    bool operator==(const MonthRef &o) const { return MIESIAC == o.MIESIAC && ROK == o.ROK; }
    bool operator<(const MonthRef &o) const { return ROK != o.ROK ? ROK < o.ROK : MIESIAC < o.MIESIAC; }
};

// A date as lists and printouts show it unless they ask for another form:
// 17.12.2026; empty for no date.
QString dateText(const QDate &date);

int daysInMonth(int year, int month);
bool isLastDayOfMonth(int year, int month, int day);
// Whether day + 1 still belongs to the month.
bool dayFollows(int year, int month, int day);
// "N", "Pn", "Wt", "Śr", "Cz", "Pt", "So".
QString weekdayAbbrev(int year, int month, int day);
bool isWeekendDay(int year, int month, int day);
int countWeekendDays(int year, int month);

// Working days of a month: its days less Saturdays and Sundays less the days
// off of the type (day numbers of its KALENDARZ rows), plus the Saturdays and
// Sundays made working days. A day off named twice, outside the month or on a
// weekend is not taken off again.
int countWorkingDays(int year, int month, const QList<int> &daysOff, int weekendDaysWorked = 0);

// A person's meal period: from ZYWIENIEOD to ZYWIENIEDO, or with no end when
// ZYWIENIEDOB is set. An invalid start means no period at all.
struct MealPeriod
{
    QDate ZYWIENIEOD;
    QDate ZYWIENIEDO;
    bool ZYWIENIEDOB = false;
    bool contains(const QDate &d) const;
};

// A plan's meal period must carry both dates, an open-ended one too: without
// them the person's meals cannot be charged. The sentence that says which of
// them the person's plan lacks ("Osoba Nowak Jan nie ma w planie na luty 2013
// daty końca żywienia."), `plan` naming the plan ("w planie na luty 2013",
// "w karcie"); empty when both are there.
QString missingMealDatesText(const QString &person, const QString &plan, const QDate &from, const QDate &to);
// "w planie na luty 2013": the plan of a person's month, for such a sentence.
QString monthPlanText(const MonthRef &month);

// Meal days of a month: days inside the meal period that are neither a
// Saturday, a Sunday nor a day off of the type.
int countMealDays(int year, int month, const MealPeriod &period, const QList<int> &daysOff);

// Days with a meal-deduction mark (day numbers of the month's marks) that lie
// inside the meal period.
int countMealDeductedDays(int year, int month, const QList<int> &markedDays, const MealPeriod &period);

// The person's previous month: the latest month with a plan row before C in
// C's year, else the latest of the year before; none when neither exists.
// Earlier years are not searched: a gap of more than a year starts afresh.
MonthRef previousPlanMonth(const MonthRef &chosen, const QList<MonthRef> &planMonths);

// The calendar month before P; none when P is none.
MonthRef monthBefore(const MonthRef &previous);

// The months one charge works with.
struct ChargeMonths
{
    MonthRef C;        // the month being charged
    MonthRef P;        // the person's previous month
    MonthRef PP;       // the month before P
    MonthRef K;        // the counted month: attendance, deductions and meal refund
    MonthRef interest; // the month whose payments' interest is charged
};
ChargeMonths chargeMonths(const MonthRef &chosen, const QList<MonthRef> &planMonths,
                          bool chargeCurrentMonth, bool interestCurrentMonth);

// A month's due date carried into the next month: the same day; a day the next
// month lacks goes back by 3 days in February and by 1 otherwise (31 January ->
// 28 February and 30 January -> 27 February, in leap years too; 31 March -> 30 April).
QDate shiftDueDate(const QDate &date);

// The month names as the month lists show them, "Styczeń" to "Grudzień".
QStringList polishMonthNames();
