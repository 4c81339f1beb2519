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
    BadTitle,      // the transfer title is not month/year
};

struct BankLine
{
    QString paymentDateText; // the date as it stands in the file
    QDate paymentDate;
    QString amountText;      // grosze, as in the file
    qint64 grosze = 0;
    float amount = 0;        // złoty
    QString debtorId;        // blanks removed
    QString titleText;       // blanks removed
    int month = 0;           // from the title, when it is valid
    int year = 0;
    BankLineProblem problem = BankLineProblem::None;
};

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
// is reported; the values read up to it are filled in, so a rejected line can still
// be shown with its debtor id and amount.
BankLine readBankLine(const QString &line);

// Interest on a bank payment made `days` after the due date, at `rate` percent a
// day: days x (amount x rate x 0.01) in single precision, to the grosz, and to
// 0.1 zł when the interest rounding setting is 2. Nothing before the first day.
float bankPaymentInterest(int days, float amount, float rate, int interestRounding);

// A sentence naming a problem, for the import report.
QString bankLineProblemText(BankLineProblem problem);
