/*
 * Answers the calendar questions of billing: lengths of months, weekends, working and meal days,
 * the earlier months a charge refers to, and due dates. Day and month helpers build their dates
 * through one checking function that throws DateError, while the meal period, deduction and
 * due-date code treats an invalid date as an ordinary case. The choice of months starts from the
 * latest earlier plan month and derives the others from it. Nothing is kept between calls.
 */
#include "calendar.h"

#include <QSet>

// Month and day are padded to two digits, as in "2013-02-30". The text is stored as UTF-8, so
// what() must be decoded as such to keep the Polish letters.
DateError::DateError(int year, int month, int day)
    : std::invalid_argument(QStringLiteral("%1-%2-%3 nie jest poprawną datą")
                                .arg(year).arg(month, 2, 10, QLatin1Char('0'))
                                .arg(day, 2, 10, QLatin1Char('0')).toStdString())
{
}

namespace {

QDate checkedDate(int year, int month, int day)
{
    const QDate d(year, month, day);
    if (!d.isValid())
        throw DateError(year, month, day);
    return d;
}

} // namespace

int daysInMonth(int year, int month)
{
    // Day 1 exists in every month, so an exception here means that the year or month itself is
    // wrong.
    return checkedDate(year, month, 1).daysInMonth();
}

bool isLastDayOfMonth(int year, int month, int day)
{
    const QDate d = checkedDate(year, month, day);
    return d.day() == d.daysInMonth();
}

bool dayFollows(int year, int month, int day)
{
    // A day that does not exist throws here as well; it does not return false.
    return !isLastDayOfMonth(year, month, day);
}

QString weekdayAbbrev(int year, int month, int day)
{
    // QDate numbers the days from 1 for Monday to 7 for Sunday, so the default case is Sunday.
    switch (checkedDate(year, month, day).dayOfWeek()) {
    case 1: return QStringLiteral("Pn");
    case 2: return QStringLiteral("Wt");
    case 3: return QStringLiteral("Śr");
    case 4: return QStringLiteral("Cz");
    case 5: return QStringLiteral("Pt");
    case 6: return QStringLiteral("So");
    default: return QStringLiteral("N");
    }
}

bool isWeekendDay(int year, int month, int day)
{
    return checkedDate(year, month, day).dayOfWeek() >= 6;
}

int countWeekendDays(int year, int month)
{
    const int days = daysInMonth(year, month);
    int n = 0;
    for (int d = 1; d <= days; ++d)
        if (isWeekendDay(year, month, d))
            ++n;
    return n;
}

int countWorkingDays(int year, int month, const QList<int> &daysOff, int weekendDaysWorked)
{
    const int days = daysInMonth(year, month);
    // The set drops repeated days, and the range test must precede isWeekendDay, which throws for
    // a day outside the month. For February 2013 with days off 1, 1, 2 and 30 only Friday the 1st
    // counts: 28 - 8 - 1 = 19.
    QSet<int> off;
    for (int d : daysOff)
        if (d >= 1 && d <= days && !isWeekendDay(year, month, d))
            off.insert(d);
    return days - countWeekendDays(year, month) - int(off.size()) + weekendDaysWorked;
}

bool MealPeriod::contains(const QDate &d) const
{
    if (!ZYWIENIEOD.isValid() || d < ZYWIENIEOD)
        return false;
    // The open-ended flag wins over any end date stored beside it. Without the flag both the first
    // and the last day belong to the period.
    if (ZYWIENIEDOB)
        return true;
    return ZYWIENIEDO.isValid() && d <= ZYWIENIEDO;
}

QString missingMealDatesText(const QString &person, const QString &plan, const QDate &from, const QDate &to)
{
    if (from.isValid() && to.isValid())
        return QString();
    const QString dates = !from.isValid() && !to.isValid() ? QStringLiteral("daty początku ani końca")
                        : !from.isValid()                  ? QStringLiteral("daty początku")
                                                           : QStringLiteral("daty końca");
    // One arg() call with all three texts replaces them in a single pass, so a '%' in a person's
    // name is not taken for a placeholder.
    return QStringLiteral("Osoba %1 nie ma %2 %3 żywienia.").arg(person, plan, dates);
}

QString monthPlanText(const MonthRef &month)
{
    // The names are indexed from 0, so month 2 reads "luty". value() gives an empty name for month
    // 0 instead of failing.
    return QStringLiteral("w planie na %1 %2").arg(polishMonthNames().value(month.MIESIAC - 1).toLower()).arg(month.ROK);
}

// For 11 to 15 February 2013, Monday to Friday, with the 13th a day off, the result is 4.
int countMealDays(int year, int month, const MealPeriod &period, const QList<int> &daysOff)
{
    const int days = daysInMonth(year, month);
    int n = 0;
    for (int d = 1; d <= days; ++d) {
        if (isWeekendDay(year, month, d) || daysOff.contains(d))
            continue;
        if (period.contains(QDate(year, month, d)))
            ++n;
    }
    return n;
}

int countMealDeductedDays(int year, int month, const QList<int> &markedDays, const MealPeriod &period)
{
    QSet<int> seen;
    int n = 0;
    for (int d : markedDays) {
        // Built without checkedDate, so a mark for a day the month lacks is skipped and does not
        // throw. Unlike countMealDays, this counts marks on weekends too.
        const QDate date(year, month, d);
        if (!date.isValid() || seen.contains(d))
            continue;
        seen.insert(d);
        if (period.contains(date))
            ++n;
    }
    return n;
}

MonthRef previousPlanMonth(const MonthRef &chosen, const QList<MonthRef> &planMonths)
{
    // Starts at month 0, below any real month, so the order of planMonths does not matter. For
    // March 2013 with plans in December 2012 and January 2013 the first loop finds January; for
    // January 2013 the second finds December.
    MonthRef best;
    for (const MonthRef &m : planMonths)
        if (m.ROK == chosen.ROK && m.MIESIAC < chosen.MIESIAC && m.MIESIAC > best.MIESIAC)
            best = m;
    if (!best.isNone())
        return best;
    for (const MonthRef &m : planMonths)
        if (m.ROK == chosen.ROK - 1 && m.MIESIAC > best.MIESIAC)
            best = m;
    return best;
}

MonthRef monthBefore(const MonthRef &previous)
{
    if (previous.isNone())
        return {};
    if (previous.MIESIAC == 1)
        return {12, previous.ROK - 1};
    return {previous.MIESIAC - 1, previous.ROK};
}

ChargeMonths chargeMonths(const MonthRef &chosen, const QList<MonthRef> &planMonths,
                          bool chargeCurrentMonth, bool interestCurrentMonth)
{
    ChargeMonths m;
    m.C = chosen;
    // P can be none for a person without an earlier plan. PP is then none too, and so are K and
    // the interest month unless a setting moves them to C.
    m.P = previousPlanMonth(chosen, planMonths);
    m.PP = monthBefore(m.P);
    m.K = chargeCurrentMonth ? m.C : m.P;
    m.interest = (chargeCurrentMonth || interestCurrentMonth) ? m.C : m.P;
    return m;
}

QDate shiftDueDate(const QDate &date)
{
    if (!date.isValid())
        return {};
    // Going through the first of the month keeps addMonths from shortening the day itself, and
    // carries December into January of the next year.
    const QDate first = QDate(date.year(), date.month(), 1).addMonths(1);
    int day = date.day();
    if (day > first.daysInMonth())
        day -= first.month() == 2 ? 3 : 1;
    return QDate(first.year(), first.month(), day);
}

QStringList polishMonthNames()
{
    return {QStringLiteral("Styczeń"), QStringLiteral("Luty"), QStringLiteral("Marzec"),
            QStringLiteral("Kwiecień"), QStringLiteral("Maj"), QStringLiteral("Czerwiec"),
            QStringLiteral("Lipiec"), QStringLiteral("Sierpień"), QStringLiteral("Wrzesień"),
            QStringLiteral("Październik"), QStringLiteral("Listopad"), QStringLiteral("Grudzień")};
}

QString dateText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}
