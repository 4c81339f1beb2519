// The departing employee's settlement worked out without a window or a database.
#include "core/departure.h"

#include <QtTest>

namespace {

// March 2013 of the employees: 200.00 fixed fee, 20 charged days, breakfast
// 2.00, dinner 5.00 and tea 1.50 taken; 50 % of the fee; 3 days absent, 2 of
// them deducted from meals; the regular row 150.00 with 100.00 paid, due on the
// 10th, interest 0.1 % a day.
DepartureInput march()
{
    DepartureInput in;
    in.MIESIAC = 3;
    in.ROK = 2013;
    in.month.OPLATASTALA = 200;
    in.month.ZWROTWYZ = 100;
    in.month.meals = {2, 1.5f, 5, 1.5f, 4};
    in.month.ODSETKI = 0.1f;
    in.month.DNI = 20;
    in.month.NALICZANIE = true;
    in.month.DATAPL = QDate(2013, 3, 10);
    in.meals = {true, false, true, true, false};
    in.PROCOPSTAL = 50;
    in.PROCOPZYW = 100;
    in.absentDays = 3;
    in.mealDeductedDays = 2;
    in.due = 150;
    in.payments = {{100, 0, 0}};
    return in;
}

struct Figures
{
    float STALANB, STALAPL, WYZYW, WYZNB, toPay;
    int daysLate;
    float interest, total;
};

} // namespace

Q_DECLARE_METATYPE(DepartureInput)
Q_DECLARE_METATYPE(Figures)

class TestDeparture : public QObject
{
    Q_OBJECT
private slots:
    void settlement_data();
    void settlement();
};

void TestDeparture::settlement_data()
{
    QTest::addColumn<DepartureInput>("in");
    QTest::addColumn<Figures>("out");

    DepartureInput in = march();
    // 8.50 a day: 170.00 less 2 x 8.50; 50.00 short with 21 days' interest 1.05.
    QTest::newRow("interest month") << in << Figures{0, 200, 170, 17, 153, 21, 1.05f, 404.05f};

    in.DNINSA = 2;
    in.STALAINNE = 15.2f;
    // Half the fee's daily share for 2 days: 10.00.
    QTest::newRow("days and other exemptions") << in << Figures{10, 174.8f, 170, 17, 153, 21, 1.05f, 378.85f};

    in = march();
    in.month.NALICZANIE = false;
    QTest::newRow("no interest month: no balance") << in << Figures{0, 200, 170, 17, 153, 0, 0, 353};

    in = march();
    in.month.DATAPL = QDate(2013, 4, 15);
    in.payments = {{100, 3, 0.2f}};
    // Paid on time: only what the payment carried counts.
    QTest::newRow("due after the month's end") << in << Figures{0, 200, 170, 17, 153, 3, 0.2f, 403.2f};

    in = march();
    in.month.DNI = 0;
    in.DNINSA = 2;
    // No day to deduct, no meal day to charge.
    QTest::newRow("no charged days") << in << Figures{0, 200, 0, 17, -17, 21, 1.05f, 234.05f};

    in = march();
    in.ZOBIAD = 50;
    in.ZALL = 25;
    // 6.00 a day, 2.50 dinner exemption: 75 % of 8.50 is 6.375 a day to pay.
    QTest::newRow("welfare exemptions") << in << Figures{0, 200, 77.5f, 12.75f, 64.75f, 21, 1.05f, 315.8f};

    in = march();
    in.ZOBIAD = 40;
    in.ZALL = 100;
    // Nothing a day to pay: the month's dinner exemption with a minus sign.
    QTest::newRow("whole day exempt") << in << Figures{0, 200, -40, 0, -40, 21, 1.05f, 211.05f};

    in = march();
    in.payments = {{120, 2, 0.5f}, {80, 1, 0.25f}};
    // 50.00 overpaid comes off the total unrounded, no interest added.
    QTest::newRow("overpaid") << in << Figures{0, 200, 170, 17, 153, 3, 0.75f, 303.75f};
}

void TestDeparture::settlement()
{
    QFETCH(DepartureInput, in);
    QFETCH(Figures, out);
    const DepartureSettlement s = settleDeparture(in);
    QCOMPARE(s.fee.STALANB, out.STALANB);
    QCOMPARE(s.fee.STALAPL, out.STALAPL);
    QCOMPARE(s.fee.STALAKOR, in.month.OPLATASTALA - out.STALANB);
    QCOMPARE(s.meals.WYZYW, out.WYZYW);
    QCOMPARE(s.meals.WYZNB, out.WYZNB);
    QCOMPARE(s.meals.toPay, out.toPay);
    QCOMPARE(s.balance.daysLate, out.daysLate);
    QCOMPARE(s.balance.interest, out.interest);
    QCOMPARE(s.total, out.total);
    QCOMPARE(s.monthEnd, QDate(2013, 3, 31));
}

QTEST_GUILESS_MAIN(TestDeparture)
#include "test_departure.moc"
