#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

// Reading one payment line of the bank's mass-payment report: values separated by
// '|', each wrapped in one character on either side. Nothing here touches the
// database; the import decides what to do with each outcome.

enum class BankLineProblem {
    None,
    TooFewValues,  // fewer than twelve values
    BadWrapping,   // a value of one character: its wrappers cannot be told from its text
    BadAmount,     // the amount is no whole number of grosze
    BadDate,       // the payment date is in no format the bank uses
    NotPositive,   // nothing paid in: a returned transfer or a zero line
    AmountTooLarge, // beyond what a charges row's amounts hold
    DebtorIdUnstorable, // the debtor id has a character the database cannot hold
    DebtorIdTooLong,    // the debtor id is longer than the column that keeps it
    BadTitle,      // the transfer title is not month/year
};

// The largest amount a charges row holds (NUMERIC(7,2)), in grosze, and the
// length of a debtor id (CHAR(16)).
constexpr qint64 kLargestBankGrosze = 9999999;
constexpr int kDebtorIdLength = 16;

struct BankLine
{
    QString paymentDateText; // the date as it stands in the file
    QDate paymentDate;
    QString amountText;      // grosze, as in the file
    qint64 grosze = 0;
    float amount = 0;        // złoty
    QString debtorId;        // blanks removed; empty (never null) when the line has none
    QString titleText;       // blanks removed
    int month = 0;           // from the title, when it is valid
    int year = 0;
    BankLineProblem problem = BankLineProblem::None;
};

// A bank file as read. The bank writes 8-bit text in the Central European code
// page (Windows-1250); a file with the UTF-8 mark, or valid UTF-8 throughout, is
// read as UTF-8. A line keeps its '\r'.
// `keys` recognise each line in a later import: its bytes taken one to a
// character, as earlier versions took the whole file, so a file booked by them is
// still recognised whatever decoding its text gets now.
struct BankFileText
{
    QStringList lines;
    QStringList keys; // one a line
};
BankFileText readBankFile(const QByteArray &content);

// Splits a line into its values without their wrappers. An empty value written
// without wrappers ("||") stays an empty value, so later values keep their places.
// Returns false when a value has one character only.
bool splitBankValues(const QString &line, QStringList *values);

// The transfer title with its blanks removed: M/YY, MM/YY, M/YYYY or MM/YYYY, with
// '\' allowed in place of '/', but not both. A two-digit year is 20YY. The month
// must be 1 to 12 and both parts digits.
bool parseTransferTitle(const QString &title, int *month, int *year);

// The bank writes dates with a four-digit year first (2013-04-15, 2013.04.15) or last
// (15.04.2013, 15-04-2013, 15/04/2013); the workstation's locale plays no part.
QDate parseBankDate(const QString &text);

// Reads a data line (the header is the caller's business). The first problem found
// is reported; every value that could be read is filled in, so a rejected line can
// still be shown with its debtor id and amount.
BankLine readBankLine(const QString &line);

// Interest on a bank payment made `days` after the due date, at `rate` percent a
// day: days x (amount x rate x 0.01) in single precision, to the grosz, and to
// 0.1 zł when the interest rounding setting is 2. Nothing before the first day.
float bankPaymentInterest(int days, float amount, float rate, int interestRounding);

// A sentence naming a problem, for the import report.
QString bankLineProblemText(BankLineProblem problem);
