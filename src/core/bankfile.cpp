#include "bankfile.h"

#include "charset.h"
#include "money.h"
#include "textutil.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace {
const int kValuesNeeded = 12;
const int kDateValue = 4, kAmountValue = 6, kDebtorValue = 7, kTitleValue = 11;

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
    if (content.startsWith(utf8Mark)) {
        text = QString::fromUtf8(content.mid(utf8Mark.size()));
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8(content);
        if (utf8.hasError())
            text = fromCp1250(content);
    }
    // '\n' is never part of a longer character in either code, so the lines of the
    // text and of the bytes pair up.
    return {text.split(QLatin1Char('\n')), QString::fromLatin1(content).split(QLatin1Char('\n'))};
}

bool splitBankValues(const QString &line, QStringList *values)
{
    values->clear();
    QString text = line;
    while (text.endsWith(QLatin1Char('\r')) || text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    const QStringList raw = text.split(QLatin1Char('|'));
    bool wellFormed = true;
    for (const QString &value : raw) {
        if (value.isEmpty())
            values->append(QString());
        else if (value.size() == 1) {
            values->append(QString());
            wellFormed = false;
        } else
            values->append(value.mid(1, value.size() - 2));
    }
    return wellFormed;
}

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
    static const QRegularExpression yearFirst(QStringLiteral("^(\\d{4})[-.](\\d{2})[-.](\\d{2})$"));
    static const QRegularExpression yearLast(QStringLiteral("^(\\d{2})[-./](\\d{2})[-./](\\d{4})$"));
    const QString t = text.trimmed();
    QRegularExpressionMatch m = yearFirst.match(t);
    if (m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    m = yearLast.match(t);
    if (m.hasMatch())
        return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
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
    const bool amountOk = allDigits(digits) && digits.size() <= 9;
    if (amountOk) {
        out.grosze = out.amountText.toLongLong();
        out.amount = static_cast<float>(roundMoney2(static_cast<float>(out.grosze) * 0.01f));
    }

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
    float interest = static_cast<float>(roundMoney2(static_cast<float>(days) * perDay));
    if (interestRounding == 2)
        interest = static_cast<float>(roundMoney1(interest));
    return interest;
}

QString bankLineProblemText(BankLineProblem problem)
{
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
