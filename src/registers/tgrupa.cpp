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

QString groupListColumns()
{
    return QStringLiteral("SELECT G.ID_GRUPA, G.NAZWA, G.OPIS, G.TYP, G.OPIEKUN, G.ARCH, G.US, "
                          "CASE WHEN TG.ID_TYPG = 2 THEN CAST(:TYP2 AS VARCHAR(30)) ELSE TG.NAZWA END As TYPG, "
                          "TG.ID_TYPG FROM GRUPA G, TYPG TG ");
}

void bindGroupTypeCaption(Query &q) { q.setParam(QStringLiteral("TYP2"), Main->groupTypeCaption(2)); }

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
    DB->openQuery(DB->Qgrupa,
                  groupListColumns()
                      + QStringLiteral("WHERE G.ARCH='0' and US='0' and G.TYP=TG.ID_TYPG and G.TYP>0 "
                                       "and G.TYP=:TG ORDER BY 2"),
                  QStringLiteral("TG"), QString::number(Main->groupType), QStringLiteral("I"), QStringLiteral("TYP2"),
                  Main->groupTypeCaption(2), QStringLiteral("S"));
}

void TGrupa::openTypeList()
{
    QString sql = groupListColumns() + QStringLiteral("WHERE G.ARCH='0' and US='0' and TG.ID_TYPG=G.TYP and G.TYP>0");
    if (Main->groupType != 0)
        sql += QStringLiteral(" and TG.ID_TYPG=:ID_TYPG");
    sql += QStringLiteral(" ORDER BY 2");
    Query *q = DB->Qgrupa;
    q->setSql(sql);
    bindGroupTypeCaption(*q);
    if (q->hasParam(QStringLiteral("ID_TYPG")))
        q->setParam(QStringLiteral("ID_TYPG"), Main->groupType);
    q->open();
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
    QString sql = groupListColumns() + QStringLiteral("WHERE TG.ID_TYPG=G.TYP and US='0'")
        + m_search->condition(QStringLiteral("SZUKAJ"), true) + QStringLiteral(" and G.TYP>0 and ARCH='0'");
    if (Main->groupType != 0)
        sql += QStringLiteral(" and TG.ID_TYPG=:ID_TYPG");
    sql += QStringLiteral(" ORDER BY G.NAZWA");
    Query *q = DB->Qgrupa;
    q->setSql(sql);
    bindGroupTypeCaption(*q);
    q->setParam(QStringLiteral("SZUKAJ"), m_search->pattern());
    if (q->hasParam(QStringLiteral("ID_TYPG")))
        q->setParam(QStringLiteral("ID_TYPG"), Main->groupType);
    q->open();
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
            if (!commitUnit([] { DB->execQuery(DB->Qdodtemp, QStringLiteral("DELETE FROM DODTEMP")); }))
                return;
            Main->activityCount = 0;
            DB->openQuery(DB->Qdodtemp, QStringLiteral("SELECT * FROM DODTEMP ORDER BY NAZWA"));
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

