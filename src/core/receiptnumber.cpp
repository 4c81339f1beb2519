/*
 * Picks receipt numbers from the lists and values passed in; nothing here stores or reserves a
 * number.
 */
#include "receiptnumber.h"

#include <algorithm>

int nextReceiptNumber(const QVector<int> &yearNumbers)
{
    const int highest = yearNumbers.isEmpty()
        ? 0 : *std::max_element(yearNumbers.cbegin(), yearNumbers.cend());
    return highest < 1 ? 1 : highest + 1;
}

int firstFreeReceiptNumber(QVector<int> yearNumbers, int lowest)
{
    std::sort(yearNumbers.begin(), yearNumbers.end());
    int candidate = std::max(1, lowest);
    // Sorting lets one pass suffice: zeros and repeats fall below the candidate and are skipped.
    // With 0, 2, 2, 3 and lowest 2, the candidate goes 2, 3, 4.
    for (int n : yearNumbers) {
        if (n == candidate)
            ++candidate;
        else if (n > candidate)
            break;
    }
    return candidate;
}

ReceiptChange correctionReceipt(int oldNumber, int oldYear, bool cashNow, int newYear)
{
    if (!cashNow)
        return oldNumber > 0 ? ReceiptChange::Clear : ReceiptChange::Keep;
    if (oldNumber > 0 && oldYear == newYear)
        return ReceiptChange::Keep;
    return ReceiptChange::DrawNext;
}
