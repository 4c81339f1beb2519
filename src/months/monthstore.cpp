#include "monthstore.h"
#include "data/attendancedata.h"

MonthStore::MonthStore(Connection &c, AttendanceData &attendance)
    : m_attendance(attendance),
      m_absenceMode(c, QStringLiteral("SELECT RODZAJ FROM USTAW WHERE GR=:GR")),
      m_groupTypes(c, QStringLiteral("SELECT ID_GRUPA, TYP FROM GRUPA")),
      m_copyActivities(c, QStringLiteral("INSERT INTO ZDODATKOWE (NAZWA, OPLATA, ARCH, US, TYPG, ID_MIESIACP, "
                                         "ID_POPRZEDNI) SELECT NAZWA, OPLATA, ARCH, US, TYPG, :NEW_MP, ID_ZDODATKOWE "
                                         "FROM ZDODATKOWE WHERE ID_MIESIACP=:ID_MP AND TYPG=:TG")),
      m_adoptActivities(c, QStringLiteral("UPDATE ZDODATKOWE SET ID_MIESIACP=:ID_MP WHERE ID_MIESIACP=0 AND TYPG=:TG")),
      m_activityCopies(c, QStringLiteral("SELECT ID_ZDODATKOWE, ID_POPRZEDNI FROM ZDODATKOWE WHERE ID_MIESIACP=:ID_MP "
                                         "AND ID_POPRZEDNI IS NOT NULL ORDER BY ID_ZDODATKOWE")),
      m_monthActivities(c, QStringLiteral("SELECT Z.ID_ZDODATKOWE, Z.OPLATA, PZ.ODPIS AS POPRZEDNI_ODPIS FROM "
                                          "ZDODATKOWE Z LEFT JOIN ZDODATKOWE PZ ON PZ.ID_ZDODATKOWE=Z.ID_POPRZEDNI "
                                          "WHERE Z.ID_MIESIACP=:ID_MP")),
      m_removeActivityCopies(
          c, QStringLiteral("DELETE FROM ZDODATKOWE WHERE ID_MIESIACP=:ID_MP AND ID_POPRZEDNI IS NOT NULL")),
      m_releaseActivities(c, QStringLiteral("UPDATE ZDODATKOWE SET ID_MIESIACP=0 WHERE ID_MIESIACP=:ID_MP"))
{
}

QHash<qint64, int> MonthStore::groupTypes()
{
    Query &q = *m_groupTypes;
    q.open();
    QHash<qint64, int> out;
    for (q.first(); !q.eof(); q.next())
        out.insert(q.asInt(QStringLiteral("ID_GRUPA")), int(q.asInt(QStringLiteral("TYP"))));
    q.close();
    return out;
}

QList<qint64> MonthStore::markedOn(int day, int month, int year)
{
    return m_attendance.personsMarkedOn(day, month, year);
}

void MonthStore::deleteMarksOn(qint64 person, int day, int month, int year)
{
    m_attendance.removeMarksOfDay(person, day, month, year);
}

void MonthStore::deleteAbsences(qint64 person, int month, int year)
{
    m_attendance.removeMarks(person, month, year);
    m_attendance.removeTotals(person, month, year);
}

void MonthStore::removeMonthActivities(qint64 monthId)
{
    // The copies made for the month go; what was entered for it in the catalogue
    // waits again for the next month opened.
    m_removeActivityCopies->setParam(QStringLiteral("ID_MP"), monthId);
    m_removeActivityCopies->exec();
    m_releaseActivities->setParam(QStringLiteral("ID_MP"), monthId);
    m_releaseActivities->exec();
}

int MonthStore::absenceMode(int type)
{
    Query &q = *m_absenceMode;
    q.setParam(QStringLiteral("GR"), type);
    q.open();
    const int mode = q.isEmpty() ? 0 : int(q.asInt(QStringLiteral("RODZAJ")));
    q.close();
    return mode;
}

void MonthStore::copyActivities(qint64 fromMonthId, qint64 toMonthId, int type)
{
    Query &q = *m_copyActivities;
    q.setParam(QStringLiteral("NEW_MP"), toMonthId);
    q.setParam(QStringLiteral("ID_MP"), fromMonthId);
    q.setParam(QStringLiteral("TG"), type);
    q.exec();
}

void MonthStore::adoptActivities(qint64 monthId, int type)
{
    Query &q = *m_adoptActivities;
    q.setParam(QStringLiteral("ID_MP"), monthId);
    q.setParam(QStringLiteral("TG"), type);
    q.exec();
}

QHash<qint64, qint64> MonthStore::activityCopies(qint64 monthId)
{
    Query &q = *m_activityCopies;
    q.setParam(QStringLiteral("ID_MP"), monthId);
    q.open();
    QHash<qint64, qint64> out;
    for (q.first(); !q.eof(); q.next()) {
        const qint64 previous = q.asInt(QStringLiteral("ID_POPRZEDNI"));
        if (!out.contains(previous))
            out.insert(previous, q.asInt(QStringLiteral("ID_ZDODATKOWE")));
    }
    q.close();
    return out;
}

QSet<qint64> MonthStore::activityKeys(qint64 monthId)
{
    QSet<qint64> out;
    const QHash<qint64, BatchActivity> all = monthActivities(monthId);
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        out.insert(it.key());
    return out;
}

QHash<qint64, BatchActivity> MonthStore::monthActivities(qint64 monthId)
{
    Query &q = *m_monthActivities;
    q.setParam(QStringLiteral("ID_MP"), monthId);
    q.open();
    QHash<qint64, BatchActivity> out;
    for (q.first(); !q.eof(); q.next())
        out.insert(q.asInt(QStringLiteral("ID_ZDODATKOWE")),
                   BatchActivity{q.asFloat(QStringLiteral("OPLATA")), q.asFloat(QStringLiteral("POPRZEDNI_ODPIS"))});
    q.close();
    return out;
}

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

void MonthStore::absencesOf(const MonthRef &m, QHash<qint64, QMap<MonthRef, BatchAbsence>> &out)
{
    for (const MonthlyTotalsRow &t : m_attendance.totalsOfMonth(m.MIESIAC, m.ROK)) {
        BatchAbsence &a = out[t.ID_DZIECI.value_or(0)][monthOf(t.MIESIAC, t.ROK)];
        if (a.totals)
            continue;
        a.totals = true;
        a.N = n(t.NIEOBECNOSC);
        a.O = n(t.ODLICZENIE);
        a.OS = n(t.ODLICZENIES);
        const OptInt *hours[] = {&t.ODLICZONEGS1, &t.ODLICZONEGS2, &t.ODLICZONEGS3, &t.ODLICZONEGS4, &t.ODLICZONEGS5};
        for (int i = 0; i < 5; ++i)
            a.GS[i] = float(n(*hours[i]));
    }
    for (const DailyMarkRow &d : m_attendance.flaggedMarksOfMonth(m.MIESIAC, m.ROK)) {
        BatchAbsence &a = out[d.ID_DZIECI.value_or(0)][monthOf(d.MIESIAC, d.ROK)];
        const int day = n(d.DZIEN);
        if (n(d.NIEOBECNOSC) == 1)
            a.absentDays << day;
        if (n(d.ODLICZENIE) == 1)
            a.deductedDays << day;
    }
}
