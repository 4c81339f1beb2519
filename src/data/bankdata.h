#pragma once
#include "rowmap.h"

#include <QList>
#include <QSet>

class Connection;

// A bank line that was not booked (BLEDNE_MASOWE), with why. Rows of older
// versions have no reason for a bad title or an unknown debtor id. An empty
// debtor id is stored as empty text.
struct RejectedBankLineRow
{
    qint64 ID_BLEDNE = 0;
    QString ID_DLUZNIKA;
    OptDecimal KWOTA;
    QDate DATA_WPLATY;
    QString DATA_CSV;
    QString PRZYCZYNA;
};

struct DebtorAmount
{
    QString ID_DLUZNIKA;
    Decimal KWOTA;
};

// BLEDNE_MASOWE and MASOWE_WCZYTANE (the lines of bank files already booked, by
// the line's fingerprint and its occurrence within its file, with the payment
// each became). A mark lives as long as its payment. Never commits.
class BankData
{
public:
    explicit BankData(Connection &connection);

    // Every booked line whose payment still exists, as "fingerprint#occurrence".
    QSet<QString> bookedLines();
    // Marks the line booked as the payment; a mark left by a deleted payment is taken over.
    void markBooked(const QString &fingerprint, int occurrence, qint64 paymentId);
    // The mark of a payment being deleted, so that its line can be booked again.
    void forgetPayment(qint64 paymentId);
    // The marks of every payment deleted already (a month's payments after their deletion).
    void forgetDeletedPayments();
    qint64 insertRejected(const RejectedBankLineRow &row);

    // Rejected debtor ids of any date that belong to no person, each pair once: the
    // rows with no reason or with `reason`, the reason of a debtor id nobody has.
    QList<DebtorAmount> unknownDebtors(const QString &reason);

private:
    KeyedTable<RejectedBankLineRow> m_rejected;
    Statement m_bookedLines;
    Statement m_markBooked;
    Statement m_forgetPayment;
    Statement m_forgetDeleted;
    Statement m_unknownDebtors;
};
