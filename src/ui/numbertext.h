#pragma once
#include <QString>

class Decimal;
class QLineEdit;

// A stored number written for editing in the general format with the decimal
// comma: no trailing zeros, 4.50 as "4,5", 100.00 as "100". `digits` significant
// digits are kept, so a single-precision value shows as it was typed.
QString generalNumber(long double value, int digits = 15);

// Reads a number box (decimal comma or point). A text that is no number shows
// "'<text>' nie jest poprawną liczbą." (caption "Błąd"), puts the cursor into the
// box and gives false.
bool readNumberBox(QLineEdit *box, Decimal *out);
