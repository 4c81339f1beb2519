/*
 * Reads and writes the billing months (MIESIACP) with their days off and hourly rates, the
 * persons' monthly plans (DZIECIM) and the working list of departing persons (table ODPIS). Rows
 * with a key go through the three KeyedTable members, while lists, lookups and bulk changes have
 * statements of their own that are prepared with the object and get new parameters on each call.
 * Plans carry no group type: they meet a billing month by month and year, and the type comes from
 * the person's present group. Three statements get their text at call time because it depends on
 * the filter.
 */
#include "monthsdata.h"
#include "selectlist.h"

// The selects on MIESIACP that return whole rows are built from this map, so their results always
// have the same columns and one reader fits them all. A field that is added to the row struct but
// not here stays at its default after loading.
const RowMap<BillingMonthRow> &billingMonthRowMap()
{
    static const RowMap<BillingMonthRow> map(QStringLiteral("MIESIACP"), QStringLiteral("ID_MIESIACP"), true,
                                {PV_COLUMN(BillingMonthRow, ID_MIESIACP),
                                 PV_COLUMN(BillingMonthRow, MIESIAC),
                                 PV_COLUMN(BillingMonthRow, ROK),
                                 PV_COLUMN(BillingMonthRow, TYPG),
                                 PV_COLUMN(BillingMonthRow, OPLATASTALA),
                                 PV_COLUMN(BillingMonthRow, MINH),
                                 PV_COLUMN(BillingMonthRow, PRZYGPOSILKI),
                                 PV_COLUMN(BillingMonthRow, ZWROTWYZ),
                                 PV_COLUMN(BillingMonthRow, S1),
                                 PV_COLUMN(BillingMonthRow, S2),
                                 PV_COLUMN(BillingMonthRow, O),
                                 PV_COLUMN(BillingMonthRow, P),
                                 PV_COLUMN(BillingMonthRow, K),
                                 PV_COLUMN(BillingMonthRow, NALICZANIE),
                                 PV_COLUMN(BillingMonthRow, ODSETKI),
                                 PV_COLUMN(BillingMonthRow, TYPODS),
                                 PV_COLUMN(BillingMonthRow, DATAPL),
                                 PV_COLUMN(BillingMonthRow, DNI),
                                 PV_COLUMN(BillingMonthRow, STAWKA1),
                                 PV_COLUMN(BillingMonthRow, STAWKA2),
                                 PV_COLUMN(BillingMonthRow, STAWKA3),
                                 PV_COLUMN(BillingMonthRow, STAWKA4),
                                 PV_COLUMN(BillingMonthRow, ODLSTAL),
                                 PV_COLUMN(BillingMonthRow, KWSTALEJ),
                                 PV_COLUMN(BillingMonthRow, KWSTALEJ2),
                                 PV_COLUMN(BillingMonthRow, STAWKA5),
                                 PV_COLUMN(BillingMonthRow, STAWKA6),
                                 PV_COLUMN(BillingMonthRow, STAWKA7),
                                 PV_COLUMN(BillingMonthRow, STAWKA8),
                                 PV_COLUMN(BillingMonthRow, DODGKW),
                                 PV_COLUMN(BillingMonthRow, STALAGODZ),
                                 PV_COLUMN(BillingMonthRow, DODDNI)});
    return map;
}

// The calendar has no key column, so its rows are not handled by a KeyedTable: days are inserted
// singly and removed a whole month at a time.
const RowMap<CalendarDayRow> &calendarDayRowMap()
{
    static const RowMap<CalendarDayRow> map(QStringLiteral("KALENDARZ"), QStringLiteral(""), false,
                                {PV_COLUMN(CalendarDayRow, DZIEN),
                                 PV_COLUMN(CalendarDayRow, MIESIAC),
                                 PV_COLUMN(CalendarDayRow, ROK),
                                 PV_COLUMN(CalendarDayRow, TYPG)});
    return map;
}

// A rate belongs to a billing month through ID_MIESIACP, not through a month and year, so it is
// tied to the group type of that month as well.
const RowMap<HourlyRateRow> &hourlyRateRowMap()
{
    static const RowMap<HourlyRateRow> map(QStringLiteral("STAWKI_GODZ"), QStringLiteral("ID_STAWKI"), true,
                                {PV_COLUMN(HourlyRateRow, ID_STAWKI),
                                 PV_COLUMN(HourlyRateRow, ID_MIESIACP),
                                 PV_COLUMN(HourlyRateRow, KWOTA),
                                 PV_COLUMN(HourlyRateRow, OD_GODZ),
                                 PV_COLUMN(HourlyRateRow, DO_GODZ),
                                 PV_COLUMN(HourlyRateRow, TYPG)});
    return map;
}

// One row is one person's plan for one month. Besides loading and saving whole plans, the map is
// searched by column name in monthPlansWithGroups, so the names here must match those the select
// there returns.
const RowMap<MonthPlanRow> &monthPlanRowMap()
{
    static const RowMap<MonthPlanRow> map(QStringLiteral("DZIECIM"), QStringLiteral("ID_DZIECIM"), true,
                                {PV_COLUMN(MonthPlanRow, ID_DZIECIM),
                                 PV_COLUMN(MonthPlanRow, ID_DZIECI),
                                 PV_COLUMN(MonthPlanRow, MIESIAC),
                                 PV_COLUMN(MonthPlanRow, ROK),
                                 PV_COLUMN(MonthPlanRow, ZYWIENIE),
                                 PV_COLUMN(MonthPlanRow, ZYWIENIEOD),
                                 PV_COLUMN(MonthPlanRow, ZYWIENIEDO),
                                 PV_COLUMN(MonthPlanRow, ZYWIENIEDOB),
                                 PV_COLUMN(MonthPlanRow, S1),
                                 PV_COLUMN(MonthPlanRow, S2),
                                 PV_COLUMN(MonthPlanRow, O),
                                 PV_COLUMN(MonthPlanRow, P),
                                 PV_COLUMN(MonthPlanRow, K),
                                 PV_COLUMN(MonthPlanRow, GODZINY),
                                 PV_COLUMN(MonthPlanRow, PROCOPSTAL),
                                 PV_COLUMN(MonthPlanRow, PROCOPZYW),
                                 PV_COLUMN(MonthPlanRow, ZWOLWYZ),
                                 PV_COLUMN(MonthPlanRow, ZOBIAD),
                                 PV_COLUMN(MonthPlanRow, STAWKA1),
                                 PV_COLUMN(MonthPlanRow, STAWKA2),
                                 PV_COLUMN(MonthPlanRow, STAWKA3),
                                 PV_COLUMN(MonthPlanRow, STAWKA4),
                                 PV_COLUMN(MonthPlanRow, ZD1),
                                 PV_COLUMN(MonthPlanRow, ZD2),
                                 PV_COLUMN(MonthPlanRow, ZD3),
                                 PV_COLUMN(MonthPlanRow, ZD4),
                                 PV_COLUMN(MonthPlanRow, ZD5),
                                 PV_COLUMN(MonthPlanRow, ZD6),
                                 PV_COLUMN(MonthPlanRow, ZD7),
                                 PV_COLUMN(MonthPlanRow, ZD8),
                                 PV_COLUMN(MonthPlanRow, ZD9),
                                 PV_COLUMN(MonthPlanRow, ZD10),
                                 PV_COLUMN(MonthPlanRow, ODPIS),
                                 PV_COLUMN(MonthPlanRow, WYZZW),
                                 PV_COLUMN(MonthPlanRow, STALZW),
                                 PV_COLUMN(MonthPlanRow, KWSTALEJD),
                                 PV_COLUMN(MonthPlanRow, ZALL),
                                 PV_COLUMN(MonthPlanRow, STAWKA5),
                                 PV_COLUMN(MonthPlanRow, STAWKA6),
                                 PV_COLUMN(MonthPlanRow, STAWKA7),
                                 PV_COLUMN(MonthPlanRow, STAWKA8),
                                 PV_COLUMN(MonthPlanRow, DODGODZINY),
                                 PV_COLUMN(MonthPlanRow, SG1),
                                 PV_COLUMN(MonthPlanRow, SG2),
                                 PV_COLUMN(MonthPlanRow, SG3),
                                 PV_COLUMN(MonthPlanRow, SG4),
                                 PV_COLUMN(MonthPlanRow, SG5),
                                 PV_COLUMN(MonthPlanRow, ZD1G),
                                 PV_COLUMN(MonthPlanRow, ZD2G),
                                 PV_COLUMN(MonthPlanRow, ZD3G),
                                 PV_COLUMN(MonthPlanRow, ZD4G),
                                 PV_COLUMN(MonthPlanRow, ZD5G),
                                 PV_COLUMN(MonthPlanRow, ZD6G),
                                 PV_COLUMN(MonthPlanRow, ZD7G),
                                 PV_COLUMN(MonthPlanRow, ZD8G),
                                 PV_COLUMN(MonthPlanRow, ZD9G),
                                 PV_COLUMN(MonthPlanRow, ZD10G)});
    return map;
}

namespace {

// Every column, the key too.
QString insertWithKeySql(const RowMap<HourlyRateRow> &map)
{
    // The colon in front of %3 serves the first name and the separator brings the others: for the
    // names A and B the text ends in "(A, B) VALUES (:A, :B)". The parameters thus carry the
    // column names, which is what binding from the map relies on.
    const QStringList names = map.names();
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (:%3)")
        .arg(map.table(), names.join(QStringLiteral(", ")), names.join(QStringLiteral(", :")));
}

const SelectList<ChargePersonRow> &chargePersonList()
{
    // The expressions use the aliases D and M, so a statement that embeds these columns must give
    // DZIECI and DZIECIM exactly these aliases, as chargeList does.
    static const SelectList<ChargePersonRow> list(
        {PV_SELECT(ChargePersonRow, ID_DZIECI, "D.ID_DZIECI"), PV_SELECT(ChargePersonRow, IMIE, "D.IMIE"),
         PV_SELECT(ChargePersonRow, NAZWISKO, "D.NAZWISKO"), PV_SELECT(ChargePersonRow, ODPIS, "M.ODPIS")});
    return list;
}

} // namespace

// The latest month of a type is found as the one for which no later month of that type exists,
// comparing the year before the month: of 11/2023, 12/2023 and 1/2024 only 1/2024 is left. Two
// rows for the same latest month would both be left, hence the second sort by key. The "M" at the
// start of that condition is the alias for the table named just before it by selectSql. The
// statements for the departure and charge lists start without text, which their methods set before
// use.
MonthsData::MonthsData(Connection &c)
    : m_months(c, billingMonthRowMap()),
      m_rates(c, hourlyRateRowMap()),
      m_insertRateWithKey(c, insertWithKeySql(hourlyRateRowMap())),
      m_plans(c, monthPlanRowMap()),
      m_findMonth(c, billingMonthRowMap().selectSql(
                         QStringLiteral("WHERE MIESIAC = :MIESIAC AND ROK = :ROK AND TYPG = :TYPG ORDER BY ID_MIESIACP"))),
      m_latestMonths(c, billingMonthRowMap().selectSql(QStringLiteral(
                            "M WHERE NOT EXISTS(SELECT 1 FROM MIESIACP L WHERE L.TYPG = M.TYPG AND "
                            "(L.ROK > M.ROK OR (L.ROK = M.ROK AND L.MIESIAC > M.MIESIAC))) "
                            "ORDER BY M.TYPG, M.ID_MIESIACP"))),
      m_monthsOfType(c, billingMonthRowMap().selectSql(
                            QStringLiteral("WHERE TYPG = :TYPG ORDER BY ROK, MIESIAC, ID_MIESIACP"))),
      m_latestMonthPersons(c, QStringLiteral(
                                  "SELECT DM.ID_DZIECI, M.MIESIAC, M.ROK, M.TYPG, M.ODSETKI FROM MIESIACP M "
                                  "JOIN DZIECIM DM ON DM.ROK = M.ROK AND DM.MIESIAC = M.MIESIAC "
                                  "JOIN DZIECI D ON D.ID_DZIECI = DM.ID_DZIECI "
                                  "JOIN GRUPA G ON G.ID_GRUPA = D.ID_GRUPA AND G.TYP = M.TYPG "
                                  "WHERE NOT EXISTS(SELECT 1 FROM MIESIACP L WHERE L.TYPG = M.TYPG AND "
                                  "(L.ROK > M.ROK OR (L.ROK = M.ROK AND L.MIESIAC > M.MIESIAC))) "
                                  "ORDER BY DM.ID_DZIECI, M.ID_MIESIACP")),
      m_daysOff(c, calendarDayRowMap().selectSql(
                       QStringLiteral("WHERE MIESIAC = :MIESIAC AND ROK = :ROK AND TYPG = :TYPG ORDER BY DZIEN"))),
      m_dayOffNumbers(c, QStringLiteral("SELECT DISTINCT DZIEN FROM KALENDARZ WHERE MIESIAC = :MIESIAC AND ROK = :ROK "
                                        "AND TYPG = :TYPG AND DZIEN IS NOT NULL ORDER BY DZIEN")),
      m_dayOffNumbersAnyType(c, QStringLiteral("SELECT DISTINCT DZIEN FROM KALENDARZ WHERE MIESIAC = :MIESIAC "
                                               "AND ROK = :ROK AND DZIEN IS NOT NULL ORDER BY DZIEN")),
      m_insertDayOff(c, calendarDayRowMap().insertSql()),
      m_removeDaysOff(c, QStringLiteral("DELETE FROM KALENDARZ WHERE MIESIAC = :MIESIAC AND ROK = :ROK AND TYPG = :TYPG")),
      m_rateList(c, hourlyRateRowMap().selectSql(QStringLiteral("WHERE ID_MIESIACP = :ID_MIESIACP ORDER BY ID_STAWKI"))),
      m_findPlan(c, monthPlanRowMap().selectSql(
                        QStringLiteral("WHERE ID_DZIECI = :ID_DZIECI AND MIESIAC = :MIESIAC AND ROK = :ROK "
                                       "ORDER BY ID_DZIECIM"))),
      m_monthPlans(c, monthPlanRowMap().selectSql(
                          QStringLiteral("WHERE MIESIAC = :MIESIAC AND ROK = :ROK ORDER BY ID_DZIECIM"))),
      // Only the columns the month's counts read: a month of thousands of wide
      // plans costs more in copying than in reading.
      m_plansWithGroups(c, QStringLiteral("SELECT M.ID_DZIECIM, M.ID_DZIECI, M.MIESIAC, M.ROK, M.ZYWIENIE, M.S1, "
                                          "M.S2, M.O, M.P, M.K, M.SG1, M.SG2, M.SG3, M.SG4, M.SG5, "
                                          "D.ID_GRUPA AS PV_GRUPA, G.TYP AS PV_TYP FROM DZIECIM M "
                                          "LEFT JOIN DZIECI D ON D.ID_DZIECI = M.ID_DZIECI "
                                          "LEFT JOIN GRUPA G ON G.ID_GRUPA = D.ID_GRUPA "
                                          "WHERE M.MIESIAC = :MIESIAC AND M.ROK = :ROK ORDER BY M.ID_DZIECIM")),
      m_anyPlan(c, QStringLiteral("SELECT FIRST 1 ID_DZIECI FROM DZIECIM WHERE ID_DZIECI = :ID_DZIECI")),
      m_latestYear(c, QStringLiteral("SELECT MAX(ROK) AS ROK FROM MIESIACP WHERE TYPG = :TYPG")),
      m_removePersonMonth(c, QStringLiteral("DELETE FROM DZIECIM WHERE ID_DZIECI = :ID_DZIECI AND MIESIAC = :MIESIAC "
                                            "AND ROK = :ROK")),
      m_planMonthsOf(c, QStringLiteral("SELECT MIESIAC, ROK FROM DZIECIM WHERE ID_DZIECI = :ID_DZIECI")),
      m_yearsOfType(c, QStringLiteral("SELECT ROK FROM MIESIACP WHERE TYPG = :TYPG GROUP BY ROK ORDER BY ROK")),
      m_latestMonthOf(c, QStringLiteral("SELECT MAX(MIESIAC) AS MIESIAC FROM MIESIACP WHERE TYPG = :TYPG AND ROK = :ROK")),
      m_plansOfPerson(c, monthPlanRowMap().selectSql(QStringLiteral("WHERE ID_DZIECI = :ID_DZIECI ORDER BY ID_DZIECIM"))),
      m_fixedHours(c, QStringLiteral("SELECT FIRST 1 M.ID_DZIECI FROM DZIECIM M JOIN MIESIACP P "
                                     "ON P.MIESIAC = M.MIESIAC AND P.ROK = M.ROK "
                                     "WHERE M.ID_DZIECI = :ID_DZIECI AND P.TYPG = :TYPG AND P.STALAGODZ = '1'")),
      m_years(c, QStringLiteral("SELECT ROK FROM MIESIACP WHERE ROK IS NOT NULL GROUP BY ROK ORDER BY ROK")),
      m_latestOfYear(c, QStringLiteral("SELECT MAX(MIESIAC) AS MIESIAC FROM MIESIACP WHERE ROK = :ROK")),
      m_dueDate(c, QStringLiteral("SELECT FIRST 1 DATAPL FROM MIESIACP WHERE MIESIAC = :MIESIAC AND ROK = :ROK "
                                  "ORDER BY ID_MIESIACP")),
      m_activityPlans(&c, QStringLiteral("data")),
      m_setDeparting(c, QStringLiteral("UPDATE DZIECIM SET ODPIS = :ODPIS WHERE ID_DZIECI = :ID_DZIECI AND "
                                       "MIESIAC = :MIESIAC AND ROK = :ROK")),
      m_clearDepartures(c, QStringLiteral("DELETE FROM ODPIS")),
      m_addDeparting(c, QStringLiteral("INSERT INTO ODPIS (ID_DZIECI) SELECT DISTINCT D.ID_DZIECI FROM DZIECIM DM "
                                       "JOIN DZIECI D ON D.ID_DZIECI = DM.ID_DZIECI JOIN GRUPA G ON G.ID_GRUPA = "
                                       "D.ID_GRUPA WHERE DM.MIESIAC = :MIESIAC AND DM.ROK = :ROK AND DM.ODPIS = 1 AND "
                                       "G.TYP = :TYPG AND NOT EXISTS (SELECT 1 FROM ODPIS O WHERE O.ID_DZIECI = "
                                       "D.ID_DZIECI)")),
      m_addDeparture(c, QStringLiteral("INSERT INTO ODPIS (ID_DZIECI) SELECT CAST(:ID_DZIECI AS INTEGER) FROM "
                                       "RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM ODPIS O WHERE O.ID_DZIECI = "
                                       ":ID_DZIECI)")),
      m_onDepartures(c, QStringLiteral("SELECT FIRST 1 ID_DZIECI FROM ODPIS WHERE ID_DZIECI = :ID_DZIECI")),
      m_removeDeparture(c, QStringLiteral("DELETE FROM ODPIS WHERE ID_DZIECI = :ID_DZIECI")),
      m_anyFixedHours(c, QStringLiteral("SELECT FIRST 1 ID_MIESIACP FROM MIESIACP WHERE STALAGODZ = '1'")),
      m_monthPersons(c, QStringLiteral("SELECT DISTINCT %1 FROM DZIECI D JOIN DZIECIM DM ON DM.ID_DZIECI = "
                                       "D.ID_DZIECI JOIN GRUPA G ON G.ID_GRUPA = D.ID_GRUPA WHERE G.TYP = :TYPG AND "
                                       "DM.MIESIAC = :MIESIAC AND DM.ROK = :ROK ORDER BY D.NAZWISKO, D.IMIE")
                            .arg(personNameList().columns())),
      m_departureList(c, QString()),
      m_chargeList(c, QString())
{
}

// The years of all group types together, each once and in rising order; months stored without a
// year are left out by the query.
QList<int> MonthsData::monthYears()
{
    m_years->open();
    QList<int> out;
    for (m_years->first(); !m_years->eof(); m_years->next())
        out.append(static_cast<int>(m_years->asInt(QStringLiteral("ROK"))));
    m_years->close();
    return out;
}

int MonthsData::latestMonthOf(int year)
{
    m_latestOfYear->setParam(QStringLiteral("ROK"), year);
    m_latestOfYear->open();
    // MAX without grouping always returns exactly one row, so there is no test for an empty
    // result. For a year without months the value in it is NULL, which reads as 0.
    const int month = static_cast<int>(m_latestOfYear->asInt(QStringLiteral("MIESIAC")));
    m_latestOfYear->close();
    return month;
}

QDate MonthsData::dueDate(int month, int year)
{
    m_dueDate->setParam(QStringLiteral("MIESIAC"), month);
    m_dueDate->setParam(QStringLiteral("ROK"), year);
    m_dueDate->open();
    // Several group types can have a row for the same month; the query then takes the due date of
    // the lowest ID_MIESIACP, whatever its type. An invalid date means that the month does not
    // exist or has no date.
    const QDate due = m_dueDate->isEmpty() ? QDate() : m_dueDate->asDate(QStringLiteral("DATAPL"));
    m_dueDate->close();
    return due;
}

namespace {

// Works for the statements whose text names both :MIESIAC and :ROK. It only binds, so the other
// parameters can be set before or after it, as long as that happens before the statement runs.
void bindMonth(Query &q, int month, int year)
{
    q.setParam(QStringLiteral("MIESIAC"), month);
    q.setParam(QStringLiteral("ROK"), year);
}

// Turns a list into a lookup. The queries used with it sort by key, so when there are duplicates
// the row with the lowest key is returned each time, and an empty list gives an empty optional.
template <class Row>
std::optional<Row> firstOf(const QList<Row> &rows)
{
    return rows.isEmpty() ? std::nullopt : std::optional<Row>(rows.first());
}

} // namespace

std::optional<BillingMonthRow> MonthsData::loadMonth(qint64 monthId) { return m_months.load(monthId); }

// Month, year and type must all match. The type is compared as it is, so GroupType::All is no
// wildcard here but looks for a month stored with that very code.
std::optional<BillingMonthRow> MonthsData::findMonth(int month, int year, GroupType groupType)
{
    bindMonth(*m_findMonth, month, year);
    m_findMonth->setParam(QStringLiteral("TYPG"), code(groupType));
    return firstOf(m_months.rows(m_findMonth));
}

// A group type without any billing month has no entry, so callers cannot count on finding each
// type in the list.
QList<BillingMonthRow> MonthsData::latestMonths() { return m_months.rows(m_latestMonths); }

// Oldest month first, which puts the latest month at the end of the list.
QList<BillingMonthRow> MonthsData::monthsOfType(GroupType groupType)
{
    m_monthsOfType->setParam(QStringLiteral("TYPG"), code(groupType));
    return m_months.rows(m_monthsOfType);
}

// Pairs each person with the latest billing month of the type of the person's group. Somebody who
// has no plan in that month, or no group, is not in the list, even with plans in earlier months.
QList<LatestMonthPerson> MonthsData::latestMonthPersons()
{
    Query &q = *m_latestMonthPersons;
    q.open();
    QList<LatestMonthPerson> persons;
    for (q.first(); !q.eof(); q.next()) {
        const qint64 person = q.asInt(QStringLiteral("ID_DZIECI"));
        // A person can come more than once, with two plans in the month or two rows for the month
        // itself. The query sorts by person, so repeats are neighbours and comparing with the last
        // entry is enough; another sort order would let duplicates through.
        if (!persons.isEmpty() && persons.constLast().personId == person)
            continue; // the first of the person's rows holds
        // ODSETKI is taken from the billing month, not from the person's plan. The values must
        // follow the order of the members of LatestMonthPerson.
        persons.append({person, static_cast<int>(q.asInt(QStringLiteral("MIESIAC"))),
                        static_cast<int>(q.asInt(QStringLiteral("ROK"))),
                        static_cast<int>(q.asInt(QStringLiteral("TYPG"))), q.asDecimal(QStringLiteral("ODSETKI"))});
    }
    q.close();
    return persons;
}
namespace {

// The one value of a select of one row, 0 when it is NULL.
int scalarOf(Query &q, const QString &field)
{
    // The parameters have to be bound before the call, since the query is opened here and closed
    // again before returning.
    q.open();
    const int value = q.isEmpty() ? 0 : static_cast<int>(q.asInt(field));
    q.close();
    return value;
}

} // namespace

// A type without billing months gives 0. The year can be passed on to latestMonthOfType to get the
// latest month as a pair of year and month.
int MonthsData::latestYear(GroupType groupType)
{
    m_latestYear->setParam(QStringLiteral("TYPG"), code(groupType));
    return scalarOf(*m_latestYear, QStringLiteral("ROK"));
}



// Returns the key of the new month, which the caller needs to attach hourly rates to it.
qint64 MonthsData::insertMonth(const BillingMonthRow &row) { return m_months.insert(row); }
// The table gets the row as it was loaded along with the changed one, so a caller must keep an
// untouched copy of what it read and edit another. The result has to be checked, because false
// means that the change was not stored.
bool MonthsData::updateMonth(const BillingMonthRow &loaded, const BillingMonthRow &changed)
{
    return m_months.update(loaded, changed);
}
// Only the MIESIACP row is addressed by this call. Days off, hourly rates and plans have their own
// removal methods, and the days off and plans are found by month and year, not by this key.
bool MonthsData::removeMonth(qint64 monthId) { return m_months.remove(monthId); }

// Returns whole calendar rows of exactly the given type; GroupType::All does not widen the search
// here as it does in dayOffNumbers.
QList<CalendarDayRow> MonthsData::daysOff(int month, int year, GroupType groupType)
{
    bindMonth(*m_daysOff, month, year);
    m_daysOff->setParam(QStringLiteral("TYPG"), code(groupType));
    return readRows(m_daysOff, calendarDayRowMap());
}

QList<int> MonthsData::dayOffNumbers(int month, int year, GroupType groupType)
{
    // For GroupType::All the days of all types are merged and each number comes once: with days 1
    // and 6 for one type and 6 and 11 for another the result is 1, 6, 11.
    Statement &s = groupType == GroupType::All ? m_dayOffNumbersAnyType : m_dayOffNumbers;
    bindMonth(*s, month, year);
    // The text for all types has no :TYPG, so the parameter is set only for the other statement.
    if (groupType != GroupType::All)
        s->setParam(QStringLiteral("TYPG"), code(groupType));
    s->open();
    QList<int> out;
    for (s->first(); !s->eof(); s->next())
        out << int(s->asInt(QStringLiteral("DZIEN")));
    s->close();
    return out;
}

// Does not look whether the day is already there. To replace a month's days, call removeDaysOff
// first and then insert the new ones.
void MonthsData::insertDayOff(const CalendarDayRow &row)
{
    calendarDayRowMap().bindValues(*m_insertDayOff, row);
    m_insertDayOff->exec();
}

// Deletes the days of one type only; the same month of the other types keeps its days.
void MonthsData::removeDaysOff(int month, int year, GroupType groupType)
{
    bindMonth(*m_removeDaysOff, month, year);
    m_removeDaysOff->setParam(QStringLiteral("TYPG"), code(groupType));
    m_removeDaysOff->exec();
}

// The rates come in the order of their keys, not sorted by amount or by hours, so a caller that
// needs another order has to sort them itself.
QList<HourlyRateRow> MonthsData::hourlyRates(qint64 monthId)
{
    m_rateList->setParam(QStringLiteral("ID_MIESIACP"), monthId);
    return m_rates.rows(m_rateList);
}
std::optional<HourlyRateRow> MonthsData::loadHourlyRate(qint64 rateId) { return m_rates.load(rateId); }
qint64 MonthsData::insertHourlyRate(const HourlyRateRow &row) { return m_rates.insert(row); }
// Stores the rate under the ID_STAWKI already in the row, whereas insertHourlyRate returns a new
// key. The caller must therefore fill in a key that is not in use; the insert does not check it.
void MonthsData::insertHourlyRateWithKey(const HourlyRateRow &row)
{
    hourlyRateRowMap().bindValues(*m_insertRateWithKey, row);
    m_insertRateWithKey->exec();
}
bool MonthsData::updateHourlyRate(const HourlyRateRow &loaded, const HourlyRateRow &changed)
{
    return m_rates.update(loaded, changed);
}
bool MonthsData::removeHourlyRate(qint64 rateId) { return m_rates.remove(rateId); }

std::optional<MonthPlanRow> MonthsData::loadMonthPlan(qint64 monthPlanId) { return m_plans.load(monthPlanId); }

// Looks for the plan by person, month and year, and returns the one with the lowest ID_DZIECIM
// when there are several. An empty result means that the person has no plan for the month.
std::optional<MonthPlanRow> MonthsData::findMonthPlan(qint64 personId, int month, int year)
{
    m_findPlan->setParam(QStringLiteral("ID_DZIECI"), personId);
    bindMonth(*m_findPlan, month, year);
    return firstOf(m_plans.rows(m_findPlan));
}

// The plans of all persons of the month, whatever their group type, since a plan does not store
// one; monthPlansWithGroups adds it where it is needed.
QList<MonthPlanRow> MonthsData::monthPlans(int month, int year)
{
    bindMonth(*m_monthPlans, month, year);
    return m_plans.rows(m_monthPlans);
}

// Hands the plans to `each` instead of returning a list. Both overloads use the same statement, so
// `each` should not call either of them on this object while the walk is going on.
void MonthsData::monthPlans(int month, int year, const EachRow<MonthPlanRow> &each)
{
    bindMonth(*m_monthPlans, month, year);
    m_plans.forEach(m_monthPlans, each);
}

// Returns plans that are only partly filled: the fields the select does not name, such as ZD1 or
// GODZINY, stay at their defaults. Such a plan is good for counting but must not be given to
// updateMonthPlan as a loaded row.
QList<PlanInGroupRow> MonthsData::monthPlansWithGroups(int month, int year)
{
    bindMonth(*m_plansWithGroups, month, year);
    m_plansWithGroups->open();
    QList<PlanInGroupRow> out;
    out.reserve(m_plansWithGroups->recordCount());
    // Field positions are looked up once, before the loop, and not again for each row. The map is
    // walked whole, and columns missing from the select have a negative index and are skipped, so
    // the select can be widened without a change here.
    QVector<QPair<int, const Column<MonthPlanRow> *>> read;
    for (const Column<MonthPlanRow> &c : monthPlanRowMap().columns())
        if (const int at = m_plansWithGroups->fieldIndex(c.name); at >= 0)
            read.append({at, &c});
    for (m_plansWithGroups->first(); !m_plansWithGroups->eof(); m_plansWithGroups->next()) {
        PlanInGroupRow r;
        for (const auto &[at, column] : read)
            column->set(r.plan, m_plansWithGroups->value(m_plansWithGroups->row(), at));
        // Both values come from left joins, so a person without a group still has a row here, with
        // 0 for the group and its type. The PV_ aliases are not in the plan's map, so the loop
        // above never takes them for plan columns.
        r.groupId = m_plansWithGroups->asInt(QStringLiteral("PV_GRUPA"));
        r.groupType = int(m_plansWithGroups->asInt(QStringLiteral("PV_TYP")));
        out << r;
    }
    m_plansWithGroups->close();
    return out;
}

namespace {

// Answers from the presence of a row alone. The queries passed to it ask for FIRST 1, so the
// database can stop at the first match.
bool anyRow(Query &q)
{
    q.open();
    const bool any = !q.isEmpty();
    q.close();
    return any;
}

} // namespace

// True as soon as the person has a plan in any month, past or future.
bool MonthsData::hasMonthPlans(qint64 personId)
{
    m_anyPlan->setParam(QStringLiteral("ID_DZIECI"), personId);
    return anyRow(*m_anyPlan);
}

// True when the person has a plan in a month that the given type bills with STALAGODZ '1'. The
// type is the caller's: the query does not compare it with the person's group, so passing another
// type than the person's asks about that other type's months.
bool MonthsData::hasFixedHourMonths(qint64 personId, GroupType groupType)
{
    m_fixedHours->setParam(QStringLiteral("ID_DZIECI"), personId);
    m_fixedHours->setParam(QStringLiteral("TYPG"), code(groupType));
    return anyRow(*m_fixedHours);
}

// Sorted by key, that is not necessarily by month: a plan for an earlier month that was added
// later comes after the others.
QList<MonthPlanRow> MonthsData::plansOfPerson(qint64 personId)
{
    m_plansOfPerson->setParam(QStringLiteral("ID_DZIECI"), personId);
    return m_plans.rows(m_plansOfPerson);
}

qint64 MonthsData::insertMonthPlan(const MonthPlanRow &row) { return m_plans.insert(row); }
// As with months, the plan as loaded and the changed one must be two separate copies, and false
// must not be taken for a stored change.
bool MonthsData::updateMonthPlan(const MonthPlanRow &loaded, const MonthPlanRow &changed)
{
    return m_plans.update(loaded, changed);
}
bool MonthsData::removeMonthPlan(qint64 monthPlanId) { return m_plans.remove(monthPlanId); }

// Deletes by person and month rather than by key, so if the person has two plans in the month both
// go. Nothing tells the caller whether there was one.
void MonthsData::removePersonMonth(qint64 personId, int month, int year)
{
    m_removePersonMonth->setParam(QStringLiteral("ID_DZIECI"), personId);
    bindMonth(*m_removePersonMonth, month, year);
    m_removePersonMonth->exec();
}

// Each pair holds the month first and the year second. The query has no sort order, so callers
// must not rely on the sequence.
QList<QPair<int, int>> MonthsData::planMonthsOf(qint64 personId)
{
    m_planMonthsOf->setParam(QStringLiteral("ID_DZIECI"), personId);
    m_planMonthsOf->open();
    QList<QPair<int, int>> out;
    for (m_planMonthsOf->first(); !m_planMonthsOf->eof(); m_planMonthsOf->next())
        out.append({int(m_planMonthsOf->asInt(QStringLiteral("MIESIAC"))), int(m_planMonthsOf->asInt(QStringLiteral("ROK")))});
    m_planMonthsOf->close();
    return out;
}

// Grouping gives each year once, although a type usually has several billing months in a year.
QList<int> MonthsData::yearsOfType(GroupType groupType)
{
    m_yearsOfType->setParam(QStringLiteral("TYPG"), code(groupType));
    m_yearsOfType->open();
    QList<int> out;
    for (m_yearsOfType->first(); !m_yearsOfType->eof(); m_yearsOfType->next())
        out << int(m_yearsOfType->asInt(QStringLiteral("ROK")));
    m_yearsOfType->close();
    return out;
}

// The year is needed because the highest month number alone says little: with 12/2023 and 1/2024
// it would be 12, though 1/2024 is later. A year without months of the type gives 0.
int MonthsData::latestMonthOfType(GroupType groupType, int year)
{
    m_latestMonthOf->setParam(QStringLiteral("TYPG"), code(groupType));
    m_latestMonthOf->setParam(QStringLiteral("ROK"), year);
    m_latestMonthOf->open();
    const int month = m_latestMonthOf->isEmpty() ? 0 : int(m_latestMonthOf->asInt(QStringLiteral("MIESIAC")));
    m_latestMonthOf->close();
    return month;
}

// Copies the month's activity columns from DZIECIM into DZIECIT inside the database, without
// loading a plan here. The rows are added to what DZIECIT already holds, so it must be emptied
// beforehand if only this month should be in it.
void MonthsData::copyActivityPlans(int month, int year, GroupType groupType, qint64 groupId)
{
    QString sql = QStringLiteral("INSERT INTO DZIECIT (ID_DZIECI, MIESIAC, ROK, ODPIS, ZD1, ZD2, ZD3, ZD4, ZD5, ZD6, "
                                 "ZD7, ZD8, ZD9, ZD10) SELECT DM.ID_DZIECI, DM.MIESIAC, DM.ROK, DM.ODPIS, DM.ZD1, "
                                 "DM.ZD2, DM.ZD3, DM.ZD4, DM.ZD5, DM.ZD6, DM.ZD7, DM.ZD8, DM.ZD9, DM.ZD10 FROM DZIECIM DM");
    // The joins are added only for a filter, because as inner joins they drop persons without a
    // group; an unfiltered copy takes those too.
    if (code(groupType) > 0 || groupId > 0)
        sql += QStringLiteral(" JOIN DZIECI D ON D.ID_DZIECI = DM.ID_DZIECI JOIN GRUPA G ON G.ID_GRUPA = D.ID_GRUPA");
    sql += QStringLiteral(" WHERE DM.MIESIAC = :MIESIAC AND DM.ROK = :ROK");
    // Each optional condition has its counterpart among the setParam calls further down. The two
    // tests must stay the same, or a parameter would be left unset or set without being in the
    // text.
    if (code(groupType) > 0)
        sql += QStringLiteral(" AND G.TYP = :TYP");
    if (groupId > 0)
        sql += QStringLiteral(" AND G.ID_GRUPA = :ID_GRUPA");
    // The two filters make four possible texts. The text is replaced only when it differs from the
    // last one, so repeated calls with the same kind of filter keep the statement and change
    // nothing but its values.
    if (m_activityPlans.sql() != sql)
        m_activityPlans.setSql(sql);
    m_activityPlans.setParam(QStringLiteral("MIESIAC"), month);
    m_activityPlans.setParam(QStringLiteral("ROK"), year);
    if (code(groupType) > 0)
        m_activityPlans.setParam(QStringLiteral("TYP"), code(groupType));
    if (groupId > 0)
        m_activityPlans.setParam(QStringLiteral("ID_GRUPA"), groupId);
    m_activityPlans.exec();
}

// Sets the ODPIS column of the plan, which is a different thing from the ODPIS table behind the
// departure list: marking a person does not put them on that list. A person without a plan in the
// month has no row to mark, and the call then changes nothing.
void MonthsData::setDeparting(qint64 personId, int month, int year, bool departing)
{
    m_setDeparting->setParam(QStringLiteral("ODPIS"), departing ? 1 : 0);
    m_setDeparting->setParam(QStringLiteral("ID_DZIECI"), personId);
    bindMonth(*m_setDeparting, month, year);
    m_setDeparting->exec();
}

// Empties the whole list, not just one month or type, because its rows hold nothing but the
// person.
void MonthsData::clearDepartureList() { m_clearDepartures->exec(); }

// Adds the persons marked as departing in their plan for the month, provided that their present
// group is of the given type. Those already listed are skipped, so the call can be repeated or
// made for several types in turn without producing duplicates.
void MonthsData::addDepartingToList(int month, int year, GroupType groupType)
{
    bindMonth(*m_addDeparting, month, year);
    m_addDeparting->setParam(QStringLiteral("TYPG"), code(groupType));
    m_addDeparting->exec();
}

// The insert selects from RDB$DATABASE, which has exactly one row, so that a WHERE clause can
// guard it. The cast gives the parameter a type, which Firebird cannot work out for a bare
// parameter in a select list.
bool MonthsData::addToDepartureList(qint64 personId)
{
    m_addDeparture->setParam(QStringLiteral("ID_DZIECI"), personId);
    m_addDeparture->exec();
    // One row was written if the person was new to the list, none if already on it, so false is
    // not a failure.
    return m_addDeparture->rowsAffected() > 0;
}

bool MonthsData::onDepartureList(qint64 personId)
{
    m_onDepartures->setParam(QStringLiteral("ID_DZIECI"), personId);
    m_onDepartures->open();
    const bool on = !m_onDepartures->isEmpty();
    m_onDepartures->close();
    return on;
}

// Removing a person who is not on the list does nothing, and the ODPIS mark in the plan stays as
// it is.
void MonthsData::removeFromDepartureList(qint64 personId)
{
    m_removeDeparture->setParam(QStringLiteral("ID_DZIECI"), personId);
    m_removeDeparture->exec();
}

// Lists persons either from the working list or by the mark in their plan. In both cases the
// person needs a plan in the month and a group of the type, so somebody put on the working list
// without a plan for that month does not show up. DISTINCT keeps a person with two plans from
// appearing twice.
QList<PersonNameRow> MonthsData::departureList(const DepartureListFilter &f)
{
    QString sql =
        QStringLiteral("SELECT DISTINCT %1 FROM DZIECI D "
                       "JOIN DZIECIM DM ON DM.ID_DZIECI = D.ID_DZIECI JOIN GRUPA G ON G.ID_GRUPA = D.ID_GRUPA")
            .arg(personNameList().columns());
    if (f.workingList)
        sql += QStringLiteral(" JOIN ODPIS O ON O.ID_DZIECI = D.ID_DZIECI");
    sql += QStringLiteral(" WHERE DM.MIESIAC = :MIESIAC AND DM.ROK = :ROK AND G.TYP = :TYPG");
    if (!f.workingList)
        sql += QStringLiteral(" AND DM.ODPIS = 1");
    // The column name becomes part of the SQL text, so only these two exact names are accepted.
    // Any other value, an empty one too, leaves the search out and lists everybody.
    const bool search = f.searchColumn == QLatin1String("D.IMIE") || f.searchColumn == QLatin1String("D.NAZWISKO");
    if (search)
        sql += QStringLiteral(" AND UPPER(%1) LIKE UPPER(:SZUKAJ)").arg(f.searchColumn);
    sql += QStringLiteral(" ORDER BY D.NAZWISKO, D.IMIE");
    Query &q = *m_departureList;
    // The text has to be set before the parameters, because it decides which of them exist.
    q.setSql(sql);
    bindMonth(q, f.month, f.year);
    q.setParam(QStringLiteral("TYPG"), code(f.groupType));
    // An empty pattern is replaced by "%", which matches every name, where an empty LIKE pattern
    // would match only empty ones. Wildcards are otherwise up to the caller: "Kow%" finds names
    // that begin so, "Kow" only that exact name, both in any letter case.
    if (search)
        q.setParam(QStringLiteral("SZUKAJ"), f.pattern.isEmpty() ? QStringLiteral("%") : f.pattern);
    return readRows(m_departureList, personNameList());
}

// The same persons that departureList starts from, but without the condition on departing: all
// with a plan in the month whose group is of the given type.
QList<PersonNameRow> MonthsData::monthPersons(int month, int year, GroupType groupType)
{
    bindMonth(*m_monthPersons, month, year);
    m_monthPersons->setParam(QStringLiteral("TYPG"), code(groupType));
    return readRows(m_monthPersons, personNameList());
}

// Looks at all billing months of all types, so one single month with STALAGODZ '1' is enough for
// true.
bool MonthsData::anyFixedHourMonth()
{
    m_anyFixedHours->open();
    const bool found = !m_anyFixedHours->isEmpty();
    m_anyFixedHours->close();
    return found;
}

// Takes the persons with a plan in the month whose group is of the given type, along with the
// ODPIS mark of that plan. The conditions in WHERE act as inner joins, so a person without a group
// is not listed. There is no DISTINCT: each plan gives a line.
QList<ChargePersonRow> MonthsData::chargeList(const ChargeListFilter &f)
{
    QString sql = QStringLiteral("SELECT %1 FROM DZIECI D, DZIECIM M, GRUPA G WHERE D.ID_DZIECI=M.ID_DZIECI and "
                                 "M.MIESIAC=:MIESIAC and M.ROK=:ROK and D.ID_GRUPA=G.ID_GRUPA and G.TYP=:TYPGR")
                      .arg(chargePersonList().columns());
    // The group narrows the list within the type; a group of another type gives an empty list,
    // because both conditions must hold.
    if (f.groupId > 0)
        sql += QStringLiteral(" AND G.ID_GRUPA=:ID_GRUPA");
    // The same rule as in departureList: only these names may enter the SQL text, and with
    // anything else the pattern is ignored.
    const bool search = f.searchColumn == QLatin1String("D.IMIE") || f.searchColumn == QLatin1String("D.NAZWISKO");
    if (search)
        sql += QStringLiteral(" and UPPER(%1) like UPPER(:SZUKAJ)").arg(f.searchColumn);
    sql += QStringLiteral(" ORDER BY D.NAZWISKO");
    Query &q = *m_chargeList;
    q.setSql(sql);
    bindMonth(q, f.month, f.year);
    q.setParam(QStringLiteral("TYPGR"), code(f.groupType));
    // These tests repeat those made while building the text, so that exactly the parameters it
    // names are set.
    if (f.groupId > 0)
        q.setParam(QStringLiteral("ID_GRUPA"), f.groupId);
    if (search)
        q.setParam(QStringLiteral("SZUKAJ"), f.pattern);
    return readRows(m_chargeList, chargePersonList());
}
