#pragma once
#include <QVector>

// Confirmation (receipt) numbers of cash payments run per year; transfers
// carry 0. These rules choose a number from the numbers the year already uses.

// The next number after the highest of the year; 1 when none is above 0.
int nextReceiptNumber(const QVector<int> &yearNumbers);

// The smallest number, not below 1 nor below `lowest` (the STARTPIERWWOL
// setting), that no payment of the year carries. Zeros and repeats are fine.
int firstFreeReceiptNumber(QVector<int> yearNumbers, int lowest);

// What a correction does with a payment's number. The kind before comes from
// the payment itself (a number above 0 is cash).
enum class ReceiptChange {
    Keep,     // same kind, same year: the number stays
    Clear,    // now a transfer: 0
    DrawNext, // now cash, or cash moved into another year: the next number of the new year
};
ReceiptChange correctionReceipt(int oldNumber, int oldYear, bool cashNow, int newYear);
