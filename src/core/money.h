#pragma once
#include <QString>

// Amounts are single-precision in calculations; the rounders work in extended
// precision and round halves toward plus infinity (0.125 -> 0.13, -0.125 -> -0.12).
long double roundMoney2(float amount);
long double roundMoney1(float amount);
long double roundMoney0(float amount);

// Splits an amount by a welfare-exemption percent: mode 0 gives the part to pay,
// mode 1 the exempted part. Amounts of 0 or less come back unchanged. `window` is
// the caller's window; it is not used and may be null.
float zwMopsAll(const void *window, float percent, float amount, short mode);

// The "0.00" display format: two decimals with the Polish comma, no thousands
// separator. Halves of the decimal expansion (18 significant digits of the
// extended value) go away from zero, as the established display does.
QString formatFixed(long double value, int decimals, QChar separator = QLatin1Char(','));
inline QString formatMoney(long double value) { return formatFixed(value, 2); }

// The one reading of a number typed or pasted into a box: blanks around it are
// ignored, a sign may lead, a comma or a full stop marks the decimals, and
// blanks (also the no-break ones that copied figures carry) may split the whole
// part into groups of three digits: "1 234,50", "1234.5", "-7", ",5". Gives the
// number as plain text ("1234.50", "-7", ".5"), or an empty text for anything
// else ("1 00", "sto", ",", "1.234,5", an empty text).
QString plainNumberText(const QString &text);

// A number read by plainNumberText; false for anything it refuses.
bool parseNumber(const QString &text, long double *value);
