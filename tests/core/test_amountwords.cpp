/*
 * Checks how a money amount is spelled out in Polish words and which noun form goes with a number.
 * Each test slot is fed by the slot of the same name ending in _data, which declares typed columns
 * and adds rows; Qt Test then runs the test once per row. Column names and types have to match the
 * QFETCH lines, and the values of a row have to follow the order of its columns.
 */
#include "core/amountwords.h"

#include <QtTest>

class TestAmountWords : public QObject
{
    Q_OBJECT
private slots:
    void amounts_data();
    void amounts();
    void currencyForms_data();
    void currencyForms();
};

void TestAmountWords::amounts_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("words");
    // Below one złoty the text has two blanks before the grosze, from one złoty up a single blank.
    // The strings are compared exactly, so the spacing counts.
    QTest::newRow("0") << 0.0 << "zero złotych  zero groszy";
    QTest::newRow("0,01") << 0.01 << "zero złotych  jeden grosz";
    QTest::newRow("0,05") << 0.05 << "zero złotych  pięć groszy";
    QTest::newRow("1") << 1.0 << "jeden złoty zero groszy";
    QTest::newRow("2,01") << 2.01 << "dwa złote jeden grosz";
    QTest::newRow("12,50") << 12.50 << "dwanaście złotych pięćdziesiąt groszy";
    QTest::newRow("20") << 20.0 << "dwadzieścia złotych zero groszy";
    // Ending in 1 is not enough for the singular: 21 and 101 take "złotych". Ending in 2 gives
    // "złote" for 22 but not for 12 or 112.
    QTest::newRow("21") << 21.0 << "dwadzieścia jeden złotych zero groszy";
    QTest::newRow("22") << 22.0 << "dwadzieścia dwa złote zero groszy";
    QTest::newRow("50") << 50.0 << "pięćdziesiąt złotych zero groszy";
    QTest::newRow("101") << 101.0 << "sto jeden złotych zero groszy";
    QTest::newRow("112") << 112.0 << "sto dwanaście złotych zero groszy";
    QTest::newRow("123,45") << 123.45 << "sto dwadzieścia trzy złote czterdzieści pięć groszy";
    QTest::newRow("1 000") << 1000.0 << "jeden tysiąc złotych zero groszy";
    QTest::newRow("1 004") << 1004.0 << "jeden tysiąc cztery złote zero groszy";
    QTest::newRow("1 014") << 1014.0 << "jeden tysiąc czternaście złotych zero groszy";
    QTest::newRow("2 000") << 2000.0 << "dwa tysiące złotych zero groszy";
    QTest::newRow("5 000") << 5000.0 << "pięć tysięcy złotych zero groszy";
    QTest::newRow("12 000") << 12000.0 << "dwanaście tysięcy złotych zero groszy";
    QTest::newRow("21 000") << 21000.0 << "dwadzieścia jeden tysięcy złotych zero groszy";
    QTest::newRow("101 000") << 101000.0 << "sto jeden tysięcy złotych zero groszy";
    QTest::newRow("120 000") << 120000.0 << "sto dwadzieścia tysięcy złotych zero groszy";
    QTest::newRow("99 999,99") << 99999.99
        << "dziewięćdziesiąt dziewięć tysięcy dziewięćset dziewięćdziesiąt dziewięć złotych "
           "dziewięćdziesiąt dziewięć groszy";
    // A single-precision amount carried into double lies just below its grosz.
    QTest::newRow("0,29 single") << double(0.29f) << "zero złotych  dwadzieścia dziewięć groszy";
    // The single-precision rows need rounding to the nearest grosz: 0.29f is about 0.28999999, and
    // cutting 100 times that to a whole number would give 28.
    QTest::newRow("300,10 single") << double(300.1f) << "trzysta złotych dziesięć groszy";
    // The sign is dropped, so the words alone do not tell a refund from a charge.
    QTest::newRow("-20") << -20.0 << "dwadzieścia złotych zero groszy";
    QTest::newRow("-0,29 single") << double(-0.29f) << "zero złotych  dwadzieścia dziewięć groszy";
}

void TestAmountWords::amounts()
{
    QFETCH(double, amount);
    QFETCH(QString, words);
    QCOMPARE(amountInWords(amount), words);
}

void TestAmountWords::currencyForms_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("zloty");
    QTest::addColumn<QString>("grosz");
    // Zero has no noun form here, although amountInWords(0) does write "zero złotych  zero
    // groszy".
    QTest::newRow("0") << 0 << "" << "";
    QTest::newRow("1") << 1 << "złoty" << "grosz";
    QTest::newRow("2") << 2 << "złote" << "grosze";
    QTest::newRow("5") << 5 << "złotych" << "groszy";
    QTest::newRow("10") << 10 << "złotych" << "groszy";
    QTest::newRow("12") << 12 << "złotych" << "groszy";
    QTest::newRow("20") << 20 << "złotych" << "groszy";
    QTest::newRow("21") << 21 << "złotych" << "groszy";
    QTest::newRow("22") << 22 << "złote" << "grosze";
    QTest::newRow("102") << 102 << "złote" << "grosze";
    // The empty grosz form is a filler: currencyForms() calls groszWord only below 100.
    QTest::newRow("213") << 213 << "złotych" << "";
}

void TestAmountWords::currencyForms()
{
    QFETCH(int, n);
    QFETCH(QString, zloty);
    QFETCH(QString, grosz);
    QCOMPARE(zlotyWord(n), zloty);
    if (n < 100)
        QCOMPARE(groszWord(n), grosz);
}

QTEST_APPLESS_MAIN(TestAmountWords)
#include "test_amountwords.moc"
