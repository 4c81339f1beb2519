#include "accountingwindow.h"
#include "core/modes.h"
#include "data/datamodules.h"
#include "db/query.h"
#include "db/tdb.h"
#include "ui/tmainbase.h"
#include "ui/yearbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>

namespace accounting {

void tickDefaultType(QCheckBox *kindergarten, QCheckBox *second)
{
    const bool first = DB->data().settings().current().defaultGroupType == GroupType::Kindergarten;
    kindergarten->setChecked(first);
    second->setChecked(!first);
    second->setText(DB->data().settings().current().groupTypeCaption(GroupType::Nursery));
    Main->groupType = first ? code(GroupType::Kindergarten) : code(GroupType::Nursery);
}

int fillYears(YearBox *box, const QList<int> &years)
{
    const int latest = years.isEmpty() ? 0 : years.last();
    box->listYears(years, latest, latest);
    return latest;
}

void fillGroups(QComboBox *box, Query *groups)
{
    const QSignalBlocker block(box);
    box->clear();
    box->addItem(QString(), 0);
    for (groups->first(); !groups->eof(); groups->next())
        box->addItem(groups->asString(QStringLiteral("NAZWA")).trimmed(), groups->asInt(QStringLiteral("ID_GRUPA")));
    box->setCurrentIndex(0);
}

} // namespace accounting
