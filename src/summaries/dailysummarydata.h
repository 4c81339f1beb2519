#pragma once
// What the two daily summaries ("Osobodni", "Osobogodziny") read besides the
// shared tables: the groups to choose from and the absence entry mode of a group
// type.

#include "core/modes.h"
#include "data/rowmap.h"

#include <QList>
#include <QPair>

class Connection;

// Never commits: the caller commits its unit.
class DailySummaryData
{
public:
    explicit DailySummaryData(Connection &connection);

    // The groups of a type that are neither removed nor in the other archive
    // view, by name: (ID_GRUPA, NAZWA). Type 0: the groups of types 1 and 2.
    QList<QPair<qint64, QString>> groups(int groupType, int archiveView);
    // NAZWA of a group, empty when there is none.
    QString groupName(qint64 groupId);
    // USTAW.RODZAJ of a group type; NotSet also when null or without a row.
    AbsenceMode absenceEntryMode(int groupType);

private:
    Statement m_groups;
    Statement m_groupsOfType;
    Statement m_groupName;
    Statement m_absenceMode;
};
