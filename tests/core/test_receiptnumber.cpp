/*
 * Checks the numbering of cash receipts within a year and what a corrected payment does to its
 * number. A 0 stands for a transfer, which takes no number. Two searches run on the same list: one
 * continues after the highest number, the other finds the lowest unused one from a given start.
 */
#include "core/receiptnumber.h"

#include <QtTest>

using Numbers = QVector<int>;
Q_DECLARE_METATYPE(ReceiptChange)

class TestReceiptNumber : public QObject
{
    Q_OBJECT
private slots:
    void numbers_data();
    void numbers();
    void corrections_data();
    void corrections();
};

void TestReceiptNumber::numbers_data()
{
    QTest::addColumn<Numbers>("year");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("firstFree");
    QTest::newRow("empty year") << Numbers{} << 1 << 1 << 1;
    QTest::newRow("only transfers") << Numbers{0, 0} << 1 << 1 << 1;
    QTest::newRow("gap") << Numbers{1, 2, 4} << 1 << 5 << 3;
    // The list need not be sorted: the result is the same as for 1, 2, 4.
    QTest::newRow("gap unsorted") << Numbers{4, 1, 2} << 1 << 5 << 3;
    QTest::newRow("transfers and a run") << Numbers{0, 0, 1, 2, 3} << 1 << 4 << 4;
    QTest::newRow("repeated number") << Numbers{1, 2, 2, 3} << 1 << 4 << 4;
    // The search starts at 100 and skips 100 and 101. The free numbers 6 to 99 lie below the start
    // and are not offered.
    QTest::newRow("start 100 taken") << Numbers{1, 2, 3, 4, 5, 100, 101} << 100 << 102 << 102;
    // Here the two searches part: the highest number is 4, so the next is 5, while the start of
    // 100 is itself free.
    QTest::newRow("start 100 free") << Numbers{1, 2, 4} << 100 << 5 << 100;
    // A start below 1 is raised to 1; otherwise the search could return 0, the mark of a transfer.
    QTest::newRow("start 0 reads as 1") << Numbers{2} << 0 << 3 << 1;
}

void TestReceiptNumber::numbers()
{
    QFETCH(Numbers, year);
    QFETCH(int, lowest);
    QFETCH(int, next);
    QFETCH(int, firstFree);
    QCOMPARE(nextReceiptNumber(year), next);
    QCOMPARE(firstFreeReceiptNumber(year, lowest), firstFree);
}

void TestReceiptNumber::corrections_data()
{
    QTest::addColumn<int>("oldNumber");
    QTest::addColumn<int>("oldYear");
    QTest::addColumn<bool>("cashNow");
    QTest::addColumn<int>("newYear");
    QTest::addColumn<ReceiptChange>("change");
    QTest::newRow("cash stays cash") << 7 << 2026 << true << 2026 << ReceiptChange::Keep;
    QTest::newRow("cash to transfer") << 7 << 2026 << false << 2026 << ReceiptChange::Clear;
    QTest::newRow("transfer to cash") << 0 << 2026 << true << 2026 << ReceiptChange::DrawNext;
    QTest::newRow("transfer stays transfer") << 0 << 2026 << false << 2027 << ReceiptChange::Keep;
    // A number belongs to its year, so cash moved to 2027 draws a new one although it stays cash.
    // A transfer has no number to replace, so the case above keeps its 0 across the same change.
    QTest::newRow("cash into next year") << 7 << 2026 << true << 2027 << ReceiptChange::DrawNext;
}

void TestReceiptNumber::corrections()
{
    QFETCH(int, oldNumber);
    QFETCH(int, oldYear);
    QFETCH(bool, cashNow);
    QFETCH(int, newYear);
    QFETCH(ReceiptChange, change);
    QCOMPARE(correctionReceipt(oldNumber, oldYear, cashNow, newYear), change);
}

QTEST_APPLESS_MAIN(TestReceiptNumber)
#include "test_receiptnumber.moc"
