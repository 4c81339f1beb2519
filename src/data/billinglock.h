#pragma once
#include "rowmap.h"
#include "db/dberror.h"

class Connection;

// The billing of a group type is worked on by one unit at a time, whatever the
// workstation. The opening of a month with its charge run holds it from before
// its first read until its commit, and "Nalicz wszystkim" holds every type's
// the same way; every payment registration, correction and deletion of a
// person of the type holds it for its own short unit. So a charge
// run never commits a balance that a payment changed after the run read it,
// and a payment never lands between the run's reads and its commit: it waits a
// moment for a payment of another workstation and is refused during a run.
//
// The type's settings row (USTAW, GR = the type) is the token, locked with
// SELECT ... WITH LOCK: the engine keeps the lock until the holder's transaction
// ends and, the transaction being "no wait", refuses a second holder at once;
// the wait is ours. Reading the row is never blocked.
class BillingLock
{
public:
    explicit BillingLock(Connection &connection);

    // Holds the billing of the group type until the caller's transaction ends,
    // waiting up to billingLockWait() for another holder. Gives false when it
    // was still held then; any other error raises DbError.
    bool hold(int groupType);
    // hold(), or BillingBusy saying what holds it and that `notDone` ("Dane nie
    // zostały zapisane") happened.
    void holdOrRefuse(int groupType, const QString &notDone);
    // The same for every group type at once ("Nalicz wszystkim"): the refusal
    // names the work of any group.
    void holdEveryTypeOrRefuse(const QList<int> &groupTypes, const QString &notDone);

private:
    Statement m_lock;
};

// What the holders raise when the type's billing stayed held by another
// workstation; the text says what the workstation was doing and that nothing
// was written.
class BillingBusy : public DbError
{
public:
    explicit BillingBusy(const QString &text) : DbError(text) {}
};

// How long a unit waits for another workstation's hold, in milliseconds (tests
// shorten it).
int billingLockWait();
void setBillingLockWait(int milliseconds);
