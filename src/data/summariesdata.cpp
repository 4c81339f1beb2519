/*
 * Keeps the notes written for a group and month in GRUPAMIES, and refills and reads back the
 * working tables OSD and TEMP. A note is loaded as a GroupNote, which the caller holds while the
 * text is edited and hands back to saveNote; its id decides between insert and update, and its
 * stored value shows whether the row has changed meanwhile. The working tables are replaced whole,
 * by a delete and then an insert for each row, so the caller's transaction must cover the entire
 * call.
 */
#include "summariesdata.h"
#include "db/concurrentchange.h"

// The same column list yields the INSERT, its bound values and the SELECT, so a column added here
// is both written and read back.
const RowMap<MealDayTableRow> &mealDayTableRowMap()
{
    static const RowMap<MealDayTableRow> map(
        QStringLiteral("OSD"), QString(), false,
        {PV_COLUMN(MealDayTableRow, DATA), PV_COLUMN(MealDayTableRow, DZIEN), PV_COLUMN(MealDayTableRow, S1),
         PV_COLUMN(MealDayTableRow, S2), PV_COLUMN(MealDayTableRow, O), PV_COLUMN(MealDayTableRow, P),
         PV_COLUMN(MealDayTableRow, K)});
    return map;
}

const RowMap<FixedFeeTableRow> &fixedFeeTableRowMap()
{
    static const RowMap<FixedFeeTableRow> map(
        QStringLiteral("TEMP"), QString(), false,
        {PV_COLUMN(FixedFeeTableRow, NAZWISKO), PV_COLUMN(FixedFeeTableRow, IMIE), PV_COLUMN(FixedFeeTableRow, WPLATA),
         PV_COLUMN(FixedFeeTableRow, STO), PV_COLUMN(FixedFeeTableRow, INNE), PV_COLUMN(FixedFeeTableRow, DATAZAP),
         PV_COLUMN(FixedFeeTableRow, ODSETSTAL), PV_COLUMN(FixedFeeTableRow, STALAZAL),
         PV_COLUMN(FixedFeeTableRow, STALANB), PV_COLUMN(FixedFeeTableRow, STALPLUS),
         PV_COLUMN(FixedFeeTableRow, STALMINUS), PV_COLUMN(FixedFeeTableRow, IDSTALEJ),
         PV_COLUMN(FixedFeeTableRow, STALAPL)});
    return map;
}

QString GroupNote::text() const
{
    QString t = stored.toString();
    // Only trailing spaces go: "  abc   " becomes "  abc", and a note of spaces alone becomes
    // empty. `stored` keeps its padding, since saveNote compares it with the column.
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

namespace {

template <class Row>
void replaceRows(Statement &clear, Statement &insert, const RowMap<Row> &map, const QList<Row> &rows)
{
    // Clearing comes first, so an empty list leaves the table empty. If an insert fails, the old
    // rows are already deleted and only a rollback brings them back.
    clear->exec();
    for (const Row &r : rows) {
        // `insert` must have been built from this same map, or the parameters bound here would not
        // match those in its SQL.
        map.bindValues(*insert, r);
        insert->exec();
    }
}

} // namespace

SummariesData::SummariesData(Connection &c)
    : m_findNote(c, QStringLiteral("SELECT ID_GRUPAMIES, UWAGI FROM GRUPAMIES WHERE ID_GRUPA = :G AND MIESIAC = :M "
                                   "AND ROK = :R ORDER BY ID_GRUPAMIES")),
      m_insertNote(c, QStringLiteral("INSERT INTO GRUPAMIES (ID_GRUPA, MIESIAC, ROK, UWAGI) VALUES (:G, :M, :R, :U)")),
      m_updateNote(c, QStringLiteral("UPDATE GRUPAMIES SET UWAGI = :U WHERE ID_GRUPAMIES = :ID "
                                     "AND UWAGI IS NOT DISTINCT FROM :O_U")),
      m_clearMealDays(c, QStringLiteral("DELETE FROM OSD")),
      m_insertMealDay(c, mealDayTableRowMap().insertSql()),
      m_mealDays(c, mealDayTableRowMap().selectSql(QString())),
      m_clearFixedFees(c, QStringLiteral("DELETE FROM TEMP")),
      m_insertFixedFee(c, fixedFeeTableRowMap().insertSql()),
      m_fixedFees(c, fixedFeeTableRowMap().selectSql(QStringLiteral("ORDER BY NAZWISKO, IMIE")))
{
}

GroupNote SummariesData::loadNote(qint64 groupId, int month, int year)
{
    GroupNote note;
    if (groupId == 0)
        return note;
    m_findNote->setParam(QStringLiteral("G"), groupId);
    m_findNote->setParam(QStringLiteral("M"), month);
    m_findNote->setParam(QStringLiteral("R"), year);
    m_findNote->open();
    // A row whose UWAGI is NULL still gets its id here; id 0 is left for "no row", and saveNote
    // relies on that difference. Of several rows, the lowest ID_GRUPAMIES is taken.
    if (!m_findNote->isEmpty()) {
        note.id = m_findNote->asInt(QStringLiteral("ID_GRUPAMIES"));
        note.stored = m_findNote->value(QStringLiteral("UWAGI"));
    }
    m_findNote->close();
    return note;
}

void SummariesData::saveNote(const GroupNote &loaded, qint64 groupId, int month, int year, const QString &text)
{
    if (loaded.id == 0) {
        // Nobody else may have added the note since it was found missing.
        if (loadNote(groupId, month, year).id != 0)
            throw ConcurrentChange();
        m_insertNote->setParam(QStringLiteral("G"), groupId);
        m_insertNote->setParam(QStringLiteral("M"), month);
        m_insertNote->setParam(QStringLiteral("R"), year);
        m_insertNote->setParam(QStringLiteral("U"), text);
        m_insertNote->exec();
        // The new key is not handed back, so `loaded` still has id 0. Saving again with it would
        // find the row just inserted and raise ConcurrentChange; load the note again first.
        return;
    }
    m_updateNote->setParam(QStringLiteral("U"), text);
    m_updateNote->setParam(QStringLiteral("ID"), loaded.id);
    // The value goes in as loaded, not as text(). The SQL compares with IS NOT DISTINCT FROM, so a
    // note loaded as NULL matches a column still NULL, which "=" would not.
    m_updateNote->setParam(QStringLiteral("O_U"), loaded.stored);
    m_updateNote->exec();
    requireRowsChanged(*m_updateNote);
}

void SummariesData::replaceMealDayTable(const QList<MealDayTableRow> &rows)
{
    replaceRows(m_clearMealDays, m_insertMealDay, mealDayTableRowMap(), rows);
}

QList<MealDayTableRow> SummariesData::mealDayTable() { return readRows(m_mealDays, mealDayTableRowMap()); }

void SummariesData::replaceFixedFeeTable(const QList<FixedFeeTableRow> &rows)
{
    replaceRows(m_clearFixedFees, m_insertFixedFee, fixedFeeTableRowMap(), rows);
}

QList<FixedFeeTableRow> SummariesData::fixedFeeTable() { return readRows(m_fixedFees, fixedFeeTableRowMap()); }
