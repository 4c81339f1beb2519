#pragma once
// The payment confirmations printed after a registration: the standard one
// ("Potwierdzenie wpłaty" / "Potwierdzenie wypłaty") and the detailed one.

#include "institution.h"
#include "ui/report.h"

#include <QDate>
#include <QVector>

// One interest row settled by the payment.
struct ConfirmationInterest
{
    QDate arisen;     // DATA_POWSTANIA of the arrears row
    int days = 0;     // DNI_ZAL
    Decimal arrears;  // KWOTA of the arrears row
    Decimal covered;  // KWOTA_POKRYCIA
    Decimal interest; // KWOTA of the interest row
};

struct ConfirmationData
{
    // The payee (standard) and the institution's name (detailed).
    QString payeeName, payeeStreet, payeePostCode, payeeTown, payeeAccount;
    QString institutionName;
    void setPayee(const Institution &payee);

    int receiptNumber = 0;
    Decimal amount;        // negative for a refund
    QDate date;
    QString person;
    QString monthName;
    QString description;   // "Opis"
    QString statementNumber;
    bool showStatementNumber = false;
    // Only rows that charged interest (above 0), in settlement order.
    QVector<ConfirmationInterest> interest;

    // The charges row after the payment (detailed confirmation).
    Decimal ZAL, RAZEMPL, WYZNB, STALANB;

    bool refund() const { return amount < Decimal(0, 2); }
};

ReportDocument buildStandardConfirmation(const ConfirmationData &data);
ReportDocument buildDetailedConfirmation(const ConfirmationData &data);
