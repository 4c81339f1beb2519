/*
 * Lays out the page that shows a child's group: four read-only boxes and the chooser button. The
 * page does not choose anything itself. The button's click is not connected here, and setGroup
 * writes whatever texts its caller hands over.
 */
#include "grouppage.h"
#include "cardboxes.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

GroupPage::GroupPage(QWidget *parent) : QWidget(parent)
{
    EdNazwaG = cardLineEdit(this, QStringLiteral("EdNazwaG"), 0);
    EdOpisG = cardLineEdit(this, QStringLiteral("EdOpisG"), 0);
    EdTypG = cardLineEdit(this, QStringLiteral("EdTypG"), 0);
    EdOpiekunG = cardLineEdit(this, QStringLiteral("EdOpiekunG"), 0);
    // Read-only stops typing, but setText still changes these boxes and still emits textChanged.
    for (QLineEdit *e : {EdNazwaG, EdOpisG, EdTypG, EdOpiekunG})
        e->setReadOnly(true);
    AddGrupaBut = new QPushButton(QStringLiteral("Znajdź"), this);
    AddGrupaBut->setObjectName(QStringLiteral("AddGrupaBut"));
    // Inside a dialog an auto-default button would answer Enter pressed in a box.
    AddGrupaBut->setAutoDefault(false);

    auto *heading = new QLabel(QStringLiteral("Grupa podstawowa"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto *name = new QHBoxLayout;
    name->addWidget(EdNazwaG, 1);
    name->addWidget(AddGrupaBut);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Nazwa"), name);
    form->addRow(QStringLiteral("Opis"), EdOpisG);
    form->addRow(QStringLiteral("Rodzaj"), EdTypG);
    form->addRow(QStringLiteral("Opiekun"), EdOpiekunG);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addStretch();
    // "Znajdź" comes first in the tab order of its page.
    QWidget::setTabOrder(AddGrupaBut, EdNazwaG);
}

void GroupPage::setGroup(const QString &name, const QString &description, const QString &typeName,
                         const QString &teacher)
{
    // setText emits textChanged only when the text differs, so a group with the same name as the
    // one shown raises no signal from here.
    EdNazwaG->setText(name);
    EdOpisG->setText(description);
    EdTypG->setText(typeName);
    EdOpiekunG->setText(teacher);
}
