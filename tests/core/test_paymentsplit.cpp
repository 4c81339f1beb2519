/*
 * Checks how splitPayment divides one payment into fixed fee, meals and additional charges. A
 * table row gives the charges, the settings and the amount, and the three parts are compared as
 * money text. When parts are typed in by hand they replace the computed ones, which has its own
 * slot because the raw figures matter there.
 */
#include "core/money.h"
#include "core/paymentsplit.h"

#include <QtTest>

Q_DECLARE_METATYPE(SplitCharges)
Q_DECLARE_METATYPE(SplitSettings)

class TestPaymentSplit : public QObject
{
    Q_OBJECT
private slots:
    void split_data();
    void split();
    void manualSplitReplacesComputed();
};

namespace {
// Sets only the three charges; arrears, interest and the earlier payment keep the defaults of
// SplitCharges until a case fills them in.
SplitCharges row(float fixedFee, float meals, float additional)
{
    SplitCharges r;
    r.STALAPL = fixedFee;
    r.WYZPL = meals;
    r.DOD = additional;
    return r;
}
QString money(float v) { return formatMoney(v); }
} // namespace

void TestPaymentSplit::split_data()
{
    QTest::addColumn<SplitCharges>("charges");
    QTest::addColumn<SplitSettings>("settings");
    QTest::addColumn<float>("amount");
    QTest::addColumn<QString>("fixedFee");
    QTest::addColumn<QString>("meals");
    QTest::addColumn<QString>("additional");

    const SplitSettings usual;
    QTest::newRow("exact") << row(200, 100, 0) << usual << 300.0f << "200,00" << "100,00" << "0,00";
    // The 10 above the 300 due is halved, 5 to each part, not shared in proportion to 200 and 100.
    QTest::newRow("over, halved") << row(200, 100, 0) << usual << 310.0f << "205,00" << "105,00" << "0,00";
    QTest::newRow("over, odd grosz to meals")
        << row(200, 100, 0) << usual << 310.01f << "205,01" << "105,00" << "0,00";
    QTest::newRow("over, no meals due") << row(200, 0, 0) << usual << 250.0f << "250,00" << "0,00" << "0,00";
    QTest::newRow("under, halved") << row(200, 100, 0) << usual << 100.0f << "50,00" << "50,00" << "0,00";
    // Half of 100 would be 50, but meals take no more than the 30 due and the other 70 goes to the
    // fixed fee.
    QTest::newRow("under, meals capped") << row(200, 30, 0) << usual << 100.0f << "70,00" << "30,00" << "0,00";
    QTest::newRow("under keeps all of DOD")
        << row(200, 100, 20) << usual << 100.0f << "50,00" << "50,00" << "20,00";
    // The same cap from the other side: the half is 65, the fixed fee takes its 40 and meals get
    // the remaining 90.
    QTest::newRow("under, fixed fee capped, rest to meals")
        << row(40, 100, 0) << usual << 130.0f << "40,00" << "90,00" << "0,00";

    SplitCharges carried = row(200, 100, 0);
    // The total of 50 is also given as its parts, 30 and 20. A payment of exactly 50 follows those
    // parts rather than being halved into 25 and 25.
    carried.ZAL = 50;
    carried.STALAZAL = 30;
    carried.ZYWZAL = 20;
    QTest::newRow("pays exactly the carried arrears")
        << carried << usual << 50.0f << "30,00" << "20,00" << "0,00";
    QTest::newRow("carried arrears in the parts due")
        << carried << usual << 350.0f << "230,00" << "120,00" << "0,00";

    SplitSettings noSplit;
    // With this off, a payment that falls short leaves the parts at the amounts due, even though
    // they exceed the 100 paid.
    noSplit.splitInterest = false;
    QTest::newRow("under without interest split keeps parts due")
        << row(200, 100, 0) << noSplit << 100.0f << "200,00" << "100,00" << "0,00";

    SplitCharges interest = row(200, 100, 0);
    // Again a total with its two parts, 12 = 8 + 4. The next cases pay only this interest: it
    // follows the parts, goes wholly to the fixed fee, or stays out of both when splitting is off.
    interest.ODSETKIPL = 12;
    interest.ODSETSTAL = 8;
    interest.ODSETZYW = 4;
    SplitSettings interestOnly;
    interestOnly.interestOnly = true;
    QTest::newRow("interest only") << interest << interestOnly << 12.0f << "8,00" << "4,00" << "0,00";
    SplitSettings interestOnlyFixed = interestOnly;
    interestOnlyFixed.interestFixedFeeOnly = true;
    QTest::newRow("interest only, fixed fee only")
        << interest << interestOnlyFixed << 12.0f << "12,00" << "0,00" << "0,00";
    SplitSettings interestOnlyNoSplit = interestOnly;
    interestOnlyNoSplit.splitInterest = false;
    QTest::newRow("interest only without split")
        << interest << interestOnlyNoSplit << 12.0f << "0,00" << "0,00" << "0,00";
    QTest::newRow("interest in the parts due")
        << interest << usual << 312.0f << "208,00" << "104,00" << "0,00";

    SplitCharges overpaid = row(200, 100, 0);
    // 320 was paid against 300 due, and the 20 given back is halved like any other difference,
    // with negative parts.
    overpaid.WPLATA = 320;
    QTest::newRow("refund") << overpaid << usual << -20.0f << "-10,00" << "-10,00" << "0,00";
}

void TestPaymentSplit::split()
{
    QFETCH(SplitCharges, charges);
    QFETCH(SplitSettings, settings);
    QFETCH(float, amount);
    const PaymentParts p = splitPayment(amount, charges, settings);
    // QTEST takes the expected value from the named column of the current row, so that column
    // needs no QFETCH.
    QTEST(money(p.fixedFee), "fixedFee");
    QTEST(money(p.meals), "meals");
    QTEST(money(p.additional), "additional");
}

void TestPaymentSplit::manualSplitReplacesComputed()
{
    // Typed parts stand as they are, even when they do not add up to the amount.
    const PaymentParts typed{10.005f, 1, 2};
    const PaymentParts p = splitPayment(300, row(200, 100, 0), SplitSettings(), typed);
    // Compared as numbers because money text would hide a rounding of 10.005 to whole grosze.
    QCOMPARE(p.fixedFee, 10.005f);
    QCOMPARE(p.meals, 1.0f);
    QCOMPARE(p.additional, 2.0f);
}

QTEST_APPLESS_MAIN(TestPaymentSplit)
#include "test_paymentsplit.moc"
