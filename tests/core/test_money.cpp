/*
 * Pins down how amounts are rounded, split by an exemption percentage, printed and read back. The
 * rounders and formatMoney treat negative halves differently, so neither can stand in for the
 * other: -0.125 gives -0,12 through roundMoney2 but -0,13 when formatted directly. The parsing
 * table is run through both parseNumber and Decimal::parse, which must accept the same texts.
 */
#include "core/money.h"
#include "db/decimal.h"
#include "scriptedmessages.h"

#include <QtTest>

class TestMoney : public QObject
{
    Q_OBJECT
private slots:
    void rounders_data();
    void rounders();
    void zwMops_data();
    void zwMops();
    void zwMopsBadMode();
    void format_data();
    void format();
    void parse_data();
    void parse();
};

// A half goes up towards the larger number, not away from zero: 2.5 gives 3 but -2.5 gives -2. The
// halves used here, such as 0.125 and 0.25, are exact in binary, so they really test the tie.
void TestMoney::rounders_data()
{
    QTest::addColumn<int>("digits");
    QTest::addColumn<float>("amount");
    QTest::addColumn<QString>("expected");
    // The single-precision 2.675 lies just below 2.675; -2.345 just beyond -2.345.
    QTest::newRow("2.675") << 2 << 2.675f << "2,67";
    QTest::newRow("0.125") << 2 << 0.125f << "0,13";
    QTest::newRow("-0.125") << 2 << -0.125f << "-0,12";
    QTest::newRow("-2.345") << 2 << -2.345f << "-2,35";
    QTest::newRow("12.34") << 2 << 12.34f << "12,34";
    QTest::newRow("99999.99") << 2 << 99999.99f << "99999,99";
    QTest::newRow("r1 0.25") << 1 << 0.25f << "0,30";
    QTest::newRow("r1 -0.25") << 1 << -0.25f << "-0,20";
    QTest::newRow("r1 0.05") << 1 << 0.05f << "0,10";
    QTest::newRow("r0 2.5") << 0 << 2.5f << "3,00";
    QTest::newRow("r0 -2.5") << 0 << -2.5f << "-2,00";
    // The half rises to 0, and the text must not carry a minus sign.
    QTest::newRow("r0 -0.5") << 0 << -0.5f << "0,00";
    QTest::newRow("r0 1.4999") << 0 << 1.4999f << "1,00";
}

void TestMoney::rounders()
{
    QFETCH(int, digits);
    QFETCH(float, amount);
    QFETCH(QString, expected);
    const long double r = digits == 2 ? roundMoney2(amount) : digits == 1 ? roundMoney1(amount) : roundMoney0(amount);
    QCOMPARE(formatMoney(r), expected);
    // The result is the step times a whole number, not merely close to the text.
    const long double k = digits == 2 ? 100.0L : digits == 1 ? 10.0L : 1.0L;
    const long double units = r * k;
    // formatMoney rounds by itself and could hide a rounder that did nothing: 12.34f is about
    // 12.34000015 and prints as 12,34 anyway. Times 100 it is some 0.000015 off a whole number,
    // far over the limit here.
    QVERIFY(std::fabs(units - std::round(units)) < 1e-9L);
}

// For a positive amount the two parts add up to it, as 86.415 + 37.035 = 123.45, and neither is
// rounded to grosze. A negative amount comes back whole in both columns, so there the parts do not
// add up.
void TestMoney::zwMops_data()
{
    QTest::addColumn<float>("percent");
    QTest::addColumn<float>("amount");
    QTest::addColumn<float>("pay");
    QTest::addColumn<float>("exempt");
    QTest::newRow("zero amount") << 50.f << 0.f << 0.f << 0.f;
    QTest::newRow("negative amount") << 50.f << -10.f << -10.f << -10.f;
    QTest::newRow("half") << 50.f << 100.f << 50.f << 50.f;
    QTest::newRow("none exempt") << 0.f << 100.f << 100.f << 0.f;
    QTest::newRow("all exempt") << 100.f << 100.f << 0.f << 100.f;
    QTest::newRow("thirty of 123.45") << 30.f << 123.45f << 86.415f << 37.035f;
}

void TestMoney::zwMops()
{
    QFETCH(float, percent);
    QFETCH(float, amount);
    QFETCH(float, pay);
    QFETCH(float, exempt);
    // The last argument picks the part: 0 for what is to be paid, 1 for what is exempt.
    QCOMPARE(zwMopsAll(nullptr, percent, amount, 0), pay);
    QCOMPARE(zwMopsAll(nullptr, percent, amount, 1), exempt);
}

void TestMoney::zwMopsBadMode()
{
    // Must exist before the call, since the message is looked up in it afterwards. A mode other
    // than 0 or 1 must give 0 and exactly one message.
    ScriptedMessages boxes;
    QCOMPARE(zwMopsAll(nullptr, 50.f, 100.f, 2), 0.f);
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.lastText(), QStringLiteral("Nieprawidlowy trzeci parametr wywolania funkcji 'zwMopsAll'"));
    QCOMPARE(boxes.lastCaption(), QStringLiteral("bug"));
}

void TestMoney::format_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << 12.5 << "12,50";
    QTest::newRow("zero") << 0.0 << "0,00";
    QTest::newRow("negative") << -3.2 << "-3,20";
    // Rounds to zero and loses its sign, so "-0,00" is not printed.
    QTest::newRow("tiny negative is zero") << -0.001 << "0,00";
    QTest::newRow("half away") << 0.125 << "0,13";
    QTest::newRow("negative half away") << -0.125 << "-0,13";
    // The rounding carries through both decimals into the whole part and adds a digit.
    QTest::newRow("carry") << 9.999 << "10,00";
    QTest::newRow("large") << 99999.99 << "99999,99";
    QTest::newRow("float 2.675") << double(2.675f) << "2,67";
}

void TestMoney::format()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(formatMoney(value), expected);
}

// Comma and full stop both serve as the decimal sign, but only one may occur. Blanks may group the
// whole part in threes after a first group of one to three digits; blanks around the number are
// ignored. Refused texts carry 0.0 only to fill the column, as parse() compares values for
// accepted ones alone.
void TestMoney::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("comma") << "12,50" << true << 12.5;
    QTest::newRow("full stop") << "12.50" << true << 12.5;
    QTest::newRow("negative") << "-0,5" << true << -0.5;
    QTest::newRow("integer in blanks") << " 7 " << true << 7.0;
    QTest::newRow("decimals only") << ",5" << true << 0.5;
    QTest::newRow("thousands blank") << "1 234,50" << true << 1234.5;
    QTest::newRow("millions blanks") << "1 000 000" << true << 1000000.0;
    QTest::newRow("no-break blank") << QString::fromUtf8("12\u00a0345.5") << true << 12345.5;
    QTest::newRow("group of two") << "1 00" << false << 0.0;
    QTest::newRow("group of four") << "1 0000" << false << 0.0;
    QTest::newRow("first group of four") << "1000 000" << false << 0.0;
    QTest::newRow("double blank") << "1  000" << false << 0.0;
    QTest::newRow("blank in decimals") << "1,000 5" << false << 0.0;
    QTest::newRow("two separators") << "1.234,5" << false << 0.0;
    QTest::newRow("lone comma") << "," << false << 0.0;
    QTest::newRow("lone full stop") << "." << false << 0.0;
    QTest::newRow("word") << "sto" << false << 0.0;
    QTest::newRow("letters after") << "12a" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blanks only") << "   " << false << 0.0;
    QTest::newRow("sign only") << "-" << false << 0.0;
    QTest::newRow("blank after sign") << "- 5" << false << 0.0;
}

void TestMoney::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    // No accepted row expects -1, so a parser that reports success without storing a value is
    // caught.
    long double v = -1;
    QCOMPARE(parseNumber(text, &v), ok);
    if (ok)
        QCOMPARE(double(v), value);
    // The exact reader of stored amounts reads the same texts.
    Decimal d;
    QCOMPARE(Decimal::parse(text, &d), ok);
    if (ok)
        QCOMPARE(d.toDouble(), value);
}

QTEST_GUILESS_MAIN(TestMoney)
#include "test_money.moc"
