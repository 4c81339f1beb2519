#pragma once
#include "batchinputs.h"

#include <QHash>
#include <QList>
#include <QSet>

class DataModules;

// What opening, charging and deleting a month reads and writes of absences,
// settings, groups and activities, in the shapes the run wants, through the
// data modules.
class MonthStore
{
public:
    explicit MonthStore(DataModules &modules);

    int absenceMode(int type); // USTAW.RODZAJ of the type, 0 when not set
    QHash<qint64, int> groupTypes(); // ID_GRUPA -> TYP

    // Activities.
    void copyActivities(qint64 fromMonthId, qint64 toMonthId, int type);
    void adoptActivities(qint64 monthId, int type);
    QHash<qint64, qint64> activityCopies(qint64 monthId); // ID_POPRZEDNI -> the first copy's key
    QSet<qint64> activityKeys(qint64 monthId);
    QHash<qint64, BatchActivity> monthActivities(qint64 monthId);
    void removeMonthActivities(qint64 monthId);

    // Absences.
    QHash<qint64, QMap<MonthRef, BatchAbsence>> absences(const QList<MonthRef> &months);
    QList<qint64> markedOn(int day, int month, int year);
    void deleteMarksOn(qint64 person, int day, int month, int year);
    void deleteAbsences(qint64 person, int month, int year);

private:
    void absencesOf(const MonthRef &month, QHash<qint64, QMap<MonthRef, BatchAbsence>> &out);
    DataModules &m_modules;
};
