#pragma once
// Working on one listed payment of the payment review: its reprint data, the
// check that nobody changed it since the list was read, and its deletion.

#include "confirmation.h"
#include "data/rowmap.h"
#include "db/dberror.h"

#include <QDate>
#include <QVector>

class DataModules;
class Query;

// A payment and its charges row as the review list showed them.
struct ListedPayment
{
    qint64 personId = 0;
    qint64 paymentId = 0;
    qint64 chargesId = 0;
    QString firstName, surname;
    OptDecimal KWOTA;
    QDate DATA;
    OptInt DNI;
    OptDecimal ODSETKI;
    OptInt NRA;
    QString NRWYC;
    OptDecimal WPLATA, RAZEMPL;
    QDate DATAZAP;
    OptInt GOTOWKA;

    // The list query's current row; an empty list gives keys 0.
    static ListedPayment fromRow(const Query &list);
    QString personName() const; // "first name surname"
};

// Another workstation changed or deleted the payment or its charges row.
class StaleListRow : public DbError
{
public:
    explicit StaleListRow(const QString &what);
};

// Raises StaleListRow unless the payment and its charges row still hold what
// the list showed; `what` ends the message ("Nic nie zostało usunięte.").
void requireUnchanged(DataModules &data, const ListedPayment &listed, const QString &what);

// Deletes the payment as one unit of the caller's transaction: its coverage of
// arrears and its interest rows are taken back, the arrears rows it recorded go
// unless interest rows still refer to them, the bank line it was booked from may
// be imported again, and the charges row keeps the sum, the last date and the
// kind of the payments that remain. Nothing commits.
void deletePayment(DataModules &data, const ListedPayment &listed);

// The interest rows a payment settled (rows of coverage only left out).
QVector<ConfirmationInterest> paymentInterest(DataModules &data, qint64 paymentId);
