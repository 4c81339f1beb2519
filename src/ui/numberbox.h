#pragma once
#include "db/decimal.h"

#include <QString>

class QLineEdit;
class QWidget;

// The largest value a number column holds, by how the database stores it.
struct NumberLimit
{
    Decimal largest;

    // NUMERIC(3,2), kept in 16 bits: hourly rates and band hours.
    static NumberLimit smallNumeric() { return {Decimal(32767, 2)}; }
    // NUMERIC(7,2), kept in 32 bits: amounts of money.
    static NumberLimit amount() { return {Decimal(2147483647, 2)}; }
    // NUMERIC(18,4): percents, hours, rates per day.
    static NumberLimit decimal() { return {Decimal(Q_INT64_C(999999999999999), 4)}; }
};

// The name a message gives a box: its accessible name when set, else the label
// beside it (in a form, before it in a row, at the left of its grid row), with
// the title of the frame it sits in; its object name when nothing else names it.
QString fieldName(const QWidget *box);

// Reads a number box (decimal comma or point) for a save. A text that is no
// number, or a number beyond what its column holds, is refused with a message
// naming the field (and its largest value); the cursor goes into the box (its
// tab page shown) and the result is false.
bool readNumberBox(QLineEdit *box, Decimal *out, const NumberLimit &limit = NumberLimit::decimal());

// Brings the box into view for the user: its tab page, then the cursor.
void focusBox(QWidget *box);
