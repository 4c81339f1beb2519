/*
 * Draws a receipt number in two steps: take the numbering lock, or throw NumberingBusy when the
 * wait runs out, then pick from the year's stored numbers.
 */
#include "receiptnumbers.h"
#include "core/receiptnumber.h"
#include "data/paymentsdata.h"
#include "db/concurrentchange.h"

namespace {

int lockWaitMs = 5000;

} // namespace

NumberingBusy::NumberingBusy()
    : DbError(QStringLiteral("Na innym stanowisku trwa właśnie rejestracja wpłaty gotówkowej i numer "
                             "potwierdzenia nie mógł zostać nadany. Płatność nie została zapisana; "
                             "spróbuj ponownie za chwilę."))
{
}

void setReceiptLockWait(int milliseconds) { lockWaitMs = milliseconds; }

int drawReceiptNumber(PaymentsData &payments, int year, bool firstFree, int firstFreeStart)
{
    if (!lockWithin(lockWaitMs, [&payments] { payments.lockReceiptNumbering(); }))
        throw NumberingBusy();
    // Read after locking; a list read earlier could lack a number drawn meanwhile on another
    // workstation.
    const QVector<int> numbers = payments.receiptNumbers(year);
    return firstFree ? firstFreeReceiptNumber(numbers, firstFreeStart) : nextReceiptNumber(numbers);
}
