#include "tgrupa.h"
#include "core/messages.h"
#include "db/query.h"
#include "db/querymodel.h"
#include "data/datamodules.h"
#include "db/tdb.h"
#include "ui/dbgrid.h"
#include "ui/dbguard.h"
#include "ui/grouptypeboxes.h"
#include "ui/listsearch.h"
#include "ui/tmainbase.h"
#include "ui/windowfinish.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

GroupChooserTarget *groupChooserTarget = nullptr;
TGrupa *Grupa = nullptr;

namespace {

// Every type, or only the chosen one when a type is chosen.
std::optional<int> chosenType()
{
    return Main->groupType != 0 ? std::optional<int>(Main->groupType) : std::nullopt;
}

} // namespace

TGrupa::TGrupa(QWidget *parent) : FormDialog(parent)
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

    m_search = new ListSearch(EdWg, EdSzukaj, [this] { guardDb([this] { EdSzukajSearch(); }); }, this);
    m_search->setColumns({{QStringLiteral("Nazwa"), QStringLiteral("G.NAZWA")},
                          {QStringLiteral("Opis"), QStringLiteral("G.OPIS")}});
    SMDBGrid1->setSource(QStringLiteral("Qgrupa_s"), {{QStringLiteral("NAZWA"), QStringLiteral("NAZWA"), 200},
                                        {QStringLiteral("OPIS"), QStringLiteral("OPIS"), 180},
                                        {QStringLiteral("TYPG"), QStringLiteral("RODZAJ"), 100},
                                        {QStringLiteral("OPIEKUN"), QStringLiteral("OPIEKUN"), 200}});

    connect(RodzajGrupy, &GroupTypeBoxes::clicked, this, [this] { CheckTypeClick(); });
    connect(WybierzBut, &QPushButton::clicked, this, [this] { WybierzButClick(); });
    connect(WszyscyBut, &QPushButton::clicked, this, [this] { WszyscyButClick(); });
    connect(ZamknijBut, &QPushButton::clicked, this, [this] { ZamknijButClick(); });
    connect(SMDBGrid1, &DbGrid::rowActivated, this, [this] { WybierzButClick(); });
}

void TGrupa::showEvent(QShowEvent *event)
{
    // Closing without a pick gives back what the caller had.
    if (!event->spontaneous()) {
        m_chosenGroupIdAtOpening = Main->chosenGroupId;
        m_groupTypeAtOpening = Main->groupType;
    }
    FormDialog::showEvent(event);
}

void TGrupa::FormShow()
{
    m_search->chooseColumn(QString());
    m_search->clearQuietly();
    RodzajGrupy->tickDefault();
    Main->searchSuppressed = 0;
    WybierzBut->setText(Main->groupPickMode == GroupPickMode::MoveChild ? QStringLiteral("Zapisz") : QStringLiteral("Wybierz"));
    GroupListFilter filter;
    filter.groupType = Main->groupType;
    GroupsData::openGroupList(*DB->Qgrupa, filter, Main->groupTypeCaption(2));
}

void TGrupa::openTypeList()
{
    GroupListFilter filter;
    filter.groupType = chosenType();
    GroupsData::openGroupList(*DB->Qgrupa, filter, Main->groupTypeCaption(2));
}

void TGrupa::CheckTypeClick()
{
    m_search->chooseColumn(QString());
    m_search->clearQuietly();
    guardDb([this] { openTypeList(); });
}

void TGrupa::EdSzukajSearch()
{
    // Unlike the groups list, the text condition stands also for an empty text.
    GroupListFilter filter;
    filter.groupType = chosenType();
    filter.searchColumn = m_search->column();
    filter.pattern = m_search->pattern();
    GroupsData::openGroupList(*DB->Qgrupa, filter, Main->groupTypeCaption(2));
}

void TGrupa::WszyscyButClick()
{
    Main->searchSuppressed = 1;
    guardDb([this] { FormShow(); });
    Main->searchSuppressed = 0;
}

void TGrupa::WybierzButClick()
{
    guardDb([this] { pick(); });
}

void TGrupa::pick()
{
    Query *q = DB->Qgrupa;
    const bool onRow = q->isOpen() && !q->eof();
    const int id = onRow ? static_cast<int>(q->asInt(QStringLiteral("ID_GRUPA"))) : 0;
    if (id <= 0) {
        showMessage(QStringLiteral("Musisz wybrać rodzaj."), QStringLiteral("Błąd"), MsgIcon::Warning);
        return;
    }
    const int type = static_cast<int>(q->asInt(QStringLiteral("ID_TYPG")));
    const QString name = q->asString(QStringLiteral("NAZWA")).trimmed();
    const QString description = q->asString(QStringLiteral("OPIS")).trimmed();
    const QString typeName = q->asString(QStringLiteral("TYPG")).trimmed();
    const QString teacher = q->asString(QStringLiteral("OPIEKUN")).trimmed();

    bool typeChanged = false;
    if (Main->groupPickMode == GroupPickMode::ForChildCard && groupChooserTarget) {
        const QString shownType = groupChooserTarget->groupTypeName();
        if (!shownType.isEmpty() && shownType != typeName) {
            if (DB->data().months().hasMonthPlans(Main->currentId)) {
                showMessage(QStringLiteral("Nie można zmienić rodzaju grupy dla tego dziecka, ponieważ zostały "
                                           "już mu przypisane miesiące."),
                            QStringLiteral("Błąd"), MsgIcon::Warning);
                return;
            }
            showMessage(QStringLiteral("Uwaga został zmieniony rodzaju grupy, jeżeli były przypisane Opłaty "
                                       "dodatkowe do tego dziecka, zostaną usunięte, należy przypisać je ponownie."),
                        QStringLiteral("Informacja"), MsgIcon::None);
            typeChanged = true;
        }
    }

    if (Main->groupPickMode == GroupPickMode::ForChildCard) {
        if (typeChanged) {
            // The child's activities belong to the old type's catalogue.
            if (!commitUnit([] { DB->data().activities().clearWorkingList(); }))
                return;
            Main->activityCount = 0;
            ActivitiesData::openWorkingList(*DB->Qdodtemp);
            DB->Qgrupa->open();
        }
        Main->chosenGroupId = id;
        Main->groupType = type;
        if (groupChooserTarget) {
            groupChooserTarget->setGroup(name, description, typeName, teacher);
            groupChooserTarget->enableFeesPage();
        }
    } else {
        Main->chosenGroupId = id;
        Main->groupType = type;
        if (Main->groupPickMode == GroupPickMode::MoveChild) {
            // The child moves only from where the children list showed it.
            Query *children = DB->Qdzieci;
            const bool shown = children->isOpen() && !children->eof()
                && children->fieldIndex(QStringLiteral("ID_DZIECI")) >= 0
                && children->fieldIndex(QStringLiteral("ID_GRUPA")) >= 0
                && children->fieldIndex(QStringLiteral("ARCH")) >= 0 && children->fieldIndex(QStringLiteral("US")) >= 0
                && children->asInt(QStringLiteral("ID_DZIECI")) == Main->currentId;
            const QVariant fromGroup = shown ? children->value(QStringLiteral("ID_GRUPA")) : QVariant();
            const QVariant arch = shown ? children->value(QStringLiteral("ARCH")) : QVariant();
            const QVariant us = shown ? children->value(QStringLiteral("US")) : QVariant();
            const bool moved = commitUnit([&] {
                if (shown)
                    DB->data().persons().moveToGroupAsShown(Main->currentId, Main->chosenGroupId, fromGroup, arch, us);
                else
                    DB->data().persons().moveToGroup(Main->currentId, Main->chosenGroupId);
            });
            if (!DB->Qdzieci->sql().isEmpty())
                DB->Qdzieci->open();
            DB->Qgrupa->open();
            if (!moved) {
                Main->chosenGroupId = m_chosenGroupIdAtOpening;
                Main->groupType = m_groupTypeAtOpening;
                return;
            }
        }
    }
    accept();
}

void TGrupa::ZamknijButClick()
{
    Main->chosenGroupId = m_chosenGroupIdAtOpening;
    Main->groupType = m_groupTypeAtOpening;
    FormDialog::ZamknijButClick();
}

