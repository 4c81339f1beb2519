/*
 * Gives the month code a narrow set of operations over the groups, attendance, activities and
 * settings modules. Deletions and copies are passed straight on, while reads are gathered into
 * hashes keyed by person or activity, so that a run over many persons can look values up without a
 * query for each. Absences are read month by month, with totals and daily marks merged into one
 * entry per person and month.
 */
#include "monthstore.h"
#include "data/datamodules.h"

MonthStore::MonthStore(DataModules &modules) : m_modules(modules) {}

QHash<qint64, int> MonthStore::groupTypes() { return m_modules.groups().typesOfGroups(); }

QList<qint64> MonthStore::markedOn(int day, int month, int year)
{
    return m_modules.attendance().personsMarkedOn(day, month, year);
}

void MonthStore::deleteMarksOn(qint64 person, int day, int month, int year)
{
    m_modules.attendance().removeMarksOfDay(person, day, month, year);
}

// Clears both forms of absence entry, daily marks and monthly totals, whatever mode the type uses,
// because absencesOf reads both.
void MonthStore::deleteAbsences(qint64 person, int month, int year)
{
    m_modules.attendance().removeMarks(person, month, year);
    m_modules.attendance().removeTotals(person, month, year);
}

void MonthStore::removeMonthActivities(qint64 monthId) { m_modules.activities().removeFromMonth(monthId); }

// The cast is unchecked: type must be the number of a GroupType.
int MonthStore::absenceMode(int type)
{
    return code(m_modules.settings().absenceMode(static_cast<GroupType>(type)));
}

void MonthStore::copyActivities(qint64 fromMonthId, qint64 toMonthId, int type)
{
    m_modules.activities().copyToMonth(fromMonthId, toMonthId, static_cast<GroupType>(type));
}

void MonthStore::adoptActivities(qint64 monthId, int type)
{
    m_modules.activities().adoptForMonth(monthId, static_cast<GroupType>(type));
}

// Maps an earlier activity's key to the key of its copy in this month, which is what slots need
// when a plan moves to a new month.
QHash<qint64, qint64> MonthStore::activityCopies(qint64 monthId)
{
    QHash<qint64, qint64> out;
    for (const ActivityCopyRow &r : m_modules.activities().copiesInMonth(monthId)) {
        const qint64 previous = r.ID_POPRZEDNI.value_or(0);
        // insert would overwrite, so this check keeps the first copy: rows 12 to 31 and then 12 to
        // 32 leave 12 to 31. Activities without a predecessor share key 0, and again the first
        // stays.
        if (!out.contains(previous))
            out.insert(previous, r.ID_ZDODATKOWE);
    }
    return out;
}

// Built from monthActivities, so both agree on which activities the month has.
QSet<qint64> MonthStore::activityKeys(qint64 monthId)
{
    QSet<qint64> out;
    const QHash<qint64, BatchActivity> all = monthActivities(monthId);
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        out.insert(it.key());
    return out;
}

// A missing fee or earlier write-off counts as 0.
QHash<qint64, BatchActivity> MonthStore::monthActivities(qint64 monthId)
{
    QHash<qint64, BatchActivity> out;
    for (const MonthActivityFeeRow &r : m_modules.activities().feesOfMonth(monthId))
        out.insert(r.ID_ZDODATKOWE, BatchActivity{r.OPLATA ? r.OPLATA->toFloat() : 0.f,
                                                  float(r.POPRZEDNI_ODPIS.value_or(0))});
    return out;
}

// Persons with no rows in these months are missing from the result. List each month once, since a
// repeated one would append its marked days again.
QHash<qint64, QMap<MonthRef, BatchAbsence>> MonthStore::absences(const QList<MonthRef> &months)
{
    QHash<qint64, QMap<MonthRef, BatchAbsence>> out;
    for (const MonthRef &m : months)
        absencesOf(m, out);
    return out;
}

namespace {

int n(const OptInt &v) { return v.value_or(0); }

MonthRef monthOf(const OptInt &month, const OptInt &year) { return {n(month), n(year)}; }

} // namespace

// Indexing creates the entry on first use, so totals and marks meet in the same one. The
// references must not outlive their callback, as later inserts into the hash can invalidate them.
void MonthStore::absencesOf(const MonthRef &m, QHash<qint64, QMap<MonthRef, BatchAbsence>> &out)
{
    m_modules.attendance().totalsOfMonth(m.MIESIAC, m.ROK, [&](const MonthlyTotalsRow &t) {
        BatchAbsence &a = out[t.ID_DZIECI.value_or(0)][monthOf(t.MIESIAC, t.ROK)];
        // The first totals row of a person and month counts; further ones are ignored, not added
        // up.
        if (a.totals)
            return;
        a.totals = true;
        a.N = n(t.NIEOBECNOSC);
        a.O = n(t.ODLICZENIE);
        a.OS = n(t.ODLICZENIES);
        const OptInt *hours[] = {&t.ODLICZONEGS1, &t.ODLICZONEGS2, &t.ODLICZONEGS3, &t.ODLICZONEGS4, &t.ODLICZONEGS5};
        for (int i = 0; i < 5; ++i)
            a.GS[i] = float(n(*hours[i]));
    });
    m_modules.attendance().flaggedMarksOfMonth(m.MIESIAC, m.ROK, [&](const DailyMarkRow &d) {
        BatchAbsence &a = out[d.ID_DZIECI.value_or(0)][monthOf(d.MIESIAC, d.ROK)];
        const int day = n(d.DZIEN);
        // The two flags are tested separately, so a day can land in both lists, in one or in
        // neither.
        if (n(d.NIEOBECNOSC) == 1)
            a.absentDays << day;
        if (n(d.ODLICZENIE) == 1)
            a.deductedDays << day;
    });
}
