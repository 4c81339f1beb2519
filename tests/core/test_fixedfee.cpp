/*
 * Works out the fixed monthly fee twice from the same input, once by the window's rules and once
 * by the batch run's, and compares the fee, the deduction for absence and the amount to pay. Most
 * rows expect both to agree; those near the end record where they differ. Each case starts from
 * the fixture's kindergarten child and changes a few fields. Two smaller tests cover the choice of
 * a special rate and the deduction by hour bands.
 */
#include "chargefixture.h"

#include <QtTest>

class TestFixedFee : public QObject
{
    Q_OBJECT
private slots:
    void fee_data();
    void fee();
    void planRateChoice();
    void bandDeductionRates();
};

void TestFixedFee::fee_data()
{
    QTest::addColumn<ChargeInput>("in");
    QTest::addColumn<float>("winKor");
    QTest::addColumn<float>("winNb");
    QTest::addColumn<float>("winPl");
    QTest::addColumn<float>("batKor");
    QTest::addColumn<float>("batNb");
    QTest::addColumn<float>("batPl");

    // Streaming copies the input into the row, so later changes leave earlier rows alone. Within a
    // case the changes add up until kindergartenChild() is called again.
    ChargeInput in = kindergartenChild();
    QTest::newRow("standard fee") << in << 250.f << 0.f << 250.f << 250.f << 0.f << 250.f;

    in = kindergartenChild();
    in.planC.PROCOPSTAL = 50;
    QTest::newRow("half the fee") << in << 125.f << 0.f << 125.f << 125.f << 0.f << 125.f;

    in = kindergartenChild();
    in.monthC.OPLATASTALA = 250.5f;
    // Rounding 1 is to whole zloty with the half going up, 2 to one decimal, and 0, used further
    // down, to the grosz.
    in.settings.feeRounding = 1;
    QTest::newRow("250.50 to whole zloty") << in << 251.f << 0.f << 251.f << 251.f << 0.f << 251.f;
    in.settings.feeRounding = 2;
    QTest::newRow("250.50 to one decimal") << in << 250.5f << 0.f << 250.5f << 250.5f << 0.f << 250.5f;

    in = kindergartenChild();
    in.monthC.STAWKA[2] = 180.f;
    // The plan's entry is a switch, not an amount: 1 at index 2 selects the month's rate at the
    // same index.
    in.planC.STAWKA[2] = 1;
    QTest::newRow("third special rate") << in << 180.f << 0.f << 180.f << 180.f << 0.f << 180.f;

    // Hourly: 2 hours at 5.00 and 3 hours at 4.00 a day over 21 days.
    in = kindergartenChild();
    in.settings.hourly = true;
    // 2 x 5.00 + 3 x 4.00 = 22.00 a day, times 21 days = 462.00. With hoursPerMonth the hours
    // already cover the month and 22.00 is the whole fee.
    in.planC.SG = {2, 3, 0, 0, 0};
    in.bandRates = {5, 4, 0, 0, 0};
    QTest::newRow("hourly per day") << in << 462.f << 0.f << 462.f << 462.f << 0.f << 462.f;
    in.settings.hoursPerMonth = true;
    QTest::newRow("hourly per month") << in << 22.f << 0.f << 22.f << 22.f << 0.f << 22.f;

    // Absent 3 of February's 20 days, February's fee 250.00.
    in = kindergartenChild();
    // 250.00 x 3 / 20 = 37.50, leaving 212.50.
    in.DNINSA = 3;
    QTest::newRow("proportional deduction") << in << 250.f << 37.5f << 212.5f << 250.f << 37.5f << 212.5f;

    // 2 days of 21 of 250.00 = 23.809...
    in.settings.feeRounding = 2;
    // The divisor is taken from the counted month's row: 250.00 / 21 x 2 = 23.8095, which gives
    // 23.8 or 23.81 depending on the rounding.
    in.monthK.DNI = 21;
    in.DNINSA = 2;
    QTest::newRow("deduction to one decimal") << in << 250.f << 23.8f << 226.2f << 250.f << 23.8f << 226.2f;
    in.settings.feeRounding = 0;
    QTest::newRow("deduction to the grosz") << in << 250.f << 23.81f << 226.19f << 250.f << 23.81f << 226.19f;

    in = kindergartenChild();
    in.DNINSA = 3;
    // Replaces the proportional share by an amount per day. KWSTALEJD picks which: 2 gives 3 x
    // 7.25 = 21.75, 1 gives 3 x 9.00 = 27.00, and 0 deducts nothing.
    in.monthC.ODLSTAL = 1;
    in.monthC.KWSTALEJ = 9.f;
    in.monthC.KWSTALEJ2 = 7.25f;
    in.planC.KWSTALEJD = 2;
    QTest::newRow("second amount per day") << in << 250.f << 21.75f << 228.25f << 250.f << 21.75f << 228.25f;
    in.planC.KWSTALEJD = 1;
    QTest::newRow("first amount per day") << in << 250.f << 27.f << 223.f << 250.f << 27.f << 223.f;
    in.planC.KWSTALEJD = 0;
    QTest::newRow("no amount per day chosen") << in << 250.f << 0.f << 250.f << 250.f << 0.f << 250.f;

    // Written off or below the minimum hours: no fee, but the absence is still refunded.
    in = kindergartenChild();
    in.DNINSA = 4;
    // 4 of 20 days of 250.00 are 50.00. As the fee itself is 0, the amount to pay goes below zero
    // and must not be cut off there.
    in.writtenOff = true;
    QTest::newRow("written off") << in << 0.f << 50.f << -50.f << 0.f << 50.f << -50.f;
    in.writtenOff = false;
    in.planC.GODZINY = 4;
    QTest::newRow("below the minimum hours") << in << 0.f << 50.f << -50.f << 0.f << 50.f << -50.f;

    // With "Z dołu" the base is this month's own fee.
    in = kindergartenChild();
    in.settings.chargeCurrentMonth = true;
    in.months = chargeMonths({3, 2013}, {{2, 2013}, {3, 2013}}, true, false);
    // The counted month's row has to be switched along with months, or the deduction would still
    // use February: 250.00 x 3 / 21 = 35.71.
    in.monthK = in.monthC;
    in.DNINSA = 3;
    QTest::newRow("this month's fee, 3 of 21 days") << in << 250.f << 35.71f << 214.29f << 250.f << 35.71f << 214.29f;

    // Window only: other exemptions and the fee increase.
    in = kindergartenChild();
    // The window computes 250.00 - 20.00 + 15.00 = 245.00 to pay, with the fee still shown as
    // 250.00; the batch run leaves both out.
    in.STALAINNE = 20.f;
    in.planC.STALZW = 15.f;
    QTest::newRow("exemption and increase") << in << 250.f << 0.f << 245.f << 250.f << 0.f << 250.f;

    // The rules that differ on purpose.
    in = kindergartenChild();
    in.DNINSA = 3;
    // Equals February's 20 days. The batch run then deducts all 250.00, while the window goes on
    // using DNINSA.
    in.DNINB = 20;
    QTest::newRow("no day present: batch deducts the whole fee")
        << in << 250.f << 37.5f << 212.5f << 250.f << 250.f << 0.f;

    in = kindergartenChild();
    in.DNINSA = 3;
    in.planK.GODZINY = 4;
    QTest::newRow("counted month below its minimum: nothing deducted")
        << in << 250.f << 0.f << 250.f << 250.f << 0.f << 250.f;

    in = kindergartenChild();
    // 2 x 5.00 + 1 x 4.00 = 14.00. With refundByHours on, this replaces the proportional share:
    // the 3 days set below don't bring back 37.50.
    in.ODLICZONEGS = {2, 1, 0, 0, 0};
    in.bandRatesK = {5.f, 4.f, 3.f};
    QTest::newRow("band hours without the setting: window deducts them")
        << in << 250.f << 14.f << 236.f << 250.f << 0.f << 250.f;
    in.settings.refundByHours = true;
    in.DNINSA = 3;
    QTest::newRow("band hours with the setting") << in << 250.f << 14.f << 236.f << 250.f << 14.f << 236.f;

    // Hourly fees: the window takes the month's stored days, the batch run its own count.
    in = kindergartenChild();
    in.settings.hourly = true;
    in.planC.SG = {2, 3, 0, 0, 0};
    in.bandRates = {5, 4, 0, 0, 0};
    in.workingDays = 20;
    // Zero hours fall below the minimum in the batch run, which charges nothing, while the window
    // still charges 22.00 x 21. Once MINH is 0 the batch charges 22.00 x 20 = 440.00.
    in.planC.GODZINY = 0;
    QTest::newRow("hourly: days of the month row versus the run's count")
        << in << 462.f << 0.f << 462.f << 0.f << 0.f << 0.f;
    in.monthC.MINH = 0;
    QTest::newRow("hourly: days of the month row versus the run's count, no minimum")
        << in << 462.f << 0.f << 462.f << 440.f << 0.f << 440.f;
}

void TestFixedFee::fee()
{
    QFETCH(ChargeInput, in);
    QFETCH(float, winKor);
    QFETCH(float, winNb);
    QFETCH(float, winPl);
    QFETCH(float, batKor);
    QFETCH(float, batNb);
    QFETCH(float, batPl);
    const FixedFee w = windowFixedFee(in);
    QCOMPARE(w.STALAKOR, winKor);
    QCOMPARE(w.STALANB, winNb);
    QCOMPARE(w.STALAPL, winPl);
    const FixedFee b = batchFixedFee(in);
    QCOMPARE(b.STALAKOR, batKor);
    QCOMPARE(b.STALANB, batNb);
    QCOMPARE(b.STALAPL, batPl);
    // Holds for each row, including the one whose input carries an exemption of 20.00.
    QCOMPARE(b.STALAINNE, 0.f);
}

// Without a switch the ordinary fee applies. When several are set the lowest index wins: 7 alone
// gives 170, but adding 1 gives 110.
void TestFixedFee::planRateChoice()
{
    MonthRow month;
    month.OPLATASTALA = 250.f;
    month.STAWKA = {100, 110, 120, 130, 140, 150, 160, 170};
    PlanRow plan;
    QCOMPARE(planRate(month, plan), 250.f);
    plan.STAWKA[7] = 1;
    QCOMPARE(planRate(month, plan), 170.f);
    plan.STAWKA[1] = 1;
    QCOMPARE(planRate(month, plan), 110.f);
}

// Hours are multiplied by the rate at the same index. In the first check 5 + 4 + 3 = 12, and the
// two hours in each of the last two bands add nothing.
void TestFixedFee::bandDeductionRates()
{
    // A band without a rate of its own is not charged at another band's rate.
    QCOMPARE(bandDeduction({1, 1, 1, 2, 2}, {5.f, 4.f, 3.f}), 12.f);
    QCOMPARE(bandDeduction({1, 1, 1, 1, 1}, {}), 0.f);
    // 1 x 5 + 2 x 4 + 1 x 1 = 14; the bands with zero hours don't shift the rates of those after
    // them.
    QCOMPARE(bandDeduction({1, 2, 0, 0, 1}, {5.f, 4.f, 3.f, 2.f, 1.f}), 14.f);
}

QTEST_GUILESS_MAIN(TestFixedFee)
#include "test_fixedfee.moc"
