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
                                "BETWEEN :LO AND :HI) ORDER BY ID_WPLATY"))),
      m_forPersonMonth(c, paymentRowMap().selectSql(QStringLiteral(
                              "WHERE ID_NALEZNOSC IN (SELECT N.ID_NALEZNOSC FROM NALEZNOSC N WHERE N.ID_DZIECI = "
                              ":ID_DZIECI AND N.MIESIAC = :MIESIAC AND N.ROK = :ROK) ORDER BY ID_WPLATY"))),
      m_nextChargedMonth(c, QStringLiteral("SELECT MIN(MIESIAC) AS MIESIAC FROM NALEZNOSC WHERE ID_DZIECI = "
                                           ":ID_DZIECI AND ROK = :ROK AND MIESIAC > :MIESIAC")),
      m_paidInMonth(c, QStringLiteral("SELECT FIRST 1 W.ID_WPLATY FROM WPLATY W JOIN NALEZNOSC N ON "
                                      "N.ID_NALEZNOSC = W.ID_NALEZNOSC WHERE N.ID_DZIECI = :ID_DZIECI AND "
                                      "N.MIESIAC = :MIESIAC AND N.ROK = :ROK")),
      // The month-name row 0 ("BRAK") is never written by the program, so a
      // lock on it serialises the numbering and nothing else.
      m_lockNumbering(c, QStringLiteral("SELECT ID_MIESIAC FROM MIESIAC WHERE ID_MIESIAC = 0 WITH LOCK")),
      m_receiptNumbers(c, QStringLiteral("SELECT NRA FROM WPLATY WHERE ROKW = :ROKW AND NRA IS NOT NULL ORDER BY NRA")),
      m_departingPaid(c, QStringLiteral("SELECT FIRST 1 W.ID_WPLATY FROM WPLATY W JOIN NALEZNOSC N ON "
                                        "N.ID_NALEZNOSC = W.ID_NALEZNOSC WHERE N.ID_DZIECI = :ID_DZIECI AND "
                                        "N.MIESIAC = :MIESIAC AND N.ROK = :ROK AND N.ODCH = 1"))
{
}

bool PaymentsData::departingPaid(qint64 personId, int month, int year)
{
    m_departingPaid->setParam(QStringLiteral("ID_DZIECI"), personId);
    m_departingPaid->setParam(QStringLiteral("MIESIAC"), month);
    m_departingPaid->setParam(QStringLiteral("ROK"), year);
    m_departingPaid->open();
    const bool paid = !m_departingPaid->isEmpty();
    m_departingPaid->close();
    return paid;
}

QList<PaymentRow> PaymentsData::onChargesBetween(int fromMonth, int fromYear, int toMonth, int toYear)
{
    m_onChargesBetween->setParam(QStringLiteral("LO"), fromYear * 100 + fromMonth);
    m_onChargesBetween->setParam(QStringLiteral("HI"), toYear * 100 + toMonth);
    return m_rows.rows(m_onChargesBetween);
}

QList<PaymentRow> PaymentsData::forPersonMonth(qint64 personId, int month, int year)
{
    m_forPersonMonth->setParam(QStringLiteral("ID_DZIECI"), personId);
    m_forPersonMonth->setParam(QStringLiteral("MIESIAC"), month);
    m_forPersonMonth->setParam(QStringLiteral("ROK"), year);
    return m_rows.rows(m_forPersonMonth);
}

bool PaymentsData::paidLaterMonth(qint64 personId, int month, int year)
{
    const bool december = month == 12;
    m_nextChargedMonth->setParam(QStringLiteral("ID_DZIECI"), personId);
    m_nextChargedMonth->setParam(QStringLiteral("ROK"), december ? year + 1 : year);
    m_nextChargedMonth->setParam(QStringLiteral("MIESIAC"), december ? 0 : month);
    m_nextChargedMonth->open();
    const QVariant next = m_nextChargedMonth->value(QStringLiteral("MIESIAC"));
    m_nextChargedMonth->close();
    if (!next.isValid())
        return false;
    m_paidInMonth->setParam(QStringLiteral("ID_DZIECI"), personId);
    m_paidInMonth->setParam(QStringLiteral("MIESIAC"), next);
    m_paidInMonth->setParam(QStringLiteral("ROK"), december ? year + 1 : year);
    m_paidInMonth->open();
    const bool paid = !m_paidInMonth->isEmpty();
    m_paidInMonth->close();
    return paid;
}

void PaymentsData::lockReceiptNumbering()
{
    m_lockNumbering->open();
    m_lockNumbering->close();
}

QVector<int> PaymentsData::receiptNumbers(int year)
{
    m_receiptNumbers->setParam(QStringLiteral("ROKW"), year);
    m_receiptNumbers->open();
    QVector<int> out;
    out.reserve(m_receiptNumbers->recordCount());
    for (m_receiptNumbers->first(); !m_receiptNumbers->eof(); m_receiptNumbers->next())
        out.append(static_cast<int>(m_receiptNumbers->asInt(QStringLiteral("NRA"))));
    m_receiptNumbers->close();
    return out;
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
