#include "tgrupy.h"
#include "taddgrupy.h"
#include "tgrupa.h"
#include "core/messages.h"
#include "data/datamodules.h"
#include "db/concurrentchange.h"
#include "db/tdb.h"
#include "ui/dbguard.h"
#include "ui/grouptypeboxes.h"
#include "ui/modal.h"
#include "ui/tmainbase.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TGrupy *Grupy = nullptr;

TGrupy::TGrupy(QWidget *parent) : TListWindow(parent)
{
    setObjectName(QStringLiteral("Grupy"));
    setWindowTitle(QStringLiteral("Grupy"));
    RodzajGrupy = new GroupTypeBoxes(this);
    CheckPrzedsz = RodzajGrupy->CheckPrzedsz;
    CheckZlobek = RodzajGrupy->CheckZlobek;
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
    setListQuery(DB->Qgrupa, DB->Qgrupa_s, QStringLiteral("ID_GRUPA"),
                 {{QStringLiteral("NAZWA"), QStringLiteral("NAZWA"), 220},
                  {QStringLiteral("OPIS"), QStringLiteral("OPIS"), 220},
                  {QStringLiteral("TYPG"), QStringLiteral("RODZAJ"), 120},
                  {QStringLiteral("OPIEKUN"), QStringLiteral("OPIEKUN"), 250}});

    connect(RodzajGrupy, &GroupTypeBoxes::clicked, this, [this] { CheckTypeClick(); });
    connect(CheckArch, &QCheckBox::clicked, this, [this] { CheckArchClick(); });
    connect(NowaBut, &QPushButton::clicked, this, [this] { NowaButClick(); });
    connect(PoprawBut, &QPushButton::clicked, this, [this] { PoprawButClick(); });
    connect(ArchBut, &QPushButton::clicked, this, [this] { ArchButClick(); });
    connect(UsunBut, &QPushButton::clicked, this, [this] { UsunButClick(); });
    connect(WszyscyBut, &QPushButton::clicked, this, [this] { WszyscyButClick(); });
    connect(SMDBGrid1, &DbGrid::rowActivated, this, [this] { PoprawButClick(); });

    Main->searchSuppressed = 0;
}

TGrupy::~TGrupy()
{
    if (Grupy == this)
        Grupy = nullptr;
}

void TGrupy::refreshGroupList()
{
    GroupListFilter filter;
    filter.arch = Main->archiveView;
    if (Main->groupType != 0)
        filter.groupType = Main->groupType;
    if (search().hasText())
        filter.searchColumn = search().column();
    filter.pattern = search().pattern();
    GroupsData::openGroupList(*DB->Qgrupa, filter, Main->groupTypeCaption(2));
}

void TGrupy::FormShow()
{
    Main->dialogOpen = 1;
    CheckArch->setChecked(false);
    RodzajGrupy->tickDefault();
    Main->archiveView = 0;
    search().chooseColumn(QString());
    search().clearQuietly();
    showArchiveView(false);
    refreshGroupList();
}

void TGrupy::CheckTypeClick()
{
    search().chooseColumn(QString());
    search().clearQuietly();
    guardDb([this] { refreshGroupList(); });
}

void TGrupy::archiveViewSetUp()
{
    search().clearQuietly();
    Main->archiveView = 1;
    showArchiveView(true);
}

void TGrupy::CheckArchClick()
{
    if (CheckArch->isChecked()) {
        archiveViewSetUp();
    } else {
        Main->archiveView = 0;
        search().chooseColumn(QString());
        search().clearQuietly();
        showArchiveView(false);
    }
    guardDb([this] { refreshGroupList(); });
}

void TGrupy::WszyscyButClick()
{
    Main->searchSuppressed = 1;
    guardDb([this] {
        if (CheckArch->isChecked()) {
            archiveViewSetUp();
            refreshGroupList();
        } else {
            FormShow();
        }
    });
    Main->searchSuppressed = 0;
}

void TGrupy::NowaButClick()
{
    Main->currentId = 0;
    Main->editMode = EditMode::New;
    showModal(AddGrupy);
}

void TGrupy::PoprawButClick()
{
    Main->currentId = currentKey();
    if (!requireRow(Main->currentId))
        return;
    Main->editMode = EditMode::Existing;
    rememberRow();
    showModal(AddGrupy);
    returnToRememberedRow();
}

GroupRow TGrupy::shownGroup() const { return groupRowMap().read(*DB->Qgrupa); }

// Only the group as the list showed it changes: not one that another
// workstation edited, archived, restored or removed meanwhile.
void TGrupy::setFlag(const GroupRow &shown, const GroupRow &changed)
{
    commitUnit([&] {
        if (!DB->data().groups().updateGroup(shown, changed))
            throw ConcurrentChange();
    });
    guardDb([this] { reopenList(); });
}

void TGrupy::ArchButClick()
{
    Main->currentId = currentKey();
    if (!requireRow(Main->currentId))
        return;
    const GroupRow shown = shownGroup();
    const bool archiving = !CheckArch->isChecked();
    const QString caption = QStringLiteral("Ostrzeżenie");
    bool yes;
    if (archiving) {
        yes = askYesNo(QStringLiteral("Czy na pewno chcesz przenieść wybraną pozycję do archiwum"), caption,
                       MsgIcon::None);
        // An active child keeps its group out of the archive, whatever the answer.
        bool hasChildren = false;
        if (!guardDb([&] {
                hasChildren = DB->data().persons().groupHasPersons(Main->currentId, false);
            }))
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
    changed.ARCH = archiving ? 1 : 0;
    setFlag(shown, changed);
}

void TGrupy::UsunButClick()
{
    Main->currentId = currentKey();
    if (!requireRow(Main->currentId))
        return;
    const GroupRow shown = shownGroup();
    // Archived children count: only a group whose children are all removed goes.
    bool hasChildren = false;
    if (!guardDb([&] {
            hasChildren = DB->data().persons().groupHasPersons(Main->currentId, true);
        }))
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
    changed.US = 1;
    setFlag(shown, changed);
}
