#pragma once
// Working on one listed payment of the payment review: its reprint data, the
// check that nobody changed it since the list was read, and its deletion.

#include "confirmation.h"
#include "core/calendar.h"
#include "data/paymentsdata.h"
#include "db/dberror.h"

#include <QDate>
#include <QSet>
#include <QVector>

class DataModules;

// Another workstation changed or deleted the payment or its charges row.
class StaleListRow : public DbError
{
public:
    explicit StaleListRow(const QString &what);
};

// Raises StaleListRow unless the payment and its charges row still hold what
// the list showed; `what` ends the message ("Nic nie zostało usunięte.").
void requireUnchanged(DataModules &data, const ListedPaymentRow &listed, const QString &what);

// Deletes the payment as one unit of the caller's transaction: its coverage of
// arrears and its interest rows are taken back, the arrears rows it recorded go
// unless interest rows still refer to them, the bank line it was booked from may
// be imported again, and the charges row keeps the sum, the last date and the
// kind of the payments that remain. Nothing commits. `laterSeen` is what the
// list knew of later months (registration.h laterChargesSeen); gives the
// person's latest later month charged before, whose carried balance still
// counts the payment.
MonthRef deletePayment(DataModules &data, const ListedPaymentRow &listed, const QSet<qint64> &laterSeen);

// The interest rows a payment settled (rows of coverage only left out).
QVector<ConfirmationInterest> paymentInterest(DataModules &data, qint64 paymentId);
