/*
 * Fills the choice boxes of the summary windows from the settings and the group data, each helper
 * also settling the initial choice.
 */
#include "accountingwindow.h"
#include "core/modes.h"
#include "dailysummaryui.h"
#include "data/datamodules.h"
#include "db/tdb.h"
#include "ui/tmainbase.h"
#include "ui/yearbox.h"

#include <QCheckBox>

namespace accounting {

GroupType tickDefaultType(QCheckBox *kindergarten, QCheckBox *second)
{
    // A default type other than Kindergarten counts as Nursery, so exactly one box ends up ticked.
    const bool first = DB->data().settings().current().defaultGroupType == GroupType::Kindergarten;
    kindergarten->setChecked(first);
    second->setChecked(!first);
    second->setText(DB->data().settings().current().groupTypeCaption(GroupType::Nursery));
    return first ? GroupType::Kindergarten : GroupType::Nursery;
}

int fillYears(YearBox *box, const QList<int> &years)
{
    // Takes the last year as the latest, so the list must come in ascending order.
    const int latest = years.isEmpty() ? 0 : years.last();
    box->listYears(years, latest, latest);
    return latest;
}

void fillGroupsOfType(QComboBox *box, GroupType type)
{
    const bool children = type == GroupType::Kindergarten || type == GroupType::Nursery;
    fillGroupList(box, children ? DB->data().groups().groupsByName(0, type) : QList<GroupRow>());
}

} // namespace accounting
