/*
 * Runs the groups list: filters it, opens the group card and changes the archive and removal
 * flags. The handlers first set the filter widgets and the view, then call refreshGroupList, which
 * reads its whole filter from them. Flag changes start from a copy of the row on screen and go
 * through setFlag, which writes only if the stored group still matches that copy. Archiving and
 * removing are refused while certain children belong to the group.
 */
#include "tgrupy.h"
#include "taddgrupy.h"
#include "tgrupa.h"
#include "core/messages.h"
#include "data/datamodules.h"
#include "db/concurrentchange.h"
#include "db/tdb.h"
#include "ui/dbguard.h"
#include "ui/grouptypeboxes.h"
#include "ui/listmodel.h"
#include "ui/modal.h"
#include "ui/tmainbase.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TGrupy::TGrupy(QWidget *parent) : TListWindow(parent)
{
    setObjectName(QStringLiteral("Grupy"));
    setWindowTitle(QStringLiteral("Grupy"));
    RodzajGrupy = new GroupTypeBoxes(this);
    CheckPrzedsz = RodzajGrupy->CheckPrzedsz;
    CheckZlobek = RodzajGrupy->CheckZlobek;
    // Position 0 puts the type boxes in front of what the base window has already placed in the
    // bar.
    filterBar()->insertWidget(0, RodzajGrupy);

    NowaBut = addButton(QStringLiteral("NowaBut"), QStringLiteral("Nowa"));
    PoprawBut = addButton(QStringLiteral("PoprawBut"), QStringLiteral("Popraw"));
    ArchBut = addButton(QStringLiteral("ArchBut"), QStringLiteral("Archiwum"));
    UsunBut = addButton(QStringLiteral("UsunBut"), QStringLiteral("Usuń"));
    WszyscyBut = addButton(QStringLiteral("WszyscyBut"), QStringLiteral("Wszyscy"));
    setViewButtons(NowaBut, PoprawBut, ArchBut);

    search().setColumns({{QStringLiteral("Nazwa"), QStringLiteral("G.NAZWA")},
                         {QStringLiteral("Opis"), QStringLiteral("G.OPIS")},
                         {QStringLiteral("Opiekun"), QStringLiteral("G.OPIEKUN")}});
    m_rows = new RowList<GroupListRow>(
        groupListColumns(220, 220, 120, 250), [](const GroupListRow &r) { return r.ID_GRUPA; }, this);
    setList(m_rows);

    connect(RodzajGrupy, &GroupTypeBoxes::clicked, this, [this] { CheckTypeClick(); });
    connect(CheckArch, &QCheckBox::clicked, this, [this] { CheckArchClick(); });
    connect(NowaBut, &QPushButton::clicked, this, [this] { NowaButClick(); });
    connect(PoprawBut, &QPushButton::clicked, this, [this] { PoprawButClick(); });
    connect(ArchBut, &QPushButton::clicked, this, [this] { ArchButClick(); });
    connect(UsunBut, &QPushButton::clicked, this, [this] { UsunButClick(); });
    connect(WszyscyBut, &QPushButton::clicked, this, [this] { WszyscyButClick(); });
    connect(SMDBGrid1, &DbGrid::rowActivated, this, [this] { PoprawButClick(); });
}

// The view comes from archiveView(), not from the checkbox, so showArchiveView has to be called
// before this. Errors pass to the caller.
void TGrupy::refreshGroupList()
{
    GroupListFilter filter;
    filter.arch = archiveView() ? 1 : 0;
    filter.groupType = RodzajGrupy->type();
    // The column is set just when there is text. Without a column the text condition is left out
    // and the list is limited by view and type alone.
    if (search().hasText())
        filter.searchColumn = search().column();
    filter.pattern = search().pattern();
    m_rows->setRows(DB->data().groups().groupList(filter, Main->groupTypeCaption(2)));
}

// Puts the window in its starting state: active groups, default type, no search. The read comes
// last because it depends on everything set before it.
void TGrupy::FormShow()
{
    Main->dialogOpen = 1;
    CheckArch->setChecked(false);
    RodzajGrupy->tickDefault();
    search().chooseColumn(QString());
    search().clearQuietly();
    showArchiveView(false);
    refreshGroupList();
}

// The view is left as it is, so a change of type in the archive lists archived groups of the new
// type.
void TGrupy::CheckTypeClick()
{
    search().chooseColumn(QString());
    search().clearQuietly();
    guardDb([this] { refreshGroupList(); });
}

// Keeps the chosen search column and clears just the text. It does not read the list; both callers
// do that next.
void TGrupy::archiveViewSetUp()
{
    search().clearQuietly();
    showArchiveView(true);
}

// By the time of the click the checkbox already has its new state. Ticked leads into the archive;
// unticked goes back to the active groups and also resets the search column.
void TGrupy::CheckArchClick()
{
    if (CheckArch->isChecked()) {
        archiveViewSetUp();
    } else {
        search().chooseColumn(QString());
        search().clearQuietly();
        showArchiveView(false);
    }
    guardDb([this] { refreshGroupList(); });
}

// In the archive this clears the search but stays in the archive and keeps the ticked type. In the
// active view it goes through FormShow, so the type returns to its default as well.
void TGrupy::WszyscyButClick()
{
    search().setSuppressed(true);
    guardDb([this] {
        if (CheckArch->isChecked()) {
            archiveViewSetUp();
            refreshGroupList();
        } else {
            FormShow();
        }
    });
    search().setSuppressed(false);
}

// The list is read again only after the card was accepted. If that read fails the result is still
// true, because the card has already saved.
bool TGrupy::showCard(EditMode mode, const GroupRow &group)
{
    TAddGrupy card(mode, group, archiveView(), this);
    if (showModal(&card) != QDialog::Accepted)
        return false;
    guardDb([this] { refreshGroupList(); });
    return true;
}

void TGrupy::NowaButClick()
{
    // A new group starts from a default-built row.
    showCard(EditMode::New, GroupRow{});
}

void TGrupy::PoprawButClick()
{
    if (!requireRow(currentKey()))
        return;
    // The row is remembered before the card opens because a save replaces the rows. Going back to
    // it is done after a cancel too.
    rememberRow();
    showCard(EditMode::Existing, *m_rows->currentRow());
    returnToRememberedRow();
}

// Only the group as the list showed it changes: not one that another
// workstation edited, archived, restored or removed meanwhile.
void TGrupy::setFlag(const GroupRow &shown, const GroupRow &changed)
{
    // When updateGroup gives false, the exception leaves the unit, so the change is not committed.
    commitUnit([&] {
        if (!DB->data().groups().updateGroup(shown, changed))
            throw ConcurrentChange();
    });
    // Runs whether or not the write succeeded, so after a refused change the list shows the group
    // as it is stored now.
    guardDb([this] { refreshGroupList(); });
}

// One button works both ways: the checkbox tells whether the selected group goes into the archive
// or comes back. Only archiving looks for children.
void TGrupy::ArchButClick()
{
    const int key = currentKey();
    if (!requireRow(key))
        return;
    // Copied before the questions are asked: this is the state the user decided on, and setFlag
    // compares the stored group with it.
    const GroupRow shown = *m_rows->currentRow();
    const bool archiving = !CheckArch->isChecked();
    const QString caption = QStringLiteral("Ostrzeżenie");
    bool yes;
    if (archiving) {
        yes = askYesNo(QStringLiteral("Czy na pewno chcesz przenieść wybraną pozycję do archiwum"), caption,
                       MsgIcon::None);
        // An active child keeps its group out of the archive, whatever the answer.
        bool hasChildren = false;
        // If this read fails the method stops, as it cannot tell whether the group has active
        // children.
        if (!guardDb([&] { hasChildren = DB->data().persons().groupHasPersons(key, false); }))
            return;
        if (hasChildren) {
            showMessage(QStringLiteral("Nie można przenieść tej grupy do archiwum, ponieważ są powiązane dzieci "
                                       "z tą grupą."),
                        QStringLiteral("Niedozwolona operacja"), MsgIcon::Warning);
            return;
        }
    } else {
        yes = askYesNo(QStringLiteral("Czy na pewno chcesz przywrócić wybraną pozycję z archiwum"), caption,
                       MsgIcon::None);
    }
    if (!yes)
        return;
    GroupRow changed = shown;
    // Nothing but this flag differs from the shown row: archiving turns 0 into 1, restoring turns
    // 1 into 0.
    changed.ARCH = archiving ? 1 : 0;
    setFlag(shown, changed);
}

void TGrupy::UsunButClick()
{
    const int key = currentKey();
    if (!requireRow(key))
        return;
    const GroupRow shown = *m_rows->currentRow();
    // Archived children count: only a group whose children are all removed goes.
    bool hasChildren = false;
    // Here the children are checked before the question, so the user is not asked about a removal
    // that will be refused. A failed check also ends the method.
    if (!guardDb([&] { hasChildren = DB->data().persons().groupHasPersons(key, true); }))
        return;
    if (hasChildren) {
        showMessage(QStringLiteral("Nie można usunąć tej grupy, ponieważ są powiązane dzieci z tą grupą."),
                    QStringLiteral("Niedozwolona operacja"), MsgIcon::Warning);
        return;
    }
    if (!askYesNo(QStringLiteral("Czy na pewno chcesz usunąć wybraną pozycję"), QStringLiteral("Ostrzeżenie"),
                  MsgIcon::None))
        return;
    GroupRow changed = shown;
    // The group is marked and its row stays in the table.
    changed.US = 1;
    setFlag(shown, changed);
}
