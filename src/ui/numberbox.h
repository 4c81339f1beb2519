#pragma once
#include "db/decimal.h"

#include <QList>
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

// What an empty number box stands for: nothing (it is refused like any text
// that is no number), or 0.
enum class EmptyBox { Refused, Zero };

// The one reader of the number boxes (amounts, percents, hours, days), on the
// rules of plainNumberText: a decimal comma or full stop, blanks between groups
// of three digits. A text that is no number is refused as such; a number with
// more decimals than its column keeps (an amount with three), with the count it
// keeps; a number beyond what its column holds, with its largest value. The
// message names the field; the cursor goes into the box (its tab page shown),
// `out` keeps its value and the result is false.
bool readNumberBox(QLineEdit *box, Decimal *out, const NumberLimit &limit = NumberLimit::decimal(),
                   EmptyBox empty = EmptyBox::Refused);
// The same rules without a word to the user: a calculation takes a box's value
// only when the reader would, and keeps its last one otherwise.
bool numberInBox(const QLineEdit *box, Decimal *out, const NumberLimit &limit = NumberLimit::decimal(),
                 EmptyBox empty = EmptyBox::Refused);
// The same for a calculation in single precision; an empty box counts 0.
bool readNumberBox(QLineEdit *box, float *out, EmptyBox empty = EmptyBox::Zero);
// A whole number (days, hours of an activity): a fraction is refused too.
bool readWholeNumberBox(QLineEdit *box, int *out, EmptyBox empty = EmptyBox::Zero);
// A box with the limit of the column it is saved into.
struct NumberInput
{
    NumberInput(QLineEdit *box, const NumberLimit &limit = NumberLimit::decimal()) : box(box), limit(limit) {}
    QLineEdit *box;
    NumberLimit limit;
};
// Reads every box in turn and stops at the first one refused; true when all read.
bool numberBoxesRead(const QList<NumberInput> &inputs, EmptyBox empty = EmptyBox::Zero);

// Brings the box into view for the user: its tab page, then the cursor.
void focusBox(QWidget *box);
