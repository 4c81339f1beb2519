#pragma once
#include "batchinputs.h"

#include <QHash>
#include <QList>
#include <QSet>

class Connection;
class Query;

// The statements of opening, charging and deleting a month on the tables that
// belong to this subsystem and the registers' catalogue (settings, absences,
// activities, groups); each is prepared once and reused for every person.
class MonthStore
{
public:
    explicit MonthStore(Connection &connection);
    ~MonthStore();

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
    Query &stmt(const QString &key, const QString &sql);
    Connection &m_connection;
    QHash<QString, Query *> m_statements;
};
