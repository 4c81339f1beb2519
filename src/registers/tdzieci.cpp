#include "tdzieci.h"
#include "tadddzieci.h"
#include "childregisterreport.h"
#include "tgrupa.h"
#include "core/messages.h"
#include "db/querymodel.h"
#include "data/datamodules.h"
#include "db/tdb.h"
#include "ui/dbguard.h"
#include "ui/grouptypeboxes.h"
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

TDzieci *Dzieci = nullptr;

TDzieci::TDzieci(QWidget *parent) : TListWindow(parent)
{
    setObjectName(QStringLiteral("Dzieci"));
    setWindowTitle(QStringLiteral("Dzieci"));

    EdGrupa = new QComboBox(this);
    EdGrupa->setObjectName(QStringLiteral("EdGrupa"));
    EdGrupa->setMinimumWidth(180);
    EdGrupa->setModel(DB->Qgrupa_s);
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
    setListQuery(DB->Qdzieci, DB->Qdzieci_s, QStringLiteral("ID_DZIECI"),
                 {{QStringLiteral("NAZWISKO"), QStringLiteral("NAZWISKO"), 220},
                  {QStringLiteral("IMIE"), QStringLiteral("IMIĘ"), 180}});

    // The group box lists whatever statement was loaded into the shared group
    // query last (the card and the chooser load their own); it keeps its key.
    connect(DB->Qgrupa, &Query::opened, this, [this] { showGroupKey(); });
    connect(DB->Qgrupa, &Query::closed, this, [this] { showGroupKey(); });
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
    Main->searchSuppressed = 0;
}

TDzieci::~TDzieci()
{
    if (Dzieci == this)
        Dzieci = nullptr;
    // The shared queries the list used are left closed and without statements.
    if (DB) {
        for (Query *q : {DB->Qdzieci, DB->Qgrupa, DB->Query1})
            q->setSql(QString());
    }
}

void TDzieci::refreshChildRegister()
{
    ChildRegisterFilter filter;
    filter.arch = Main->archiveView;
    filter.groupType = RodzajGrupy->type();
    filter.groupId = m_groupKey;
    if (search().hasText())
        filter.searchColumn = search().column();
    filter.pattern = search().pattern();
    PersonsData::openChildRegister(*DB->Qdzieci, filter);
}

void TDzieci::openGroups(bool ofTickedType)
{
    GroupsData::openGroupNames(*DB->Qgrupa, ofTickedType ? Main->archiveView : 0,
                               ofTickedType ? RodzajGrupy->type() : 0);
}

void TDzieci::setGroupKey(int key)
{
    m_groupKey = key;
    showGroupKey();
}

void TDzieci::showGroupKey()
{
    Query *q = DB->Qgrupa;
    int index = -1;
    if (m_groupKey > 0 && q->isOpen() && q->fieldIndex(QStringLiteral("ID_GRUPA")) >= 0) {
        const int keyColumn = q->fieldIndex(QStringLiteral("ID_GRUPA"));
        for (int r = 0; r < q->recordCount(); ++r)
            if (q->value(r, keyColumn).toInt() == m_groupKey) {
                index = r;
                break;
            }
    }
    const int nameColumn = q->fieldIndex(QStringLiteral("NAZWA"));
    if (nameColumn >= 0)
        EdGrupa->setModelColumn(nameColumn);
    EdGrupa->setCurrentIndex(index);
}

void TDzieci::FormShow()
{
    Main->dialogOpen = 1;
    Main->currentId = 0;
    CheckArch->setChecked(false);
    RodzajGrupy->tickDefault();
    Main->archiveView = 0;
    search().chooseColumn(QStringLiteral("Nazwisko"));
    search().clearQuietly();
    Main->searchSuppressed = 0;
    showArchiveView(false);
    ZmGrBut->setEnabled(true);
    // Active groups of both types, whichever type box is ticked.
    openGroups(false);
    setGroupKey(0);
    refreshChildRegister();
}

void TDzieci::CheckTypeClick()
{
    search().chooseColumn(QStringLiteral("Nazwisko"));
    search().clearQuietly();
    guardDb([this] {
        openGroups(true);
        setGroupKey(0);
        refreshChildRegister();
    });
}

void TDzieci::EdGrupaCloseUp(int index)
{
    Query *q = DB->Qgrupa;
    const int keyColumn = q->fieldIndex(QStringLiteral("ID_GRUPA"));
    if (index < 0 || keyColumn < 0 || index >= q->recordCount())
        return;
    const int key = q->value(index, keyColumn).toInt();
    if (key == 0)
        return;
    m_groupKey = key;
    search().clearQuietly();
    guardDb([this] { refreshChildRegister(); });
}

void TDzieci::archiveViewSetUp()
{
    search().clearQuietly();
    Main->archiveView = 1;
    showArchiveView(true);
    ZmGrBut->setEnabled(false);
    Main->searchSuppressed = 0;
}

void TDzieci::CheckArchClick()
{
    if (CheckArch->isChecked()) {
        archiveViewSetUp();
    } else {
        Main->archiveView = 0;
        search().chooseColumn(QStringLiteral("Nazwisko"));
        search().clearQuietly();
        Main->searchSuppressed = 0;
        showArchiveView(false);
        ZmGrBut->setEnabled(true);
    }
    setGroupKey(0);
    guardDb([this] { refreshChildRegister(); });
}

void TDzieci::WszyscyButClick()
{
    Main->searchSuppressed = 1;
    setGroupKey(0);
    guardDb([this] {
        if (CheckArch->isChecked()) {
            archiveViewSetUp();
            refreshChildRegister();
        } else {
            FormShow();
        }
    });
    Main->searchSuppressed = 0;
}

bool TDzieci::cardAlreadyOpen()
{
    // One card at a time: a second would empty the working list of the first.
    if (!AddDzieci)
        return false;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(AddDzieci->parentWidget()))
        Main->mdiArea()->setActiveSubWindow(sub);
    return true;
}

void TDzieci::NowyButClick()
{
    if (cardAlreadyOpen())
        return;
    Main->currentId = 0;
    Main->editMode = EditMode::New;
    openCard();
}

void TDzieci::openCard()
{
    AddDzieci = new TAddDzieci(this, Main->editMode, Main->currentId);
    Main->showAsMdiChild(AddDzieci);
}

bool TDzieci::takeSelectedRow()
{
    Main->currentId = currentKey();
    return requireRow(Main->currentId);
}

void TDzieci::PoprawButClick()
{
    if (cardAlreadyOpen())
        return;
    if (!takeSelectedRow())
        return;
    Main->editMode = EditMode::Existing;
    bool hasMonths = false;
    if (!guardDb([&] { hasMonths = childHasMonths(Main->currentId); }))
        return;
    if (hasMonths)
        showMessage(QStringLiteral(
                        "Można poprawić tylko niektóre dane tego dziecka, ponieważ te dziecko jest już wpisane "
                        "na listę obecności w dzienniku, informacje o żywieniu i opłatach można zmienić "
                        "w Naliczaniu płatności za odpowiedni miesiąc."),
                    QStringLiteral("Informacja"));
    rememberRow();
    openCard();
}

void TDzieci::ZmGrButClick()
{
    if (!takeSelectedRow())
        return;
    Main->groupPickMode = GroupPickMode::MoveChild;
    rememberRow();
    showModal(groupChooser());
    guardDb([this] { reopenList(); });
    returnToRememberedRow();
}

void TDzieci::setFlag(const std::function<void(PersonsData &, qint64)> &write)
{
    commitUnit([&] {
        write(DB->data().persons(), Main->currentId);
    });
    guardDb([this] {
        reopenList();
        if (!DB->Qgrupa->sql().isEmpty())
            DB->Qgrupa->open();
    });
}

void TDzieci::ArchButClick()
{
    if (!takeSelectedRow())
        return;
    const bool archiving = !CheckArch->isChecked();
    const bool yes = askYesNo(archiving ? QStringLiteral("Czy na pewno chcesz przenieść wybraną pozycję do archiwum")
                                        : QStringLiteral("Czy na pewno chcesz przywrócić wybraną pozycję z archiwum"),
                              QStringLiteral("Przenoszenie"), MsgIcon::None);
    if (!archiving) {
        // A child is never restored into an archived group, whatever the answer.
        QString group, teacher;
        bool groupArchived = false;
        if (!guardDb([&] {
                const std::optional<GroupRow> archived = DB->data().groups().archivedGroupOf(Main->currentId);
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
    if (m_preview)
        m_preview->close();
    m_preview = showChildRegister(*DB->Qdzieci, window());
}

void TDzieci::returnFromCard(int rowKey)
{
    guardDb([&] {
        reopenList();
        if (!DB->Qgrupa->sql().isEmpty())
            DB->Qgrupa->open();
    });
    returnToRememberedRow();
    if (rowKey > 0 && listQuery()->isOpen())
        listQuery()->locate(QStringLiteral("ID_DZIECI"), rowKey);
}
