#include "paymentsdata.h"

const RowMap<PaymentRow> &paymentRowMap()
{
    static const RowMap<PaymentRow> map(QStringLiteral("WPLATY"), QStringLiteral("ID_WPLATY"), true,
                                {PV_COLUMN(PaymentRow, ID_WPLATY),
                                 PV_COLUMN(PaymentRow, ID_NALEZNOSC),
                                 PV_COLUMN(PaymentRow, KWOTA),
                                 PV_COLUMN(PaymentRow, DATA),
                                 PV_COLUMN(PaymentRow, DNI),
                                 PV_COLUMN(PaymentRow, ODSETKI),
                                 PV_COLUMN(PaymentRow, ODCH),
                                 PV_COLUMN(PaymentRow, NRA),
                                 PV_COLUMN(PaymentRow, ROKW),
                                 PV_COLUMN(PaymentRow, MASOWA),
                                 PV_COLUMN(PaymentRow, TYLKOODS),
                                 PV_COLUMN(PaymentRow, WPLATAZYW),
                                 PV_COLUMN(PaymentRow, WPLATASTALA),
                                 PV_COLUMN(PaymentRow, NRWYC),
                                 PV_COLUMN(PaymentRow, WPLATADOD)});
    return map;
}

PaymentsData::PaymentsData(Connection &c)
    : m_rows(c, paymentRowMap()),
      m_forCharges(c, paymentRowMap().selectSql(QStringLiteral("WHERE ID_NALEZNOSC = :ID_NALEZNOSC ORDER BY ID_WPLATY"))),
      m_onChargesBetween(c, paymentRowMap().selectSql(QStringLiteral(
                                "WHERE ID_NALEZNOSC IN (SELECT ID_NALEZNOSC FROM NALEZNOSC WHERE ROK * 100 + MIESIAC "
                                "BETWEEN :LO AND :HI) ORDER BY ID_WPLATY")))
{
}

QList<PaymentRow> PaymentsData::onChargesBetween(int fromMonth, int fromYear, int toMonth, int toYear)
{
    m_onChargesBetween->setParam(QStringLiteral("LO"), fromYear * 100 + fromMonth);
    m_onChargesBetween->setParam(QStringLiteral("HI"), toYear * 100 + toMonth);
    return m_rows.rows(m_onChargesBetween);
}

std::optional<PaymentRow> PaymentsData::load(qint64 paymentId) { return m_rows.load(paymentId); }

QList<PaymentRow> PaymentsData::forCharges(qint64 chargesId)
{
    m_forCharges->setParam(QStringLiteral("ID_NALEZNOSC"), chargesId);
    return m_rows.rows(m_forCharges);
}

qint64 PaymentsData::insert(const PaymentRow &row) { return m_rows.insert(row); }
bool PaymentsData::update(const PaymentRow &loaded, const PaymentRow &changed) { return m_rows.update(loaded, changed); }
bool PaymentsData::remove(qint64 paymentId) { return m_rows.remove(paymentId); }
