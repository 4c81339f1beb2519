#include "chargesdata.h"

const RowMap<ChargesRow> &chargesRowMap()
{
    static const RowMap<ChargesRow> map(QStringLiteral("NALEZNOSC"), QStringLiteral("ID_NALEZNOSC"), true,
                                {PV_COLUMN(ChargesRow, ID_NALEZNOSC),
                                 PV_COLUMN(ChargesRow, ID_DZIECI),
                                 PV_COLUMN(ChargesRow, MIESIAC),
                                 PV_COLUMN(ChargesRow, ROK),
                                 PV_COLUMN(ChargesRow, ODCH),
                                 PV_COLUMN(ChargesRow, DOD),
                                 PV_COLUMN(ChargesRow, DNIOB),
                                 PV_COLUMN(ChargesRow, DNINB),
                                 PV_COLUMN(ChargesRow, DNINZ),
                                 PV_COLUMN(ChargesRow, DNINSA),
                                 PV_COLUMN(ChargesRow, STALAKOR),
                                 PV_COLUMN(ChargesRow, STALANB),
                                 PV_COLUMN(ChargesRow, STALAINNE),
                                 PV_COLUMN(ChargesRow, STALAPL),
                                 PV_COLUMN(ChargesRow, WYZYW),
                                 PV_COLUMN(ChargesRow, WYZKOR),
                                 PV_COLUMN(ChargesRow, WYZNB),
                                 PV_COLUMN(ChargesRow, WYZPL),
                                 PV_COLUMN(ChargesRow, ZOBIAD),
                                 PV_COLUMN(ChargesRow, ZAL),
                                 PV_COLUMN(ChargesRow, ODSETKIPL),
                                 PV_COLUMN(ChargesRow, RAZEMPL),
                                 PV_COLUMN(ChargesRow, DATAPL),
                                 PV_COLUMN(ChargesRow, WPLATA),
                                 PV_COLUMN(ChargesRow, DATAZAP),
                                 PV_COLUMN(ChargesRow, GOTOWKA),
                                 PV_COLUMN(ChargesRow, ZALL),
                                 PV_COLUMN(ChargesRow, BIEZ),
                                 PV_COLUMN(ChargesRow, NRA),
                                 PV_COLUMN(ChargesRow, ROKW),
                                 PV_COLUMN(ChargesRow, ZWROTOPS),
                                 PV_COLUMN(ChargesRow, ODSETZYW),
                                 PV_COLUMN(ChargesRow, ODSETSTAL),
                                 PV_COLUMN(ChargesRow, ZYWZAL),
                                 PV_COLUMN(ChargesRow, STALAZAL),
                                 PV_COLUMN(ChargesRow, ODPISOPS),
                                 PV_COLUMN(ChargesRow, DNIZYW),
                                 PV_COLUMN(ChargesRow, ODPISDOD)});
    return map;
}

ChargesData::ChargesData(Connection &c)
    : m_rows(c, chargesRowMap()),
      m_find(c, chargesRowMap().selectSql(QStringLiteral(
                    "WHERE ID_DZIECI = :ID_DZIECI AND MIESIAC = :MIESIAC AND ROK = :ROK ORDER BY ID_NALEZNOSC"))),
      m_forPerson(c, chargesRowMap().selectSql(
                         QStringLiteral("WHERE ID_DZIECI = :ID_DZIECI ORDER BY ROK, MIESIAC, ID_NALEZNOSC"))),
      m_forMonth(c, chargesRowMap().selectSql(
                        QStringLiteral("WHERE MIESIAC = :MIESIAC AND ROK = :ROK ORDER BY ID_NALEZNOSC"))),
      m_between(c, chargesRowMap().selectSql(
                       QStringLiteral("WHERE ROK * 100 + MIESIAC BETWEEN :LO AND :HI ORDER BY ID_NALEZNOSC"))),
      m_chargeInterest(c, QStringLiteral("UPDATE NALEZNOSC SET ODSETKIPL = COALESCE(ODSETKIPL, 0) + :OD, "
                                         "RAZEMPL = COALESCE(RAZEMPL, 0) + :OD "
                                         "WHERE ID_DZIECI = :ID_DZIECI AND ROK = :ROK AND MIESIAC = :MIESIAC"))
{
}

std::optional<ChargesRow> ChargesData::load(qint64 chargesId) { return m_rows.load(chargesId); }

QList<ChargesRow> ChargesData::between(int fromMonth, int fromYear, int toMonth, int toYear)
{
    m_between->setParam(QStringLiteral("LO"), fromYear * 100 + fromMonth);
    m_between->setParam(QStringLiteral("HI"), toYear * 100 + toMonth);
    return m_rows.rows(m_between);
}

std::optional<ChargesRow> ChargesData::find(qint64 personId, int month, int year)
{
    m_find->setParam(QStringLiteral("ID_DZIECI"), personId);
    m_find->setParam(QStringLiteral("MIESIAC"), month);
    m_find->setParam(QStringLiteral("ROK"), year);
    const QList<ChargesRow> rows = m_rows.rows(m_find);
    return rows.isEmpty() ? std::nullopt : std::optional<ChargesRow>(rows.first());
}

QList<ChargesRow> ChargesData::forPerson(qint64 personId)
{
    m_forPerson->setParam(QStringLiteral("ID_DZIECI"), personId);
    return m_rows.rows(m_forPerson);
}

QList<ChargesRow> ChargesData::forMonth(int month, int year)
{
    m_forMonth->setParam(QStringLiteral("MIESIAC"), month);
    m_forMonth->setParam(QStringLiteral("ROK"), year);
    return m_rows.rows(m_forMonth);
}

qint64 ChargesData::insert(const ChargesRow &row) { return m_rows.insert(row); }
bool ChargesData::update(const ChargesRow &loaded, const ChargesRow &changed) { return m_rows.update(loaded, changed); }
bool ChargesData::remove(qint64 chargesId) { return m_rows.remove(chargesId); }

void ChargesData::chargeInterest(qint64 personId, int month, int year, const Decimal &interest)
{
    m_chargeInterest->setParam(QStringLiteral("OD"), QVariant::fromValue(interest));
    m_chargeInterest->setParam(QStringLiteral("ID_DZIECI"), personId);
    m_chargeInterest->setParam(QStringLiteral("MIESIAC"), month);
    m_chargeInterest->setParam(QStringLiteral("ROK"), year);
    m_chargeInterest->exec();
}

void ChargesData::openPaymentList(Query &list, const PaymentListFilter &f)
{
    QString sql = QStringLiteral(
        "SELECT D.ID_DZIECI, D.IMIE, D.NAZWISKO, G.TYP, N.RAZEMPL, N.WPLATA, "
        "CAST(N.RAZEMPL - N.WPLATA AS NUMERIC(7,2)) AS BRAK, N.ID_NALEZNOSC, N.DATAPL, N.DATAZAP "
        "FROM DZIECI D JOIN DZIECIM DM ON DM.ID_DZIECI = D.ID_DZIECI "
        "JOIN NALEZNOSC N ON N.ID_DZIECI = D.ID_DZIECI JOIN GRUPA G ON G.ID_GRUPA = D.ID_GRUPA "
        "WHERE DM.MIESIAC = :MIESIAC AND N.MIESIAC = :MIESIAC AND DM.ROK = :ROK AND N.ROK = :ROK "
        "AND N.ODCH = :ODCH");
    if (f.settled == 1)
        sql += QStringLiteral(" AND CAST(N.RAZEMPL - N.WPLATA AS NUMERIC(7,2)) = 0");
    else if (f.settled == 2)
        sql += QStringLiteral(" AND CAST(N.RAZEMPL - N.WPLATA AS NUMERIC(7,2)) <> 0");
    const bool search = f.searchColumn == QLatin1String("D.IMIE") || f.searchColumn == QLatin1String("D.NAZWISKO");
    if (search)
        sql += QStringLiteral(" AND UPPER(%1) LIKE UPPER(:WYBOR)").arg(f.searchColumn);
    sql += QStringLiteral(" ORDER BY D.NAZWISKO, D.IMIE");
    list.close();
    if (list.sql() != sql)
        list.setSql(sql);
    list.setParam(QStringLiteral("MIESIAC"), f.month);
    list.setParam(QStringLiteral("ROK"), f.year);
    list.setParam(QStringLiteral("ODCH"), f.departing);
    if (search)
        list.setParam(QStringLiteral("WYBOR"), f.pattern.isEmpty() ? QStringLiteral("%") : f.pattern);
    list.open();
}
