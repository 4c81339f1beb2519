/*
 * Serialises the billing of a group type by locking its USTAW row, trying for up to waitMs. hold()
 * reports failure as false, and the two refusing methods turn that into BillingBusy with a text
 * for the user. The lock lasts as long as the caller's transaction, so it has to be taken before
 * the balances it protects are read.
 */
#include "billinglock.h"
#include "db/concurrentchange.h"

namespace {

// Long enough for another workstation's payment, far shorter than a charge run.
int waitMs = 4000;

} // namespace

BillingLock::BillingLock(Connection &connection)
    : m_lock(connection, QStringLiteral("SELECT GR FROM USTAW WHERE GR = :GR WITH LOCK"))
{
}

bool BillingLock::hold(int groupType)
{
    return lockWithin(waitMs, [this, groupType] {
        m_lock->setParam(QStringLiteral("GR"), groupType);
        // Opening takes the row lock; closing ends only the cursor, and the lock stays with the
        // transaction.
        m_lock->open();
        m_lock->close();
    });
}

void BillingLock::holdOrRefuse(int groupType, const QString &notDone)
{
    if (!hold(groupType))
        throw BillingBusy(QStringLiteral("Na innym stanowisku trwa właśnie otwieranie lub naliczanie miesiąca, "
                                         "naliczanie odsetek („Nalicz wszystkim”) albo zapis płatności osoby z tej "
                                         "grupy. %1; spróbuj ponownie za chwilę.")
                              .arg(notDone));
}

void BillingLock::holdEveryTypeOrRefuse(const QList<int> &groupTypes, const QString &notDone)
{
    // Types locked before the refused one stay locked until the caller's transaction ends, so the
    // caller must end it after BillingBusy.
    for (int type : groupTypes)
        if (!hold(type))
            throw BillingBusy(QStringLiteral("Na innym stanowisku trwa właśnie otwieranie lub naliczanie miesiąca, "
                                             "naliczanie odsetek („Nalicz wszystkim”) albo zapis płatności. %1; "
                                             "spróbuj ponownie za chwilę.")
                                  .arg(notDone));
}

int billingLockWait() { return waitMs; }

void setBillingLockWait(int milliseconds) { waitMs = milliseconds; }
