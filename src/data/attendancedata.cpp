/*
 * Reads and writes two attendance tables: OBECNOSC with a row per person and day, and OBECNOSCR
 * with a row of totals per person and month. The row maps supply the column lists from which much
 * of the SQL is built, and AttendanceData keeps one statement per query, binding new parameters
 * before each run. Edits are optimistic: the caller hands back what it loaded, and a write that no
 * longer matches the stored rows returns false. Daily marks are compared and rewritten through a
 * per-day summary of their flags. Changing marks doesn't touch the totals; the caller has to store
 * those itself.
 */
#include "attendancedata.h"

#include <QMap>
#include <QPair>

const RowMap<DailyMarkRow> &dailyMarkRowMap()
{
    static const RowMap<DailyMarkRow> map(QStringLiteral("OBECNOSC"), QString(), false,
                                          {PV_COLUMN(DailyMarkRow, ID_DZIECI), PV_COLUMN(DailyMarkRow, DZIEN),
                                           PV_COLUMN(DailyMarkRow, MIESIAC), PV_COLUMN(DailyMarkRow, ROK),
                                           PV_COLUMN(DailyMarkRow, NIEOBECNOSC),
                                           PV_COLUMN(DailyMarkRow, ODLICZENIE)});
    return map;
}

// The insert and update texts for OBECNOSCR take their columns from this list, so a column added
// here is also written and checked for changes.
const RowMap<MonthlyTotalsRow> &monthlyTotalsRowMap()
{
    static const RowMap<MonthlyTotalsRow> map(
        QStringLiteral("OBECNOSCR"), QString(), false,
        {PV_COLUMN(MonthlyTotalsRow, ID_DZIECI), PV_COLUMN(MonthlyTotalsRow, MIESIAC),
         PV_COLUMN(MonthlyTotalsRow, ROK), PV_COLUMN(MonthlyTotalsRow, NIEOBECNOSC),
         PV_COLUMN(MonthlyTotalsRow, ODLICZENIE), PV_COLUMN(MonthlyTotalsRow, ODLICZENIES),
         PV_COLUMN(MonthlyTotalsRow, ODLICZONEGS1), PV_COLUMN(MonthlyTotalsRow, ODLICZONEGS2),
         PV_COLUMN(MonthlyTotalsRow, ODLICZONEGS3), PV_COLUMN(MonthlyTotalsRow, ODLICZONEGS4),
         PV_COLUMN(MonthlyTotalsRow, ODLICZONEGS5)});
    return map;
}

namespace {

// Parameters carry the names of their columns, so the same names serve the row map's bindValues
// and the bind helpers below. A statement using one of these conditions needs each of its
// parameters bound before it runs.
const QString personMonth = QStringLiteral("ID_DZIECI = :ID_DZIECI AND MIESIAC = :MIESIAC AND ROK = :ROK");
const QString oneMonth = QStringLiteral("MIESIAC = :MIESIAC AND ROK = :ROK");
const QString oneDay = QStringLiteral("DZIEN = :DZIEN AND MIESIAC = :MIESIAC AND ROK = :ROK");

void bindPersonMonth(Query &q, qint64 personId, int month, int year)
{
    q.setParam(QStringLiteral("ID_DZIECI"), personId);
    q.setParam(QStringLiteral("MIESIAC"), month);
    q.setParam(QStringLiteral("ROK"), year);
}

void bindMonth(Query &q, int month, int year)
{
    q.setParam(QStringLiteral("MIESIAC"), month);
    q.setParam(QStringLiteral("ROK"), year);
}

void bindDay(Query &q, int day, int month, int year)
{
    q.setParam(QStringLiteral("DZIEN"), day);
    bindMonth(q, month, year);
}

// The totals row goes in only when the person has none of the month yet, so
// two workstations saving at once never leave two rows.
QString insertTotalsSql()
{
    const QStringList names = monthlyTotalsRowMap().names();
    QStringList values;
    // The values stand in a select list, where Firebird can't infer a parameter's type from a
    // target column, hence the CAST on each.
    for (const QString &n : names)
        values << QStringLiteral("CAST(:%1 AS INTEGER)").arg(n);
    // RDB$DATABASE holds exactly one row, so the SELECT yields one row to insert, or none when the
    // person's month is already there.
    return QStringLiteral("INSERT INTO OBECNOSCR (%1) SELECT %2 FROM RDB$DATABASE WHERE NOT EXISTS "
                          "(SELECT 1 FROM OBECNOSCR WHERE ID_DZIECI = :ID_DZIECI AND MIESIAC = :MIESIAC "
                          "AND ROK = :ROK)")
        .arg(names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

// Builds an update that only hits a row still holding the loaded values. For NIEOBECNOSC it sets
// "NIEOBECNOSC = :NIEOBECNOSC" and checks "NIEOBECNOSC IS NOT DISTINCT FROM :O_NIEOBECNOSC". The
// three key columns are left out of both lists, as they only select the row.
QString updateTotalsSql()
{
    QStringList sets, checks;
    for (const QString &n : monthlyTotalsRowMap().names())
        if (n != QLatin1String("ID_DZIECI") && n != QLatin1String("MIESIAC") && n != QLatin1String("ROK")) {
            sets << QStringLiteral("%1 = :%1").arg(n);
            // With a plain "=", a column that was NULL when loaded would never match and the
            // update would always fail.
            checks << QStringLiteral("%1 IS NOT DISTINCT FROM :O_%1").arg(n);
        }
    return QStringLiteral("UPDATE OBECNOSCR SET %1 WHERE %2 AND %3")
        .arg(sets.join(QStringLiteral(", ")), personMonth, checks.join(QStringLiteral(" AND ")));
}

// An empty flag, 0 and any value other than 1 all count as not set.
bool isSet(const OptInt &flag) { return flag && *flag == 1; }

// Day -> (absent, meals deducted), only days with a flag.
QMap<int, QPair<bool, bool>> flagsByDay(const QList<DailyMarkRow> &marks)
{
    QMap<int, QPair<bool, bool>> out;
    for (const DailyMarkRow &m : marks) {
        // A row without a day or without a set flag says nothing, so it equals having no row at
        // all.
        if (!m.DZIEN || !(isSet(m.NIEOBECNOSC) || isSet(m.ODLICZENIE)))
            continue;
        // A new day starts as (false, false), and several rows of one day merge. Day 5 with only
        // NIEOBECNOSC and again with only ODLICZENIE gives 5 -> (true, true).
        auto &f = out[*m.DZIEN];
        f.first = f.first || isSet(m.NIEOBECNOSC);
        f.second = f.second || isSet(m.ODLICZENIE);
    }
    return out;
}

} // namespace

// Row order, repeated days and rows without flags make no difference. Person, month and year
// aren't compared, so both lists should be of the same person's month.
bool sameMarks(const QList<DailyMarkRow> &a, const QList<DailyMarkRow> &b) { return flagsByDay(a) == flagsByDay(b); }

AttendanceData::AttendanceData(Connection &c)
    : m_marks(c, dailyMarkRowMap().selectSql(QStringLiteral("WHERE %1 ORDER BY DZIEN").arg(personMonth))),
      m_marksOfMonth(c, dailyMarkRowMap().selectSql(
                            QStringLiteral("WHERE MIESIAC = :MIESIAC AND ROK = :ROK ORDER BY ID_DZIECI, DZIEN"))),
      m_marksOfDay(c, QStringLiteral("SELECT D.IMIE, D.NAZWISKO, O.NIEOBECNOSC, O.ODLICZENIE FROM DZIECI D, OBECNOSC O "
                                     "WHERE D.ID_DZIECI = O.ID_DZIECI AND O.DZIEN = :DZIEN AND O.MIESIAC = :MIESIAC "
                                     "AND O.ROK = :ROK ORDER BY D.NAZWISKO, D.IMIE")),
      m_insertMark(c, dailyMarkRowMap().insertSql()),
      m_removeMarks(c, QStringLiteral("DELETE FROM OBECNOSC WHERE ") + personMonth),
      m_findTotals(c, monthlyTotalsRowMap().selectSql(QStringLiteral("WHERE ") + personMonth)),
      m_insertTotals(c, insertTotalsSql()),
      m_updateTotals(c, updateTotalsSql()),
      m_personsMarkedOn(c, QStringLiteral("SELECT DISTINCT ID_DZIECI FROM OBECNOSC WHERE ") + oneDay),
      m_removeMarksOfDay(c, QStringLiteral("DELETE FROM OBECNOSC WHERE ID_DZIECI = :ID_DZIECI AND ") + oneDay),
      m_removeTotals(c, QStringLiteral("DELETE FROM OBECNOSCR WHERE ") + personMonth),
      m_totalsOfMonth(c, monthlyTotalsRowMap().selectSql(QStringLiteral("WHERE ") + oneMonth)),
      m_flaggedMarksOfMonth(c, dailyMarkRowMap().selectSql(QStringLiteral("WHERE ") + oneMonth +
                                                           QStringLiteral(" AND (NIEOBECNOSC = 1 OR ODLICZENIE = 1)")))
{
}

QList<DailyMarkRow> AttendanceData::marks(qint64 personId, int month, int year)
{
    bindPersonMonth(*m_marks, personId, month, year);
    return readRows(m_marks, dailyMarkRowMap());
}

QList<DailyMarkRow> AttendanceData::marksOfMonth(int month, int year)
{
    m_marksOfMonth->setParam(QStringLiteral("MIESIAC"), month);
    m_marksOfMonth->setParam(QStringLiteral("ROK"), year);
    return readRows(m_marksOfMonth, dailyMarkRowMap());
}

// Lists each mark row of the day with the person's name, by surname and first name, including rows
// with no flag set. Persons without a row that day don't appear.
QList<DayMarkOfPersonRow> AttendanceData::marksOfDay(int day, int month, int year)
{
    m_marksOfDay->setParam(QStringLiteral("DZIEN"), day);
    m_marksOfDay->setParam(QStringLiteral("MIESIAC"), month);
    m_marksOfDay->setParam(QStringLiteral("ROK"), year);
    m_marksOfDay->open();
    QList<DayMarkOfPersonRow> out;
    for (m_marksOfDay->first(); !m_marksOfDay->eof(); m_marksOfDay->next()) {
        DayMarkOfPersonRow r;
        rowvalue::fromVariant(m_marksOfDay->value(QStringLiteral("IMIE")), r.IMIE);
        rowvalue::fromVariant(m_marksOfDay->value(QStringLiteral("NAZWISKO")), r.NAZWISKO);
        rowvalue::fromVariant(m_marksOfDay->value(QStringLiteral("NIEOBECNOSC")), r.NIEOBECNOSC);
        rowvalue::fromVariant(m_marksOfDay->value(QStringLiteral("ODLICZENIE")), r.ODLICZENIE);
        out << r;
    }
    m_marksOfDay->close();
    return out;
}

bool AttendanceData::replaceMarks(qint64 personId, int month, int year, const QList<DailyMarkRow> &loaded,
                                  const QList<DailyMarkRow> &newMarks)
{
    // Reads the stored marks again and gives up before changing anything if they differ from what
    // the caller loaded.
    if (!sameMarks(marks(personId, month, year), loaded))
        return false;
    // The month is deleted and written anew rather than merged, so days missing from newMarks lose
    // their rows. An empty list clears the month.
    removeMarks(personId, month, year);
    // Merging first gives at most one inserted row per day, in day order. Person, month and year
    // come from the arguments, whatever the rows in newMarks hold.
    const auto days = flagsByDay(newMarks);
    for (auto it = days.cbegin(); it != days.cend(); ++it) {
        DailyMarkRow row;
        row.ID_DZIECI = personId;
        row.DZIEN = it.key();
        row.MIESIAC = month;
        row.ROK = year;
        // A flag not set stays empty, as the readers expect.
        row.NIEOBECNOSC = it->first ? OptInt(1) : std::nullopt;
        row.ODLICZENIE = it->second ? OptInt(1) : std::nullopt;
        dailyMarkRowMap().bindValues(*m_insertMark, row);
        m_insertMark->exec();
    }
    return true;
}

void AttendanceData::removeMarks(qint64 personId, int month, int year)
{
    bindPersonMonth(*m_removeMarks, personId, month, year);
    m_removeMarks->exec();
}

// Empty when the person has no totals for the month.
std::optional<MonthlyTotalsRow> AttendanceData::findTotals(qint64 personId, int month, int year)
{
    bindPersonMonth(*m_findTotals, personId, month, year);
    m_findTotals->open();
    std::optional<MonthlyTotalsRow> row;
    if (!m_findTotals->isEmpty())
        row = monthlyTotalsRowMap().read(*m_findTotals);
    m_findTotals->close();
    return row;
}

// False means the month already had a row, which stays as it was.
bool AttendanceData::insertTotals(const MonthlyTotalsRow &row)
{
    monthlyTotalsRowMap().bindValues(*m_insertTotals, row);
    m_insertTotals->exec();
    return m_insertTotals->rowsAffected() > 0;
}

bool AttendanceData::updateTotals(const MonthlyTotalsRow &loaded, const MonthlyTotalsRow &changed)
{
    // Binds the new values first; the key parameters are then set again from `loaded`, so a
    // different key in `changed` can't redirect the update to another row.
    monthlyTotalsRowMap().bindValues(*m_updateTotals, changed);
    monthlyTotalsRowMap().bindLoaded(*m_updateTotals, loaded);
    // The row is the loaded person's of the loaded month.
    bindPersonMonth(*m_updateTotals, loaded.ID_DZIECI.value_or(0), loaded.MIESIAC.value_or(0),
                    loaded.ROK.value_or(0));
    m_updateTotals->exec();
    // False when the row is gone or one of its checked columns has changed since loading.
    return m_updateTotals->rowsAffected() > 0;
}

// Any row of the day counts, even one without a set flag; DISTINCT keeps a person with several
// rows from being listed twice.
QList<qint64> AttendanceData::personsMarkedOn(int day, int month, int year)
{
    bindDay(*m_personsMarkedOn, day, month, year);
    m_personsMarkedOn->open();
    QList<qint64> out;
    for (m_personsMarkedOn->first(); !m_personsMarkedOn->eof(); m_personsMarkedOn->next())
        out << m_personsMarkedOn->asInt(QStringLiteral("ID_DZIECI"));
    m_personsMarkedOn->close();
    return out;
}

// Only the daily rows go; the month's totals still include what that day contributed until the
// caller updates them.
void AttendanceData::removeMarksOfDay(qint64 personId, int day, int month, int year)
{
    m_removeMarksOfDay->setParam(QStringLiteral("ID_DZIECI"), personId);
    bindDay(*m_removeMarksOfDay, day, month, year);
    m_removeMarksOfDay->exec();
}

void AttendanceData::removeTotals(qint64 personId, int month, int year)
{
    bindPersonMonth(*m_removeTotals, personId, month, year);
    m_removeTotals->exec();
}

// The query has no ORDER BY, so callers can't rely on the order of persons.
QList<MonthlyTotalsRow> AttendanceData::totalsOfMonth(int month, int year)
{
    bindMonth(*m_totalsOfMonth, month, year);
    return readRows(m_totalsOfMonth, monthlyTotalsRowMap());
}

// Rows whose flags are both empty drop out too, since NULL = 1 isn't true in SQL. The order is not
// defined.
QList<DailyMarkRow> AttendanceData::flaggedMarksOfMonth(int month, int year)
{
    bindMonth(*m_flaggedMarksOfMonth, month, year);
    return readRows(m_flaggedMarksOfMonth, dailyMarkRowMap());
}

// Uses the same statement as the list version, so `each` must not call either of them on this
// object: that would rebind the statement while it is in use.
void AttendanceData::totalsOfMonth(int month, int year, const EachRow<MonthlyTotalsRow> &each)
{
    bindMonth(*m_totalsOfMonth, month, year);
    forEachRow(m_totalsOfMonth, monthlyTotalsRowMap(), each);
}

// The same restriction applies to `each` here, as m_flaggedMarksOfMonth also serves both versions.
void AttendanceData::flaggedMarksOfMonth(int month, int year, const EachRow<DailyMarkRow> &each)
{
    bindMonth(*m_flaggedMarksOfMonth, month, year);
    forEachRow(m_flaggedMarksOfMonth, dailyMarkRowMap(), each);
}
