#pragma once
#include "ui/numberbox.h"

#include <QString>

// A stored number written for editing in the general format with the decimal
// comma: no trailing zeros, 4.50 as "4,5", 100.00 as "100". `digits` significant
// digits are kept, so a single-precision value shows as it was typed.
QString generalNumber(long double value, int digits = 15);
