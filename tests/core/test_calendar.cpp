/*
 * Pins down the calendar rules that charging rests on: month lengths and weekends, working days,
 * days with meals, the choice of earlier months and the shifting of due dates. The expected
 * figures come from the real calendar, mostly of 2012 to 2014, so that month ends, leap years and
 * changes of year are all met. Functions that must agree are checked side by side on the same row.
 * The later tests build on the earlier rules: meal days, for instance, are working days cut down
 * to a period.
 */
#include "core/calendar.h"

#include <QtTest>

// Lets MonthRef travel as a test column; it has to stand at global scope and before the first
// addColumn that uses the type.
Q_DECLARE_METATYPE(MonthRef)

class TestCalendar : public QObject
{
    Q_OBJECT
private slots:
    void monthLength_data();
    void monthLength();
    void lastDay_data();
    void lastDay();
    void weekday_data();
    void weekday();
    void missingDates();
    void workingDays_data();
    void workingDays();
    void mealDays_data();
    void mealDays();
    void mealDeductedDays_data();
    void mealDeductedDays();
    void months_data();
    void months();
    void countedMonths();
    void dueDateShift_data();
    void dueDateShift();
};

void TestCalendar::monthLength_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("weekend");
    // Twenty-eight days are four full weeks, so there are 8 weekend days whatever weekday the
    // month starts on.
    QTest::newRow("February 2013") << 2013 << 2 << 28 << 8;
    QTest::newRow("February 2012") << 2012 << 2 << 29 << 8;
    // 2000 divides by 400 and is a leap year; 1900 in the next row divides by 100 but not by 400
    // and is not.
    QTest::newRow("February 2000") << 2000 << 2 << 29 << 8;
    QTest::newRow("February 1900") << 1900 << 2 << 28 << 8;
    QTest::newRow("April 2013") << 2013 << 4 << 30 << 8;
    QTest::newRow("May 2013") << 2013 << 5 << 31 << 8;
    // Starts on a Sunday, so Sundays fall on 1, 8, 15, 22 and 29: five of them and four Saturdays.
    QTest::newRow("December 2013") << 2013 << 12 << 31 << 9;
}

void TestCalendar::monthLength()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, days);
    QFETCH(int, weekend);
    QCOMPARE(daysInMonth(year, month), days);
    QCOMPARE(countWeekendDays(year, month), weekend);
}

void TestCalendar::lastDay_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("last");
    QTest::newRow("28 Feb common year") << 2013 << 2 << 28 << true;
    QTest::newRow("28 Feb leap year") << 2012 << 2 << 28 << false;
    QTest::newRow("29 Feb leap year") << 2012 << 2 << 29 << true;
    QTest::newRow("30 April") << 2013 << 4 << 30 << true;
    QTest::newRow("30 May") << 2013 << 5 << 30 << false;
    // The year's last day is the last day of December, like any other month end.
    QTest::newRow("31 December") << 2013 << 12 << 31 << true;
    QTest::newRow("30 December") << 2013 << 12 << 30 << false;
}

void TestCalendar::lastDay()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(bool, last);
    QCOMPARE(isLastDayOfMonth(year, month, day), last);
    // For a day that exists, dayFollows is the exact opposite of isLastDayOfMonth; a change to one
    // must keep the other in step.
    QCOMPARE(dayFollows(year, month, day), !last);
}

// The rows cover all seven weekdays. The year has no column because weekday() passes 2013 itself.
void TestCalendar::weekday_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("abbrev");
    QTest::newRow("1 May 2013") << 5 << 1 << QStringLiteral("Śr");
    QTest::newRow("1 December 2013") << 12 << 1 << QStringLiteral("N");
    QTest::newRow("2 December 2013") << 12 << 2 << QStringLiteral("Pn");
    QTest::newRow("3 December 2013") << 12 << 3 << QStringLiteral("Wt");
    QTest::newRow("5 December 2013") << 12 << 5 << QStringLiteral("Cz");
    QTest::newRow("6 December 2013") << 12 << 6 << QStringLiteral("Pt");
    QTest::newRow("7 December 2013") << 12 << 7 << QStringLiteral("So");
}

void TestCalendar::weekday()
{
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, abbrev);
    QCOMPARE(weekdayAbbrev(2013, month, day), abbrev);
    // The expected answer is derived from the abbreviation, so the two functions can't disagree
    // about Saturday or Sunday.
    QCOMPARE(isWeekendDay(2013, month, day), abbrev == QLatin1String("N") || abbrev == QLatin1String("So"));
}

// A date that doesn't exist must raise DateError, not return a value; another type of exception
// fails the check too. 29 February is refused for 2013, while lastDay_data accepts it for 2012.
void TestCalendar::missingDates()
{
    QVERIFY_THROWS_EXCEPTION(DateError, weekdayAbbrev(2013, 4, 31));
    QVERIFY_THROWS_EXCEPTION(DateError, isLastDayOfMonth(2013, 2, 30));
    QVERIFY_THROWS_EXCEPTION(DateError, isLastDayOfMonth(2013, 2, 29));
    QVERIFY_THROWS_EXCEPTION(DateError, daysInMonth(2013, 13));
}

void TestCalendar::workingDays_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QList<int>>("daysOff");
    QTest::addColumn<int>("weekendWorked");
    QTest::addColumn<int>("working");
    // 31 days less 8 weekend days leave 23; the other May rows start from this number.
    QTest::newRow("May 2013") << 2013 << 5 << QList<int>{} << 0 << 23;
    QTest::newRow("February 2012") << 2012 << 2 << QList<int>{} << 0 << 21;
    QTest::newRow("February 2013") << 2013 << 2 << QList<int>{} << 0 << 20;
    QTest::newRow("December 2013") << 2013 << 12 << QList<int>{} << 0 << 22;
    // 1 May was a Wednesday and 3 May a Friday, so both come off: 23 - 2 = 21.
    QTest::newRow("May 2013, 1 and 3 May off") << 2013 << 5 << QList<int>{1, 3} << 0 << 21;
    QTest::newRow("December 2013, Christmas") << 2013 << 12 << QList<int>{24, 25, 26} << 0 << 19;
    // A Saturday stored as a day off is a weekend day already: not taken off twice.
    QTest::newRow("May 2013, Saturday 4 off") << 2013 << 5 << QList<int>{4} << 0 << 23;
    // The list may hold duplicates; 3 May is taken off once, 23 - 1 = 22.
    QTest::newRow("a day named twice") << 2013 << 5 << QList<int>{3, 3} << 0 << 22;
    // Worked weekend days are added after the deductions: 23 + 1 = 24.
    QTest::newRow("a Saturday worked") << 2013 << 5 << QList<int>{} << 1 << 24;
    // The list names all 23 weekdays of the month, so the count reaches exactly 0.
    QTest::newRow("every weekday off") << 2013 << 5
        << QList<int>{1, 2, 3, 6, 7, 8, 9, 10, 13, 14, 15, 16, 17, 20, 21, 22, 23, 24, 27, 28, 29, 30, 31}
        << 0 << 0;
}

void TestCalendar::workingDays()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QList<int>, daysOff);
    QFETCH(int, weekendWorked);
    QFETCH(int, working);
    QCOMPARE(countWorkingDays(year, month, daysOff, weekendWorked), working);
}

void TestCalendar::mealDays_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<bool>("openEnded");
    QTest::addColumn<QList<int>>("daysOff");
    QTest::addColumn<int>("days");
    // Charging February 2013 (20 working days; 1 Feb is a Friday).
    QTest::newRow("whole month") << QDate(2013, 2, 1) << QDate(2013, 2, 28) << false << QList<int>{} << 20;
    // The 10th is a Sunday: 11 to 15 gives five days and 18 to 20 three, together 8.
    QTest::newRow("10th to 20th") << QDate(2013, 2, 10) << QDate(2013, 2, 20) << false << QList<int>{} << 8;
    QTest::newRow("10th to 20th, 12th off") << QDate(2013, 2, 10) << QDate(2013, 2, 20) << false << QList<int>{12} << 7;
    // The start lies in January, so counting begins on 1 February: the 1st, 4 to 8 and 11 to 15
    // make 11.
    QTest::newRow("from last month to the 15th") << QDate(2013, 1, 10) << QDate(2013, 2, 15) << false << QList<int>{} << 11;
    QTest::newRow("spanning months") << QDate(2013, 1, 10) << QDate(2013, 3, 20) << false << QList<int>{} << 20;
    // Full dates have to be compared. By month number alone, December would come after both
    // February and March and the period would look empty.
    QTest::newRow("spanning the year end") << QDate(2012, 12, 10) << QDate(2013, 3, 20) << false << QList<int>{} << 20;
    // A period that ended last month gives no meal days this month.
    QTest::newRow("ended last month") << QDate(2013, 1, 10) << QDate(2013, 1, 20) << false << QList<int>{} << 0;
    QTest::newRow("starts next month") << QDate(2013, 3, 1) << QDate(2013, 3, 20) << false << QList<int>{} << 0;
    // The flag outweighs the end date, which lies before the start here and is ignored. From
    // Monday the 18th there are 5 + 4 = 9 working days.
    QTest::newRow("open-ended from the 18th") << QDate(2013, 2, 18) << QDate(2013, 2, 1) << true << QList<int>{} << 9;
    QTest::newRow("open-ended from last year") << QDate(2012, 9, 1) << QDate() << true << QList<int>{} << 20;
    // Without an end date the start still counts: a period beginning after the charged month gives
    // nothing.
    QTest::newRow("open-ended, starting later this year") << QDate(2013, 5, 1) << QDate() << true << QList<int>{} << 0;
    QTest::newRow("open-ended, starting next year") << QDate(2014, 1, 2) << QDate() << true << QList<int>{} << 0;
    QTest::newRow("no period") << QDate() << QDate() << false << QList<int>{} << 0;
    // The same kind of reversed dates as in the open-ended row, but with the flag off the end date
    // holds and no day remains.
    QTest::newRow("end before start") << QDate(2013, 2, 20) << QDate(2013, 2, 10) << false << QList<int>{} << 0;
}

void TestCalendar::mealDays()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(bool, openEnded);
    QFETCH(QList<int>, daysOff);
    QFETCH(int, days);
    MealPeriod p;
    p.ZYWIENIEOD = from;
    p.ZYWIENIEDO = to;
    p.ZYWIENIEDOB = openEnded;
    QCOMPARE(countMealDays(2013, 2, p, daysOff), days);
}

void TestCalendar::mealDeductedDays_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<bool>("openEnded");
    QTest::addColumn<QList<int>>("marks");
    QTest::addColumn<int>("counted");
    // Marks of March 2013.
    QTest::newRow("open-ended from the 10th") << QDate(2013, 3, 10) << QDate() << true << QList<int>{3, 12} << 1;
    // The first day belongs to the period. 10 March 2013 was a Sunday, yet the mark counts: unlike
    // countMealDays, this count doesn't leave out weekends.
    QTest::newRow("mark on the first day") << QDate(2013, 3, 10) << QDate() << true << QList<int>{10} << 1;
    QTest::newRow("1st to 20th") << QDate(2013, 3, 1) << QDate(2013, 3, 20) << false << QList<int>{5, 25} << 1;
    // Day 25 lies between 20 February and 10 April, though 25 > 10.
    QTest::newRow("period spanning months") << QDate(2013, 2, 20) << QDate(2013, 4, 10) << false << QList<int>{5, 25} << 2;
    QTest::newRow("period spanning the year") << QDate(2012, 11, 15) << QDate(2014, 1, 5) << false << QList<int>{3, 20} << 2;
    // The mark's day number would fit into February's range, but the period ended before March
    // began.
    QTest::newRow("period over") << QDate(2013, 1, 1) << QDate(2013, 2, 28) << false << QList<int>{5} << 0;
}

void TestCalendar::mealDeductedDays()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(bool, openEnded);
    QFETCH(QList<int>, marks);
    QFETCH(int, counted);
    MealPeriod p;
    p.ZYWIENIEOD = from;
    p.ZYWIENIEDO = to;
    p.ZYWIENIEDOB = openEnded;
    QCOMPARE(countMealDeductedDays(2013, 3, marks, p), counted);
}

// P is the latest listed month before the chosen one, and PP the calendar month before P, whether
// or not it is listed. A default MonthRef stands for no month.
void TestCalendar::months_data()
{
    QTest::addColumn<MonthRef>("chosen");
    QTest::addColumn<QList<MonthRef>>("rows");
    QTest::addColumn<MonthRef>("P");
    QTest::addColumn<MonthRef>("PP");
    QTest::newRow("January after December")
        << MonthRef{1, 2014} << QList<MonthRef>{{11, 2013}, {12, 2013}, {1, 2014}}
        << MonthRef{12, 2013} << MonthRef{11, 2013};
    QTest::newRow("February after January")
        << MonthRef{2, 2014} << QList<MonthRef>{{12, 2013}, {1, 2014}, {2, 2014}}
        << MonthRef{1, 2014} << MonthRef{12, 2013};
    // PP is the month before P, whatever month is being charged.
    QTest::newRow("February without January")
        << MonthRef{2, 2014} << QList<MonthRef>{{12, 2013}, {2, 2014}}
        << MonthRef{12, 2013} << MonthRef{11, 2013};
    // PP is December 2013 although the list doesn't hold it; code using PP must be ready for a
    // month without a row.
    QTest::newRow("March after January")
        << MonthRef{3, 2014} << QList<MonthRef>{{1, 2014}, {3, 2014}}
        << MonthRef{1, 2014} << MonthRef{12, 2013};
    // June is the nearest earlier row. PP is then May, not March, the next row further back.
    QTest::newRow("a gap inside the year")
        << MonthRef{9, 2014} << QList<MonthRef>{{3, 2014}, {6, 2014}, {9, 2014}}
        << MonthRef{6, 2014} << MonthRef{5, 2014};
    // An earlier row exists but is two calendar years back, too old to serve as P; without P there
    // is no PP either.
    QTest::newRow("rows only two years back")
        << MonthRef{3, 2014} << QList<MonthRef>{{11, 2012}, {3, 2014}}
        << MonthRef{} << MonthRef{};
    QTest::newRow("no rows at all") << MonthRef{3, 2014} << QList<MonthRef>{} << MonthRef{} << MonthRef{};
    QTest::newRow("later months are ignored")
        << MonthRef{5, 2014} << QList<MonthRef>{{4, 2014}, {6, 2014}, {1, 2015}}
        << MonthRef{4, 2014} << MonthRef{3, 2014};
}

void TestCalendar::months()
{
    QFETCH(MonthRef, chosen);
    QFETCH(QList<MonthRef>, rows);
    QFETCH(MonthRef, P);
    QFETCH(MonthRef, PP);
    // With both flags off, K and the interest month follow P. This also holds for the rows where P
    // is none.
    const ChargeMonths m = chargeMonths(chosen, rows, false, false);
    QCOMPARE(m.C.MIESIAC, chosen.MIESIAC);
    QCOMPARE(m.P.MIESIAC, P.MIESIAC);
    QCOMPARE(m.P.ROK, P.ROK);
    QCOMPARE(m.PP.MIESIAC, PP.MIESIAC);
    QCOMPARE(m.PP.ROK, PP.ROK);
    QVERIFY(m.K == m.P);
    QVERIFY(m.interest == m.P);
}

void TestCalendar::countedMonths()
{
    const MonthRef C{3, 2014};
    const QList<MonthRef> rows{{2, 2014}, {3, 2014}};
    const MonthRef P{2, 2014};
    // The first flag moves both K and the interest month to C, while P stays the month before.
    ChargeMonths m = chargeMonths(C, rows, true, false);
    QVERIFY(m.K == C);
    QVERIFY(m.interest == C);
    QVERIFY(m.P == P);
    // The second flag alone moves the interest month to C and leaves K at P, so the two can
    // differ.
    m = chargeMonths(C, rows, false, true);
    QVERIFY(m.K == P);
    QVERIFY(m.interest == C);
    // Without a previous month the counted month is none unless it is C itself.
    m = chargeMonths(C, {}, false, false);
    QVERIFY(m.K.isNone());
    m = chargeMonths(C, {}, true, false);
    QVERIFY(m.K == C);
}

void TestCalendar::dueDateShift_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::newRow("10 December") << QDate(2013, 12, 10) << QDate(2014, 1, 10);
    QTest::newRow("31 December") << QDate(2013, 12, 31) << QDate(2014, 1, 31);
    QTest::newRow("10 January") << QDate(2014, 1, 10) << QDate(2014, 2, 10);
    // A day the next month lacks goes back 3 days in February, 1 otherwise.
    QTest::newRow("31 January") << QDate(2013, 1, 31) << QDate(2013, 2, 28);
    // The step back is 3 days even in a leap year: 31 - 3 = 28, though the 29th exists.
    QTest::newRow("31 January, leap year") << QDate(2012, 1, 31) << QDate(2012, 2, 28);
    QTest::newRow("30 January") << QDate(2013, 1, 30) << QDate(2013, 2, 27);
    QTest::newRow("30 January, leap year") << QDate(2012, 1, 30) << QDate(2012, 2, 27);
    // 29 - 3 = 26, so the result isn't simply the end of February. In a leap year, two rows below
    // in kind, the 29th exists and is kept.
    QTest::newRow("29 January") << QDate(2013, 1, 29) << QDate(2013, 2, 26);
    QTest::newRow("29 January, leap year") << QDate(2012, 1, 29) << QDate(2012, 2, 29);
    // The day number is carried over, not the month end. Shifting 31 January twice therefore gives
    // 28 February and then 28 March; the original 31 is lost.
    QTest::newRow("28 February") << QDate(2013, 2, 28) << QDate(2013, 3, 28);
    QTest::newRow("31 March") << QDate(2013, 3, 31) << QDate(2013, 4, 30);
    QTest::newRow("31 May") << QDate(2013, 5, 31) << QDate(2013, 6, 30);
    // August has a 31st as well, so nothing is taken off.
    QTest::newRow("31 July") << QDate(2013, 7, 31) << QDate(2013, 8, 31);
    QTest::newRow("30 November") << QDate(2013, 11, 30) << QDate(2013, 12, 30);
}

void TestCalendar::dueDateShift()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QCOMPARE(shiftDueDate(from), to);
}

QTEST_GUILESS_MAIN(TestCalendar)
#include "test_calendar.moc"
