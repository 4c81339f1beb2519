/*
 * Decodes a bank's payment file and turns its lines into checked payments. The file is split into
 * text lines and parallel keys; a line is then cut at its bars, the needed values are picked by
 * position, and date, amount, debtor id and title are checked in turn. Failures are returned as a
 * problem code in the result, not thrown, and the code can be turned into a Polish sentence. The
 * interest calculation stands apart and uses only its arguments.
 */
#include "bankfile.h"

#include "charset.h"
#include "money.h"
#include "textutil.h"

namespace {
const int kValuesNeeded = 12;
// These positions count from one, so readBankLine subtracts 1 from each. None may exceed
// kValuesNeeded, the only length check made before the values are read.
const int kDateValue = 4, kAmountValue = 6, kDebtorValue = 7, kTitleValue = 11;

// Accepts ASCII digits only, and refuses empty text, so an amount of a lone "-" or a title without
// a year is not taken for a number.
bool allDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}
} // namespace

BankFileText readBankFile(const QByteArray &content)
{
    static const QByteArray utf8Mark("\xEF\xBB\xBF");
    QString text;
    // The order matters: Windows-1250 text with Polish letters is hardly ever valid UTF-8, so the
    // code page is the fallback once the UTF-8 check fails. Plain ASCII reads the same either way.
    // The mark is cut from the text but stays in the first key, which is made from the whole
    // content.
    if (content.startsWith(utf8Mark))
        text = QString::fromUtf8(content.mid(utf8Mark.size()));
    else if (QByteArrayView(content).isValidUtf8()) // stops at the first byte that is not
        text = QString::fromUtf8(content);
    else
        text = fromCp1250(content);
    // '\n' is never part of a longer character in either code, so the lines of the
    // text and of the bytes pair up.
    return {text.split(QLatin1Char('\n')), QString::fromLatin1(content).split(QLatin1Char('\n'))};
}

bool splitBankValues(const QString &line, QStringList *values)
{
    values->clear();
    values->reserve(kValuesNeeded);
    QStringView text(line);
    // The line end has to go first, or a '\r' would be taken for the closing wrapper of the last
    // value and the real wrapper would stay in its text.
    while (text.endsWith(u'\r') || text.endsWith(u'\n'))
        text.chop(1);
    bool wellFormed = true;
    // Every '|' ends a value, and the text after the last one is a value too.
    for (qsizetype from = 0;;) {
        const qsizetype bar = text.indexOf(u'|', from);
        const QStringView value = text.mid(from, (bar < 0 ? text.size() : bar) - from);
        // A one-character value spoils the result but does not stop the loop, so the later values
        // are still delivered in their places. An empty line gives one empty value and counts as
        // well formed.
        if (value.size() == 1)
            wellFormed = false;
        values->append(value.size() < 2 ? QString() : value.mid(1, value.size() - 2).toString());
        if (bar < 0)
            return wellFormed;
        from = bar + 1;
    }
}

// Writes *month and *year only after the last check has passed; on failure they keep what they
// held. "4/13" gives month 4 and year 2013. A second separator, as in "4/13/1", leaves "13/1" as
// the year and fails the digit test.
bool parseTransferTitle(const QString &title, int *month, int *year)
{
    const bool slash = title.contains(QLatin1Char('/'));
    const bool backslash = title.contains(QLatin1Char('\\'));
    if (slash == backslash)
        return false;
    const int at = title.indexOf(slash ? QLatin1Char('/') : QLatin1Char('\\'));
    if (at != 1 && at != 2)
        return false;
    const QString monthText = title.left(at);
    QString yearText = title.mid(at + 1);
    if (yearText.size() == 2)
        yearText.prepend(QLatin1String("20"));
    else if (yearText.size() != 4)
        return false;
    if (!allDigits(monthText) || !allDigits(yearText))
        return false;
    const int m = monthText.toInt();
    if (m < 1 || m > 12)
        return false;
    *month = m;
    *year = yearText.toInt();
    return true;
}

QDate parseBankDate(const QString &text)
{
    // Read by hand: a file holds a date on every line.
    const QStringView t = QStringView(text).trimmed();
    // The fixed length makes the positions used below, 0 to 9, valid for both layouts.
    if (t.size() != 10)
        return {};
    // The number of `count` ASCII digits from `at`, -1 when one is no digit.
    const auto number = [t](int at, int count) {
        int n = 0;
        for (int i = at; i < at + count; ++i) {
            if (t.at(i) < u'0' || t.at(i) > u'9')
                return -1;
            n = n * 10 + (t.at(i).unicode() - u'0');
        }
        return n;
    };
    const auto separator = [t](int at, bool slash) {
        return t.at(at) == u'-' || t.at(at) == u'.' || (slash && t.at(at) == u'/');
    };
    // 2013-04-15 or 2013.04.15
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    // In a date with the year last, the first four characters include a separator, so number()
    // gives -1 and the second layout is tried. A day that does not exist, such as 2013-02-30,
    // comes back as an invalid QDate.
    if (year >= 0 && month >= 0 && day >= 0 && separator(4, false) && separator(7, false))
        return QDate(year, month, day);
    // 15.04.2013, 15-04-2013 or 15/04/2013
    const int lastYear = number(6, 4), middleMonth = number(3, 2), firstDay = number(0, 2);
    if (lastYear >= 0 && middleMonth >= 0 && firstDay >= 0 && separator(2, true) && separator(5, true))
        return QDate(lastYear, middleMonth, firstDay);
    return {};
}

BankLine readBankLine(const QString &line)
{
    BankLine out;
    QStringList values;
    const bool wellFormed = splitBankValues(line, &values);
    if (values.size() < kValuesNeeded) {
        out.problem = BankLineProblem::TooFewValues;
        return out;
    }
    // Keeps the first ten characters, the length parseBankDate requires, so a time written after
    // the date does not spoil it.
    out.paymentDateText = values.at(kDateValue - 1).left(10);
    out.amountText = values.at(kAmountValue - 1).trimmed();
    // A missing id and a wrapped empty one are the same empty id.
    out.debtorId = stripSpaces(values.at(kDebtorValue - 1));
    if (out.debtorId.isNull())
        out.debtorId = QLatin1String("");
    out.titleText = stripSpaces(values.at(kTitleValue - 1));
    out.paymentDate = parseBankDate(out.paymentDateText);

    // Grosze: a whole number, optionally negative (a returned transfer).
    QString digits = out.amountText;
    if (digits.startsWith(QLatin1Char('-')))
        digits.remove(0, 1);
    // At most nine digits keep the number far from overflow. 999999999 passes here and is refused
    // below against kLargestBankGrosze. The sign was removed only for this test: "-500" still
    // becomes -500 and ends as NotPositive.
    const bool amountOk = allDigits(digits) && digits.size() <= 9;
    if (amountOk) {
        out.grosze = out.amountText.toLongLong();
        out.amount = static_cast<float>(roundMoney2(static_cast<float>(out.grosze) * 0.01f));
    }

    // The order decides which of several problems is reported. The title is parsed only in the
    // last condition, so month and year stay 0 when an earlier problem was found, while the date
    // and amount above are filled in regardless.
    if (!wellFormed)
        out.problem = BankLineProblem::BadWrapping;
    else if (!amountOk)
        out.problem = BankLineProblem::BadAmount;
    else if (!out.paymentDate.isValid())
        out.problem = BankLineProblem::BadDate;
    else if (out.grosze <= 0)
        out.problem = BankLineProblem::NotPositive;
    else if (out.grosze > kLargestBankGrosze)
        out.problem = BankLineProblem::AmountTooLarge;
    else if (!firstUnstorableChar(plainTypography(out.debtorId)).isEmpty())
        out.problem = BankLineProblem::DebtorIdUnstorable;
    else if (out.debtorId.size() > kDebtorIdLength)
        out.problem = BankLineProblem::DebtorIdTooLong;
    else if (!parseTransferTitle(out.titleText, &out.month, &out.year))
        out.problem = BankLineProblem::BadTitle;
    return out;
}

float bankPaymentInterest(int days, float amount, float rate, int interestRounding)
{
    if (days < 1)
        return 0;
    const float perDay = amount * rate * 0.01f;
    // Rounds to the grosz first and only then, if set, to 0.1 zł. For 480 zł at 0.05 percent a
    // day, 7 days make 7 x 0.24 = 1.68, or 1.70 with setting 2.
    float interest = static_cast<float>(roundMoney2(static_cast<float>(days) * perDay));
    if (interestRounding == 2)
        interest = static_cast<float>(roundMoney1(interest));
    return interest;
}

QString bankLineProblemText(BankLineProblem problem)
{
    // There is no default case, so a compiler that warns about unhandled enumerators points out a
    // new problem without a sentence. The texts repeat the values of kLargestBankGrosze and
    // kDebtorIdLength and must change with them.
    switch (problem) {
    case BankLineProblem::None:
        return {};
    case BankLineProblem::TooFewValues:
        return QStringLiteral("Wiersz ma za mało pól.");
    case BankLineProblem::BadWrapping:
        return QStringLiteral("Wiersz ma pole o nieprawidłowej budowie.");
    case BankLineProblem::BadAmount:
        return QStringLiteral("Kwota nie jest liczbą groszy.");
    case BankLineProblem::BadDate:
        return QStringLiteral("Nieprawidłowa data wpłaty.");
    case BankLineProblem::NotPositive:
        return QStringLiteral("Kwota nie jest większa od zera.");
    case BankLineProblem::AmountTooLarge:
        return QStringLiteral("Kwota większa niż 99 999,99 zł.");
    case BankLineProblem::DebtorIdUnstorable:
        return QStringLiteral("Identyfikator dłużnika ma znak spoza zestawu znaków bazy danych.");
    case BankLineProblem::DebtorIdTooLong:
        return QStringLiteral("Identyfikator dłużnika ma więcej niż 16 znaków.");
    case BankLineProblem::BadTitle:
        return QStringLiteral("Nieprawidłowo wpisany tytuł przelewu.");
    }
    return {};
}
