/*
 * Spells an amount of money in Polish words. The amount is first turned into whole grosze, then
 * split into złoty and grosz, and each part is spelled with the currency form that agrees with it.
 * Thousands and the last three digits go through the same three-digit routine. One table supplies
 * words by block start plus digit, so its order and the offsets in the code must change together.
 */
#include "amountwords.h"

#include <QByteArray>
#include <cmath>
#include <cstdio>

namespace {

// Blocks: 0-19, tens, hundreds, thousand, złoty and grosz forms by last digit.
const char *const numberWords[70] = {
    "", "jeden", "dwa", "trzy", "cztery", "pięć", "sześć", "siedem", "osiem", "dziewięć",
    "dziesięć", "jedenaście", "dwanaście", "trzynaście", "czternaście", "piętnaście",
    "szesnaście", "siedemnaście", "osiemnaście", "dziewiętnaście",
    "", "dziesięć", "dwadzieścia", "trzydzieści", "czterdzieści", "pięćdziesiąt",
    "sześćdziesiąt", "siedemdziesiąt", "osiemdziesiąt", "dziewięćdziesiąt",
    "", "sto", "dwieście", "trzysta", "czterysta", "pięćset", "sześćset", "siedemset",
    "osiemset", "dziewięćset",
    "tysięcy", "tysiąc", "tysiące", "tysiące", "tysiące", "tysięcy", "tysięcy", "tysięcy",
    "tysięcy", "tysięcy",
    "złotych", "złotych", "złote", "złote", "złote", "złotych", "złotych", "złotych",
    "złotych", "złotych",
    "groszy", "groszy", "grosze", "grosze", "grosze", "groszy", "groszy", "groszy",
    "groszy", "groszy",
};

QString word(int index) { return QString::fromUtf8(numberWords[index]); }

// Whole grosze of |amount|, rounded half up on the decimal text of the value
// at 15 significant digits (the precision the amount carries as a double), so
// that 0.289999991655 from a single-precision 0.29 gives 29, not 28.
long long grosze(double amount)
{
    // Working on the printed digits avoids the binary error of a multiplication: 1.005 prints as
    // "1.005" and gives 101, while 1.005 * 100.0 falls just below 100.5 and would round to 100.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", std::fabs(amount));
    const QByteArray text(buf);
    if (text.contains('e') || text.contains('n') || text.contains('i'))
        return std::llround(std::fabs(amount) * 100.0); // outside what callers pass
    const int dot = text.indexOf('.');
    const QByteArray whole = dot < 0 ? text : text.left(dot);
    QByteArray fraction = dot < 0 ? QByteArray() : text.mid(dot + 1);
    // Three zeros guarantee that fraction[0] to fraction[2] exist, even without a decimal point:
    // "7.5" gives the fraction "5000" and 750 grosze.
    fraction.append("000");
    long long cents = whole.toLongLong() * 100 + (fraction[0] - '0') * 10 + (fraction[1] - '0');
    if (fraction[2] >= '5')
        ++cents;
    return cents;
}

} // namespace

// Takes the digits off from the right. The thousands stay one number: 123456 gives units 6, tens
// 5, hundreds 4 and thousands 123.
Digits splitDigits(int n)
{
    Digits d;
    d.units = n % 10;
    n /= 10;
    d.tens = n % 10;
    n /= 10;
    d.hundreds = n % 10;
    d.thousands = n / 10;
    return d;
}

QString hundredsInWords(int n)
{
    const Digits d = splitDigits(n);
    QString out;
    if (d.hundreds != 0)
        out += word(30 + d.hundreds) + QLatin1Char(' ');
    if (d.tens >= 2)
        out += word(20 + d.tens) + QLatin1Char(' ');
    // Tens of 2 and more are already written, so from 20 up only the units remain. Numbers 1 to 19
    // have words of their own: 215 reads "dwieście piętnaście ", 345 "trzysta czterdzieści pięć ".
    const int below100 = d.tens * 10 + d.units;
    if (below100 == 0)
        return out;
    if (below100 < 20)
        out += word(below100) + QLatin1Char(' ');
    else if (d.units != 0)
        out += word(d.units) + QLatin1Char(' ');
    return out;
}

QString numberInWords(int n)
{
    const Digits d = splitDigits(n);
    const int k = d.thousands;
    QString out = hundredsInWords(k);
    // The teens need "tysięcy" whatever their last digit; by the table 12 would give "tysiące".
    // Likewise 21 or 101 thousand must not take the "tysiąc" of a single thousand.
    if (k % 100 >= 10 && k % 100 <= 20)
        out += QStringLiteral("tysięcy ");
    else if (k == 0)
        ;
    else if (k % 10 != 1 || k == 1)
        out += word(40 + k % 10) + QLatin1Char(' ');
    else
        out += QStringLiteral("tysięcy ");
    out += hundredsInWords(d.hundreds * 100 + d.tens * 10 + d.units);
    return out;
}

QString zlotyWord(int n)
{
    if (n == 0)
        return QString();
    // Tested before the last digit, so that 112 gives "złotych" while 22 gives "złote".
    if (n % 100 >= 10 && n % 100 <= 20)
        return QStringLiteral("złotych");
    if (n == 1)
        return QStringLiteral("złoty");
    return word(50 + n % 10);
}

QString groszWord(int n)
{
    if (n == 0)
        return QString();
    if (n >= 10 && n <= 19)
        return QStringLiteral("groszy");
    if (n == 1)
        return QStringLiteral("grosz");
    return word(60 + n % 10);
}

QString amountInWords(double amount)
{
    // Rounding comes before the split, so a carry reaches the złoty: 1.999 becomes 200 grosze,
    // which is 2 and 0.
    const long long cents = grosze(amount);
    const int zloty = static_cast<int>(cents / 100);
    const int grosz = static_cast<int>(cents % 100);
    QString out = zloty != 0 ? numberInWords(zloty) + zlotyWord(zloty)
                             : QStringLiteral("zero złotych ");
    if (grosz != 0)
        out += QLatin1Char(' ') + numberInWords(grosz) + groszWord(grosz);
    else
        out += QStringLiteral(" zero groszy");
    return out;
}
