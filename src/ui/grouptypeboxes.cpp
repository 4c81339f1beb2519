/*
 * Two check boxes that behave like radio buttons which may both be off, giving a group type to
 * filter by. tickDefault reads the variant's caption and the default type from Main, so Main must
 * exist by then.
 */
#include "grouptypeboxes.h"
#include "tmainbase.h"

#include <QCheckBox>
#include <QHBoxLayout>

GroupTypeBoxes::GroupTypeBoxes(QWidget *parent) : QGroupBox(QStringLiteral("Rodzaj grupy"), parent)
{
    CheckPrzedsz = new QCheckBox(QStringLiteral("Przedszkole"), this);
    CheckPrzedsz->setObjectName(QStringLiteral("CheckPrzedsz"));
    CheckZlobek = new QCheckBox(QStringLiteral("Żłobek"), this);
    CheckZlobek->setObjectName(QStringLiteral("CheckZlobek"));
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(CheckPrzedsz);
    layout->addWidget(CheckZlobek);
    // Qt emits QCheckBox::clicked for the user's clicks but not for setChecked, so neither
    // tickDefault nor unticking the other box causes a reload.
    connect(CheckPrzedsz, &QCheckBox::clicked, this, [this] { boxClicked(CheckPrzedsz); });
    connect(CheckZlobek, &QCheckBox::clicked, this, [this] { boxClicked(CheckZlobek); });
}

void GroupTypeBoxes::tickDefault()
{
    CheckZlobek->setText(Main->groupTypeCaption(2));
    const bool first = Main->defaultGroupType == 1;
    CheckPrzedsz->setChecked(first);
    CheckZlobek->setChecked(!first);
}

GroupType GroupTypeBoxes::type() const
{
    return CheckPrzedsz->isChecked()  ? GroupType::Kindergarten
           : CheckZlobek->isChecked() ? GroupType::Nursery
                                      : GroupType::All;
}

void GroupTypeBoxes::boxClicked(QCheckBox *box)
{
    QCheckBox *other = box == CheckPrzedsz ? CheckZlobek : CheckPrzedsz;
    // The box already has its new state here.
    if (box->isChecked())
        other->setChecked(false);
    emit clicked();
}
