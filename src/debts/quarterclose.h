#pragma once
#include <QDate>

// Interest for everyone at quarter close. Each person with a person row in the
// latest billing month of his present group's type (latest by year, then month)
// is settled once in quarter-close mode at that month's rate; a person not in
// it is not settled. Interest charged is added to ODSETKIPL and RAZEMPL of his
// charges row of that month that stands for the month (ChargesData::balanceRow),
// once whatever other rows the month has, and its interest rows name that row;
// without one they wait for the person's next charge. A person charged nothing
// keeps his charges row as it is.
// First it holds the billing of every group type (data/billinglock.h), waiting
// for another workstation's run as a payment does, and raises BillingBusy,
// having written nothing, when that run outlasts the wait.
// Commits nothing and shows nothing: the caller commits the whole run as one
// unit; database errors reach it as DbError.
void chargeQuarterInterest(int interestRounding, const QDate &today);
