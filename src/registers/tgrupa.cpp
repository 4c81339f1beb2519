/*
 * Fills the group chooser and hands the picked row to the callback it was given. The constructor
 * ties the type boxes, the search and the buttons to handlers that build a GroupListFilter and
 * pass it to readGroups, the one place that loads the rows. Opening and a click on a type box
 * filter by type alone; a search adds a column and a pattern. A pick ends in m_take, whose answer
 * decides whether the dialog closes.
 */
#include "tgrupa.h"
#include "core/messages.h"
#include "data/datamodules.h"
#include "db/tdb.h"
#include "ui/dbgrid.h"
#include "ui/dbguard.h"
#include "ui/grouptypeboxes.h"
#include "ui/listmodel.h"
#include "ui/listsearch.h"
#include "ui/tmainbase.h"
#include "ui/windowfinish.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Shared by this chooser and the groups list, so both show the same four columns in the same order
// and differ in widths: the chooser asks for 200, 180, 100 and 200, the groups list for 220, 220,
// 120 and 250.
ListColumns<GroupListRow> groupListColumns(int name, int description, int type, int teacher)
{
    return {PV_LIST_FIELD(GroupListRow, NAZWA).grid(QStringLiteral("NAZWA"), name),
            PV_LIST_FIELD(GroupListRow, OPIS).grid(QStringLiteral("OPIS"), description),
            PV_LIST_FIELD(GroupListRow, TYPG).grid(QStringLiteral("RODZAJ"), type),
            PV_LIST_FIELD(GroupListRow, OPIEKUN).grid(QStringLiteral("OPIEKUN"), teacher)};
}

TGrupa::TGrupa(GroupPickMode mode, Take take, QWidget *parent)
    : FormDialog(parent),
      m_mode(mode),
      m_take(std::move(take))
{
    setObjectName(QStringLiteral("Grupa"));
    setWindowTitle(QStringLiteral("Grupa"));
    resize(700, 450);
    EdWg = new QComboBox(this);
    EdWg->setObjectName(QStringLiteral("EdWg"));
    EdSzukaj = new QLineEdit(this);
    EdSzukaj->setObjectName(QStringLiteral("EdSzukaj"));
    RodzajGrupy = new GroupTypeBoxes(this);
    CheckPrzedsz = RodzajGrupy->CheckPrzedsz;
    CheckZlobek = RodzajGrupy->CheckZlobek;
    SMDBGrid1 = new DbGrid(this);
    WybierzBut = makeButton(QStringLiteral("WybierzBut"), QStringLiteral("Wybierz"));
    WszyscyBut = makeButton(QStringLiteral("WszyscyBut"), QStringLiteral("Wszystkie"));
    ZamknijBut = makeButton(QStringLiteral("ZamknijBut"), QStringLiteral("Zamknij"));
    makeDefaultButton(WybierzBut);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Szukaj wg"), this));
    top->addWidget(EdWg);
    top->addWidget(EdSzukaj, 1);
    top->addWidget(RodzajGrupy);
    QHBoxLayout *buttons = buttonRow({WybierzBut, WszyscyBut}, {ZamknijBut});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(SMDBGrid1, 1);
    layout->addLayout(buttons);

    // The guard stands here because EdSzukajSearch reads the database without one.
    m_search = new ListSearch(EdWg, EdSzukaj, [this] { guardDb([this] { EdSzukajSearch(); }); }, this);
    m_search->setColumns({{QStringLiteral("Nazwa"), QStringLiteral("G.NAZWA")},
                          {QStringLiteral("Opis"), QStringLiteral("G.OPIS")}});
    m_rows = new RowList<GroupListRow>(
        groupListColumns(200, 180, 100, 200), [](const GroupListRow &r) { return r.ID_GRUPA; }, this);
    SMDBGrid1->setList(m_rows);

    connect(RodzajGrupy, &GroupTypeBoxes::clicked, this, [this] { CheckTypeClick(); });
    connect(WybierzBut, &QPushButton::clicked, this, [this] { WybierzButClick(); });
    connect(WszyscyBut, &QPushButton::clicked, this, [this] { WszyscyButClick(); });
    connect(ZamknijBut, &QPushButton::clicked, this, [this] { ZamknijButClick(); });
    // Activating a row in the grid does the same as the pick button.
    connect(SMDBGrid1, &DbGrid::rowActivated, this, [this] { WybierzButClick(); });
}

// A failed read is not caught here, so callers need a guard around it. The caption of type 2 is
// asked from Main on each read instead of being kept.
void TGrupa::readGroups(const GroupListFilter &filter)
{
    m_rows->setRows(DB->data().groups().groupList(filter, Main->groupTypeCaption(2)));
}

// Serves both the opening and the "Wszystkie" button. The default type has to be ticked before the
// filter takes its type, or the list would be read for the old choice.
void TGrupa::FormShow()
{
    m_search->chooseColumn(QString());
    m_search->clearQuietly();
    RodzajGrupy->tickDefault();
    m_search->setSuppressed(false);
    // The mode changes nothing but this caption: both modes go through pick and m_take.
    WybierzBut->setText(m_mode == GroupPickMode::MoveChild ? QStringLiteral("Zapisz") : QStringLiteral("Wybierz"));
    GroupListFilter filter;
    filter.groupType = RodzajGrupy->type();
    readGroups(filter);
}

// The search is dropped with the change of type, since the filter built here carries no text
// condition and leftover text would not match the rows listed.
void TGrupa::CheckTypeClick()
{
    m_search->chooseColumn(QString());
    m_search->clearQuietly();
    guardDb([this] {
        GroupListFilter filter;
        filter.groupType = RodzajGrupy->type();
        readGroups(filter);
    });
}

void TGrupa::EdSzukajSearch()
{
    // Unlike the groups list, the text condition stands also for an empty text.
    GroupListFilter filter;
    // The ticked type still counts, so a search stays within it.
    filter.groupType = RodzajGrupy->type();
    filter.searchColumn = m_search->column();
    filter.pattern = m_search->pattern();
    readGroups(filter);
}

// FormShow lifts the suppression itself before it reads; the last call here covers the case where
// it fails earlier.
void TGrupa::WszyscyButClick()
{
    m_search->setSuppressed(true);
    guardDb([this] { FormShow(); });
    m_search->setSuppressed(false);
}

// The guard also covers the work of m_take, which runs inside pick.
void TGrupa::WybierzButClick()
{
    guardDb([this] { pick(); });
}

// With no current row, or a key of 0 or less, a message is shown and the chooser stays open.
void TGrupa::pick()
{
    const GroupListRow *row = m_rows->currentRow();
    if (!row || row->ID_GRUPA <= 0) {
        showMessage(QStringLiteral("Musisz wybrać rodzaj."), QStringLiteral("Błąd"), MsgIcon::Warning);
        return;
    }
    // The group goes to its taker as the list showed it.
    const GroupListRow picked = *row;
    // A false answer, or no callback at all, leaves the dialog open with its list, so another
    // group can be picked.
    if (m_take && m_take(picked))
        accept();
}
