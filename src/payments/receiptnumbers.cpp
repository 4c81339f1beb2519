#include "receiptnumbers.h"
#include "core/receiptnumber.h"
#include "data/paymentsdata.h"

#include <QElapsedTimer>
#include <QThread>

namespace {

int lockWaitMs = 5000;

// The engine's codes for a row held by another transaction.
constexpr long gdsDeadlock = 335544336;     // isc_deadlock
constexpr long gdsLockConflict = 335544345; // isc_lock_conflict
constexpr long gdsUpdateConflict = 335544451; // isc_update_conflict

bool heldElsewhere(const DbError &e)
{
    return e.hasGdscode(gdsDeadlock) || e.hasGdscode(gdsLockConflict) || e.hasGdscode(gdsUpdateConflict);
}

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
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        try {
            payments.lockReceiptNumbering();
            break;
        } catch (const DbError &e) {
            if (!heldElsewhere(e))
                throw;
            if (waited.elapsed() >= lockWaitMs)
                throw NumberingBusy();
            QThread::msleep(50);
        }
    }
    const QVector<int> numbers = payments.receiptNumbers(year);
    return firstFree ? firstFreeReceiptNumber(numbers, firstFreeStart) : nextReceiptNumber(numbers);
}
