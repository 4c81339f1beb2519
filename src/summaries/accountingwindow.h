#pragma once
// What the accounting-office summary windows share besides their frame
// (SummaryWindow): the type boxes, the year box and the group choice.

#include "core/modes.h"

#include <QList>

class QCheckBox;
class QComboBox;
class YearBox;

namespace accounting {

// Ticks "Przedszkole" when the default group type is the kindergarten, else the second box
// (captioned for the school variant); gives the type of the box ticked.
GroupType tickDefaultType(QCheckBox *kindergarten, QCheckBox *second);
// The year box: the years given, then the year after the latest; its text the
// latest year (0 when none), which is returned.
int fillYears(YearBox *box, const QList<int> &years);
// The group choice of the windows that list the groups of one type of
// children: an empty first item for every group (key 0), chosen, then the
// type's groups neither archived nor removed; for every type and for the
// employees the empty item alone.
void fillGroupsOfType(QComboBox *box, GroupType type);

} // namespace accounting
