/*
 * Shows a month's activity summary and computes it anew whenever month, year, group type or group
 * changes. The choices meet in computeActivitySummary, which takes the month and group from their
 * boxes but the year and type from the fields the handlers keep. Opening the window settles the
 * type first, then the years and groups that depend on it. No summary appears until a month is
 * picked.
 */
#include "tzestdodatkowe.h"
#include "accountingprint.h"
#include "accountingwindow.h"
#include "dailysummaryui.h"
#include "data/datamodules.h"
#include "db/tdb.h"
#include "ui/dbgrid.h"
#include "ui/dbguard.h"
#include "ui/listmodel.h"
#include "ui/tmainbase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TZestDodatkowe::TZestDodatkowe(QWidget *parent) : SummaryWindow(parent)
{
    setWindowTitle(QStringLiteral("Opłaty dodatkowe"));
    EdGrupa = new QComboBox(this);
    EdGrupa->setObjectName(QStringLiteral("EdGrupa"));
    EdGrupa->setMinimumWidth(180);
    EdMiesiac = new QComboBox(this);
    EdMiesiac->setObjectName(QStringLiteral("EdMiesiac"));
    EdMiesiac->addItems(summaryMonthNames());
    // No month is chosen at first, and computeActivitySummary returns early while that is so.
    EdMiesiac->setCurrentIndex(-1);
    EdRok = new YearBox(this);
    EdRok->lineEdit()->setValidator(new QIntValidator(0, 9999, EdRok));
    WszyscyBut = new QPushButton(QStringLiteral("Wszyscy"), this);
    WszyscyBut->setObjectName(QStringLiteral("WszyscyBut"));

    GroupBox1 = new QGroupBox(QStringLiteral("Rodzaj grupy"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    CheckZlobek = new QCheckBox(QStringLiteral("Żłobek"), GroupBox1);
    CheckZlobek->setObjectName(QStringLiteral("CheckZlobek"));
    CheckPrzedsz = new QCheckBox(QStringLiteral("Przedszkole"), GroupBox1);
    CheckPrzedsz->setObjectName(QStringLiteral("CheckPrzedsz"));
    auto *types = new QVBoxLayout(GroupBox1);
    types->addWidget(CheckZlobek);
    types->addWidget(CheckPrzedsz);

    SMDBGrid1 = new DbGrid(this);
    SMDBGrid1->setObjectName(QStringLiteral("SMDBGrid1"));
    m_rows = new RowList<ActivitySummaryRow>({PV_LIST_FIELD(ActivitySummaryRow, NAZWA).grid(QStringLiteral("NAZWA")),
                                              PV_LIST_FIELD(ActivitySummaryRow, LICZBA).grid(QStringLiteral("OSOBY")),
                                              PV_LIST_FIELD(ActivitySummaryRow, OPLATA).grid(QStringLiteral("OPŁATA")),
                                              PV_LIST_FIELD(ActivitySummaryRow, RAZEM).grid(QStringLiteral("RAZEM"))},
                                             {}, this);
    SMDBGrid1->setList(m_rows);

    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Grupa"), this));
    bar->addWidget(EdGrupa);
    bar->addWidget(WszyscyBut);
    bar->addWidget(new QLabel(QStringLiteral("Miesiąc"), this));
    bar->addWidget(EdMiesiac);
    bar->addWidget(new QLabel(QStringLiteral("Rok"), this));
    bar->addWidget(EdRok);
    bar->addWidget(GroupBox1);
    bar->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ZamknijBut);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(bar);
    outer->addWidget(SMDBGrid1, 1);
    outer->addLayout(buttons);

    // Wraps a handler without arguments into a slot that runs it inside guardDb. The member
    // pointer is captured by value because the slot outlives the constructor.
    auto run = [this](void (TZestDodatkowe::*handler)()) {
        return [this, handler] { guardDb([this, handler] { (this->*handler)(); }); };
    };
    connect(EdMiesiac, qOverload<int>(&QComboBox::activated), this, run(&TZestDodatkowe::EdMiesiacChange));
    connect(EdRok, &QComboBox::currentTextChanged, this, run(&TZestDodatkowe::EdRokChange));
    // The signal clicked is used because it stays silent on setChecked, so unticking the other box
    // in typeBoxClick does not call the handler again.
    connect(CheckPrzedsz, &QCheckBox::clicked, this, [this] { guardDb([this] { typeBoxClick(CheckPrzedsz, GroupType::Kindergarten); }); });
    connect(CheckZlobek, &QCheckBox::clicked, this, [this] { guardDb([this] { typeBoxClick(CheckZlobek, GroupType::Nursery); }); });
    connect(EdGrupa, qOverload<int>(&QComboBox::activated), this, run(&TZestDodatkowe::EdGrupaCloseUp));
    connect(WszyscyBut, &QPushButton::clicked, this, run(&TZestDodatkowe::WszyscyButClick));
}

// An empty combo box has no data, which converts to 0.
qint64 TZestDodatkowe::groupId() const { return EdGrupa->currentData().toLongLong(); }

void TZestDodatkowe::FormShow()
{
    Main->dialogOpen = 1;
    // This must come before the two calls below, as both query by m_type.
    m_type = accounting::tickDefaultType(CheckPrzedsz, CheckZlobek);
    fillActivityYears();
    loadActivityGroups();
}

void TZestDodatkowe::fillActivityYears()
{
    // The old summary goes from both the data module and the grid, so no rows of the former type
    // stay beside the new years.
    DB->data().activities().clearWorkingList();
    m_rows->setRows({});
    year = accounting::fillYears(EdRok, DB->data().months().yearsOfType(m_type));
}

void TZestDodatkowe::loadActivityGroups()
{
    // With no type ticked, the groups of both.
    fillGroupList(EdGrupa, DB->data().groups().groupsByName(0, m_type));
}

void TZestDodatkowe::computeActivitySummary()
{
    if (EdMiesiac->currentIndex() < 0)
        return;
    // The list counts from 0 and months from 1: index 2 gives month 3.
    month = EdMiesiac->currentIndex() + 1;
    ActivitiesData &activities = DB->data().activities();
    // The result is kept in the data module, so summary() must be read after this call.
    activities.computeSummary(DB->data().months(), month, year, m_type, groupId());
    m_rows->setRows(activities.summary());
}

void TZestDodatkowe::EdMiesiacChange()
{
    // Years 0 and 1 count as no year chosen.
    if (year > 1)
        computeActivitySummary();
}

void TZestDodatkowe::EdRokChange()
{
    const std::optional<int> typed = EdRok->typedYear();
    // While the text gives no year, the former year and its rows stay.
    if (!typed)
        return;
    year = *typed;
    if (year > 1 && EdMiesiac->currentIndex() >= 0)
        computeActivitySummary();
}

void TZestDodatkowe::typeBoxClick(QCheckBox *box, GroupType type)
{
    // Ticking a box unticks the other, so at most one is ticked. With Przedszkole ticked, a click
    // on Żłobek makes the type Nursery and clears Przedszkole; a second click on Żłobek leaves
    // both empty and the type becomes All. The years are read again only when a box is ticked.
    if (box->isChecked()) {
        m_type = type;
        (box == CheckPrzedsz ? CheckZlobek : CheckPrzedsz)->setChecked(false);
        fillActivityYears();
    } else if (!CheckPrzedsz->isChecked() && !CheckZlobek->isChecked()) {
        m_type = GroupType::All;
    }
    // A tick has just set the year anew through fillActivityYears, so this tests the new value.
    // The groups are loaded before computing because groupId reads the reloaded list.
    if (year > 1) {
        loadActivityGroups();
        computeActivitySummary();
    }
}

void TZestDodatkowe::EdGrupaCloseUp()
{
    if (groupId() == 0)
        return;
    // The missing month only brings the warning: the call below then returns without computing.
    if (EdMiesiac->currentIndex() < 0)
        showMessage(QStringLiteral("Należy również wybrać miesiąc."), QStringLiteral("Uwaga"), MsgIcon::Warning);
    computeActivitySummary();
}

void TZestDodatkowe::WszyscyButClick()
{
    // Setting the index from code does not emit activated, so the summary has to be computed here.
    EdGrupa->setCurrentIndex(0);
    if (year > 1 && EdMiesiac->currentIndex() >= 0)
        computeActivitySummary();
}
