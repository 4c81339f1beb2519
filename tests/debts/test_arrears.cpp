/*
 * Runs the arrears record zaleglosc and the settlement class odsetkiClass against a real database
 * and checks the rows they leave. A payment is spread over a person's open arrears from the oldest
 * on, and the interest rows it writes record how much of each arrear it covered, which is what a
 * later deletion takes back. A quarter close uses the same settleInterest call with its flag set,
 * but charges interest without covering anything. Each test builds its own DebtsFixture, so no
 * rows pass from one to another and the tests may run in any order. Interest is open amount × days
 * × rate / 100, the rate being a percentage per day.
 */
#include "debtsfixture.h"
#include "debts/odsetkiclass.h"
#include "debts/zaleglosc.h"
#include "db/query.h"

#include <QtTest>

// Arrears records and the interest settled against a payment, on a database.
class TestArrears : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls insertIfNew once for each row added here.
    void insertIfNew_data();
    void insertIfNew();
    void subtractOpenArrears();
    void deleteMonthArrears();
    void takeBackBeyondCoverage();
    void paymentCoversOldestFirst();
    void paymentWithoutArrears();
    void paymentBeforeArrearsArose();
    void coverageWithoutInterestIsTakenBack();
    void refundSettlesNoArrears();
    void interestRoundedToTenGrosze();
    void quarterCloseOfOnePerson();
    void deletePaymentInterest();
};

namespace {

// Counts the person's rows whatever their month or coverage, reading through the global DB that
// the classes under test share.
int countArrears(int personId)
{
    Query q(&DB->IBD, QStringLiteral("count"));
    q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM ZALEGLOSC WHERE ID_DZIECI=:D"));
    q.setParam(QStringLiteral("D"), personId);
    q.open();
    return static_cast<int>(q.asInt(QStringLiteral("N")));
}

} // namespace

// The third column is the row count expected afterwards, the existing row included: 2 means
// written, 1 means left out.
void TestArrears::insertIfNew_data()
{
    QTest::addColumn<float>("amount");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("rows");
    // The person already has a row of 50,00 arisen on 10 March.
    QTest::newRow("new date") << 80.f << QDate(2026, 4, 10) << 2;
    // The date decides what counts as a duplicate: 80 against the stored 50 is still not written.
    QTest::newRow("same date, other amount") << 80.f << QDate(2026, 3, 10) << 1;
    // The date is new, so only the zero amount can keep this row out.
    QTest::newRow("amount 0") << 0.f << QDate(2026, 4, 10) << 1;
    // Only an amount of exactly zero is left out; the test is not for amounts above zero.
    QTest::newRow("negative amount is written") << -5.f << QDate(2026, 4, 10) << 2;
}

void TestArrears::insertIfNew()
{
    QFETCH(float, amount);
    QFETCH(QDate, date);
    QFETCH(int, rows);
    DebtsFixture f;
    const int person = f.addPerson(QStringLiteral("Ala"), QStringLiteral("Nowak"), f.addGroup(1));
    const int month = f.addMonth(1, 3, 2026, QStringLiteral("0.05"));
    f.addArrears(person, month, QStringLiteral("50"), QStringLiteral("0"), QDate(2026, 3, 10));

    // The 7 is a payment key with no payment behind it; the test only follows it into ID_WPLATY.
    zaleglosc z(amount, date, person, month, 7);
    z.insertIfNew();
    QCOMPARE(countArrears(person), rows);
    // When a row was written its date differs from 10 March, so the date alone picks it out.
    if (rows == 2) {
        Query q(&DB->IBD, QStringLiteral("check"));
        q.setSql(QStringLiteral("SELECT * FROM ZALEGLOSC WHERE DATA_POWSTANIA=:D"));
        q.setParam(QStringLiteral("D"), date);
        q.open();
        QCOMPARE(q.asDecimal(QStringLiteral("KWOTA")), Decimal::fromDouble(amount, 2));
        QCOMPARE(q.asDecimal(QStringLiteral("KWOTA_UREGULOWANA")), Decimal(0, 2));
        QCOMPARE(q.asInt(QStringLiteral("ID_MIESIACP")), qint64(month));
        QCOMPARE(q.asInt(QStringLiteral("ID_WPLATY")), qint64(7));
    }
}

// The open sum runs over all the person's months, not just the record's own, and it is taken off
// the amount in memory.
void TestArrears::subtractOpenArrears()
{
    DebtsFixture f;
    const int group = f.addGroup(1);
    const int person = f.addPerson(QStringLiteral("Ala"), QStringLiteral("Nowak"), group);
    const int other = f.addPerson(QStringLiteral("Ola"), QStringLiteral("Kos"), group);
    const int feb = f.addMonth(1, 2, 2026, QStringLiteral("0.05"));
    const int mar = f.addMonth(1, 3, 2026, QStringLiteral("0.05"));
    // Open 100 - 30 in February, 40 in March, a fully covered row, one covered beyond it.
    f.addArrears(person, feb, QStringLiteral("100"), QStringLiteral("30"), QDate(2026, 2, 10));
    f.addArrears(person, mar, QStringLiteral("40"), QStringLiteral("0"), QDate(2026, 3, 10));
    f.addArrears(person, feb, QStringLiteral("20"), QStringLiteral("20"), QDate(2026, 2, 11));
    // Covered 5 beyond its amount, so it lowers the open sum by 5 instead of counting as zero.
    f.addArrears(person, feb, QStringLiteral("10"), QStringLiteral("15"), QDate(2026, 2, 12));
    // Another person in the same month, to show that the sum and the deletion both stay with one
    // person.
    f.addArrears(other, mar, QStringLiteral("99"), QStringLiteral("0"), QDate(2026, 3, 10));

    zaleglosc z(200.f, QDate(2026, 3, 10), person, mar, 0);
    z.subtractOpenArrears();
    QCOMPARE(z.amount, 95.f); // 200 - (70 + 40 + 0 - 5)
    // With an amount other than 0 the rows are only read, so all four remain.
    QCOMPARE(countArrears(person), 4);

    // Amount 0: the person's rows of the month go, after the open sum was read.
    zaleglosc zero(0.f, QDate(2026, 3, 10), person, mar, 0);
    zero.subtractOpenArrears();
    // 0 - 105: the March row of 40 still counts, although the same call deletes it.
    QCOMPARE(zero.amount, -105.f);
    QCOMPARE(countArrears(person), 3);
    QCOMPARE(countArrears(other), 1);

    // A person without arrears has nothing to sum, and the amount must come through unchanged.
    zaleglosc none(12.5f, QDate(2026, 3, 10), f.addPerson(QStringLiteral("Ewa"), QStringLiteral("Lis"), group), mar, 0);
    none.subtractOpenArrears();
    QCOMPARE(none.amount, 12.5f);
}

// A person key limits the deletion to that person, while 0 takes the month's rows of everyone. The
// calls need the leading :: because this slot has the same name and would hide the function.
void TestArrears::deleteMonthArrears()
{
    DebtsFixture f;
    const int group = f.addGroup(1);
    const int a = f.addPerson(QStringLiteral("Ala"), QStringLiteral("Nowak"), group);
    const int b = f.addPerson(QStringLiteral("Ola"), QStringLiteral("Kos"), group);
    const int feb = f.addMonth(1, 2, 2026, QStringLiteral("0.05"));
    const int mar = f.addMonth(1, 3, 2026, QStringLiteral("0.05"));
    f.addArrears(a, feb, QStringLiteral("10"), QStringLiteral("0"), QDate(2026, 2, 10));
    f.addArrears(a, mar, QStringLiteral("10"), QStringLiteral("0"), QDate(2026, 3, 10));
    f.addArrears(b, mar, QStringLiteral("10"), QStringLiteral("0"), QDate(2026, 3, 10));

    ::deleteMonthArrears(mar, a);
    // Of Ala's two rows the February one stays, and Ola's March row is untouched.
    QCOMPARE(countArrears(a), 1);
    QCOMPARE(countArrears(b), 1);
    ::deleteMonthArrears(mar, 0);
    QCOMPARE(countArrears(b), 0);
    // Key 0 widens the persons, not the months, so Ala's February row survives this call too.
    QCOMPARE(countArrears(a), 1);
}

// adjustSettled moves the stored coverage by coveredAmount, up with true and down with false. The
// result is not held at zero: 30 + 20 gives 50, then 50 - 70 gives -20.
void TestArrears::takeBackBeyondCoverage()
{
    DebtsFixture f;
    const int person = f.addPerson(QStringLiteral("Ala"), QStringLiteral("Nowak"), f.addGroup(1));
    const int month = f.addMonth(1, 3, 2026, QStringLiteral("0.05"));
    const int row = f.addArrears(person, month, QStringLiteral("100"), QStringLiteral("30"), QDate(2026, 3, 10));
    zaleglosc z;
    z.coveredAmount = 20.f;
    z.adjustSettled(row, true);
    QCOMPARE(f.arrears(row), QStringLiteral("100,00/50,00/2026-03-10"));
    z.coveredAmount = 70.f;
    z.adjustSettled(row, false);
    QCOMPARE(f.arrears(row), QStringLiteral("100,00/-20,00/2026-03-10"));
    z.adjustSettled(row + 100, true); // no such row: nothing changes
    QCOMPARE(f.arrears(row), QStringLiteral("100,00/-20,00/2026-03-10"));
}

// The 150 covers 100 on the first row and 50 on the second, whose coverage goes from 40 to 90. The
// fully covered February row is the oldest but gets no interest row, and the other person's
// arrears stay out of it.
void TestArrears::paymentCoversOldestFirst()
{
    DebtsFixture f;
    const int group = f.addGroup(1);
    const int person = f.addPerson(QStringLiteral("Ala"), QStringLiteral("Nowak"), group);
    const int other = f.addPerson(QStringLiteral("Ola"), QStringLiteral("Kos"), group);
    const int month = f.addMonth(1, 3, 2026, QStringLiteral("0.05"));
    const int z1 = f.addArrears(person, month, QStringLiteral("100"), QStringLiteral("0"), QDate(2026, 3, 1));
    const int z2 = f.addArrears(person, month, QStringLiteral("120"), QStringLiteral("40"), QDate(2026, 3, 6));
    const int z3 = f.addArrears(person, month, QStringLiteral("20"), QStringLiteral("0"), QDate(2026, 3, 7));
    const int covered = f.addArrears(person, month, QStringLiteral("30"), QStringLiteral("30"), QDate(2026, 2, 1));
    const int others = f.addArrears(other, month, QStringLiteral("50"), QStringLiteral("0"), QDate(2026, 2, 1));

    // Rate in percent per day, rounding mode, and the day that counts as today. Mode 0 rounds to a
    // single grosz.
    odsetkiClass settlement(0.05f, 0, f.today);
    const float total = settlement.settleInterest(person, 17, false, 150.f, QDate(2026, 3, 11));
    // 100 for 10 days earns 0,50; 50 of the open 80 for 5 days 0,125 -> 0,13; nothing is left for the third row.
    QCOMPARE(total, 0.63f);
    QCOMPARE(settlement.totalInterest, 0.63f);
    QCOMPARE(settlement.arrears->daysOverdue, 4); // the last row processed
    // The rows carry payment key 17 and the amount covered on each arrear, and nothing is written
    // for the third one, which the money did not reach.
    QCOMPARE(f.interestRows(), QStringList({QStringLiteral("z%1 w17 0,50 0.0500 100,00 10d k-").arg(z1),
                                            QStringLiteral("z%1 w17 0,13 0.0500 50,00 5d k-").arg(z2)}));
    QCOMPARE(f.arrears(z1), QStringLiteral("100,00/100,00/2026-03-01"));
    QCOMPARE(f.arrears(z2), QStringLiteral("120,00/90,00/2026-03-06"));
    QCOMPARE(f.arrears(z3), QStringLiteral("20,00/0,00/2026-03-07"));
    QCOMPARE(f.arrears(covered), QStringLiteral("30,00/30,00/2026-02-01"));
    QCOMPARE(f.arrears(others), QStringLiteral("50,00/0,00/2026-02-01"));
}

// Even with nothing to cover, a positive payment leaves one interest row, with arrears key 0 and
// zero amounts.
void TestArrears::paymentWithoutArrears()
{
    DebtsFixture f;
    const int person = f.addPerson(QStringLiteral("Ala"), QStringLiteral("Nowak"), f.addGroup(1));
    odsetkiClass settlement(0.05f, 0, f.today);
    QCOMPARE(settlement.settleInterest(person, 3, false, 150.f, QDate(2026, 3, 11)), 0.f);
    QCOMPARE(settlement.arrears->daysOverdue, 0);
    // The row of no arrear that marks the payment settled.
    QCOMPARE(f.interestRows(), QStringList{QStringLiteral("z0 w3 0,00 0.0500 0,00 0d k-")});
}

// Days are counted from the arrears date to the payment date and may be negative: 31 March to 11
// March is -20. Such a row is covered all the same, and its negative interest counts in the sum
// before the result is held at 0.
void TestArrears::paymentBeforeArrearsArose()
{
    DebtsFixture f;
    const int person = f.addPerson(QStringLiteral("Ala"), QStringLiteral("Nowak"), f.addGroup(1));
    const int month = f.addMonth(1, 3, 2026, QStringLiteral("0.05"));
    const int z1 = f.addArrears(person, month, QStringLiteral("100"), QStringLiteral("0"), QDate(2026, 3, 1));
    const int z2 = f.addArrears(person, month, QStringLiteral("100"), QStringLiteral("0"), QDate(2026, 3, 31));
    odsetkiClass settlement(0.05f, 0, f.today);
    // 0,50 on the first row, -1,00 on the second: the call gives 0, not -0,50.
    QCOMPARE(settlement.settleInterest(person, 9, false, 200.f, QDate(2026, 3, 11)), 0.f);
    QCOMPARE(settlement.arrears->daysOverdue, -20);
    QCOMPARE(f.arrears(z1), QStringLiteral("100,00/100,00/2026-03-01"));
    QCOMPARE(f.arrears(z2), QStringLiteral("100,00/100,00/2026-03-31"));
    // The interest row of the first row; the second row's coverage with no interest.
    QCOMPARE(f.interestRows(), QStringList({QStringLiteral("z%1 w9 0,50 0.0500 100,00 10d k-").arg(z1),
                                            QStringLiteral("z%1 w9 0,00 0.0500 100,00 -20d k-").arg(z2)}));
}

// The interest row is written even at 0 interest, because its KWOTA_POKRYCIA is the only record
// here of what the payment covered.
void TestArrears::coverageWithoutInterestIsTakenBack()
{
    // Paid on the day the arrears arose: no interest, but deleting the payment
    // must still reopen the arrears it covered.
    DebtsFixture f;
    const int person = f.addPerson(QStringLiteral("Ala"), QStringLiteral("Nowak"), f.addGroup(1));
    const int month = f.addMonth(1, 3, 2026, QStringLiteral("0.05"));
    const int row = f.addArrears(person, month, QStringLiteral("80"), QStringLiteral("0"), QDate(2026, 3, 11));
    odsetkiClass settlement(0.05f, 0, f.today);
    QCOMPARE(settlement.settleInterest(person, 21, false, 50.f, QDate(2026, 3, 11)), 0.f);
    QCOMPARE(f.arrears(row), QStringLiteral("80,00/50,00/2026-03-11"));

    // What the payment deletion does: take back each interest row's coverage, then the rows.
    Query q(&DB->IBD, QStringLiteral("takeback"));
    q.setSql(QStringLiteral("SELECT ID_ZALEGLOSC, KWOTA_POKRYCIA FROM ODSETKI WHERE ID_WPLATY=:W"));
    q.setParam(QStringLiteral("W"), 21);
    q.open();
    // One row although the interest is 0; without it the loop below would have nothing to take
    // back.
    QCOMPARE(q.recordCount(), 1);
    zaleglosc z;
    // This has to come before deletePaymentInterest, which removes the very rows that hold the
    // covered amounts.
    for (q.first(); !q.eof(); q.next()) {
        z.coveredAmount = q.asFloat(QStringLiteral("KWOTA_POKRYCIA"));
        z.adjustSettled(static_cast<qint32>(q.asInt(QStringLiteral("ID_ZALEGLOSC"))), false);
    }
    ::deletePaymentInterest(21);
    // 50 covered less 50 taken back; the amount and the date stay as they were.
    QCOMPARE(f.arrears(row), QStringLiteral("80,00/0,00/2026-03-11"));
    QVERIFY(f.interestRows().isEmpty());
}

// Unlike a payment that finds no arrears, a negative amount does not even leave the row with
// arrears key 0.
void TestArrears::refundSettlesNoArrears()
{
    // A refund has nothing to cover: the arrears stay as they were, with no row
    // that a correction would have to take back.
    DebtsFixture f;
    const int person = f.addPerson(QStringLiteral("Ala"), QStringLiteral("Nowak"), f.addGroup(1));
    const int month = f.addMonth(1, 3, 2026, QStringLiteral("0.05"));
    const int z1 = f.addArrears(person, month, QStringLiteral("100"), QStringLiteral("20"), QDate(2026, 3, 1));
    const int z2 = f.addArrears(person, month, QStringLiteral("50"), QStringLiteral("0"), QDate(2026, 3, 5));
    odsetkiClass settlement(0.05f, 0, f.today);
    QCOMPARE(settlement.settleInterest(person, 12, false, -30.f, QDate(2026, 3, 11)), 0.f);
    QCOMPARE(f.arrears(z1), QStringLiteral("100,00/20,00/2026-03-01"));
    QCOMPARE(f.arrears(z2), QStringLiteral("50,00/0,00/2026-03-05"));
    QVERIFY(f.interestRows().isEmpty());
}

// Rounding mode 2 goes to a grosz first and then to ten grosze. The order shows in the last case:
// 1,249 becomes 1,25 and then 1,3, where a single rounding would give 1,2.
void TestArrears::interestRoundedToTenGrosze()
{
    DebtsFixture f;
    const int person = f.addPerson(QStringLiteral("Ala"), QStringLiteral("Nowak"), f.addGroup(1));
    const int month = f.addMonth(1, 3, 2026, QStringLiteral("0.05"));
    // 8 zł for 10 days is 0,04 -> 0,0; 10 zł 0,05 -> 0,1; 124,90 zł at 0,1 % 1,249 -> 1,25 -> 1,3.
    const int z1 = f.addArrears(person, month, QStringLiteral("8"), QStringLiteral("0"), QDate(2026, 3, 1));
    const int z2 = f.addArrears(person, month, QStringLiteral("10"), QStringLiteral("0"), QDate(2026, 3, 1));
    odsetkiClass settlement(0.05f, 2, f.today);
    // 18 is just enough for 8 + 10, and each row is rounded before adding: 0,0 + 0,1. Rounding the
    // unrounded sum of 0,09 would give the same 0,1, so the rows below are checked as well.
    QCOMPARE(settlement.settleInterest(person, 5, false, 18.f, QDate(2026, 3, 11)), 0.1f);
    QCOMPARE(f.interestRows(), QStringList({QStringLiteral("z%1 w5 0,00 0.0500 8,00 10d k-").arg(z1),
                                            QStringLiteral("z%1 w5 0,10 0.0500 10,00 10d k-").arg(z2)}));
    // The first two arrears are fully covered by now, so the second payment meets only this one.
    const int z3 = f.addArrears(person, month, QStringLiteral("124.90"), QStringLiteral("0"), QDate(2026, 3, 1));
    odsetkiClass tenth(0.1f, 2, f.today);
    QCOMPARE(tenth.settleInterest(person, 6, false, 200.f, QDate(2026, 3, 11)), 1.3f);
    QCOMPARE(f.interestRows().last(), QStringLiteral("z%1 w6 1,30 0.1000 124,90 10d k-").arg(z3));
}

// With the flag set, interest is charged on the whole open amount up to today, and the arrears
// date then moves to today so that the same days are not charged twice. Coverage stays as it was,
// since no money came in.
void TestArrears::quarterCloseOfOnePerson()
{
    DebtsFixture f;
    const QDate today = f.today;
    const int person = f.addPerson(QStringLiteral("Ala"), QStringLiteral("Nowak"), f.addGroup(1));
    const int month = f.addMonth(1, 3, 2026, QStringLiteral("0.05"));
    const int z1 = f.addArrears(person, month, QStringLiteral("100"), QStringLiteral("40"), today.addDays(-10));
    const int future = f.addArrears(person, month, QStringLiteral("50"), QStringLiteral("0"), today.addDays(4));
    // An earlier payment's interest on the first row is marked too.
    f.exec(QStringLiteral("INSERT INTO ODSETKI(ID_ZALEGLOSC,ID_WPLATY,KWOTA,OPROCENTOWANIE,KWOTA_POKRYCIA,DNI_ZAL) "
                          "VALUES(%1,8,0.20,0.05,40,10)").arg(z1));

    odsetkiClass settlement(0.05f, 0, f.today);
    // 60 open for 10 days: 0,30; the row dated after today: -0,10.
    QCOMPARE(settlement.settleInterest(person, 0, true, 999.f, today.addDays(-300)), 0.2f);
    const QString t = today.toString(Qt::ISODate);
    // The coverage is still 40, although the new interest row shows 60 in its coverage column:
    // there it is the amount the interest was charged on.
    QCOMPARE(f.arrears(z1), QStringLiteral("100,00/40,00/") + t);
    QCOMPARE(f.arrears(future), QStringLiteral("50,00/0,00/") + t);
    // The arrear dated after today lowers the total but gets no interest row of its own.
    QCOMPARE(f.interestRows(), QStringList({QStringLiteral("z%1 w8 0,20 0.0500 40,00 10d k1").arg(z1),
                                            QStringLiteral("z%1 w0 0,30 0.0500 60,00 10d k1").arg(z1)}));
    // The interest restarts from today: a second close the same day charges nothing.
    QCOMPARE(settlement.settleInterest(person, 0, true), 0.f);
    QCOMPARE(f.interestRows().size(), 2);
}

// A payment key removes that payment's interest rows. Key 0 is a sweep instead: what remains
// afterwards must name an existing arrear and either an existing payment or 0, the mark of a
// quarter close.
void TestArrears::deletePaymentInterest()
{
    DebtsFixture f;
    const int person = f.addPerson(QStringLiteral("Ala"), QStringLiteral("Nowak"), f.addGroup(1));
    const int month = f.addMonth(1, 3, 2026, QStringLiteral("0.05"));
    const int charges = f.addCharges(person, 3, 2026, QStringLiteral("0"), QStringLiteral("300"));
    const int kept = f.addPayment(charges, QStringLiteral("10"), QDate(2026, 3, 20));
    const int gone = f.addPayment(charges, QStringLiteral("10"), QDate(2026, 3, 21));
    const int live = f.addArrears(person, month, QStringLiteral("100"), QStringLiteral("0"), QDate(2026, 3, 1));
    const int dead = f.addArrears(person, month, QStringLiteral("100"), QStringLiteral("0"), QDate(2026, 3, 2));
    // The rows differ only in their two keys, so what survives depends on nothing else.
    const auto row = [&](int arrears, int payment) {
        f.exec(QStringLiteral("INSERT INTO ODSETKI(ID_ZALEGLOSC,ID_WPLATY,KWOTA,OPROCENTOWANIE,KWOTA_POKRYCIA,DNI_ZAL) "
                              "VALUES(%1,%2,1,0.05,10,10)").arg(arrears).arg(payment));
    };
    row(live, 0);
    row(live, kept);
    row(live, gone);
    row(dead, 0);
    row(dead, kept);
    row(live, 77); // a payment that never existed

    ::deletePaymentInterest(kept);
    // Six rows less the two of the kept payment, one on each arrear. The payment itself still
    // exists, so the key alone decides.
    QCOMPARE(f.interestRows().size(), 4);

    // One arrear and one payment go, which leaves their keys without a row behind them before the
    // sweep.
    f.deleteArrears(dead);
    f.deletePayment(gone);
    ::deletePaymentInterest(0);
    // Only the quarter-close row of the arrears that still exists is left.
    QCOMPARE(f.interestRows(), QStringList({QStringLiteral("z%1 w0 1,00 0.0500 10,00 10d k-").arg(live)}));
}

QTEST_MAIN(TestArrears)
#include "test_arrears.moc"
