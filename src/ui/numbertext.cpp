/*
 * Writes the number in Qt's general format, falls back to six fixed decimals when an exponent
 * appears, then trims it.
 */
#include "numbertext.h"

QString generalNumber(long double value, int digits)
{
    QString text = QString::number(static_cast<double>(value), 'g', digits);
    if (text.contains(QLatin1Char('e'))) // tiny or huge: write it out plainly
        text = QString::number(static_cast<double>(value), 'f', 6);
    // Without a point the zeros count, so "100" must stay whole.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}
