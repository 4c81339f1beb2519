#pragma once
#include "db/dberror.h"

class PaymentsData;

// Draws a cash payment's receipt number for a year inside the registration's
// unit. The numbering is serialised between workstations: the first one to
// draw holds the numbering lock until its unit ends, and the others wait for it
// (up to a few seconds), so two cash payments never get one number.
int drawReceiptNumber(PaymentsData &payments, int year, bool firstFree, int firstFreeStart);

// Another workstation kept the numbering lock for longer than the wait.
class NumberingBusy : public DbError
{
public:
    NumberingBusy();
};

// How long a registration waits for the lock (tests shorten it).
void setReceiptLockWait(int milliseconds);
