/*
 * Rounds, splits, prints and reads amounts. The rounders scale a float and pick a neighbouring
 * whole number, while formatFixed rounds the printed decimal digits, so the two treat negative
 * halves differently. Reading has two steps: plainNumberText checks and normalises the text, and
 * parseNumber relies on that form to convert it without further checks.
 */
#include "money.h"
#include "messages.h"

#include <cmath>
#include <cstdio>
#include <cstdint>

namespace {

// Compares the amount with its floor f and moves up to the ceiling c from a half onwards. For
// -0.125 and factor 100, a is -12.5, t is -12 and f is -13; a - f is 0.5, so c = -12 gives -0.12.
long double roundWith(float amount, long double factor, long double step)
{
    const long double a = static_cast<long double>(amount) * factor;
    const long double t = std::trunc(a);
    // The scaled amount must fit 32 bits: rounding to 0.01 needs amounts below about 21.4 million
    // either way.
    int32_t f = static_cast<int32_t>(t);
    if (a - t < 0)
        f -= 1;
    if (a - f >= 0.5L) {
        int32_t c = static_cast<int32_t>(t);
        if (a - t > 0)
            c += 1;
        return c * step;
    }
    return f * step;
}

} // namespace

long double roundMoney2(float amount) { return roundWith(amount, 100.0L, 0.01L); }
long double roundMoney1(float amount) { return roundWith(amount, 10.0L, 0.1L); }
long double roundMoney0(float amount) { return roundWith(amount, 1.0L, 1.0L); }

float zwMopsAll(const void *, float percent, float amount, short mode)
{
    // Written as a negation so that NaN also comes back unchanged, whatever the mode.
    if (!(amount > 0))
        return amount;
    // Both modes start from this same part, which is not rounded to 0.01: 20 percent of 15 gives 3
    // exempted and 12 to pay.
    const float part = static_cast<float>(0.01L * percent * amount);
    const float rest = amount - part;
    switch (mode) {
    case 0:
        return rest;
    case 1:
        return part;
    default:
        showMessage(QStringLiteral("Nieprawidlowy trzeci parametr wywolania funkcji 'zwMopsAll'"),
                    QStringLiteral("bug"));
        return 0;
    }
}

QString formatFixed(long double value, int decimals, QChar separator)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");

    // 18 significant digits, then a decimal half-away-from-zero rounding.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17Le", value);
    const bool negative = buf[0] == '-';
    const char *p = negative ? buf + 1 : buf;
    QString digits;
    int exponent = 0;
    // Keeps digits only, so the locale's decimal mark does not matter.
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits += QLatin1Char(*p);
    if (*p == 'e')
        exponent = std::atoi(p + 1);
    // digits = d0 d1 d2 ... with the decimal point after d0 shifted by exponent.
    int pointPos = 1 + exponent; // number of digits before the point
    // Small values need zeros after the point: 0.001234 prints as 1.234e-03, pointPos is -2, and
    // the digits become 001234 with the point in front.
    if (pointPos < 0) {
        digits = QString(-pointPos, QLatin1Char('0')) + digits;
        pointPos = 0;
    }
    // One digit beyond those kept must exist, because it decides the rounding.
    const int keep = pointPos + decimals;
    if (digits.size() < keep + 1)
        digits += QString(keep + 1 - digits.size(), QLatin1Char('0'));
    QString kept = digits.left(keep);
    if (digits.at(keep) >= QLatin1Char('5')) {
        int i = kept.size() - 1;
        // Carries through nines: 9.996 to two decimals keeps 999, turns it into 000, and the
        // leading 1 makes 1000 with the point after two digits, "10,00". With nothing kept, 0.5 to
        // no decimals becomes "1" the same way.
        for (; i >= 0; --i) {
            if (kept.at(i) == QLatin1Char('9')) {
                kept[i] = QLatin1Char('0');
            } else {
                kept[i] = QChar(kept.at(i).unicode() + 1);
                break;
            }
        }
        if (i < 0) {
            kept.prepend(QLatin1Char('1'));
            ++pointPos;
        }
    }
    QString intPart = kept.left(pointPos);
    const QString fracPart = kept.mid(pointPos);
    while (intPart.size() > 1 && intPart.at(0) == QLatin1Char('0'))
        intPart.remove(0, 1);
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    QString out = intPart;
    if (decimals > 0)
        out += separator + fracPart;
    // A value that rounds to zero loses its minus sign: -0.004 shows as "0,00".
    bool allZero = true;
    for (QChar c : kept)
        if (c != QLatin1Char('0'))
            allZero = false;
    if (negative && !allZero)
        out.prepend(QLatin1Char('-'));
    return out;
}

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QChar(0x00A0) || c == QChar(0x202F);
}

// ASCII digits only, since parseNumber subtracts '0' from each; QChar::isDigit would admit other
// scripts.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

QString plainNumberText(const QString &text)
{
    const QString t = text.trimmed();
    QString out;
    int i = 0;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+'))) {
        if (t.at(i) == QLatin1Char('-'))
            out += QLatin1Char('-');
        ++i;
    }
    // The whole part: digits, or groups of three split by single blanks.
    int group = 0;
    // Once a blank is seen, each later group needs exactly three digits: "1 234" passes, while
    // "1234 567" stops at the blank and "12 34" fails after the loop.
    bool grouped = false;
    bool digits = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (isDigit(c)) {
            out += c;
            ++group;
            digits = true;
            if (grouped && group > 3)
                return QString();
        } else if (isBlank(c)) {
            // Before a blank: 1 to 3 digits first, exactly 3 later; after it a digit.
            if (group == 0 || group > 3 || (grouped && group != 3) || i + 1 >= t.size() || !isDigit(t.at(i + 1)))
                return QString();
            grouped = true;
            group = 0;
        } else {
            break;
        }
    }
    if (grouped && group != 3)
        return QString();
    if (i < t.size() && (t.at(i) == QLatin1Char(',') || t.at(i) == QLatin1Char('.'))) {
        out += QLatin1Char('.');
        for (++i; i < t.size() && isDigit(t.at(i)); ++i) {
            out += t.at(i);
            digits = true;
        }
    }
    // Refuses leftover text and a lone mark. "5," passes as "5.", which parseNumber reads as 5.
    if (i < t.size() || !digits)
        return QString();
    return out;
}

bool parseNumber(const QString &text, long double *value)
{
    const QString t = plainNumberText(text);
    // A refusal leaves *value untouched, so the caller's initial value survives.
    if (t.isEmpty())
        return false;
    int i = 0;
    bool negative = false;
    if (t.at(0) == QLatin1Char('-')) {
        negative = true;
        ++i;
    }
    long double result = 0;
    bool afterPoint = false;
    long double scale = 1;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('.')) {
            afterPoint = true;
            continue;
        }
        const int d = c.unicode() - '0';
        if (afterPoint) {
            scale /= 10;
            result += d * scale;
        } else {
            result = result * 10 + d;
        }
    }
    if (value)
        *value = negative ? -result : result;
    return true;
}
