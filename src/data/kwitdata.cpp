/*
 * Holds the SQL behind the payment slips: it reads a month's charges rows with their persons,
 * stores slips in the working table KWIT and reads that table back in the layouts the printouts
 * need. The table has to be emptied with clear before a new run; charges then come from
 * selectCharges, the caller turns them into KwitRow values and inserts them one by one, and only
 * after that do rows, firstNotices and secondNotices have something to return. One column map
 * serves the insert and the selects on KWIT, and the statements belong to the object and are
 * reused from call to call.
 */
#include "kwitdata.h"
#include "chargesdata.h"

// The insert, the column list of the selects and the reading of rows all follow this map, so a
// column left out here is neither written nor read back. No key column is named, and a slip is
// therefore never updated or deleted singly here.
const RowMap<KwitRow> &kwitRowMap()
{
    static const RowMap<KwitRow> map(QStringLiteral("KWIT"), QString(), false,
                                     {PV_COLUMN(KwitRow, ID_DZIECI),
                                      PV_COLUMN(KwitRow, ID_NALEZNOSC),
                                      PV_COLUMN(KwitRow, MIESIAC),
                                      PV_COLUMN(KwitRow, ROK),
                                      PV_COLUMN(KwitRow, MIESIACOLD),
                                      PV_COLUMN(KwitRow, IMIE),
                                      PV_COLUMN(KwitRow, NAZWISKO),
                                      PV_COLUMN(KwitRow, ULICA),
                                      PV_COLUMN(KwitRow, KOD),
                                      PV_COLUMN(KwitRow, MIEJSCOWOSC),
                                      PV_COLUMN(KwitRow, SLOWNIE),
                                      PV_COLUMN(KwitRow, RAZEMPL),
                                      PV_COLUMN(KwitRow, ZAL),
                                      PV_COLUMN(KwitRow, STALAPL),
                                      PV_COLUMN(KwitRow, STALAKOR),
                                      PV_COLUMN(KwitRow, STALANB),
                                      PV_COLUMN(KwitRow, WYZPL),
                                      PV_COLUMN(KwitRow, ODSETKIPL),
                                      PV_COLUMN(KwitRow, DOD),
                                      PV_COLUMN(KwitRow, DNINSA),
                                      PV_COLUMN(KwitRow, WPLATA),
                                      PV_COLUMN(KwitRow, NRA),
                                      PV_COLUMN(KwitRow, DATA),
                                      PV_COLUMN(KwitRow, POZOSTALO),
                                      PV_COLUMN(KwitRow, WPLATADOD),
                                      PV_COLUMN(KwitRow, WPLATAZYW),
                                      PV_COLUMN(KwitRow, WPLATASTALA)});
    return map;
}

namespace {

// "K.ID_DZIECI, K.ID_NALEZNOSC, ...": the KWIT columns under the alias K.
QString kwitColumns()
{
    // The alias is needed because the joined tables have columns of the same names, such as
    // STALANB in NALEZNOSC or IMIE in DZIECI, and a bare name would be ambiguous.
    QStringList out;
    for (const QString &name : kwitRowMap().names())
        out << QStringLiteral("K.") + name;
    return out.join(QStringLiteral(", "));
}

// `order` goes into the text as it stands, so it must be a fixed list of columns and not user
// input. The charges row's STALANB is renamed OSTALANB because the slip's own STALANB is already
// selected. The left join keeps a slip whose charges row is gone. With ZAKRES 1 a slip without a
// payment date drops out, since NULL lies in no range.
QString firstNoticesSql(const char *order)
{
    return QStringLiteral("SELECT %1, N.WYZYW, N.WYZNB, N.STALANB AS OSTALANB FROM KWIT K "
                          "LEFT JOIN NALEZNOSC N ON N.ID_NALEZNOSC = K.ID_NALEZNOSC "
                          "WHERE (:ZAKRES = 0 OR K.DATA BETWEEN :OD AND :DO) ORDER BY %2")
        .arg(kwitColumns(), QLatin1String(order));
}

// A NULL amount, also one left by a join that found no row, turns into zero so that callers can
// calculate without testing for it.
Decimal money(const Query &q, const QString &field)
{
    return q.isNull(field) ? Decimal(0, 2) : q.asDecimal(field);
}

} // namespace

// In m_select a parameter of 0 switches its condition off for TYPG, ID_GRUPA, STAN, GOT and
// JEDNA_OSOBA. A person without a group is kept only while both TYPG and ID_GRUPA are 0. NULL
// amounts count as 0, so a row with neither RAZEMPL nor WPLATA is paid in full. MIESIACOLD tries
// this year first, then the year before, then 13: for March with charges in January and February
// it is 2; for January with last year's charges up to November it is 11.
KwitData::KwitData(Connection &c)
    : m_clear(c, QStringLiteral("DELETE FROM KWIT")),
      m_insert(c, kwitRowMap().insertSql()),
      // The kind of payment is told by the payments themselves, as in every listing.
      // The earlier month is looked for among the person's own rows: "+ 0" keeps
      // the engine from walking the month index across every year.
      m_select(c, QStringLiteral(
                      "SELECT N.ID_NALEZNOSC, D.ID_DZIECI, D.IMIE, D.NAZWISKO, D.ULICA, D.KOD, D.MIEJSCOWOSC, "
                      "N.MIESIAC, N.ROK, COALESCE(N.ODCH, 0) AS ODCH, N.DNINSA, N.DOD, N.STALAKOR, N.STALANB, "
                      "N.STALAPL, N.ZAL, N.ODSETKIPL, N.WYZYW, N.WYZNB, N.WYZPL, N.RAZEMPL, N.WPLATA, "
                      "IIF(:POPRZEDNI = 0, 13, COALESCE((SELECT MAX(P.MIESIAC) FROM NALEZNOSC P "
                      "WHERE P.ID_DZIECI = N.ID_DZIECI AND P.ROK = N.ROK AND P.MIESIAC + 0 > 0 AND P.MIESIAC + 0 < N.MIESIAC), "
                      "(SELECT MAX(P.MIESIAC) FROM NALEZNOSC P WHERE P.ID_DZIECI = N.ID_DZIECI "
                      "AND P.ROK = N.ROK - 1 AND P.MIESIAC + 0 > 0), 13)) AS MIESIACOLD "
                      "FROM NALEZNOSC N JOIN DZIECI D ON D.ID_DZIECI = N.ID_DZIECI "
                      "LEFT JOIN GRUPA G ON G.ID_GRUPA = D.ID_GRUPA "
                      "WHERE N.MIESIAC = :MIESIAC AND N.ROK = :ROK "
                      "AND (:KAZDY_RODZAJ = 1 OR COALESCE(N.ODCH, 0) = :ODCH) "
                      "AND (:TYPG = 0 OR G.TYP = :TYPG) "
                      "AND (:ID_GRUPA = 0 OR G.ID_GRUPA = :ID_GRUPA) "
                      "AND (:STAN = 0 OR (:STAN = 1 AND COALESCE(N.RAZEMPL, 0) <= COALESCE(N.WPLATA, 0)) "
                      "OR (:STAN = 2 AND COALESCE(N.RAZEMPL, 0) > COALESCE(N.WPLATA, 0))) "
                      "AND (:GOT = 0 OR (:GOT = 1 AND %1) OR (:GOT = 2 AND %2)) "
                      "AND (:JEDNA_OSOBA = 0 OR D.ID_DZIECI = :ID_DZIECI) "
                      "ORDER BY D.NAZWISKO, D.IMIE, COALESCE(N.ODCH, 0), N.ID_NALEZNOSC")
                      .arg(paidByWayCondition(1), paidByWayCondition(2))),
      m_rows(c, QStringLiteral("SELECT %1 FROM KWIT K ORDER BY K.NAZWISKO, K.IMIE, K.ID_NALEZNOSC")
                    .arg(kwitColumns())),
      m_byDate(c, firstNoticesSql("K.DATA, K.NAZWISKO, K.IMIE, K.ID_NALEZNOSC")),
      m_byNumber(c, firstNoticesSql("K.NRA, K.NAZWISKO, K.IMIE, K.ID_NALEZNOSC")),
      m_bySurname(c, firstNoticesSql("K.NAZWISKO, K.IMIE, K.NRA, K.ID_NALEZNOSC")),
      // The database divides, so the amount per day keeps the columns' two decimals.
      m_second(c, QStringLiteral("SELECT %1, M.NAZWA AS NAZWAMIES, G.NAZWA AS NAZWAGR, "
                                 "IIF(K.DNINSA > 0, K.STALANB / K.DNINSA, 0) AS STSTALEJ FROM KWIT K "
                                 "LEFT JOIN MIESIAC M ON M.ID_MIESIAC = K.MIESIACOLD "
                                 "LEFT JOIN DZIECI D ON D.ID_DZIECI = K.ID_DZIECI "
                                 "LEFT JOIN GRUPA G ON G.ID_GRUPA = D.ID_GRUPA "
                                 "ORDER BY K.NAZWISKO, K.IMIE, K.ID_NALEZNOSC")
                      .arg(kwitColumns())),
      m_payee(c, QStringLiteral("SELECT NAZWA, UL, KOD, MIEJSCOWOSC, NAZWAP, ULP, KODP, MIEJSCOWOSCP, NRB, NRBZ, "
                                "NRBD FROM PLACOWKA WHERE ID_PLACOWKA = :ID"))
{
}

// Without this call the slips of an earlier run would still be in the table and come back from the
// read methods among the new ones.
void KwitData::clear() { m_clear->exec(); }

void KwitData::insert(const KwitRow &row)
{
    // One prepared insert serves all slips; binding from the map passes the whole row, so the
    // fields a printout leaves unset go in as NULL.
    kwitRowMap().bindValues(*m_insert, row);
    m_insert->exec();
}

QList<KwitCharges> KwitData::selectCharges(const KwitChargesFilter &f)
{
    // All eleven parameters are set on each call, also those whose condition is switched off,
    // because the statement is kept between calls and its text names them all.
    Query &q = *m_select;
    q.setParam(QStringLiteral("MIESIAC"), f.month);
    q.setParam(QStringLiteral("ROK"), f.year);
    q.setParam(QStringLiteral("KAZDY_RODZAJ"), f.anyKind ? 1 : 0);
    q.setParam(QStringLiteral("ODCH"), f.departing);
    q.setParam(QStringLiteral("TYPG"), code(f.groupType));
    q.setParam(QStringLiteral("ID_GRUPA"), f.groupId);
    q.setParam(QStringLiteral("STAN"), f.settled);
    q.setParam(QStringLiteral("GOT"), f.paymentKind);
    q.setParam(QStringLiteral("JEDNA_OSOBA"), f.onePerson ? 1 : 0);
    q.setParam(QStringLiteral("ID_DZIECI"), f.personId);
    q.setParam(QStringLiteral("POPRZEDNI"), f.previousMonth ? 1 : 0);
    q.open();
    QList<KwitCharges> out;
    for (q.first(); !q.eof(); q.next()) {
        KwitCharges r;
        r.ID_NALEZNOSC = q.asInt(QStringLiteral("ID_NALEZNOSC"));
        r.ID_DZIECI = q.asInt(QStringLiteral("ID_DZIECI"));
        // The texts are trimmed here because they are meant for slips; payee, in contrast, hands
        // its texts over with their blanks.
        r.IMIE = q.asString(QStringLiteral("IMIE")).trimmed();
        r.NAZWISKO = q.asString(QStringLiteral("NAZWISKO")).trimmed();
        r.ULICA = q.asString(QStringLiteral("ULICA")).trimmed();
        r.KOD = q.asString(QStringLiteral("KOD")).trimmed();
        r.MIEJSCOWOSC = q.asString(QStringLiteral("MIEJSCOWOSC")).trimmed();
        r.MIESIAC = int(q.asInt(QStringLiteral("MIESIAC")));
        r.ROK = int(q.asInt(QStringLiteral("ROK")));
        r.ODCH = int(q.asInt(QStringLiteral("ODCH")));
        r.DNINSA = int(q.asInt(QStringLiteral("DNINSA")));
        // The query itself supplies 13 when no earlier month exists or when POPRZEDNI is 0, so
        // this column is not NULL.
        r.MIESIACOLD = int(q.asInt(QStringLiteral("MIESIACOLD")));
        r.DOD = money(q, QStringLiteral("DOD"));
        r.STALAKOR = money(q, QStringLiteral("STALAKOR"));
        r.STALANB = money(q, QStringLiteral("STALANB"));
        r.STALAPL = money(q, QStringLiteral("STALAPL"));
        r.ZAL = money(q, QStringLiteral("ZAL"));
        r.ODSETKIPL = money(q, QStringLiteral("ODSETKIPL"));
        r.WYZYW = money(q, QStringLiteral("WYZYW"));
        r.WYZNB = money(q, QStringLiteral("WYZNB"));
        r.WYZPL = money(q, QStringLiteral("WYZPL"));
        r.RAZEMPL = money(q, QStringLiteral("RAZEMPL"));
        r.WPLATA = money(q, QStringLiteral("WPLATA"));
        out << r;
    }
    q.close();
    return out;
}

QList<KwitRow> KwitData::rows()
{
    return readRows(m_rows, kwitRowMap());
}

QList<KwitFirstNotice> KwitData::firstNotices(NoticeOrder order, const QDate &from, const QDate &to)
{
    // The sort columns cannot be passed as a parameter, hence one statement for each order; any
    // order other than the first two falls to the surname.
    Query &q = *(order == NoticeOrder::PaymentDate ? m_byDate
                 : order == NoticeOrder::ReceiptNumber ? m_byNumber
                                                        : m_bySurname);
    // Both ends must be valid. With only one of them given there is no range at all, and all slips
    // are returned.
    const bool range = from.isValid() && to.isValid();
    q.setParam(QStringLiteral("ZAKRES"), range ? 1 : 0);
    // Without a range the two dates are bound as NULL; ZAKRES 0 already makes the condition true,
    // so they do not affect the result.
    q.setParam(QStringLiteral("OD"), range ? QVariant(from) : QVariant());
    q.setParam(QStringLiteral("DO"), range ? QVariant(to) : QVariant());
    q.open();
    QList<KwitFirstNotice> out;
    // The values must stand in the order of the struct's members. OSTALANB is the figure of the
    // charges row, while kwit.STALANB is the one written on the slip, and the two may differ.
    for (q.first(); !q.eof(); q.next())
        out << KwitFirstNotice{kwitRowMap().read(q), money(q, QStringLiteral("WYZYW")),
                               money(q, QStringLiteral("WYZNB")), money(q, QStringLiteral("OSTALANB"))};
    q.close();
    return out;
}

// The names are joined from the outside, so a slip stays in the list even when its month, person
// or group has no row. STSTALEJ is divided in the query: 100.00 over 3 days gives 33.33, and the
// test for days above 0 keeps the division from failing.
QList<KwitSecondNotice> KwitData::secondNotices()
{
    Query &q = *m_second;
    q.open();
    QList<KwitSecondNotice> out;
    for (q.first(); !q.eof(); q.next())
        out << KwitSecondNotice{kwitRowMap().read(q), q.asString(QStringLiteral("NAZWAMIES")).trimmed(),
                                q.asString(QStringLiteral("NAZWAGR")).trimmed(), money(q, QStringLiteral("STSTALEJ"))};
    q.close();
    return out;
}

KwitPayee KwitData::payee(int institutionId)
{
    Query &q = *m_payee;
    q.setParam(QStringLiteral("ID"), institutionId);
    q.open();
    KwitPayee p;
    // A missing institution is not an error: the struct then goes back with its texts still empty.
    if (!q.isEmpty()) {
        p.NAZWA = q.asString(QStringLiteral("NAZWA"));
        p.UL = q.asString(QStringLiteral("UL"));
        p.KOD = q.asString(QStringLiteral("KOD"));
        p.MIEJSCOWOSC = q.asString(QStringLiteral("MIEJSCOWOSC"));
        p.NAZWAP = q.asString(QStringLiteral("NAZWAP"));
        p.ULP = q.asString(QStringLiteral("ULP"));
        p.KODP = q.asString(QStringLiteral("KODP"));
        p.MIEJSCOWOSCP = q.asString(QStringLiteral("MIEJSCOWOSCP"));
        p.NRB = q.asString(QStringLiteral("NRB"));
        p.NRBZ = q.asString(QStringLiteral("NRBZ"));
        p.NRBD = q.asString(QStringLiteral("NRBD"));
    }
    q.close();
    return p;
}
