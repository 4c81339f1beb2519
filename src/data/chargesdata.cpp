/*
 * Reads and writes the monthly charges rows of NALEZNOSC and builds the lists and statements shown
 * from them. Single rows and months go through fixed statements and the row map, while the
 * filtered lists assemble their SQL from the filter and read it through a select list that
 * supplies both the columns and the fields. Most of these lists share the one query m_list, which
 * is workable because each list is read completely before its method returns. A person can have
 * several rows in a month, told apart by ODCH, and balanceRow() decides which of them carries the
 * balance. Deleting charges also releases the ODSETKI rows billed on them, so deletions have to go
 * through the methods here.
 */
#include "chargesdata.h"
#include "chargesduefields.h"
#include "core/charges.h"
#include "core/modes.h"
#include "selectlist.h"

#include <algorithm>

namespace {

// Months are numbered 1 to 12: naming each lets the month index (MIESIAC, ROK)
// find the later months of every year instead of reading the whole table.
const char *const kLaterMonths = "MIESIAC IN (1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12) AND ROK >= :ROK "
                                 "AND (ROK > :ROK OR MIESIAC > :MIESIAC)";

// The same list supplies the column text of both later-month statements and reads their results,
// so a field added here reaches the SQL and the reader together.
const SelectList<LaterChargesRow> &laterChargesList()
{
    static const SelectList<LaterChargesRow> list(
        {PV_SELECT(LaterChargesRow, ID_NALEZNOSC, "ID_NALEZNOSC"), PV_SELECT(LaterChargesRow, ID_DZIECI, "ID_DZIECI"),
         PV_SELECT(LaterChargesRow, MIESIAC, "MIESIAC"), PV_SELECT(LaterChargesRow, ROK, "ROK")});
    return list;
}

} // namespace

// Some texts work in pairs: each m_unbill statement must select the same charges rows as the
// removal that follows it, so a changed condition belongs in both. NULL is handled differently
// from text to text. Amounts that are added to, or compared for open payments, count as 0 when
// NULL, and m_recordPayment uses IS NOT DISTINCT FROM so that a stored NULL equals a loaded NULL.
// Conditions of the form ODCH = value pass over rows whose ODCH is NULL.
ChargesData::ChargesData(Connection &c)
    : m_rows(c, chargesRowMap()),
      m_find(c, chargesRowMap().selectSql(QStringLiteral(
                    "WHERE ID_DZIECI = :ID_DZIECI AND MIESIAC = :MIESIAC AND ROK = :ROK ORDER BY ID_NALEZNOSC"))),
      m_openForPayment(c, chargesRowMap().selectSql(QStringLiteral(
                              "N WHERE N.MIESIAC = :MIESIAC AND N.ROK = :ROK "
                              "AND CAST((COALESCE(N.RAZEMPL, 0) - COALESCE(N.WPLATA, 0)) AS NUMERIC(7,2)) <> 0 AND EXISTS (SELECT 1 FROM "
                              "DZIECIM DM WHERE DM.ID_DZIECI = N.ID_DZIECI AND DM.MIESIAC = N.MIESIAC AND "
                              "DM.ROK = N.ROK) ORDER BY N.ID_DZIECI, COALESCE(N.ODCH, 0), N.ID_NALEZNOSC"))),
      m_recordPayment(c, QStringLiteral("UPDATE NALEZNOSC SET WPLATA = :WPLATA, DATAZAP = :DATAZAP "
                                        "WHERE ID_NALEZNOSC = :ID AND WPLATA IS NOT DISTINCT FROM :O_WPLATA "
                                        "AND RAZEMPL IS NOT DISTINCT FROM :O_RAZEMPL")),
      m_chargedAfter(c, QStringLiteral("SELECT %1 FROM NALEZNOSC WHERE %2 AND (:ROK_DO = 0 OR ROK < :ROK_DO OR "
                                       "(ROK = :ROK_DO AND MIESIAC <= :MIESIAC_DO))")
                            .arg(laterChargesList().columns(), QLatin1String(kLaterMonths))),
      m_personChargedAfter(c, QStringLiteral("SELECT %1 FROM NALEZNOSC WHERE ID_DZIECI = :ID_DZIECI AND %2")
                                  .arg(laterChargesList().columns(), QLatin1String(kLaterMonths))),
      m_forPerson(c, chargesRowMap().selectSql(
                         QStringLiteral("WHERE ID_DZIECI = :ID_DZIECI ORDER BY ROK, MIESIAC, ID_NALEZNOSC"))),
      m_forMonth(c, chargesRowMap().selectSql(
                        QStringLiteral("WHERE MIESIAC = :MIESIAC AND ROK = :ROK ORDER BY ID_NALEZNOSC"))),
      m_removePersonMonth(c, QStringLiteral("DELETE FROM NALEZNOSC WHERE ID_DZIECI = :ID_DZIECI AND MIESIAC = :MIESIAC "
                                            "AND ROK = :ROK")),
      m_chargeInterest(c, QStringLiteral("UPDATE NALEZNOSC SET ODSETKIPL = COALESCE(ODSETKIPL, 0) + :OD, "
                                         "RAZEMPL = COALESCE(RAZEMPL, 0) + :OD "
                                         "WHERE ID_NALEZNOSC = :ID")),
      m_takeOverInterest(c, QStringLiteral("UPDATE NALEZNOSC SET ODSETKIPL = COALESCE(ODSETKIPL, 0) + :OD, "
                                           "ODSETSTAL = COALESCE(ODSETSTAL, 0) + :OD, ZAL = COALESCE(ZAL, 0) - :OD, "
                                           "STALAZAL = COALESCE(STALAZAL, 0) - :OD WHERE ID_NALEZNOSC = :ID")),
      m_findKind(c, chargesRowMap().selectSql(QStringLiteral("WHERE ID_DZIECI = :ID_DZIECI AND MIESIAC = :MIESIAC AND "
                                                             "ROK = :ROK AND ODCH = :ODCH ORDER BY ID_NALEZNOSC"))),
      m_monthHasCharges(c, QStringLiteral("SELECT FIRST 1 N.ID_NALEZNOSC FROM NALEZNOSC N, DZIECI D, GRUPA G WHERE "
                                          "N.MIESIAC = :MIESIAC AND N.ROK = :ROK AND N.ID_DZIECI = D.ID_DZIECI AND "
                                          "D.ID_GRUPA = G.ID_GRUPA AND G.TYP = :TYP")),
      m_fixSplit(c, QStringLiteral("UPDATE NALEZNOSC SET ODSETSTAL = ODSETKIPL - ODSETZYW "
                                   "WHERE ID_DZIECI = :ID_DZIECI AND MIESIAC = :MIESIAC")),
      m_fixSplitRegular(c, QStringLiteral("UPDATE NALEZNOSC SET ODSETSTAL = ODSETKIPL - ODSETZYW "
                                          "WHERE ID_DZIECI = :ID_DZIECI AND MIESIAC = :MIESIAC AND ODCH = 0")),
      m_removeUnpaidDepartures(c, QStringLiteral("DELETE FROM NALEZNOSC N WHERE N.ID_DZIECI = :ID_DZIECI AND "
                                                 "N.MIESIAC = :MIESIAC AND N.ROK = :ROK AND N.ODCH = 1 AND NOT "
                                                 "EXISTS (SELECT 1 FROM WPLATY W WHERE W.ID_NALEZNOSC = "
                                                 "N.ID_NALEZNOSC)")),
      // A removed row's quarter-close interest waits again for the person's
      // next charge, which takes it, rather than being charged nowhere.
      m_unbill(c, QStringLiteral("UPDATE ODSETKI SET ID_NALEZNOSC = 0 WHERE ID_NALEZNOSC = :ID_NALEZNOSC")),
      m_unbillPersonMonth(c, QStringLiteral("UPDATE ODSETKI O SET O.ID_NALEZNOSC = 0 WHERE O.ID_NALEZNOSC > 0 AND "
                                            "EXISTS (SELECT 1 FROM NALEZNOSC N WHERE N.ID_NALEZNOSC = O.ID_NALEZNOSC "
                                            "AND N.ID_DZIECI = :ID_DZIECI AND N.MIESIAC = :MIESIAC AND N.ROK = :ROK)")),
      m_unbillUnpaidDepartures(
          c, QStringLiteral("UPDATE ODSETKI O SET O.ID_NALEZNOSC = 0 WHERE O.ID_NALEZNOSC > 0 AND EXISTS "
                            "(SELECT 1 FROM NALEZNOSC N WHERE N.ID_NALEZNOSC = O.ID_NALEZNOSC AND "
                            "N.ID_DZIECI = :ID_DZIECI AND N.MIESIAC = :MIESIAC AND N.ROK = :ROK AND "
                            "N.ODCH = 1 AND NOT EXISTS (SELECT 1 FROM WPLATY W WHERE W.ID_NALEZNOSC = "
                            "N.ID_NALEZNOSC))")),
      m_hoursStatement(c, QStringLiteral(
                              "SELECT D.IMIE, D.NAZWISKO, N.DNIOB, N.WYZPL, N.DOD, N.ZAL, N.ODSETKIPL, N.RAZEMPL, "
                              "N.WPLATA, DM.SG1, DM.SG2, DM.SG3, DM.SG4, DM.SG5 "
                              "FROM DZIECI D JOIN NALEZNOSC N ON N.ID_DZIECI = D.ID_DZIECI "
                              "JOIN DZIECIM DM ON DM.ID_DZIECI = D.ID_DZIECI AND DM.MIESIAC = N.MIESIAC "
                              "AND DM.ROK = N.ROK JOIN GRUPA G ON G.ID_GRUPA = D.ID_GRUPA "
                              "WHERE N.MIESIAC = :MIESIAC AND N.ROK = :ROK AND G.TYP = :TYPG "
                              "AND (:ID_GRUPA = 0 OR G.ID_GRUPA = :ID_GRUPA) "
                              "ORDER BY D.NAZWISKO, D.IMIE, N.ODCH, N.ID_NALEZNOSC")),
      m_list(&c, QStringLiteral("data")),
      m_accounting(c, QString())
{
}

// Deletes only rows with ODCH = 1 that no WPLATY row refers to; a departure row with a payment
// stays, together with the interest billed on it.
void ChargesData::removeUnpaidDepartures(qint64 personId, int month, int year)
{
    // The interest is released first because its statement finds the charges rows through EXISTS.
    // Run after the deletion it would match nothing, and ODSETKI would keep ids of rows that are
    // gone.
    for (Statement *st : {&m_unbillUnpaidDepartures, &m_removeUnpaidDepartures}) {
        (*st)->setParam(QStringLiteral("ID_DZIECI"), personId);
        (*st)->setParam(QStringLiteral("MIESIAC"), month);
        (*st)->setParam(QStringLiteral("ROK"), year);
        (*st)->exec();
    }
}

// Gives the row with the lowest ID_NALEZNOSC if the month holds several of this kind. A row whose
// ODCH is NULL is not found here under any kind, although balanceRowRank() counts it as regular.
std::optional<ChargesRow> ChargesData::findKind(qint64 personId, int month, int year, int kind)
{
    m_findKind->setParam(QStringLiteral("ID_DZIECI"), personId);
    m_findKind->setParam(QStringLiteral("MIESIAC"), month);
    m_findKind->setParam(QStringLiteral("ROK"), year);
    m_findKind->setParam(QStringLiteral("ODCH"), kind);
    const QList<ChargesRow> rows = m_rows.rows(m_findKind);
    return rows.isEmpty() ? std::nullopt : std::optional<ChargesRow>(rows.first());
}

// Ranks a row as carrier of the month's balance: 1 is preferred, 2 is the fallback and 0 rules the
// row out. A missing ODCH counts as regular.
int ChargesData::balanceRowRank(const ChargesRow &row, bool employee)
{
    if (row.ODCH.value_or(code(WriteOff::Regular)) == code(WriteOff::Regular))
        return 1;
    // For an employee only a regular row can carry the balance; for anyone else another kind
    // serves when the month has no regular row.
    return employee ? 0 : 2;
}

// Picks the row with the lowest non-zero rank, or nothing if the list is empty or every row is
// ruled out. The result is a copy, so it outlives the list passed in.
std::optional<ChargesRow> ChargesData::balanceRow(const QList<ChargesRow> &monthRows, bool employee)
{
    const ChargesRow *best = nullptr;
    int bestRank = 0;
    for (const ChargesRow &r : monthRows) {
        const int rank = balanceRowRank(r, employee);
        // The strict comparison keeps the first of equally ranked rows, which is the one with the
        // lowest id when the list comes from personMonth() or forMonth(). With ranks 2, 1, 1 the
        // second row wins; for an employee the same rows rank 0, 1, 1, with the same result.
        if (rank != 0 && (!best || rank < bestRank)) {
            best = &r;
            bestRank = rank;
        }
    }
    return best ? std::optional<ChargesRow>(*best) : std::nullopt;
}

std::optional<ChargesRow> ChargesData::findBalanceRow(qint64 personId, int month, int year, bool employee)
{
    return balanceRow(personMonth(personId, month, year), employee);
}

// Finds the balance row of the first later month that has one. A month can be passed over: if an
// employee has just a departure row there, findBalanceRow() gives nothing and the search goes on
// to the next month.
std::optional<ChargesRow> ChargesData::laterBalanceRow(qint64 personId, int month, int year, bool employee)
{
    QList<MonthRef> later;
    for (const LaterChargesRow &r : chargedAfter(personId, month, year))
        later << MonthRef{r.MIESIAC.value_or(0), r.ROK.value_or(0)};
    // The query has no ORDER BY, so without sorting a row of any later month could be returned. A
    // month with two charges rows appears twice in the list, which costs at most a repeated
    // lookup.
    std::sort(later.begin(), later.end());
    for (const MonthRef &m : std::as_const(later))
        if (auto row = findBalanceRow(personId, m.MIESIAC, m.ROK, employee))
            return row;
    return std::nullopt;
}

// The statement orders by ID_NALEZNOSC, and find() and balanceRow() rely on that for a repeatable
// choice among several rows.
QList<ChargesRow> ChargesData::personMonth(qint64 personId, int month, int year)
{
    m_find->setParam(QStringLiteral("ID_DZIECI"), personId);
    m_find->setParam(QStringLiteral("MIESIAC"), month);
    m_find->setParam(QStringLiteral("ROK"), year);
    return m_rows.rows(m_find);
}

// Gives the balance row's id for each person of the month with one read of the table instead of a
// query per person. Persons whose rows are all ruled out have no entry, so callers must expect a
// missing key.
QHash<qint64, qint64> ChargesData::balanceRowsOfMonth(int month, int year, bool employee)
{
    QHash<qint64, QList<ChargesRow>> byPerson;
    // Appending keeps the id order of forMonth() within each person, so balanceRow() chooses the
    // same row here as findBalanceRow() would. Rows without a person are gathered under key 0.
    for (ChargesRow &r : forMonth(month, year))
        byPerson[r.ID_DZIECI.value_or(0)] << std::move(r);
    QHash<qint64, qint64> out;
    for (auto it = byPerson.cbegin(); it != byPerson.cend(); ++it)
        if (const auto row = balanceRow(*it, employee))
            out.insert(it.key(), row->ID_NALEZNOSC);
    return out;
}

// FIRST 1 ends the search at the first hit, so a full month costs no more than one row. The type
// is that of the person's present group in DZIECI, and a person without a group does not count.
bool ChargesData::monthHasCharges(int month, int year, int groupType)
{
    m_monthHasCharges->setParam(QStringLiteral("MIESIAC"), month);
    m_monthHasCharges->setParam(QStringLiteral("ROK"), year);
    m_monthHasCharges->setParam(QStringLiteral("TYP"), groupType);
    m_monthHasCharges->open();
    const bool any = !m_monthHasCharges->isEmpty();
    m_monthHasCharges->close();
    return any;
}

void ChargesData::fixInterestSplit(qint64 personId, int month, bool regularOnly)
{
    Statement &s = regularOnly ? m_fixSplitRegular : m_fixSplit;
    s->setParam(QStringLiteral("ID_DZIECI"), personId);
    s->setParam(QStringLiteral("MIESIAC"), month);
    s->exec();
}

std::optional<ChargesRow> ChargesData::load(qint64 chargesId) { return m_rows.load(chargesId); }

// Lists rows whose due and paid amounts differ in either direction, so overpaid rows are included
// as well as unpaid ones. The person must also have a DZIECIM row of that month. Within a person,
// rows with ODCH 0 or NULL come before the others, so a caller that spreads a payment in list
// order settles those first.
QList<ChargesRow> ChargesData::openForPayment(int month, int year)
{
    m_openForPayment->setParam(QStringLiteral("MIESIAC"), month);
    m_openForPayment->setParam(QStringLiteral("ROK"), year);
    return m_rows.rows(m_openForPayment);
}

// Writes `paid` as the new total in WPLATA; it is not added to what is stored, so the caller
// passes the old amount plus the new payment.
bool ChargesData::recordPayment(const ChargesRow &loaded, const Decimal &paid, const QDate &date)
{
    Query &q = *m_recordPayment;
    q.setParam(QStringLiteral("WPLATA"), QVariant::fromValue(paid));
    q.setParam(QStringLiteral("DATAZAP"), date);
    q.setParam(QStringLiteral("ID"), loaded.ID_NALEZNOSC);
    // The loaded amounts guard the update. If the row was loaded with WPLATA 50.00 and another
    // workstation has since stored 80.00, no row matches and the result is false. RAZEMPL is
    // compared too, because a changed amount due can make the caller's split of the payment stale.
    q.setParam(QStringLiteral("O_WPLATA"), rowvalue::toVariant(loaded.WPLATA));
    q.setParam(QStringLiteral("O_RAZEMPL"), rowvalue::toVariant(loaded.RAZEMPL));
    q.exec();
    return q.rowsAffected() > 0;
}

// The start month is excluded and `upTo` is included: after 11/2023 up to 2/2024 gives the rows of
// 12/2023, 1/2024 and 2/2024. The rows come in no particular order.
QList<LaterChargesRow> ChargesData::chargedAfter(int month, int year, const MonthRef &upTo)
{
    m_chargedAfter->setParam(QStringLiteral("MIESIAC"), month);
    m_chargedAfter->setParam(QStringLiteral("ROK"), year);
    m_chargedAfter->setParam(QStringLiteral("MIESIAC_DO"), upTo.MIESIAC);
    // Year 0 switches the upper limit off in the SQL, whatever MIESIAC_DO holds, so an `upTo` that
    // is none means every later month.
    m_chargedAfter->setParam(QStringLiteral("ROK_DO"), upTo.isNone() ? 0 : upTo.ROK);
    return readRows(m_chargedAfter, laterChargesList());
}

// The one-person form has no upper limit and no set order; laterBalanceRow() sorts the months
// itself.
QList<LaterChargesRow> ChargesData::chargedAfter(qint64 personId, int month, int year)
{
    m_personChargedAfter->setParam(QStringLiteral("ID_DZIECI"), personId);
    m_personChargedAfter->setParam(QStringLiteral("MIESIAC"), month);
    m_personChargedAfter->setParam(QStringLiteral("ROK"), year);
    return readRows(m_personChargedAfter, laterChargesList());
}

// Takes the month's row with the lowest id whatever its kind, so it can differ from
// findBalanceRow(), which prefers a regular row even if a departure row has a lower id.
std::optional<ChargesRow> ChargesData::find(qint64 personId, int month, int year)
{
    const QList<ChargesRow> rows = personMonth(personId, month, year);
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

// Runs on the same statement as the list form, so `each` must not call forMonth() or
// balanceRowsOfMonth() on this object while the rows are being read.
void ChargesData::forMonth(int month, int year, const EachRow<ChargesRow> &each)
{
    m_forMonth->setParam(QStringLiteral("MIESIAC"), month);
    m_forMonth->setParam(QStringLiteral("ROK"), year);
    m_rows.forEach(m_forMonth, each);
}

qint64 ChargesData::insert(const ChargesRow &row) { return m_rows.insert(row); }
bool ChargesData::update(const ChargesRow &loaded, const ChargesRow &changed) { return m_rows.update(loaded, changed); }
// Sets ID_NALEZNOSC to 0 in the ODSETKI rows billed on this row before removing it. Deleting
// through m_rows alone would leave them pointing at an id that no longer exists.
bool ChargesData::remove(qint64 chargesId)
{
    m_unbill->setParam(QStringLiteral("ID_NALEZNOSC"), chargesId);
    m_unbill->exec();
    return m_rows.remove(chargesId);
}

// Raises the interest and the amount due together, so the total still includes its interest:
// ODSETKIPL NULL and RAZEMPL 200.00 with interest 3.50 become 3.50 and 203.50. The amount is added
// on each call, so a repeated call charges it again. The split into ODSETZYW and ODSETSTAL is left
// as it was.
void ChargesData::chargeInterest(qint64 chargesId, const Decimal &interest)
{
    m_chargeInterest->setParam(QStringLiteral("OD"), QVariant::fromValue(interest));
    m_chargeInterest->setParam(QStringLiteral("ID"), chargesId);
    m_chargeInterest->exec();
}

// Moves an amount that is already part of the arrears over to the interest, so RAZEMPL stays
// unchanged. With ZAL 30.00, ODSETKIPL 1.00 and interest 4.00 the row ends with 26.00 and 5.00,
// the sum still being 31.00. STALAZAL and ODSETSTAL shift by the same amount, which keeps the
// fixed-fee parts in line with the totals.
void ChargesData::takeOverQuarterInterest(qint64 chargesId, const Decimal &interest)
{
    m_takeOverInterest->setParam(QStringLiteral("OD"), QVariant::fromValue(interest));
    m_takeOverInterest->setParam(QStringLiteral("ID"), chargesId);
    m_takeOverInterest->exec();
}

// Deletes the person's rows of the month whatever their kind, including those with payments,
// unlike removeUnpaidDepartures().
void ChargesData::removePersonMonth(qint64 personId, int month, int year)
{
    // Here too the interest must be released while the charges rows still exist, since the first
    // statement looks them up to learn which ODSETKI rows to reset.
    for (Statement *st : {&m_unbillPersonMonth, &m_removePersonMonth}) {
        (*st)->setParam(QStringLiteral("ID_DZIECI"), personId);
        (*st)->setParam(QStringLiteral("MIESIAC"), month);
        (*st)->setParam(QStringLiteral("ROK"), year);
        (*st)->exec();
    }
}

namespace {

const SelectList<ChargesDueRow> &chargesDueList()
{
    static const SelectList<ChargesDueRow> list(chargesDueFields<ChargesDueRow>(true));
    return list;
}

// A charges row with its person's names.
const SelectList<ChargesListRow> &chargesList()
{
    // The select list fixes the aliases: a query read through it must call NALEZNOSC N and DZIECI
    // D.
    static const SelectList<ChargesListRow> list(chargesRowMap(), QStringLiteral("N"),
                                                 {PV_SELECT(ChargesListRow, IMIE, "D.IMIE"),
                                                  PV_SELECT(ChargesListRow, NAZWISKO, "D.NAZWISKO")});
    return list;
}

// Every row of a list statement, read through its select list.
template <class Row>
QList<Row> listRows(Query &q, const SelectList<Row> &list)
{
    return list.fetchAll(q);
}

// Closes the previous list before touching its text and replaces the text only if it differs, so
// repeating a list with the same filter shape just needs new parameter values. Callers bind after
// this call, because the text decides which parameters exist.
void setListSql(Query &q, const QString &sql)
{
    q.close();
    if (q.sql() != sql)
        q.setSql(sql);
}

} // namespace

QString ChargesDueRow::personName() const { return IMIE.trimmed() + QLatin1Char(' ') + NAZWISKO.trimmed(); }

// Lists one kind of charges row of a month; unlike in filteredRows(), f.departing is always a
// condition here. The person needs a DZIECIM row of the same month to appear.
QList<ChargesDueRow> ChargesData::paymentsDue(const PaymentListFilter &f)
{
    QString sql = QStringLiteral("SELECT ") + chargesDueList().columns()
        + QStringLiteral(" FROM DZIECI D JOIN DZIECIM DM ON DM.ID_DZIECI = D.ID_DZIECI "
                         "JOIN NALEZNOSC N ON N.ID_DZIECI = D.ID_DZIECI JOIN GRUPA G ON G.ID_GRUPA = D.ID_GRUPA "
                         "WHERE DM.MIESIAC = :MIESIAC AND N.MIESIAC = :MIESIAC AND DM.ROK = :ROK AND N.ROK = :ROK "
                         "AND N.ODCH = :ODCH");
    // A NULL in either amount makes the difference NULL, which satisfies neither condition, so
    // such a row appears only when the list is not filtered by settlement.
    if (f.settled == 1)
        sql += QStringLiteral(" AND CAST(N.RAZEMPL - N.WPLATA AS NUMERIC(7,2)) = 0");
    else if (f.settled == 2)
        sql += QStringLiteral(" AND CAST(N.RAZEMPL - N.WPLATA AS NUMERIC(7,2)) <> 0");
    // A column name cannot be bound as a parameter and goes into the SQL text, so just these two
    // names are accepted. With any other value the search is left out, and the pattern is neither
    // used nor bound.
    const bool search = f.searchColumn == QLatin1String("D.IMIE") || f.searchColumn == QLatin1String("D.NAZWISKO");
    if (search)
        sql += QStringLiteral(" AND UPPER(%1) LIKE UPPER(:WYBOR)").arg(f.searchColumn);
    sql += QStringLiteral(" ORDER BY D.NAZWISKO, D.IMIE");
    setListSql(m_list, sql);
    m_list.setParam(QStringLiteral("MIESIAC"), f.month);
    m_list.setParam(QStringLiteral("ROK"), f.year);
    m_list.setParam(QStringLiteral("ODCH"), f.departing);
    // The pattern goes to LIKE as given, so the caller supplies the wildcards: kow% finds names
    // starting with kow in either case. An empty pattern becomes %, which matches every name that
    // is not NULL.
    if (search)
        m_list.setParam(QStringLiteral("WYBOR"), f.pattern.isEmpty() ? QStringLiteral("%") : f.pattern);
    return listRows(m_list, chargesDueList());
}

// Builds a condition for charges rows that have at least one payment of the given way: kind 1
// needs NRA above 0, kind 2 needs NRA 0 or NULL. A row paid in both ways meets both conditions.
// `charges` is the alias of NALEZNOSC in the surrounding query.
QString paidByWayCondition(int paymentKind, const QString &charges)
{
    // Callers here write their AND before asking for the text, so they must pass 1 or 2 whenever
    // they add the condition; 0 means they leave it out.
    if (paymentKind != 1 && paymentKind != 2)
        return QString();
    return QStringLiteral("EXISTS (SELECT 1 FROM WPLATY W WHERE W.ID_NALEZNOSC = %1.ID_NALEZNOSC AND %2)")
        .arg(charges, paymentKind == 1 ? QStringLiteral("W.NRA > 0") : QStringLiteral("COALESCE(W.NRA, 0) = 0"));
}

namespace {

// The lists' fields read from DZIECI D, DZIECIM DM, NALEZNOSC N and MIESIACP MP.
const SelectList<AccountingSummaryRow> &accountingSummaryList(bool employees)
{
    using R = AccountingSummaryRow;
    // ZWROTWYZ is a percentage for children and an amount per day for staff, hence two formulas.
    // For a child, ZWROTWYZ 30 with WYZYW and WYZKOR of 200.00 gives PRZYG 140.00 and OPWYZ 60.00.
    // For staff, ZWROTWYZ 5.00 over DNIZYW 20 gives PRZYG 100.00, and WYZKOR 180.00 leaves OPWYZ
    // 80.00.
    const auto fields = [](bool staff) {
        return QVector<SelectList<R>::Field>{
            PV_SELECT(R, ID_DZIECI, "D.ID_DZIECI"),
            PV_SELECT(R, IMIE, "D.IMIE"),
            PV_SELECT(R, NAZWISKO, "D.NAZWISKO"),
            PV_SELECT(R, STALAPL, "N.STALAPL"),
            staff ? PV_SELECT(R, PRZYG, "MP.ZWROTWYZ * N.DNIZYW")
                  : PV_SELECT(R, PRZYG, "CAST(((N.WYZYW * (100 - MP.ZWROTWYZ)) / 100) AS NUMERIC(7,2))"),
            staff ? PV_SELECT(R, OPWYZ, "N.WYZKOR - (MP.ZWROTWYZ * N.DNIZYW)")
                  : PV_SELECT(R, OPWYZ, "CAST(((N.WYZKOR * MP.ZWROTWYZ) / 100) AS NUMERIC(7,2))"),
            PV_SELECT(R, WYZPL, "N.WYZPL"),
            PV_SELECT(R, ZWROTWYZYW, "N.WYZNB"),
            PV_SELECT(R, ODSETKIPL, "N.ODSETKIPL"),
            PV_SELECT(R, RAZEMPL, "N.RAZEMPL"),
            PV_SELECT(R, STALAODL, "CAST((N.STALANB + N.STALAINNE) AS NUMERIC(7,2))"),
            PV_SELECT(R, S1, "DM.S1"),
            PV_SELECT(R, S2, "DM.S2"),
            PV_SELECT(R, O, "DM.O"),
            PV_SELECT(R, P, "DM.P"),
            PV_SELECT(R, K, "DM.K"),
            PV_SELECT(R, PROCOPZYW, "DM.PROCOPZYW"),
            PV_SELECT(R, ZMOPS, "(N.ZOBIAD + N.ZALL)"),
            PV_SELECT(R, ZAL, "N.ZAL"),
        };
    };
    // Two statics are needed because a static is initialised once: a single list built from
    // `employees` would keep the first caller's formulas for good.
    static const SelectList<R> children(fields(false));
    static const SelectList<R> staff(fields(true));
    return employees ? staff : children;
}

const SelectList<MealChargesRow> &mealChargesList()
{
    using R = MealChargesRow;
    // BIEZACA is the share of BIEZ set by PROCOPZYW, less the three deductions: 200.00 at 50
    // percent less ZALL 10.00, ZOBIAD 20.00 and ODPISOPS 5.00 gives 65.00, while MOPS shows 30.00.
    // WYZPL here includes the meal interest and arrears, so it is larger than the stored column
    // when they are positive. A NULL in any term makes the whole expression NULL.
    static const SelectList<R> list({
        PV_SELECT(R, ID_DZIECI, "D.ID_DZIECI"),
        PV_SELECT(R, IMIE, "D.IMIE"),
        PV_SELECT(R, NAZWISKO, "D.NAZWISKO"),
        PV_SELECT(R, BIEZACA, "(N.BIEZ * DM.PROCOPZYW / 100) - N.ZALL - N.ZOBIAD - N.ODPISOPS"),
        PV_SELECT(R, MOPS, "N.ZALL + N.ZOBIAD"),
        PV_SELECT(R, WYZNB, "N.WYZNB"),
        PV_SELECT(R, WYZPL, "N.WYZPL + N.ODSETZYW + N.ZYWZAL"),
        PV_SELECT(R, ODPISOPS, "N.ODPISOPS"),
        PV_SELECT(R, WYZZW, "DM.WYZZW"),
        PV_SELECT(R, ZWOLWYZ, "DM.ZWOLWYZ"),
        PV_SELECT(R, WPLATA, "N.WPLATA"),
        PV_SELECT(R, DATAZAP, "N.DATAZAP"),
        PV_SELECT(R, ODSETZYW, "N.ODSETZYW"),
        PV_SELECT(R, ZYWZAL, "N.ZYWZAL"),
        PV_SELECT(R, PROCOPZYW, "DM.PROCOPZYW"),
    });
    return list;
}

const SelectList<FixedFeeChargesRow> &fixedFeeChargesList()
{
    using R = FixedFeeChargesRow;
    // STALAPL is the stored column as it stands; its interest and arrears are read separately as
    // ODSETSTAL and STALAZAL, unlike WYZPL in the meal list, which already contains them.
    static const SelectList<R> list({
        PV_SELECT(R, ID_DZIECI, "D.ID_DZIECI"),
        PV_SELECT(R, IMIE, "D.IMIE"),
        PV_SELECT(R, NAZWISKO, "D.NAZWISKO"),
        PV_SELECT(R, STALAKOR, "N.STALAKOR"),
        PV_SELECT(R, STALAPL, "N.STALAPL"),
        PV_SELECT(R, PROCOPSTAL, "DM.PROCOPSTAL"),
        PV_SELECT(R, STALAINNE, "N.STALAINNE"),
        PV_SELECT(R, STALZW, "DM.STALZW"),
        PV_SELECT(R, WPLATA, "N.WPLATA"),
        PV_SELECT(R, DATAZAP, "N.DATAZAP"),
        PV_SELECT(R, ODSETSTAL, "N.ODSETSTAL"),
        PV_SELECT(R, STALANB, "N.STALANB"),
        PV_SELECT(R, STALAZAL, "N.STALAZAL"),
    });
    return list;
}

const SelectList<ActivityPlanRow> &activityPlanList()
{
    using R = ActivityPlanRow;
    // Apart from the name and the payment, the fields come from the month's plan, so a person with
    // two charges rows in the month appears twice with the same plan.
    static const SelectList<R> list({
        PV_SELECT(R, ID_DZIECI, "D.ID_DZIECI"),
        PV_SELECT(R, IMIE, "D.IMIE"),
        PV_SELECT(R, NAZWISKO, "D.NAZWISKO"),
        PV_SELECT(R, ZD1, "DM.ZD1"),
        PV_SELECT(R, ZD2, "DM.ZD2"),
        PV_SELECT(R, ZD3, "DM.ZD3"),
        PV_SELECT(R, ZD4, "DM.ZD4"),
        PV_SELECT(R, ZD5, "DM.ZD5"),
        PV_SELECT(R, ZD6, "DM.ZD6"),
        PV_SELECT(R, ZD7, "DM.ZD7"),
        PV_SELECT(R, ZD8, "DM.ZD8"),
        PV_SELECT(R, ZD9, "DM.ZD9"),
        PV_SELECT(R, ZD10, "DM.ZD10"),
        PV_SELECT(R, ZD1G, "DM.ZD1G"),
        PV_SELECT(R, ZD2G, "DM.ZD2G"),
        PV_SELECT(R, ZD3G, "DM.ZD3G"),
        PV_SELECT(R, ZD4G, "DM.ZD4G"),
        PV_SELECT(R, ZD5G, "DM.ZD5G"),
        PV_SELECT(R, ZD6G, "DM.ZD6G"),
        PV_SELECT(R, ZD7G, "DM.ZD7G"),
        PV_SELECT(R, ZD8G, "DM.ZD8G"),
        PV_SELECT(R, ZD9G, "DM.ZD9G"),
        PV_SELECT(R, ZD10G, "DM.ZD10G"),
        PV_SELECT(R, WPLATA, "N.WPLATA"),
        PV_SELECT(R, DATAZAP, "N.DATAZAP"),
    });
    return list;
}

// Persons of the month: their charges row and their plan of that month.
const char *const kMonthRows = " FROM DZIECI D, DZIECIM DM, NALEZNOSC N, GRUPA G"
                               " WHERE D.ID_DZIECI = N.ID_DZIECI AND N.MIESIAC = :MIESIAC AND N.ROK = :ROK"
                               " AND D.ID_DZIECI = DM.ID_DZIECI AND DM.MIESIAC = :MIESIAC AND DM.ROK = :ROK"
                               " AND D.ID_GRUPA = G.ID_GRUPA";

// Reads the rows of `columns` and `from` under the filter's conditions, in the
// lists' order, through a statement whose text follows the filter's shape.
template <class Row>
QList<Row> filteredRows(Query &q, const SelectList<Row> &list, const QString &from, const AccountingFilter &f)
{
    // `from` must already contain a WHERE clause, since every condition below starts with AND. It
    // must also use the aliases D, N and G and the parameters MIESIAC and ROK.
    QString sql = QStringLiteral("SELECT ") + list.columns() + from;
    // A negative value means every kind of row; 0 is a real value and restricts the list.
    if (f.departing >= 0)
        sql += QStringLiteral(" AND N.ODCH = :ODCH");
    if (f.groupType != GroupType::All)
        sql += QStringLiteral(" AND G.TYP = :TYPGR");
    if (f.paymentKind != 0)
        sql += QStringLiteral(" AND ") + paidByWayCondition(f.paymentKind);
    if (f.groupId != 0)
        sql += QStringLiteral(" AND G.ID_GRUPA = :ID_GRUPA");
    // The person id keeps the rows of two people with the same name from mixing, and ODCH then
    // orders the rows within a person.
    sql += QStringLiteral(" ORDER BY D.NAZWISKO, D.IMIE, D.ID_DZIECI, N.ODCH");
    setListSql(q, sql);
    q.setParam(QStringLiteral("MIESIAC"), f.month);
    q.setParam(QStringLiteral("ROK"), f.year);
    // These tests must mirror the ones that built the text, so that a parameter is bound exactly
    // when the SQL contains it.
    if (f.departing >= 0)
        q.setParam(QStringLiteral("ODCH"), f.departing);
    if (f.groupType != GroupType::All)
        q.setParam(QStringLiteral("TYPGR"), code(f.groupType));
    if (f.groupId != 0)
        q.setParam(QStringLiteral("ID_GRUPA"), f.groupId);
    return listRows(q, list);
}

} // namespace

// The formulas for children apply to every filter except the employees' type, including the one
// for all types.
QList<AccountingSummaryRow> ChargesData::accountingSummary(const AccountingFilter &f)
{
    // MP.TYPG = G.TYP takes the month's settings of each person's own group type, so a person
    // whose type has no MIESIACP row for that month is left out. This list has its own statement,
    // m_accounting, and does not disturb the text held by m_list.
    return filteredRows(*m_accounting, accountingSummaryList(f.groupType == GroupType::Employees),
                        QStringLiteral(" FROM DZIECI D, DZIECIM DM, NALEZNOSC N, MIESIACP MP, GRUPA G"
                                       " WHERE D.ID_DZIECI = N.ID_DZIECI AND N.MIESIAC = :MIESIAC AND N.ROK = :ROK"
                                       " AND MP.MIESIAC = :MIESIAC AND MP.ROK = :ROK"
                                       " AND D.ID_DZIECI = DM.ID_DZIECI AND DM.MIESIAC = :MIESIAC AND DM.ROK = :ROK"
                                       " AND D.ID_GRUPA = G.ID_GRUPA AND MP.TYPG = G.TYP"),
                        f);
}

// The meal, fixed-fee and activity lists differ just in their select list; the joins, conditions
// and order are common, so a change to kMonthRows affects all three.
QList<MealChargesRow> ChargesData::mealCharges(const AccountingFilter &f)
{
    return filteredRows(m_list, mealChargesList(), QLatin1String(kMonthRows), f);
}

QList<FixedFeeChargesRow> ChargesData::fixedFeeCharges(const AccountingFilter &f)
{
    return filteredRows(m_list, fixedFeeChargesList(), QLatin1String(kMonthRows), f);
}

QList<ActivityPlanRow> ChargesData::activityPlans(const AccountingFilter &f)
{
    return filteredRows(m_list, activityPlanList(), QLatin1String(kMonthRows), f);
}

// The rows are for display: RAZEMPL is overwritten below, so they must not be written back as
// charges.
QList<ChargesListRow> ChargesData::monthlyStatement(const StatementListFilter &f)
{
    const bool byType = f.groupType != GroupType::All;
    QString sql = QStringLiteral("SELECT ") + chargesList().columns()
        + QStringLiteral(" FROM DZIECI D JOIN NALEZNOSC N ON N.ID_DZIECI = D.ID_DZIECI");
    // GRUPA is joined only for a chosen type. Without one, persons with no group are listed too,
    // and f.groupId has no effect.
    if (byType)
        sql += QStringLiteral(" JOIN GRUPA G ON G.ID_GRUPA = D.ID_GRUPA");
    sql += QStringLiteral(" WHERE N.MIESIAC = :MIESIAC AND N.ROK = :ROK");
    if (f.departingOnly)
        sql += QStringLiteral(" AND N.ODCH = 1");
    if (byType)
        sql += QStringLiteral(" AND G.TYP = :TYPG");
    // State 1 covers rows paid exactly or overpaid, and also rows where both amounts are missing,
    // as 0 <= 0. State 2 is the rest, so each row falls under exactly one of the two.
    if (f.paidState == 1)
        sql += QStringLiteral(" AND COALESCE(N.RAZEMPL, 0) <= COALESCE(N.WPLATA, 0)");
    else if (f.paidState == 2)
        sql += QStringLiteral(" AND COALESCE(N.RAZEMPL, 0) > COALESCE(N.WPLATA, 0)");
    if (byType && f.groupId != 0)
        sql += QStringLiteral(" AND G.ID_GRUPA = :ID_GRUPA");
    if (f.paymentKind != 0)
        sql += QStringLiteral(" AND ") + paidByWayCondition(f.paymentKind);
    sql += QStringLiteral(" ORDER BY D.NAZWISKO, D.IMIE, N.ODCH, N.ID_NALEZNOSC");
    setListSql(m_list, sql);
    m_list.setParam(QStringLiteral("MIESIAC"), f.month);
    m_list.setParam(QStringLiteral("ROK"), f.year);
    if (byType)
        m_list.setParam(QStringLiteral("TYPG"), code(f.groupType));
    if (byType && f.groupId != 0)
        m_list.setParam(QStringLiteral("ID_GRUPA"), f.groupId);
    QList<ChargesListRow> rows = listRows(m_list, chargesList());
    const Decimal zero(0, 2);
    // RAZEMPL becomes the figure to show: the amount paid, or else what remains. A due amount of
    // 200.00 with 150.00 paid shows 50.00, and an overpayment shows as negative. A missing payment
    // stays empty when payments are shown but counts as 0 in the difference.
    for (ChargesListRow &r : rows)
        r.RAZEMPL = f.showPayments ? r.WPLATA : OptDecimal(r.RAZEMPL.value_or(zero) - r.WPLATA.value_or(zero));
    return rows;
}

// The group type is always a condition here, whereas group id 0 stands for all groups of that
// type. Rows need a DZIECIM plan of the same month, which supplies the hours of the bands.
QList<HoursStatementSource> ChargesData::hoursStatement(int month, int year, GroupType groupType, qint64 groupId)
{
    Query &q = *m_hoursStatement;
    q.setParam(QStringLiteral("MIESIAC"), month);
    q.setParam(QStringLiteral("ROK"), year);
    q.setParam(QStringLiteral("TYPG"), code(groupType));
    q.setParam(QStringLiteral("ID_GRUPA"), groupId);
    q.open();
    // Reads a missing amount as zero, so the statement's source rows hold plain numbers and no
    // empty values.
    auto money = [&q](const char *field) {
        return q.isNull(QLatin1String(field)) ? Decimal(0, 2) : q.asDecimal(QLatin1String(field));
    };
    QList<HoursStatementSource> out;
    for (q.first(); !q.eof(); q.next()) {
        HoursStatementSource r;
        r.imie = q.asString(QStringLiteral("IMIE")).trimmed();
        r.nazwisko = q.asString(QStringLiteral("NAZWISKO")).trimmed();
        r.dniob = int(q.asInt(QStringLiteral("DNIOB")));
        r.wyzpl = money("WYZPL");
        r.dod = money("DOD");
        r.zal = money("ZAL");
        r.odsetkipl = money("ODSETKIPL");
        r.razempl = money("RAZEMPL");
        r.wplata = money("WPLATA");
        // SG1 to SG5 land in bandHours[0] to bandHours[4], so the index is one below the number in
        // the column name.
        const char *bands[5] = {"SG1", "SG2", "SG3", "SG4", "SG5"};
        for (int i = 0; i < 5; ++i)
            r.bandHours[i] = money(bands[i]);
        out.append(r);
    }
    q.close();
    return out;
}

// Covers every month of the person, oldest first, and needs no plan or group. RAZEMPL keeps its
// stored value here, unlike in monthlyStatement(), although the row type is the same.
QList<ChargesListRow> ChargesData::personSettlement(qint64 personId)
{
    setListSql(m_list, QStringLiteral("SELECT ") + chargesList().columns()
                           + QStringLiteral(" FROM DZIECI D JOIN NALEZNOSC N ON N.ID_DZIECI = D.ID_DZIECI "
                                            "WHERE D.ID_DZIECI = :ID_DZIECI ORDER BY N.ROK, N.MIESIAC, N.ODCH, "
                                            "N.ID_NALEZNOSC"));
    m_list.setParam(QStringLiteral("ID_DZIECI"), personId);
    return listRows(m_list, chargesList());
}

// Puts a computed charge into a copy of `base`. Fields not assigned below keep their values, among
// them the row's id, person, month and year and the payment in WPLATA and DATAZAP, so
// recalculating a stored row does not lose what was paid.
ChargesRow withCharge(ChargesRow base, const ComputedCharge &r)
{
    // The computation works in float and the table in hundredths, so each amount is brought to two
    // places: 12.3 is held as about 12.3000002 and becomes 12.30. The day counts are whole numbers
    // and are copied directly.
    const auto m = [](float v) { return OptDecimal(Decimal::fromDouble(v, 2)); };
    base.ODCH = r.ODCH;
    base.DOD = m(r.DOD);
    base.DNIOB = r.DNIOB;
    base.DNINB = r.DNINB;
    base.DNINZ = r.DNINZ;
    base.DNINSA = r.DNINSA;
    base.STALAKOR = m(r.STALAKOR);
    base.STALANB = m(r.STALANB);
    base.STALAINNE = m(r.STALAINNE);
    base.STALAPL = m(r.STALAPL);
    base.WYZYW = m(r.WYZYW);
    base.WYZKOR = m(r.WYZKOR);
    base.WYZNB = m(r.WYZNB);
    base.WYZPL = m(r.WYZPL);
    base.ZOBIAD = m(r.ZOBIAD);
    base.ZAL = m(r.ZAL);
    base.ODSETKIPL = m(r.ODSETKIPL);
    base.RAZEMPL = m(r.RAZEMPL);
    base.ZALL = m(r.ZALL);
    base.BIEZ = m(r.BIEZ);
    base.ODSETZYW = m(r.ODSETZYW);
    base.ODSETSTAL = m(r.ODSETSTAL);
    base.ZYWZAL = m(r.ZYWZAL);
    base.STALAZAL = m(r.STALAZAL);
    base.ODPISOPS = m(r.ODPISOPS);
    base.DNIZYW = r.DNIZYW;
    return base;
}
