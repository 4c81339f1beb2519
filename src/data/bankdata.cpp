/*
 * Records what became of bank file lines: booked ones are marked in MASOWE_WCZYTANE with their
 * payment, refused ones are stored in BLEDNE_MASOWE. bookedLines() gives the keys to compare a new
 * file with, and markBooked() or insertRejected() then stores the outcome of a line. A mark counts
 * only while its WPLATY row exists, so the two forget methods clear marks that bookedLines() would
 * ignore once the payment is gone.
 */
#include "bankdata.h"

namespace {
const RowMap<RejectedBankLineRow> &rejectedRowMap()
{
    using R = RejectedBankLineRow;
    static const RowMap<R> map(QStringLiteral("BLEDNE_MASOWE"), QStringLiteral("ID_BLEDNE"), true,
                               {PV_COLUMN(R, ID_BLEDNE), PV_COLUMN(R, ID_DLUZNIKA), PV_COLUMN(R, KWOTA),
                                PV_COLUMN(R, DATA_WPLATY), PV_COLUMN(R, DATA_CSV), PV_COLUMN(R, PRZYCZYNA)});
    return map;
}
} // namespace

// MATCHING (SKROT, NR) makes fingerprint and occurrence the identity of a mark: booking the same
// pair again moves the existing row to the new payment instead of adding a second one.
BankData::BankData(Connection &c)
    : m_rejected(c, rejectedRowMap()),
      m_bookedLines(c, QStringLiteral("SELECT M.SKROT, M.NR FROM MASOWE_WCZYTANE M "
                                      "WHERE EXISTS (SELECT 1 FROM WPLATY W WHERE W.ID_WPLATY = M.ID_WPLATY)")),
      m_markBooked(c, QStringLiteral("UPDATE OR INSERT INTO MASOWE_WCZYTANE (SKROT, NR, ID_WPLATY) "
                                     "VALUES (:SKROT, :NR, :ID) MATCHING (SKROT, NR)")),
      m_forgetPayment(c, QStringLiteral("DELETE FROM MASOWE_WCZYTANE WHERE ID_WPLATY = :ID")),
      m_forgetDeleted(c, QStringLiteral("DELETE FROM MASOWE_WCZYTANE M "
                                        "WHERE NOT EXISTS (SELECT 1 FROM WPLATY W WHERE W.ID_WPLATY = M.ID_WPLATY)")),
      // Older versions stored an empty id as NULL too.
      m_unknownDebtors(c, QStringLiteral(
                              "SELECT DISTINCT COALESCE(B.ID_DLUZNIKA, '') AS ID_DLUZNIKA, B.KWOTA "
                              "FROM BLEDNE_MASOWE B WHERE (B.PRZYCZYNA IS NULL OR B.PRZYCZYNA = :PRZYCZYNA) "
                              "AND NOT EXISTS (SELECT 1 FROM DZIECI D "
                              "WHERE D.ID_DLUZNIKA = B.ID_DLUZNIKA AND D.ID_DLUZNIKA <> '')"))
{
}

QSet<QString> BankData::bookedLines()
{
    QSet<QString> out;
    m_bookedLines->open();
    // A row with SKROT AB and NR 2 becomes the key AB#2; whoever looks a line up must build its
    // key in the same form.
    for (; !m_bookedLines->eof(); m_bookedLines->next())
        out.insert(m_bookedLines->asString(QStringLiteral("SKROT")) + QLatin1Char('#')
                   + QString::number(m_bookedLines->asInt(QStringLiteral("NR"))));
    m_bookedLines->close();
    return out;
}

void BankData::markBooked(const QString &fingerprint, int occurrence, qint64 paymentId)
{
    m_markBooked->setParam(QStringLiteral("SKROT"), fingerprint);
    m_markBooked->setParam(QStringLiteral("NR"), occurrence);
    m_markBooked->setParam(QStringLiteral("ID"), paymentId);
    m_markBooked->exec();
}

void BankData::forgetPayment(qint64 paymentId)
{
    m_forgetPayment->setParam(QStringLiteral("ID"), paymentId);
    m_forgetPayment->exec();
}

void BankData::forgetDeletedPayments()
{
    m_forgetDeleted->exec();
}

qint64 BankData::insertRejected(const RejectedBankLineRow &row)
{
    return m_rejected.insert(row);
}

QList<DebtorAmount> BankData::unknownDebtors(const QString &reason)
{
    QList<DebtorAmount> out;
    m_unknownDebtors->setParam(QStringLiteral("PRZYCZYNA"), reason);
    m_unknownDebtors->open();
    // The query has already turned a NULL debtor id into empty text, so rejected rows without an
    // id are listed too, with their amounts.
    for (; !m_unknownDebtors->eof(); m_unknownDebtors->next())
        out.append({m_unknownDebtors->asString(QStringLiteral("ID_DLUZNIKA")).trimmed(),
                    m_unknownDebtors->asDecimal(QStringLiteral("KWOTA"))});
    m_unknownDebtors->close();
    return out;
}
