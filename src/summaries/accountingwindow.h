#pragma once
// What the accounting-office summary windows share besides their frame
// (SummaryWindow): the type boxes, the year box and the group choice.

#include <QList>

class QCheckBox;
class QComboBox;
class Query;
class YearBox;

namespace accounting {

// Ticks "Przedszkole" when the default group type is the kindergarten, else the second box
// (captioned for the school variant), and sets TMain.groupType to match.
void tickDefaultType(QCheckBox *kindergarten, QCheckBox *second);
// The year box: the years given, then the year after the latest; its text the
// latest year (0 when none), which is returned.
int fillYears(YearBox *box, const QList<int> &years);
// The group choice from the rows of `groups` (ID_GRUPA, NAZWA): an empty first
// item for every group (key 0), chosen.
void fillGroups(QComboBox *box, Query *groups);

} // namespace accounting
