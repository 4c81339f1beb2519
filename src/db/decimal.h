#pragma once
#include <QMetaType>
#include <QString>
#include <QtGlobal>

// An exact decimal as the database stores NUMERIC: a 64-bit count of units of
// 10^-scale. Conversions to float are where calculations take over.
class Decimal
{
public:
    Decimal() = default;
    Decimal(qint64 units, int scale) : m_units(units), m_scale(scale) {}

    static Decimal fromDouble(long double value, int scale); // halves away from zero
    // A number as plainNumberText reads it ("12,50", "12.50", "1 200", "-3");
    // false for anything else.
    static bool parse(const QString &text, Decimal *out);

    qint64 units() const { return m_units; }
    int scale() const { return m_scale; }
    Decimal rescaled(int scale) const; // halves away from zero
    long double toLongDouble() const;
    double toDouble() const { return static_cast<double>(toLongDouble()); }
    float toFloat() const { return static_cast<float>(toLongDouble()); }
    // Plain text with a point and `scale` decimals, as SQL and files want it.
    QString toString() const;
    // The "0.00" display with the Polish comma.
    QString toMoney() const;

    int compare(const Decimal &other) const;
    bool operator==(const Decimal &o) const { return compare(o) == 0; }
    bool operator!=(const Decimal &o) const { return compare(o) != 0; }
    bool operator<(const Decimal &o) const { return compare(o) < 0; }
    Decimal operator+(const Decimal &o) const;
    Decimal operator-(const Decimal &o) const;

private:
    qint64 m_units = 0;
    int m_scale = 0;
};

Q_DECLARE_METATYPE(Decimal)
