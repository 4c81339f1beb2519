#pragma once
#include "zaleglosc.h"

#include "data/arrearsdata.h"
#include "data/monthsdata.h"
#include "data/paymentsdata.h"

#include <QDate>
#include <QHash>
#include <memory>
#include <optional>

class DataModules;

// Settles a person's open arrears with interest at a daily rate in percent:
// against a payment (payment mode) or on everything open up to `today` (quarter
// close). Nothing here commits or shows a message; database errors reach the
// caller as DbError.
class odsetkiClass
{
public:
    // `interestRounding` 2 rounds each interest once more to 0,1 zł (the
    // setting ZAOKODS01); `today` is the day a quarter close counts up to.
    odsetkiClass(float rate, int interestRounding, const QDate &today);

    float interest = 0;      // interest of the row settled last
    float totalInterest = 0; // of the last settleInterest call
    float rate;              // percent a day (MIESIACP.ODSETKI)
    int interestRounding;
    QDate today;
    std::unique_ptr<zaleglosc> arrears; // work object, filled from each open row
    // A run over everyone sets the open rows it read beforehand
    // (ArrearsData::openArrearsByPerson); otherwise each settlement reads its own.
    const QHash<qint64, QList<ArrearRow>> *openArrears = nullptr;
    // Quarter close: the charges row its interest rows go on, 0 for none yet
    // (they wait for the person's next charge).
    qint64 billId = 0;
    // What the last settleInterest recorded in interest rows.
    Decimal recordedInterest{0, 2};

    // Payment mode: the payment of `paymentAmount` dated `paymentDate` covers the
    // person's open rows oldest first; each covered part earns interest up to the
    // payment date and is added to its row. Quarter close (`quarterClose`, payment
    // key 0, amount and date unused): every open row earns interest on its whole
    // open amount up to today and its interest restarts from today. A payment
    // of 0 or less (a refund) covers nothing.
    // Returns the total interest, never below 0; arrears->daysOverdue then holds
    // the days of the last row processed.
    float settleInterest(qint32 personId, qint32 paymentId, bool quarterClose,
                         float paymentAmount = 0, const QDate &paymentDate = QDate());

    // Records one interest row (KWART left empty); a quarter close's names billId.
    void addInterestRow(qint32 arrearsId, qint32 paymentId, float interest, float rate, float coveredAmount,
                        qint32 days, bool quarterClose = false);
};

// Takes back what a payment's settlement did: the coverage its interest rows
// record goes back off their arrears rows, and the rows go. False when it had
// none (it settled nothing).
bool takeBackPaymentSettlement(DataModules &data, qint64 paymentId);

// A payment is deleted or corrected: the person's payments registered after
// it that settled (even those that found nothing open), on any of his rows,
// settle again, in their order, as if it had been as it is now: his arrears
// are settled oldest first whichever row a payment is on. Coverage it gives
// back is then covered by what they paid beyond it, rather than left open
// beside an overpaid row, and coverage it takes from them goes back to them;
// their interest and days follow. First their coverage is taken back (they are
// given, in key order), then, once the payment itself is deleted or settled,
// they settle again; false when one of them changed meanwhile.
QList<PaymentRow> takeBackLaterPayments(DataModules &data, qint64 personId, qint64 paymentId);
bool settleAgain(DataModules &data, qint64 personId, const QList<PaymentRow> &payments, int interestRounding);

// The daily rate a payment on the month settles at: none where the month
// charges no interest.
float paymentInterestRate(const std::optional<BillingMonthRow> &month);

// With a payment key: deletes that payment's interest rows. With 0: deletes the
// interest rows whose arrears row or payment no longer exists; quarter-close rows
// of existing arrears stay.
void deletePaymentInterest(qint32 paymentId);
