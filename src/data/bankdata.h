#pragma once
#include "rowmap.h"

#include <QList>
#include <QSet>

class Connection;

// A bank line that was not booked (BLEDNE_MASOWE). PRZYCZYNA is null for a line
// rejected for its title or an unknown debtor id, the two kinds the import report
// lists by the database; otherwise it says why.
struct RejectedBankLineRow
{
    qint64 ID_BLEDNE = 0;
    QString ID_DLUZNIKA;
    OptDecimal KWOTA;
    QDate DATA_WPLATY;
    QString DATA_CSV;
    QString PRZYCZYNA;
};

struct NamedAmount
{
    QString IMIE;
    QString NAZWISKO;
    Decimal KWOTA;
};

struct DebtorAmount
{
    QString ID_DLUZNIKA;
    Decimal KWOTA;
};

// BLEDNE_MASOWE and MASOWE_WCZYTANE (the lines of bank files already booked, by
// the line's fingerprint and its occurrence within its file). Never commits.
class BankData
{
public:
    explicit BankData(Connection &connection);

    // Every booked line as "fingerprint#occurrence".
    QSet<QString> bookedLines();
    void markBooked(const QString &fingerprint, int occurrence, qint64 paymentId);
    qint64 insertRejected(const RejectedBankLineRow &row);

    // The bank payments of a payment date, of this and earlier imports.
    QList<NamedAmount> bookedOn(const QDate &paymentDate);
    // Lines of a payment date rejected for their title whose debtor id is a person's.
    QList<NamedAmount> rejectedTitles(const QDate &paymentDate);
    // Rejected debtor ids of any date that belong to no person, each pair once.
    QList<DebtorAmount> unknownDebtors();

private:
    KeyedTable<RejectedBankLineRow> m_rejected;
    Statement m_bookedLines;
    Statement m_markBooked;
    Statement m_bookedOn;
    Statement m_rejectedTitles;
    Statement m_unknownDebtors;
};
