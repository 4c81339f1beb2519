/*
 * Checks how a bank's report is read: its bytes are decoded into lines, a line is split into
 * values, and these become a date, an amount, a debtor id and the month being paid for. Interest
 * on a late payment is checked as well. Qt Test runs each test once for every row of the _data
 * slot with the same name and hands the columns over by name. Titles and dates are tried alone
 * first, then inside complete lines, where the order in which problems are found also shows.
 */
#include "core/bankfile.h"

#include <QtTest>

namespace {
// A line of the bank's report with the given date, grosze, debtor id and title in
// their places and the unused values filled in.
QString bankLine(const QString &date, const QString &grosze, const QString &debtor, const QString &title)
{
    // Thirteen values in quotation marks, split by bars: the date is the 4th, the amount the 6th,
    // the debtor id the 7th and the title the 11th. The arg overload taking several strings fills
    // all places in one pass, so a percent sign inside a value is not replaced again.
    return QStringLiteral("\"1\"|\"PL\"|\"X\"|\"%1\"|\"a\"|\"%2\"|\"%3\"|\"b\"|\"c\"|\"d\"|\"%4\"|\"e\"|\"extra\"")
        .arg(date, grosze, debtor, title);
}
} // namespace

class TestBankFile : public QObject
{
    Q_OBJECT
private slots:
    void titles_data();
    void titles();
    void dates_data();
    void dates();
    void lines_data();
    void lines();
    void emptyValueWithoutWrappers();
    void decoding_data();
    void decoding();
    void interest_data();
    void interest();
};

void TestBankFile::titles_data()
{
    // Each row must stream its values in the order of these columns and with matching types; a
    // mismatch stops the test at run time, not at compile time.
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("month"); // 0: invalid
    QTest::addColumn<int>("year");
    // A year of two digits counts from 2000, so 13 becomes 2013.
    QTest::newRow("4/13") << "4/13" << 4 << 2013;
    QTest::newRow("04\\2013") << "04\\2013" << 4 << 2013;
    QTest::newRow("12/2012") << "12/2012" << 12 << 2012;
    // One digit is too short for a year, although 3 alone would be a valid number.
    QTest::newRow("one digit after") << "4/3" << 0 << 0;
    // The separator comes after four characters, while a month leaves room for one or two digits
    // in front of it.
    QTest::newRow("separator too far") << "2013/04" << 0 << 0;
    QTest::newRow("both separators") << "04/2013\\" << 0 << 0;
    QTest::newRow("no separator") << "042013" << 0 << 0;
    QTest::newRow("roman month") << "IV/2013" << 0 << 0;
    // The first separator is well placed here; what fails is the rest, "13/x", which is no number.
    QTest::newRow("year not a number") << "04/13/x" << 0 << 0;
    QTest::newRow("month 13") << "13/2013" << 0 << 0;
    QTest::newRow("month 0") << "0/2013" << 0 << 0;
    QTest::newRow("empty") << "" << 0 << 0;
}

void TestBankFile::titles()
{
    QFETCH(QString, title);
    QFETCH(int, month);
    QFETCH(int, year);
    int m = -1, y = -1;
    const bool ok = parseTransferTitle(title, &m, &y);
    // Month 0 is no real month, so the column doubles as the mark of a title that must be refused.
    // What m and y hold after a refusal is left open, hence the comparison under ok.
    QCOMPARE(ok, month != 0);
    if (ok) {
        QCOMPARE(m, month);
        QCOMPARE(y, year);
    }
}

void TestBankFile::dates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("iso") << "2013-04-15" << QDate(2013, 4, 15);
    QTest::newRow("year first, dots") << "2013.04.15" << QDate(2013, 4, 15);
    QTest::newRow("Polish dots") << "15.04.2013" << QDate(2013, 4, 15);
    QTest::newRow("dashes, year last") << "15-04-2013" << QDate(2013, 4, 15);
    QTest::newRow("slashes, year last") << "15/04/2013" << QDate(2013, 4, 15);
    // A day the month lacks gives an invalid date; it must not roll over into March.
    QTest::newRow("no such day") << "2013-02-30" << QDate();
    // Stricter than transfer titles: a year of two digits is accepted there but not in a date.
    QTest::newRow("two-digit year") << "15.04.13" << QDate();
    QTest::newRow("text") << "wczoraj" << QDate();
    QTest::newRow("blanks around") << " 15.04.2013 " << QDate(2013, 4, 15);
    QTest::newRow("separators of either kind") << "2013-04.15" << QDate(2013, 4, 15);
    // Slashes are taken with the year last, as in 15/04/2013, but not with the year first.
    QTest::newRow("slashes, year first") << "2013/04/15" << QDate();
    QTest::newRow("one-digit month") << "2013-4-15" << QDate();
    QTest::newRow("time after the date") << "2013-04-15 10:00" << QDate();
    // The escapes are the Arabic-Indic digits 1 and 5. Unicode counts them as digits, so a check
    // such as QChar::isDigit would let them through.
    QTest::newRow("digits of another script") << QString::fromUtf8("\u0661\u0665.04.2013") << QDate();
    QTest::newRow("month 13") << "15.13.2013" << QDate();
}

void TestBankFile::dates()
{
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    QCOMPARE(parseBankDate(text), expected);
}

void TestBankFile::lines_data()
{
    QTest::addColumn<QString>("line");
    // Held as a plain int; lines() casts the result's problem the same way before comparing.
    QTest::addColumn<int>("problem");
    QTest::addColumn<QString>("debtor");
    QTest::addColumn<float>("amount");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<QDate>("date");
    const int none = int(BankLineProblem::None);
    // Blanks go from the debtor id and from around the title's separator, and 12345 grosze become
    // 123.45.
    QTest::newRow("valid, blanks stripped")
        << bankLine("2013-04-15", "12345", "12 34 56", "04 / 2013") << none << "123456" << 123.45f << 4 << 2013
        << QDate(2013, 4, 15);
    QTest::newRow("one grosz") << bankLine("15.04.2013", "1", "7", "4/13") << none << "7" << 0.01f << 4 << 2013
                               << QDate(2013, 4, 15);
    // The amount must be a whole number of grosze. The debtor id and date are still filled in, but
    // month and year stay 0 although the title is valid, so a caller can't rely on them after a
    // problem.
    QTest::newRow("amount with a comma") << bankLine("2013-04-15", "123,45", "7", "4/13")
                                         << int(BankLineProblem::BadAmount) << "7" << 0.0f << 0 << 0
                                         << QDate(2013, 4, 15);
    QTest::newRow("amount empty") << bankLine("2013-04-15", "", "7", "4/13") << int(BankLineProblem::BadAmount)
                                  << "7" << 0.0f << 0 << 0 << QDate(2013, 4, 15);
    // The amount of 100 grosze is already read as 1.00 when the date fails; the valid title again
    // leaves month and year at 0.
    QTest::newRow("date unreadable") << bankLine("2013/15/04", "100", "7", "4/13")
                                     << int(BankLineProblem::BadDate) << "7" << 1.0f << 0 << 0 << QDate();
    QTest::newRow("title invalid") << bankLine("2013-04-15", "100", "7", "4/3") << int(BankLineProblem::BadTitle)
                                   << "7" << 1.0f << 0 << 0 << QDate(2013, 4, 15);
    // The title is the 11th value and is present, yet eleven values are too few: not even the
    // valid date or amount is taken over.
    QTest::newRow("eleven values") << "\"1\"|\"2\"|\"3\"|\"2013-04-15\"|\"5\"|\"100\"|\"7\"|\"8\"|\"9\"|\"10\"|\"4/13\""
                                   << int(BankLineProblem::TooFewValues) << "" << 0.0f << 0 << 0 << QDate();
    // A single x has no room for an opening and a closing mark. Twelve values are enough, so this
    // is a wrapping problem, not a missing value.
    QTest::newRow("one-character value")
        << "\"1\"|\"2\"|\"3\"|\"2013-04-15\"|x|\"100\"|\"7\"|\"8\"|\"9\"|\"10\"|\"4/13\"|\"12\""
        << int(BankLineProblem::BadWrapping) << "7" << 1.0f << 0 << 0 << QDate(2013, 4, 15);
    QTest::newRow("line end kept off the last value")
        << bankLine("2013-04-15", "100", "7", "4/13") + QStringLiteral("\r\n") << none << "7" << 1.0f << 4
        << 2013 << QDate(2013, 4, 15);
}

void TestBankFile::lines()
{
    QFETCH(QString, line);
    QFETCH(int, problem);
    QFETCH(QString, debtor);
    QFETCH(float, amount);
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(QDate, date);
    const BankLine read = readBankLine(line);
    QCOMPARE(int(read.problem), problem);
    QCOMPARE(read.debtorId, debtor);
    // QCOMPARE allows floats a small relative difference, which shrinks to nothing at 0, so rows
    // expecting 0.0f need exactly that.
    QCOMPARE(read.amount, amount);
    QCOMPARE(read.month, month);
    QCOMPARE(read.year, year);
    QCOMPARE(read.paymentDate, date);
}

// Two bars side by side still enclose a value. It may lack its quotation marks because it is
// empty, whereas the lone x in lines_data is refused for lacking them. The 5000 grosze give 50.00.
void TestBankFile::emptyValueWithoutWrappers()
{
    // The empty fifth value must not pull the amount, debtor id and title one place left.
    const QString line = QStringLiteral("\"1\"|\"2\"|\"3\"|\"2013-04-15\"||\"5000\"|\"77\"|\"8\"|\"9\"|\"10\"|\"5/2013\"|\"12\"");
    const BankLine read = readBankLine(line);
    QCOMPARE(int(read.problem), int(BankLineProblem::None));
    QCOMPARE(read.amount, 50.0f);
    QCOMPARE(read.debtorId, QStringLiteral("77"));
    QCOMPARE(read.month, 5);
    QCOMPARE(read.year, 2013);
}

// The text of a file is UTF-8 when it says so or is valid UTF-8 throughout, else
// Windows-1250; the keys are its bytes one to a character either way.
void TestBankFile::decoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    const QString title = QString::fromUtf8("Tytuł\r");
    // Octal escapes: "Łódź" in either code.
    QTest::newRow("Windows-1250") << QByteArray("Tytu\263\r\n\243\363d\237")
                                  << QStringList{title, QString::fromUtf8("Łódź")};
    // An octal escape ends after three digits, so the d that follows stays a letter; a hexadecimal
    // escape would swallow it.
    QTest::newRow("UTF-8") << QByteArray("Tytu\305\202\r\n\305\201\303\263d\305\272")
                           << QStringList{title, QString::fromUtf8("Łódź")};
    // The mark is dropped from the decoded line but its three bytes remain in the keys. The final
    // line feed leaves one more, empty line.
    QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBFTytu\xC5\x82\r\n") << QStringList{title, QString()};
    // One byte that is no UTF-8, at the very end: the whole file is Windows-1250.
    QTest::newRow("UTF-8 but the last byte")
        << QByteArray("Tytu\xC5\x82\r\n\xB3") << QStringList{QString::fromUtf8("TytuĹ‚\r"), QString::fromUtf8("ł")};
    QTest::newRow("plain ASCII") << QByteArray("a|b\r\n") << QStringList{QStringLiteral("a|b\r"), QString()};
}

void TestBankFile::decoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    const BankFileText read = readBankFile(bytes);
    QCOMPARE(read.lines, lines);
    // Latin-1 maps each byte to the character of the same number, so a key doesn't depend on which
    // decoding was chosen. Splitting at the line feed alone keeps the carriage return in lines and
    // keys alike.
    QCOMPARE(read.keys, QString::fromLatin1(bytes).split(QLatin1Char('\n')));
}

void TestBankFile::interest_data()
{
    // The rate is a percentage per day: 300.00 at 0.05 for one day is 300 x 0.05 / 100 = 0.15.
    QTest::addColumn<int>("days");
    QTest::addColumn<float>("amount");
    QTest::addColumn<float>("rate");
    QTest::addColumn<int>("rounding");
    QTest::addColumn<float>("expected");
    QTest::newRow("on the due date") << 0 << 300.0f << 0.05f << 1 << 0.0f;
    QTest::newRow("one day late") << 1 << 300.0f << 0.05f << 1 << 0.15f;
    // 123.45 x 0.03 / 100 x 3 is 0.111; rounding 1 keeps two decimals and gives 0.11, rounding 2
    // in the next row keeps one and gives 0.1.
    QTest::newRow("three days, to the grosz") << 3 << 123.45f << 0.03f << 1 << 0.11f;
    QTest::newRow("three days, to 10 groszy") << 3 << 123.45f << 0.03f << 2 << 0.1f;
    QTest::newRow("ten days, 10 groszy up") << 10 << 250.0f << 0.03f << 2 << 0.8f; // 0.75 -> 0.8
}

void TestBankFile::interest()
{
    QFETCH(int, days);
    QFETCH(float, amount);
    QFETCH(float, rate);
    QFETCH(int, rounding);
    QFETCH(float, expected);
    QCOMPARE(bankPaymentInterest(days, amount, rate, rounding), expected);
}

// The main function sets up no graphical application, so the test runs without a display. The moc
// include has to follow because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestBankFile)
#include "test_bankfile.moc"
