/*
 * Checks day counting, interest on one amount and the settling of a list of arrears, with results
 * compared as formatted text so that a difference below one grosz does not count. Each _data slot
 * fills a table and Qt runs the slot of the same name once per row. For settlements, parseRows
 * turns the row's text into OpenArrears, settleArrears works on them, and describe turns the
 * outcome back into one line of text. What a payment has left is not in that line, so
 * paymentLeftover checks it apart.
 */
#include "core/interest.h"
#include "core/money.h"

#include <QtTest>

// Settlements are described as text so a table row reads like the case it is:
// rows "100 2026-03-01; 80 2026-03-05" (open amount, date arisen), and the
// outcome per row "days/covered/interest" with "-" for a row that earned nothing
// and "*" after the interest when an interest row is written, then "= total".
class TestInterest : public QObject
{
    Q_OBJECT
private slots:
    void days_data();
    void days();
    void amount_data();
    void amount();
    void settle_data();
    void settle();
    void paymentLeftover();
};

namespace {

// The amount and date must be parted by exactly one blank: a second blank gives an empty part,
// which is then read as the date. Empty text gives no rows, because empty items are skipped, and
// the "no open rows" case rests on that. A mistyped amount reads as 0 and a mistyped date as an
// invalid one, both without any message.
QVector<OpenArrears> parseRows(const QString &text)
{
    QVector<OpenArrears> rows;
    const QStringList items = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &item : items) {
        const QStringList parts = item.trimmed().split(QLatin1Char(' '));
        OpenArrears row;
        row.openAmount = parts.at(0).toFloat();
        row.arisen = QDate::fromString(parts.at(1), Qt::ISODate);
        rows.append(row);
    }
    return rows;
}

// Rows keep the order of the outcome, so the text also fixes which arrears were paid first. A row
// that covers nothing still shows its days and 0,00, as in "6/0,00/-".
QString describe(const SettlementOutcome &s)
{
    QStringList parts;
    for (const ArrearsOutcome &r : s.rows) {
        QString interest = r.earns ? formatMoney(r.interest) : QStringLiteral("-");
        // The star depends on writesRow alone. A row marked for writing that earned nothing would
        // show as "-*" and fail the comparison instead of passing unseen.
        if (r.writesRow)
            interest += QLatin1Char('*');
        parts << QStringLiteral("%1/%2/%3").arg(r.days).arg(formatMoney(r.covered), interest);
    }
    parts << QStringLiteral("= ") + formatMoney(s.total);
    return parts.join(QLatin1String(" | "));
}

} // namespace

void TestInterest::days_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("days");
    QTest::newRow("ten days") << QDate(2026, 3, 1) << QDate(2026, 3, 11) << 10;
    QTest::newRow("same day") << QDate(2026, 3, 1) << QDate(2026, 3, 1) << 0;
    // The sign is kept, not cut to 0: the settlement cases below need negative days for arrears
    // that arise after the payment.
    QTest::newRow("before") << QDate(2026, 3, 10) << QDate(2026, 3, 1) << -9;
    // 2024 has a 29 February, so the count goes 28 to 29 to 1 March, 2 days; in a common year it
    // would be 1.
    QTest::newRow("leap February") << QDate(2024, 2, 28) << QDate(2024, 3, 1) << 2;
    QTest::newRow("over the year") << QDate(2025, 12, 15) << QDate(2026, 1, 14) << 30;
}

void TestInterest::days()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, days);
    QCOMPARE(wholeDaysBetween(from, to), days);
}

void TestInterest::amount_data()
{
    QTest::addColumn<float>("rate");
    QTest::addColumn<float>("base");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("rounding");
    QTest::addColumn<QString>("expected");
    // The rate is a percentage per day: 60 x 0.05 / 100 = 0.03 a day, times 10 days is 0.30.
    QTest::newRow("0.05% a day, 60 zl, 10 days") << 0.05f << 60.f << 10 << 0 << "0,30";
    QTest::newRow("1.249 to 0.01") << 0.1f << 124.9f << 10 << 0 << "1,25";
    // The two roundings run one after the other: 1.249 becomes 1.25, and 1.25 becomes 1.30.
    // Rounding straight to 0.1 would give 1.20, so the steps cannot be merged.
    QTest::newRow("1.249 to 0.01, then 0.1") << 0.1f << 124.9f << 10 << 2 << "1,30";
    QTest::newRow("0.04 to 0.1 is nothing") << 0.04f << 100.f << 1 << 2 << "0,00";
    QTest::newRow("0.05 to 0.1") << 0.05f << 100.f << 1 << 2 << "0,10";
    QTest::newRow("0.04 kept without rounding") << 0.04f << 100.f << 1 << 0 << "0,04";
    // Only 2 adds the rounding to 0.1 here; 1 gives the same 1,25 as 0.
    QTest::newRow("rounding 1 is not interest rounding") << 0.1f << 124.9f << 10 << 1 << "1,25";
    // 0.005 zł taken to single precision lies just below the half grosz.
    QTest::newRow("half grosz in single precision") << 0.05f << 10.f << 1 << 0 << "0,00";
    QTest::newRow("negative days") << 0.05f << 100.f << -3 << 0 << "-0,15";
    QTest::newRow("rate 0") << 0.f << 500.f << 90 << 0 << "0,00";
    QTest::newRow("a year on 1234.56") << 0.03f << 1234.56f << 365 << 0 << "135,18";
}

void TestInterest::amount()
{
    QFETCH(float, rate);
    QFETCH(float, base);
    QFETCH(int, days);
    QFETCH(int, rounding);
    QFETCH(QString, expected);
    QCOMPARE(formatMoney(interestAmount(rate, base, days, rounding)), expected);
}

void TestInterest::settle_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<bool>("quarter");
    QTest::addColumn<float>("payment");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("rounding");
    QTest::addColumn<QString>("expected");
    // Serves as both payment date and current day in the cases without quarter close. The days in
    // the expected texts count from each row's date to this one, such as 10 from 1 March.
    const QDate mar11(2026, 3, 11);
    // Rate 0.05 % a day throughout.
    QTest::newRow("payment short of the oldest row")
        << "100 2026-03-01; 50 2026-03-05" << false << 60.f << mar11 << 0
        << "10/60,00/0,30* | 6/0,00/- | = 0,30";
    // The payment runs down the list: 100 goes to the first row, the remaining 50 to the second
    // and nothing to the third. Interest is taken on the covered part only, so the second row
    // earns 50 x 0.0005 x 10 = 0.25, not 0.40 on its full 80.
    QTest::newRow("150 over 100, 80 and 20, oldest first")
        << "100 2026-03-01; 80 2026-03-01; 20 2026-03-01" << false << 150.f << mar11 << 0
        << "10/100,00/0,50* | 10/50,00/0,25* | 10/0,00/- | = 0,75";
    QTest::newRow("payment exactly covering")
        << "100 2026-03-01; 80 2026-03-06" << false << 180.f << mar11 << 0
        << "10/100,00/0,50* | 5/80,00/0,20* | = 0,70";
    // The row is covered, so it shows an interest of 0,00 rather than "-", but zero interest
    // writes no interest row.
    QTest::newRow("paid on the day the arrears arose")
        << "100 2026-03-11" << false << 100.f << mar11 << 0 << "0/100,00/0,00 | = 0,00";
    // The row keeps its -0,50, yet the total stops at 0,00: a call never yields negative interest
    // as a whole in these cases.
    QTest::newRow("payment dated before the arrears arose")
        << "100 2026-03-21" << false << 100.f << mar11 << 0 << "-10/100,00/-0,50 | = 0,00";
    // Negative interest does count against other rows: 1.50 - 0.20 = 1.30. It gets no star, so the
    // one row marked for writing holds 1.50 while the total is 1.30.
    QTest::newRow("early payment lowers the total of the call")
        << "100 2026-02-09; 100 2026-03-15" << false << 200.f << mar11 << 0
        << "30/100,00/1,50* | -4/100,00/-0,20 | = 1,30";
    // Rounding is done per row before adding: 0.04 falls to 0.00 and 0.05 rises to 0.10. Rounding
    // the sum of 0.09 would also give 0.10, but the first row's missing star shows the difference.
    QTest::newRow("rounding to 0.1 drops a small interest row")
        << "8 2026-03-01; 10 2026-03-01" << false << 18.f << mar11 << 2
        << "10/8,00/0,00 | 10/10,00/0,10* | = 0,10";
    QTest::newRow("no open rows") << "" << false << 100.f << mar11 << 0 << "= 0,00";
    QTest::newRow("a refund covers nothing")
        << "100 2026-03-01; 50 2026-03-05" << false << -30.f << mar11 << 0 << "10/0,00/- | 6/0,00/- | = 0,00";
    QTest::newRow("a payment of 0 covers nothing")
        << "100 2026-03-01" << false << 0.f << mar11 << 0 << "10/0,00/- | = 0,00";
    // The payment is 0, yet both rows are covered in full: at quarter close coverage comes from
    // the open amount, not from money paid. The second row earns 80 x 0.0005 x 20 = 0.80.
    QTest::newRow("quarter close charges every whole row")
        << "100 2026-03-01; 80 2026-02-19" << true << 0.f << mar11 << 0
        << "10/100,00/0,50* | 20/80,00/0,80* | = 1,30";
    QTest::newRow("quarter close of a row dated after today")
        << "100 2026-03-01; 50 2026-03-15" << true << 0.f << mar11 << 0
        << "10/100,00/0,50* | -4/50,00/-0,10 | = 0,40";
    // With zero days since the rows arose there is no interest and no star, so a repeated close
    // adds no interest rows.
    QTest::newRow("second quarter close on the same day")
        << "100 2026-03-11; 80 2026-03-11" << true << 0.f << mar11 << 0
        << "0/100,00/0,00 | 0/80,00/0,00 | = 0,00";
}

void TestInterest::settle()
{
    QFETCH(QString, rows);
    QFETCH(bool, quarter);
    QFETCH(float, payment);
    QFETCH(QDate, date);
    QFETCH(int, rounding);
    QFETCH(QString, expected);
    // At quarter close the payment date is not used: give one that would differ.
    const QDate paymentDate = quarter ? date.addDays(-100) : date;
    // The order of the two dates matters: payment date first, then the current day. If quarter
    // close used the first, a row of 1 March would show -90 days instead of 10.
    const SettlementOutcome s =
        settleArrears(parseRows(rows), quarter, payment, paymentDate, date, 0.05f, rounding);
    QCOMPARE(describe(s), expected);
}

void TestInterest::paymentLeftover()
{
    // What a payment has left after the rows, row by row.
    const SettlementOutcome s = settleArrears(parseRows(QStringLiteral("100 2026-03-01; 30 2026-03-01")),
                                              false, 120.f, QDate(2026, 3, 11), QDate(2026, 3, 11), 0.05f, 0);
    // Must come before the at() calls below: QCOMPARE leaves the slot on failure, so a missing row
    // is reported instead of being read out of range.
    QCOMPARE(s.rows.size(), 2);
    QCOMPARE(formatMoney(s.rows.at(0).left), QStringLiteral("20,00"));
    // The second row takes the last 20 of the payment, so nothing is left although 10 of its 30
    // stays open.
    QCOMPARE(formatMoney(s.rows.at(1).left), QStringLiteral("0,00"));
    QCOMPARE(formatMoney(s.rows.at(1).covered), QStringLiteral("20,00"));
    // More than the arrears: the rest stays with the payment.
    const SettlementOutcome more = settleArrears(parseRows(QStringLiteral("100 2026-03-01")), false,
                                                 250.f, QDate(2026, 3, 11), QDate(2026, 3, 11), 0.05f, 0);
    QCOMPARE(formatMoney(more.rows.at(0).left), QStringLiteral("150,00"));
}

QTEST_GUILESS_MAIN(TestInterest)
#include "test_interest.moc"
