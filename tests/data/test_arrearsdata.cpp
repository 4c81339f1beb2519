/*
 * Checks ArrearsData against a temporary database: full round trips of arrears and interest rows,
 * then the open-arrears queries, removal by month, and what becomes of interest rows when their
 * payment or arrears goes. Every test function builds its own TempDatabase, so no test depends on
 * rows or keys of another. Seed writes the starting rows, the module reached through the global DB
 * changes them, and the outcome is read back through that same module. The TempDatabase has to be
 * constructed first, because both Seed and DB work on it.
 */
#include "tablecheck.h"
#include "seed.h"
#include "tempdatabase.h"

namespace {

// Reduces rows to their keys in the order given, so one QCOMPARE checks which rows came back and
// how they were sorted.
QList<qint64> keys(const QList<ArrearRow> &rows)
{
    QList<qint64> out;
    for (const ArrearRow &r : rows)
        out << r.ID_ZALEGLOSC;
    return out;
}

QList<qint64> keys(const QList<InterestRow> &rows)
{
    QList<qint64> out;
    for (const InterestRow &r : rows)
        out << r.ID_ODSETKI;
    return out;
}

// A paymentId of 0 makes a row that belongs to no payment, which is how the quarter interest below
// is set up.
InterestRow interestRow(qint64 arrearId, qint64 paymentId)
{
    InterestRow r;
    r.ID_ZALEGLOSC = arrearId;
    r.ID_WPLATY = paymentId;
    r.KWOTA = amount(QStringLiteral("1,00"));
    return r;
}

} // namespace

class TestArrearsData : public QObject
{
    Q_OBJECT
private slots:
    void tables()
    {
        TempDatabase db;
        checkTable<ArrearsData, ArrearRow>(db.db(), {arrearRowMap(), &ArrearsData::loadArrear,
                                                     &ArrearsData::insertArrear, &ArrearsData::updateArrear,
                                                     &ArrearsData::removeArrear});
        // A failed QCOMPARE returns only from checkTable, not from here. Without this test the
        // second table would be checked on top of the first one's failure.
        if (QTest::currentTestFailed())
            return;
        checkTable<ArrearsData, InterestRow>(db.db(), {interestRowMap(), &ArrearsData::loadInterest,
                                                       &ArrearsData::insertInterest, &ArrearsData::updateInterest,
                                                       &ArrearsData::removeInterest});
    }

    // Open rows, the open total, settling and taking back, the restart date.
    void openArrearsOfAPerson()
    {
        TempDatabase db;
        Seed seed(db.db());
        ArrearsData &arrears = DB->data().arrears();
        const qint64 group = seed.group(1);
        const qint64 anna = seed.person(group, QStringLiteral("Anna"), QStringLiteral("Nowak"));
        const qint64 jan = seed.person(group, QStringLiteral("Jan"), QStringLiteral("Kowalski"));
        // A person without arrears has a total of zero, not a missing value.
        QCOMPARE(arrears.openTotal(anna), Decimal(0, 2));
        const qint64 open = seed.arrear(anna, 1, QStringLiteral("100,00"), QStringLiteral("40,00"), QDate(2024, 1, 15));
        const qint64 settled = seed.arrear(anna, 2, QStringLiteral("50,00"), QStringLiteral("50,00"), QDate(2024, 2, 15));
        const qint64 second = seed.arrear(anna, 3, QStringLiteral("30,00"), QStringLiteral("0"), QDate(2024, 3, 15));
        const qint64 jans = seed.arrear(jan, 3, QStringLiteral("70,00"), QStringLiteral("0"), QDate(2024, 3, 15));
        // The middle row is fully settled (50,00 of 50,00), so it is not open; the rest come in
        // key order.
        QCOMPARE(keys(arrears.openArrears(anna)), (QList<qint64>{open, second}));
        const auto everyone = arrears.openArrearsByPerson();
        QCOMPARE(everyone.size(), 2);
        QCOMPARE(keys(everyone.value(anna)), (QList<qint64>{open, second}));
        QCOMPARE(keys(everyone.value(jan)), QList<qint64>{jans});
        // Unlike openArrears, arrearsOf keeps the settled row.
        QCOMPARE(keys(arrears.arrearsOf(anna)), (QList<qint64>{open, settled, second}));
        // 100,00 - 40,00 leaves 60,00, the settled row adds nothing and the last adds 30,00, which
        // makes 90,00.
        QCOMPARE(arrears.openTotal(anna), amount(QStringLiteral("90,00")));
        QVERIFY(arrears.hasArrearOn(anna, QDate(2024, 2, 15)));
        QVERIFY(!arrears.hasArrearOn(jan, QDate(2024, 2, 15)));

        // addSettled adds to the settled amount already there: 40,00 + 60,00 reaches the full
        // 100,00 and closes the row. A negative amount takes back: 50,00 - 10,00 gives 40,00, so
        // the closed row is open again with 10,00 due.
        arrears.addSettled(open, amount(QStringLiteral("60,00")));
        arrears.addSettled(settled, amount(QStringLiteral("-10,00")));
        arrears.restartArrear(second, QDate(2024, 3, 31));
        DB->commitWork();
        // The two rows have changed places: the first is now settled and the second is open.
        QCOMPARE(keys(arrears.openArrears(anna)), (QList<qint64>{settled, second}));
        QCOMPARE(*arrears.loadArrear(settled)->KWOTA_UREGULOWANA, amount(QStringLiteral("40,00")));
        QCOMPARE(arrears.loadArrear(second)->DATA_POWSTANIA, QDate(2024, 3, 31));
    }

    void removesArrearsOfAMonth()
    {
        TempDatabase db;
        Seed seed(db.db());
        ArrearsData &arrears = DB->data().arrears();
        const qint64 group = seed.group(1);
        const qint64 anna = seed.person(group, QStringLiteral("Anna"), QStringLiteral("Nowak"));
        const qint64 jan = seed.person(group, QStringLiteral("Jan"), QStringLiteral("Kowalski"));
        // Four rows, months 5 and 6 for both persons, so that each removal can be seen to spare
        // the rows outside its month or person.
        for (qint64 person : {anna, jan})
            for (qint64 month : {5, 6})
                seed.arrear(person, month, QStringLiteral("10"), QStringLiteral("0"), QDate(2024, 1, int(month)));
        arrears.removeMonthArrears(5, anna);
        QCOMPARE(arrears.arrearsOf(anna).size(), 1);
        QCOMPARE(arrears.arrearsOf(jan).size(), 2);
        // Person 0 stands for everyone: month 6 goes for both, which leaves Anna nothing and Jan
        // his month 5.
        arrears.removeMonthArrears(6, 0);
        QCOMPARE(arrears.arrearsOf(anna).size(), 0);
        QCOMPARE(arrears.arrearsOf(jan).size(), 1);
    }

    // Interest rows of an arrears row or payment, the quarter mark, and the
    // removal of a payment's rows and of rows whose arrears or payment is gone.
    void interestRows()
    {
        TempDatabase db;
        Seed seed(db.db());
        ArrearsData &arrears = DB->data().arrears();
        const qint64 anna = seed.person(seed.group(1), QStringLiteral("Anna"), QStringLiteral("Nowak"));
        const qint64 charges = seed.charges(anna, 1, 2024);
        const qint64 paid = seed.payment(charges, QStringLiteral("10"), QDate(2024, 2, 1));
        const qint64 gonePayment = seed.payment(charges, QStringLiteral("10"), QDate(2024, 2, 2));
        const qint64 a1 = seed.arrear(anna, 1, QStringLiteral("10"), QStringLiteral("0"), QDate(2024, 1, 1));
        const qint64 a2 = seed.arrear(anna, 1, QStringLiteral("10"), QStringLiteral("0"), QDate(2024, 1, 2));
        const qint64 quarter = seed.interest(interestRow(a1, 0));
        const qint64 ofPayment = seed.interest(interestRow(a1, paid));
        const qint64 ofA2 = seed.interest(interestRow(a2, paid));
        const qint64 orphanPayment = seed.interest(interestRow(a2, gonePayment));
        QCOMPARE(keys(arrears.interestOf(a1)), (QList<qint64>{quarter, ofPayment}));
        QCOMPARE(keys(arrears.interestOfPayment(paid)), (QList<qint64>{ofPayment, ofA2}));

        arrears.markQuarterInterest(a1);
        QCOMPARE(*arrears.loadInterest(quarter)->KWART, 1);
        // The mark is limited to the arrears row it was asked for; interest on a2 keeps KWART
        // NULL.
        QVERIFY(!arrears.loadInterest(ofA2)->KWART);

        // Sets up both kinds of orphan. ofA2 loses its arrears row while its payment still exists;
        // orphanPayment loses its arrears row and its payment.
        DB->data().payments().remove(gonePayment);
        arrears.removeArrear(a2);
        arrears.removeOrphanInterest();
        // The quarter row survives although its payment key is 0, so 0 must not be taken for a
        // payment that is gone.
        QCOMPARE(keys(arrears.interestOf(a1)), (QList<qint64>{quarter, ofPayment}));
        QVERIFY(!arrears.loadInterest(ofA2));
        QVERIFY(!arrears.loadInterest(orphanPayment));
        arrears.removePaymentInterest(paid);
        QCOMPARE(keys(arrears.interestOf(a1)), QList<qint64>{quarter});
        DB->commitWork();
    }
};

// The guiless main runs without a display. The moc include below has to stay after the class,
// because Q_OBJECT is used in a .cpp file.
QTEST_GUILESS_MAIN(TestArrearsData)
#include "test_arrearsdata.moc"
