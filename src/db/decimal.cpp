/*
 * Does fixed-point arithmetic on a whole number of units and a scale, with floating point used
 * just to convert in and out. Values of different scales meet through rescaled(), which multiplies
 * when digits are added and rounds through divRound() when they are dropped. Sums, differences and
 * comparisons use the larger of the two scales, so they need no rounding.
 */
#include "decimal.h"
#include "core/money.h"

#include <cmath>

namespace {

qint64 pow10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Halves away from zero.
qint64 divRound(qint64 value, qint64 divisor)
{
    // Division truncates toward zero and the remainder keeps the value's sign, so its size is
    // doubled and compared: -125 by 10 gives -12 rest -5, and 10 >= 10 moves it to -13.
    const qint64 q = value / divisor;
    const qint64 r = value % divisor;
    if (2 * (r < 0 ? -r : r) >= divisor)
        return value < 0 ? q - 1 : q + 1;
    return q;
}

} // namespace

Decimal Decimal::fromDouble(long double value, int scale)
{
    const long double scaled = value * static_cast<long double>(pow10(scale));
    return Decimal(static_cast<qint64>(std::llround(scaled)), scale);
}

bool Decimal::parse(const QString &text, Decimal *out)
{
    const QString t = plainNumberText(text);
    if (t.isEmpty())
        return false;
    const bool negative = t.at(0) == QLatin1Char('-');
    qint64 units = 0;
    int scale = 0;
    bool point = false;
    for (int i = negative ? 1 : 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('.')) {
            point = true;
            continue;
        }
        // Checked before the multiplication, so that the next digit, even a 9, cannot overflow.
        if (units > (Q_INT64_C(0x7fffffffffffffff) - 9) / 10)
            return false;
        units = units * 10 + (c.unicode() - '0');
        if (point)
            ++scale;
    }
    // 10^18 is the largest power of ten a qint64 holds, so pow10() can serve every scale accepted
    // here.
    if (scale > 18)
        return false;
    if (out)
        *out = Decimal(negative ? -units : units, scale);
    return true;
}

Decimal Decimal::rescaled(int scale) const
{
    if (scale == m_scale)
        return *this;
    if (scale > m_scale)
        return Decimal(m_units * pow10(scale - m_scale), scale);
    return Decimal(divRound(m_units, pow10(m_scale - scale)), scale);
}

long double Decimal::toLongDouble() const
{
    return static_cast<long double>(m_units) / static_cast<long double>(pow10(m_scale));
}

QString Decimal::toString() const
{
    const qint64 p = pow10(m_scale);
    // The sign is set aside because -5 at scale 2 has a whole part of 0 and would lose it; the
    // padded remainder then gives -0.05.
    const qint64 a = m_units < 0 ? -m_units : m_units;
    QString s = QString::number(a / p);
    if (m_scale > 0)
        s += QLatin1Char('.') + QString::number(a % p).rightJustified(m_scale, QLatin1Char('0'));
    if (m_units < 0)
        s.prepend(QLatin1Char('-'));
    return s;
}

QString Decimal::toMoney() const
{
    return rescaled(2).toString().replace(QLatin1Char('.'), QLatin1Char(','));
}

int Decimal::compare(const Decimal &other) const
{
    const int s = qMax(m_scale, other.m_scale);
    const qint64 a = rescaled(s).m_units;
    const qint64 b = other.rescaled(s).m_units;
    return a < b ? -1 : (a > b ? 1 : 0);
}

Decimal Decimal::operator+(const Decimal &o) const
{
    const int s = qMax(m_scale, o.m_scale);
    return Decimal(rescaled(s).m_units + o.rescaled(s).m_units, s);
}

Decimal Decimal::operator-(const Decimal &o) const
{
    const int s = qMax(m_scale, o.m_scale);
    return Decimal(rescaled(s).m_units - o.rescaled(s).m_units, s);
}
