#pragma once
#include "core/calendar.h"
#include "core/modes.h"
#include "core/paymentsplit.h"
#include "data/chargesdata.h"
#include "data/paymentsdata.h"
#include "db/dberror.h"
#include "debts/latercharges.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <optional>

class DataModules;

// Registering one payment: the charges row, the payment row with its receipt
// number and split, the arrears it reveals and the interest it settles. All of
// it is one unit of the caller's transaction; nothing here commits.

enum class PaymentMode { New = 1, Correction = 2 };

// What the registration dialog holds when "Zapisz" is pressed.
struct PaymentEntry
{
    PaymentMode mode = PaymentMode::New;
    qint64 personId = 0;
    qint64 chargesId = 0;      // the charges row the payment belongs to
    int month = 0;             // the payment month as the opener chose it
    int year = 0;
    GroupType groupType = GroupType::All; // the person's group type
    int departing = 0;         // ODCH of a new payment
    Decimal previousPaid;      // New: WPLATA of the charges row as it was listed
    std::optional<PaymentRow> loaded; // Correction: the payment as it was listed
    std::optional<ChargesRow> loadedCharges; // Correction: its charges row as it was listed
    float amount = 0;          // as typed; negative for a refund
    QDate date;
    bool cash = true;
    bool firstFree = false;    // "Pierwszy wolny nr potwierdzenia"
    bool noInterest = false;   // "Nie naliczaj odsetek"
    bool interestOnly = false; // "Zapłata odsetek"
    std::optional<PaymentParts> manualSplit; // New only
    QString statementNumber;   // "Nr wyciągu"
    QString description;       // "Opis"
    QSet<qint64> laterSeen;    // laterChargesSeen() when the opener read its rows
};

// The settings the registration follows.
struct PaymentRules
{
    bool chargeCurrentMonth = false;
    bool interestFixedFeeOnly = false;
    bool splitInterest = true;
    int interestRounding = 0;
    int firstFreeStart = 1;    // STARTPIERWWOL
};

struct BookedPayment
{
    qint64 paymentId = 0;
    int receiptNumber = 0;
    int days = 0;
    float interest = 0;
    // The person's latest month after the payment month, charged before the
    // opener read its rows: its carried balance does not reach this payment.
    MonthRef laterCharged;
};

// Another workstation changed or deleted the rows the dialog was opened on.
class StaleEntry : public DbError
{
public:
    StaleEntry();
};

// What the user is told after a save when `later` had been charged before the
// window read its rows, so that its carried balance is the one from before it.
QString laterMonthWithoutPaymentText(const MonthRef &later, const Decimal &amount);
QString laterMonthWithoutCorrectionText(const MonthRef &later, const Decimal &before, const Decimal &after);
QString laterMonthWithDeletedText(const MonthRef &later, const Decimal &amount);

// Holds the billing of the person's group type for the rest of the payment's
// unit (data/billinglock.h), so that a charge run of the type never computes a
// month from balances the payment changes. Raises BillingBusy, saying that
// `notDone` ("Płatność nie została zapisana"), while another workstation is
// opening or charging a month of the type or charging the quarter's interest.
void holdPaymentBilling(DataModules &data, GroupType groupType, const QString &notDone);

// What the user reads when a payment's unit failed and was rolled back: our own
// messages as they are; a row that another workstation is writing at the
// moment; any other database error explained, the engine's text below.
QString paymentFailureText(const DbError &error, const QString &notDone);

// Writes the whole registration; raises StaleEntry, BillingBusy, or DbError for
// anything the database refuses. The caller commits, or rolls everything back.
BookedPayment bookPayment(DataModules &data, const PaymentEntry &entry, const PaymentRules &rules);

