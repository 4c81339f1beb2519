#pragma once
#include "rowmap.h"

#include <QList>

class Connection;

// A payment on a charges row.
struct PaymentRow
{
    qint64 ID_WPLATY = 0; // INTEGER
    OptKey ID_NALEZNOSC; // INTEGER
    OptDecimal KWOTA; // NUMERIC(7,2)
    QDate DATA; // DATE
    OptInt DNI; // INTEGER
    OptDecimal ODSETKI; // NUMERIC(7,2)
    OptInt ODCH; // SMALLINT
    OptInt NRA; // INTEGER
    OptInt ROKW; // INTEGER
    QString MASOWA; // CHAR(1)
    QString TYLKOODS; // CHAR(1)
    OptDecimal WPLATAZYW; // NUMERIC(7,2)
    OptDecimal WPLATASTALA; // NUMERIC(7,2)
    QString NRWYC; // CHAR(10)
    OptDecimal WPLATADOD; // NUMERIC(7,2)
};

const RowMap<PaymentRow> &paymentRowMap();

// WPLATY. Never commits.
class PaymentsData
{
public:
    explicit PaymentsData(Connection &connection);

    std::optional<PaymentRow> load(qint64 paymentId);
    QList<PaymentRow> forCharges(qint64 chargesId); // in key order
    // The payments on the charges rows of every month from one month to another
    // (both included), in key order.
    QList<PaymentRow> onChargesBetween(int fromMonth, int fromYear, int toMonth, int toYear);
    qint64 insert(const PaymentRow &row);
    bool update(const PaymentRow &loaded, const PaymentRow &changed);
    bool remove(qint64 paymentId);

    // The person's payments on every charges row of a month, in key order.
    QList<PaymentRow> forPersonMonth(qint64 personId, int month, int year);
    // Whether the person has a payment on the first charged month after the
    // given one (in December: the first charged month of the next year).
    bool paidLaterMonth(qint64 personId, int month, int year);
    // Whether a payment stands on any of the person's departing rows (ODCH 1) of a month.
    bool departingPaid(qint64 personId, int month, int year);
    // Holds the receipt numbering until the transaction ends; while another
    // attachment holds it this raises the engine's lock conflict at once.
    void lockReceiptNumbering();
    // Every receipt number of a year (transfers' zeros and repeats included).
    QVector<int> receiptNumbers(int year);

private:
    KeyedTable<PaymentRow> m_rows;
    Statement m_forCharges;
    Statement m_onChargesBetween;
    Statement m_forPersonMonth;
    Statement m_nextChargedMonth;
    Statement m_paidInMonth;
    Statement m_lockNumbering;
    Statement m_receiptNumbers;
    Statement m_departingPaid;
};
