/*
 * Lists the children and starts the work on them: opening the card, moving to another group,
 * archiving, removing and printing. The filter is spread over the archive view, the type boxes,
 * m_groupKey and the search; handlers change these first and then call refreshChildRegister, which
 * reads them all and reloads the rows. The card opens as a separate MDI child and reports back
 * through its closed signal, upon which returnFromCard reloads the list and selects the child.
 */
#include "tdzieci.h"
#include "tadddzieci.h"
#include "childregisterreport.h"
#include "tgrupa.h"
#include "core/messages.h"
#include "data/datamodules.h"
#include "db/tdb.h"
#include "ui/dbguard.h"
#include "ui/grouptypeboxes.h"
#include "ui/listmodel.h"
#include "ui/modal.h"
#include "ui/reportpreview.h"
#include "ui/tmainbase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

TDzieci::TDzieci(QWidget *parent) : TListWindow(parent)
{
    setObjectName(QStringLiteral("Dzieci"));
    setWindowTitle(QStringLiteral("Dzieci"));

    EdGrupa = new QComboBox(this);
    EdGrupa->setObjectName(QStringLiteral("EdGrupa"));
    EdGrupa->setMinimumWidth(180);
    auto *groupLabel = new QLabel(QStringLiteral("Grupa"), this);
    groupLabel->setBuddy(EdGrupa);
    RodzajGrupy = new GroupTypeBoxes(this);
    CheckPrzedsz = RodzajGrupy->CheckPrzedsz;
    CheckZlobek = RodzajGrupy->CheckZlobek;
    filterBar()->insertWidget(0, groupLabel);
    filterBar()->insertWidget(1, EdGrupa);
    filterBar()->addWidget(RodzajGrupy);

    NowyBut = addButton(QStringLiteral("NowyBut"), QStringLiteral("Nowy"));
    PoprawBut = addButton(QStringLiteral("PoprawBut"), QStringLiteral("Popraw"));
    ZmGrBut = addButton(QStringLiteral("ZmGrBut"), QStringLiteral("Zmień grupę"));
    ArchBut = addButton(QStringLiteral("ArchBut"), QStringLiteral("Archiwum"));
    UsunBut = addButton(QStringLiteral("UsunBut"), QStringLiteral("Usuń"));
    WszyscyBut = addButton(QStringLiteral("WszyscyBut"), QStringLiteral("Wszyscy"));
    DrukujBut = addButton(QStringLiteral("DrukujBut"), QStringLiteral("Drukuj\nkartoteki"));
    setViewButtons(NowyBut, PoprawBut, ArchBut);

    search().setColumns({{QStringLiteral("Imię"), QStringLiteral("D.IMIE")},
                         {QStringLiteral("Nazwisko"), QStringLiteral("D.NAZWISKO")}});
    m_rows = new RowList<ChildRegisterRow>(
        childRegisterColumns(), [](const ChildRegisterRow &r) { return r.ID_DZIECI; }, this);
    setList(m_rows);

    // activated and clicked fire for the user's actions only. Filling the combo or setting a box
    // from code therefore doesn't start another reload.
    connect(EdGrupa, qOverload<int>(&QComboBox::activated), this, [this](int i) { EdGrupaCloseUp(i); });
    connect(RodzajGrupy, &GroupTypeBoxes::clicked, this, [this] { CheckTypeClick(); });
    connect(CheckArch, &QCheckBox::clicked, this, [this] { CheckArchClick(); });
    connect(NowyBut, &QPushButton::clicked, this, [this] { NowyButClick(); });
    connect(PoprawBut, &QPushButton::clicked, this, [this] { PoprawButClick(); });
    connect(ZmGrBut, &QPushButton::clicked, this, [this] { ZmGrButClick(); });
    connect(ArchBut, &QPushButton::clicked, this, [this] { ArchButClick(); });
    connect(UsunBut, &QPushButton::clicked, this, [this] { UsunButClick(); });
    connect(WszyscyBut, &QPushButton::clicked, this, [this] { WszyscyButClick(); });
    connect(DrukujBut, &QPushButton::clicked, this, [this] { DrukujButClick(); });
    connect(SMDBGrid1, &DbGrid::rowActivated, this, [this] { PoprawButClick(); });
}

// Rebuilds the whole filter from the current state on each call, so callers must finish changing
// that state first. A group key of 0 stands for no chosen group, and the search column is set only
// when there is search text.
void TDzieci::refreshChildRegister()
{
    ChildRegisterFilter filter;
    filter.arch = archiveView() ? 1 : 0;
    filter.groupType = RodzajGrupy->type();
    filter.groupId = m_groupKey;
    if (search().hasText())
        filter.searchColumn = search().column();
    filter.pattern = search().pattern();
    m_rows->setRows(DB->data().persons().childRegister(filter));
}

// With false it lists active groups of all types; with true, groups of the ticked type, archived
// ones if the archive view is on. It replaces the combo's items but leaves m_groupKey alone, so
// callers follow it with setGroupKey.
void TDzieci::fillGroups(bool ofTickedType)
{
    const QList<GroupRow> groups = DB->data().groups().groupsByName(
        ofTickedType && archiveView() ? 1 : 0, ofTickedType ? RodzajGrupy->type() : GroupType::All);
    EdGrupa->clear();
    for (const GroupRow &g : groups)
        EdGrupa->addItem(g.NAZWA.trimmed(), g.ID_GRUPA);
}

// Keeps the filter key and the combo in step. Key 0 gives index -1, an empty combo; a key that
// isn't among the items also gives -1, though m_groupKey still filters by it.
void TDzieci::setGroupKey(int key)
{
    m_groupKey = key;
    EdGrupa->setCurrentIndex(key > 0 ? EdGrupa->findData(static_cast<qint64>(key)) : -1);
}

// Resets the window to its starting state: active children, default type, no group and no search
// text. WszyscyButClick calls it again for a full reset, so it must work on a window already in
// use.
void TDzieci::FormShow()
{
    Main->dialogOpen = 1;
    CheckArch->setChecked(false);
    RodzajGrupy->tickDefault();
    search().chooseColumn(QStringLiteral("Nazwisko"));
    search().clearQuietly();
    search().setSuppressed(false);
    showArchiveView(false);
    ZmGrBut->setEnabled(true);
    // Active groups of both types, whichever type box is ticked.
    fillGroups(false);
    // Needed after the fill as well: Qt selects the first item added to an empty combo, which
    // would show a group that the filter doesn't use.
    setGroupKey(0);
    refreshChildRegister();
}

void TDzieci::CheckTypeClick()
{
    search().chooseColumn(QStringLiteral("Nazwisko"));
    search().clearQuietly();
    guardDb([this] {
        fillGroups(true);
        // The chosen group may belong to the type just left, so the choice is dropped before the
        // reload.
        setGroupKey(0);
        refreshChildRegister();
    });
}

void TDzieci::EdGrupaCloseUp(int index)
{
    const int key = index < 0 ? 0 : EdGrupa->itemData(index).toInt();
    // Without a valid group the current list and filter stay as they are.
    if (key == 0)
        return;
    // The combo already shows the user's choice, so only the key is set here.
    m_groupKey = key;
    search().clearQuietly();
    guardDb([this] { refreshChildRegister(); });
}

// Prepares the archive view without loading rows; callers reload afterwards. Changing groups is
// disabled here and enabled again on the way back to active children.
void TDzieci::archiveViewSetUp()
{
    search().clearQuietly();
    showArchiveView(true);
    ZmGrBut->setEnabled(false);
    search().setSuppressed(false);
}

void TDzieci::CheckArchClick()
{
    if (CheckArch->isChecked()) {
        archiveViewSetUp();
    } else {
        search().chooseColumn(QStringLiteral("Nazwisko"));
        search().clearQuietly();
        search().setSuppressed(false);
        showArchiveView(false);
        ZmGrBut->setEnabled(true);
    }
    setGroupKey(0);
    guardDb([this] { refreshChildRegister(); });
}

void TDzieci::WszyscyButClick()
{
    // Holds the search back while several parts of the filter are being reset.
    search().setSuppressed(true);
    setGroupKey(0);
    guardDb([this] {
        // In the archive the type boxes stay as ticked and only group and search are dropped;
        // outside it FormShow resets the types too.
        if (CheckArch->isChecked()) {
            archiveViewSetUp();
            refreshChildRegister();
        } else {
            FormShow();
        }
    });
    // Both branches lift the suppression themselves, but a database error can end the guarded
    // block early, and the search would then stay blocked.
    search().setSuppressed(false);
}

bool TDzieci::cardAlreadyOpen()
{
    // One card at a time: a second would empty the working list of the first.
    if (!AddDzieci)
        return false;
    // Brings the open card to the front, so the user sees why no new one appeared. The caller
    // stops on true in either case.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(AddDzieci->parentWidget()))
        Main->mdiArea()->setActiveSubWindow(sub);
    return true;
}

void TDzieci::NowyButClick()
{
    if (cardAlreadyOpen())
        return;
    openCard({EditMode::New, 0, archiveView()});
}

void TDzieci::openCard(const CardInput &input)
{
    AddDzieci = new TAddDzieci(input, RodzajGrupy->type());
    // Connected before the card is shown, so that its closing can't be missed.
    connect(AddDzieci, &TAddDzieci::closed, this, &TDzieci::returnFromCard);
    Main->showAsMdiChild(AddDzieci);
}

bool TDzieci::takeSelectedRow()
{
    return requireRow(currentKey());
}

void TDzieci::PoprawButClick()
{
    if (cardAlreadyOpen())
        return;
    if (!takeSelectedRow())
        return;
    const int key = currentKey();
    bool hasMonths = false;
    // A failed read must stop here: hasMonths would still be false, and the card would open
    // without the warning.
    if (!guardDb([&] { hasMonths = childHasMonths(key); }))
        return;
    if (hasMonths)
        showMessage(QStringLiteral(
                        "Można poprawić tylko niektóre dane tego dziecka, ponieważ te dziecko jest już wpisane "
                        "na listę obecności w dzienniku, informacje o żywieniu i opłatach można zmienić "
                        "w Naliczaniu płatności za odpowiedni miesiąc."),
                    QStringLiteral("Informacja"));
    // returnFromCard goes back to this row once the card has closed and the list has been
    // reloaded.
    rememberRow();
    openCard({EditMode::Existing, key, archiveView()});
}

// Passes the row as it was displayed, not just its key, so the move can be checked against what
// the user saw.
bool TDzieci::moveChild(const ChildRegisterRow &shown, const GroupListRow &group)
{
    return commitUnit([&] { DB->data().persons().moveToGroupAsShown(shown, group.ID_GRUPA); });
}

void TDzieci::ZmGrButClick()
{
    if (!takeSelectedRow())
        return;
    // The child moves only from where the list showed it.
    const ChildRegisterRow shown = *m_rows->currentRow();
    rememberRow();
    TGrupa chooser(
        GroupPickMode::MoveChild, [&](const GroupListRow &group) { return moveChild(shown, group); }, this);
    showModal(&chooser);
    // Runs whether or not a move took place, so after a refused move the list shows the stored
    // state.
    guardDb([this] { refreshChildRegister(); });
    returnToRememberedRow();
}

// Shared by archiving, restoring and removing. The key is read before the write, since the reload
// can change the selection. The list is reloaded even when the write failed.
void TDzieci::setFlag(const std::function<void(PersonsData &, qint64)> &write)
{
    const qint64 key = currentKey();
    commitUnit([&] { write(DB->data().persons(), key); });
    guardDb([this] { refreshChildRegister(); });
}

void TDzieci::ArchButClick()
{
    if (!takeSelectedRow())
        return;
    const int key = currentKey();
    // The view decides the direction: with the archive box ticked this is false, the button
    // restores, and setArchived gets false.
    const bool archiving = !CheckArch->isChecked();
    const bool yes = askYesNo(archiving ? QStringLiteral("Czy na pewno chcesz przenieść wybraną pozycję do archiwum")
                                        : QStringLiteral("Czy na pewno chcesz przywrócić wybraną pozycję z archiwum"),
                              QStringLiteral("Przenoszenie"), MsgIcon::None);
    if (!archiving) {
        // A child is never restored into an archived group, whatever the answer.
        QString group, teacher;
        bool groupArchived = false;
        // If the group can't be read, the restore stops, as groupArchived would still be false and
        // let the child through.
        if (!guardDb([&] {
                const std::optional<GroupRow> archived = DB->data().groups().archivedGroupOf(key);
                groupArchived = archived.has_value();
                if (groupArchived) {
                    group = archived->NAZWA.trimmed();
                    teacher = archived->OPIEKUN.trimmed();
                }
            }))
            return;
        if (groupArchived) {
            showMessage(QStringLiteral("Aby przywrócić te dziecko z archiwum należy najpierw przywrócić z "
                                       "archiwum, grupę z tym dzieckiem powiązaną czyli: ")
                            + group + QStringLiteral(" opiekun: ") + teacher + QStringLiteral("."),
                        QStringLiteral("Operacja zabroniona!"), MsgIcon::Warning);
            return;
        }
    }
    // The answer is tested only now, so the message about an archived group also appears after a
    // "no".
    if (!yes)
        return;
    setFlag([archiving](PersonsData &persons, qint64 id) { persons.setArchived(id, archiving); });
}

void TDzieci::UsunButClick()
{
    if (!takeSelectedRow())
        return;
    if (!askYesNo(QStringLiteral("Czy na pewno chcesz usunąć wybraną pozycję"), QStringLiteral("Ostrzeżenie"),
                  MsgIcon::None))
        return;
    setFlag([](PersonsData &persons, qint64 id) { persons.markRemoved(id); });
}

void TDzieci::DrukujButClick()
{
    // One preview at a time: the earlier one is closed before its pointer is replaced.
    if (m_preview)
        m_preview->close();
    // Prints the rows now in the list, so the current filter and search also decide what is on
    // paper.
    m_preview = showChildRegister(m_rows->rows(), window());
}

// Order matters: the reload comes first, because both selections look for rows in the new list. A
// saved key then overrides the remembered row, so a new child ends up selected; with 0, the card
// closed unsaved and the remembered row stays.
void TDzieci::returnFromCard(qint64 savedKey)
{
    guardDb([this] { refreshChildRegister(); });
    returnToRememberedRow();
    if (savedKey > 0)
        m_rows->locateKey(savedKey);
    // The parent is the MDI frame around this window; without one there is nothing to maximize.
    if (QWidget *frame = parentWidget())
        frame->showMaximized();
}
