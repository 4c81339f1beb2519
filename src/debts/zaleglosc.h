#pragma once
#include "db/decimal.h"

#include <QDate>
#include <QtGlobal>

// One arrears amount of a person (a ZALEGLOSC row) with the date from which
// interest on it runs. Nothing here commits or shows a message: the caller
// commits when its own step is complete, and database errors reach it as DbError.
class zaleglosc
{
public:
    explicit zaleglosc(float amount = 0, const QDate &arisenDate = QDate(2000, 1, 1),
                       qint32 personId = 0, qint32 monthId = 0, qint32 paymentId = 0);

    float amount;             // KWOTA to record; in a settlement the open amount
    float settledAmount = 0;  // KWOTA_UREGULOWANA (a new row is written with 0)
    float coveredAmount = 0;  // what adjustSettled adds or takes back
    QDate arisenDate;         // DATA_POWSTANIA
    qint32 personId;          // ID_DZIECI
    qint32 monthId;           // ID_MIESIACP
    qint32 paymentId;         // ID_WPLATY, 0 for arrears left by a charge
    qint32 daysOverdue = 0;   // days late of the row a settlement processed last

    // Records the amount unless it is 0 or the person already has a row arisen
    // on the same date (one row per person and date).
    void insertIfNew();
    // Adds coveredAmount to KWOTA_UREGULOWANA of the row, or takes it back.
    void adjustSettled(qint32 arrearsId, bool add);
    // Lowers the amount by the person's open arrears of every month; an amount of
    // 0 first clears the person's rows of this month that nothing was charged on.
    void subtractOpenArrears();
    // Lowers the amount so that, with it, the person's open arrears come to no
    // more than `owed`, what his latest bill leaves to pay: a debt carried on to
    // a later bill may have been recorded, and paid, on that bill's side.
    void keepWithin(const Decimal &owed);
};

// Deletes the arrears rows of a billing month, of one person or of everyone
// with person 0, with the interest quarter closes charged on them. Payment
// interest rows that pointed to them are left for the orphan clean-up of
// deletePaymentInterest(0).
void deleteMonthArrears(qint32 monthId, qint32 personId);

// Deletes the arrears rows recorded with a payment, keeping those that interest
// rows still refer to (their settlement would lose its base).
void deletePaymentArrears(qint32 paymentId);

// A person's month was charged again for `less` than before: what late
// payments recorded of its debt as arrears is lowered by as much, newest first,
// so that his open arrears never add up to more than he owes: open parts
// first, then covered ones with the payments' coverage of them.
void trimPaymentArrears(qint32 monthId, qint32 personId, const Decimal &less);

// The person's open arrears are lowered, newest first, until they come to no
// more than `owed`, what his latest bill leaves to pay now that it was charged
// again: interest runs on no more than the bill asks.
void trimOpenArrears(qint32 personId, const Decimal &owed);
