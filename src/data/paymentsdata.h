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

private:
    KeyedTable<PaymentRow> m_rows;
    Statement m_forCharges;
    Statement m_onChargesBetween;
};
