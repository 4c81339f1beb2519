/*
 * Checks MonthsData: billing months, hourly rates, month plans and days off, each looked up by
 * month together with a group type or a person. Every test starts on a new TempDatabase and seeds
 * rows that differ from the wanted one in a single respect, so that a query ignoring one of its
 * conditions returns too much. Some expected values rest on the rows a new database already holds,
 * such as the key of the first rate inserted.
 */
#include "tablecheck.h"
#include "seed.h"
#include "tempdatabase.h"

namespace {

// Reads DZIEN without a check, so it is only for rows where the day is set, as with those seeded
// here.
QList<int> days(const QList<CalendarDayRow> &rows)
{
    QList<int> out;
    for (const CalendarDayRow &r : rows)
        out << *r.DZIEN;
    return out;
}

} // namespace

class TestMonthsData : public QObject
{
    Q_OBJECT
private slots:
    void tables()
    {
        TempDatabase db;
        checkTable<MonthsData, BillingMonthRow>(
            db.db(), {billingMonthRowMap(), &MonthsData::loadMonth, &MonthsData::insertMonth,
                      &MonthsData::updateMonth, &MonthsData::removeMonth});
        // checkTable can only leave itself when it fails, so the test has to stop here on its own.
        if (QTest::currentTestFailed())
            return;
        checkTable<MonthsData, HourlyRateRow>(
            db.db(), {hourlyRateRowMap(), &MonthsData::loadHourlyRate, &MonthsData::insertHourlyRate,
                      &MonthsData::updateHourlyRate, &MonthsData::removeHourlyRate});
        if (QTest::currentTestFailed())
            return;
        checkTable<MonthsData, MonthPlanRow>(
            db.db(), {monthPlanRowMap(), &MonthsData::loadMonthPlan, &MonthsData::insertMonthPlan,
                      &MonthsData::updateMonthPlan, &MonthsData::removeMonthPlan});
        // The calendar rows do not go through checkTable; for them only the number of columns is
        // compared with the table.
        QCOMPARE(calendarDayRowMap().names().size(), tableColumns(QStringLiteral("KALENDARZ")).size());
    }

    // A month of a type, the latest month of each type, and the first row where
    // a month was opened twice.
    void findsMonths()
    {
        TempDatabase db;
        Seed seed(db.db());
        MonthsData &months = DB->data().months();
        // A database of an older version may hold a month opened twice.
        DB->IBD.executeImmediate(QStringLiteral("DROP INDEX UQ_MIESIACP_MIESIAC"));
        // The drop has to be committed before the second nursery row for January 2024 is written,
        // or the index would still refuse it.
        DB->IBD.commit();
        const qint64 march = seed.month(1, 3, 2024, QStringLiteral("0,05"));
        seed.month(1, 2, 2024);
        seed.month(1, 12, 2023);
        const qint64 nursery = seed.month(2, 1, 2024);
        const qint64 twice = seed.month(2, 1, 2024);
        QCOMPARE(months.findMonth(3, 2024, GroupType::Kindergarten)->ID_MIESIACP, march);
        // 0,05 is held with four decimals: 500 / 10000.
        QCOMPARE(*months.findMonth(3, 2024, GroupType::Kindergarten)->ODSETKI, Decimal(500, 4));
        QVERIFY(!months.findMonth(3, 2024, GroupType::Nursery));
        // Of the two rows for the same month, findMonth gives the one written first.
        QCOMPARE(months.findMonth(1, 2024, GroupType::Nursery)->ID_MIESIACP, nursery);
        QList<qint64> latest;
        for (const BillingMonthRow &m : months.latestMonths())
            latest << m.ID_MIESIACP;
        // The year counts before the month: March 2024 is later than December 2023. For the month
        // opened twice both rows are returned, unlike in findMonth.
        QCOMPARE(latest, (QList<qint64>{march, nursery, twice}));
    }

    void daysOffOfOneMonthAndType()
    {
        TempDatabase db;
        Seed seed(db.db());
        MonthsData &months = DB->data().months();
        // Seeded out of order to show that daysOff sorts by day. The next two rows differ only in
        // type or only in month and must survive the removal.
        for (int day : {24, 6, 1})
            seed.dayOff(1, 1, 2024, day);
        seed.dayOff(2, 1, 2024, 2);
        seed.dayOff(1, 2, 2024, 3);
        QCOMPARE(days(months.daysOff(1, 2024, GroupType::Kindergarten)), (QList<int>{1, 6, 24}));
        months.removeDaysOff(1, 2024, GroupType::Kindergarten);
        QVERIFY(months.daysOff(1, 2024, GroupType::Kindergarten).isEmpty());
        QCOMPARE(days(months.daysOff(1, 2024, GroupType::Nursery)), QList<int>{2});
        QCOMPARE(days(months.daysOff(2, 2024, GroupType::Kindergarten)), QList<int>{3});
    }

    // The ten standing rates of a fresh database have ID_MIESIACP 0.
    void hourlyRatesOfAMonth()
    {
        TempDatabase db;
        MonthsData &months = DB->data().months();
        const QList<HourlyRateRow> standing = months.hourlyRates(0);
        QCOMPARE(standing.size(), 10);
        QCOMPARE(standing.first().ID_STAWKI, 1);
        QCOMPARE(standing.first().OD_GODZ, QStringLiteral("__,__"));
        HourlyRateRow copy = standing.first();
        // The copy still carries key 1 of the standing rate. insertHourlyRate does not use it but
        // gives the next key, 11 after the ten standing rates.
        copy.ID_MIESIACP = 7;
        const qint64 id = months.insertHourlyRate(copy);
        QCOMPARE(id, 11);
        QCOMPARE(months.hourlyRates(7).size(), 1);
    }

    void monthPlansOfPersonAndMonth()
    {
        TempDatabase db;
        Seed seed(db.db());
        MonthsData &months = DB->data().months();
        const qint64 group = seed.group(1);
        const qint64 anna = seed.person(group, QStringLiteral("Anna"), QStringLiteral("Nowak"));
        const qint64 jan = seed.person(group, QStringLiteral("Jan"), QStringLiteral("Kowalski"));
        QVERIFY(!months.hasMonthPlans(anna));
        const qint64 annaMarch = seed.monthPlan(anna, 3, 2024);
        seed.monthPlan(anna, 4, 2024);
        const qint64 janMarch = seed.monthPlan(jan, 3, 2024);
        QVERIFY(months.hasMonthPlans(anna));
        QCOMPARE(months.findMonthPlan(anna, 3, 2024)->ID_DZIECIM, annaMarch);
        // Jan has a plan for March only; April exists for Anna, so the person must be part of the
        // search.
        QVERIFY(!months.findMonthPlan(jan, 4, 2024));
        QList<qint64> march;
        for (const MonthPlanRow &p : months.monthPlans(3, 2024))
            march << p.ID_DZIECIM;
        // monthPlans covers all persons of the month and leaves out Anna's April plan.
        QCOMPARE(march, (QList<qint64>{annaMarch, janMarch}));
    }
};

QTEST_GUILESS_MAIN(TestMonthsData)
#include "test_monthsdata.moc"
