#include "tzdodatkowe.h"
#include "tadddodatkowe.h"
#include "core/messages.h"
#include "data/datamodules.h"
#include "db/concurrentchange.h"
#include "db/tdb.h"
#include "ui/dbgrid.h"
#include "ui/dbguard.h"
#include "ui/modal.h"
#include "ui/tmainbase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TZDodatkowe *ZDodatkowe = nullptr;

TZDodatkowe::TZDodatkowe(QWidget *parent) : FormDialog(parent)
{
    setObjectName(QStringLiteral("ZDodatkowe"));
    setWindowTitle(QStringLiteral("Opłaty dodatkowe"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(520, 360);
    resize(560, 420);

    EdMiesiac = new QComboBox(this);
    EdMiesiac->setObjectName(QStringLiteral("EdMiesiac"));
    EdMiesiac->addItems({QStringLiteral("Styczeń"), QStringLiteral("Luty"), QStringLiteral("Marzec"),
                         QStringLiteral("Kwiecień"), QStringLiteral("Maj"), QStringLiteral("Czerwiec"),
                         QStringLiteral("Lipiec"), QStringLiteral("Sierpień"), QStringLiteral("Wrzesień"),
                         QStringLiteral("Październik"), QStringLiteral("Listopad"), QStringLiteral("Grudzień")});
    EdRok = new YearBox(this);
    EdRok->setInsertPolicy(QComboBox::NoInsert);
    CheckArch = new QCheckBox(QStringLiteral("Archiwum"), this);
    CheckArch->setObjectName(QStringLiteral("CheckArch"));
    SMDBGrid1 = new DbGrid(this);
    SMDBGrid1->setSource(QStringLiteral("Qdodatkowe_s"), {{QStringLiteral("NAZWA"), QStringLiteral("NAZWA"), 240},
                                            {QStringLiteral("OPLATA"), QStringLiteral("OPŁATA"), 100},
                                            {QStringLiteral("ODPIS"), QStringLiteral("ODPIS"), 100}});
    NoweBut = makeButton(QStringLiteral("NoweBut"), QStringLiteral("Nowe"));
    PoprawBut = makeButton(QStringLiteral("PoprawBut"), QStringLiteral("Popraw"));
    ArchBut = makeButton(QStringLiteral("ArchBut"), QStringLiteral("Archiwum"));
    ZamknijBut = makeButton(QStringLiteral("ZamknijBut"), QStringLiteral("Zamknij"));

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Miesiąc"), this));
    top->addWidget(EdMiesiac);
    top->addWidget(new QLabel(QStringLiteral("Rok"), this));
    top->addWidget(EdRok);
    top->addStretch(1);
    top->addWidget(CheckArch);
    QHBoxLayout *buttons = buttonRow({NoweBut, PoprawBut, ArchBut}, {ZamknijBut});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(SMDBGrid1, 1);
    layout->addLayout(buttons);

    connect(EdMiesiac, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { guardDb([this] { readCatalogueMonth(); }); });
    connect(EdRok, &QComboBox::currentTextChanged, this, [this] { guardDb([this] { readCatalogueMonth(); }); });
    connect(CheckArch, &QCheckBox::clicked, this, [this] { CheckArchClick(); });
    connect(NoweBut, &QPushButton::clicked, this, [this] { NoweButClick(); });
    connect(PoprawBut, &QPushButton::clicked, this, [this] { PoprawButClick(); });
    connect(ArchBut, &QPushButton::clicked, this, [this] { ArchButClick(); });
    connect(ZamknijBut, &QPushButton::clicked, this, [this] { ZamknijButClick(); });
    connect(SMDBGrid1, &DbGrid::rowActivated, this, [this] {
        if (PoprawBut->isEnabled())
            PoprawButClick();
    });
}

OptInt TZDodatkowe::catalogueType()
{
    return Main->groupType == code(GroupType::Kindergarten) || Main->groupType == code(GroupType::Nursery)
        ? OptInt(Main->groupType)
        : std::nullopt;
}


void TZDodatkowe::FormShow()
{
    Main->dialogOpen = 1;
    CheckArch->setChecked(false);
    ArchBut->setText(QStringLiteral("Archiwum"));
    // A catalogue of another type than 1 or 2 could only store activities that no
    // list ever shows: it takes no new ones.
    NoweBut->setEnabled(catalogueType().has_value());
    PoprawBut->setEnabled(true);
    EdMiesiac->setEnabled(true);
    EdRok->setEnabled(true);

    MonthsData &months = DB->data().months();
    year = months.latestYear(Main->groupType);
    month = months.latestMonthOfType(Main->groupType, year);
    const QList<int> years = months.yearsOfType(Main->groupType);
    {
        const QSignalBlocker quietYear(EdRok);
        const QSignalBlocker quietMonth(EdMiesiac);
        EdRok->listYears(years, year, year);
        // No listed year is chosen here: the year stands as typed.
        EdRok->setCurrentIndex(-1);
        EdRok->setEditText(QString::number(year));
        EdMiesiac->setCurrentIndex(month - 1);
    }
    readCatalogueMonth();
}

void TZDodatkowe::readCatalogueMonth()
{
    // Refused, the list and the month stay as they were.
    if (!EdRok->readYear(&year))
        return;
    month = EdMiesiac->currentIndex() + 1;
    const std::optional<BillingMonthRow> opened = DB->data().months().findMonth(month, year, Main->groupType);
    monthId = opened ? static_cast<int>(opened->ID_MIESIACP) : 0;
    refreshActivityList();
}

void TZDodatkowe::refreshActivityList()
{
    ActivitiesData::openCatalogue(*DB->Qdodatkowe, catalogueType(), monthId);
}

void TZDodatkowe::CheckArchClick()
{
    if (!CheckArch->isChecked()) {
        guardDb([this] { FormShow(); });
        return;
    }
    ArchBut->setText(QStringLiteral("Przywróć"));
    NoweBut->setEnabled(false);
    PoprawBut->setEnabled(false);
    // The archive lists every month of the type: the month boxes have no say in it.
    EdMiesiac->setEnabled(false);
    EdRok->setEnabled(false);
    guardDb([] {
        ActivitiesData::openArchive(*DB->Qdodatkowe, catalogueType());
    });
}

int TZDodatkowe::selectedId() const
{
    Query *q = DB->Qdodatkowe;
    if (!q->isOpen() || q->eof())
        return 0;
    return static_cast<int>(q->asInt(QStringLiteral("ID_ZDODATKOWE")));
}

void TZDodatkowe::NoweButClick()
{
    Main->currentId = 0;
    Main->editMode = EditMode::New;
    showModal(AddDodatkowe);
    guardDb([this] { refreshActivityList(); });
}

void TZDodatkowe::PoprawButClick()
{
    Main->currentId = selectedId();
    if (Main->currentId < 1) {
        showMessage(QStringLiteral("Musisz wybrać pozycję."), QStringLiteral("Błąd"));
        return;
    }
    Main->editMode = EditMode::Existing;
    const int rowBookmark = Main->currentId;
    showModal(AddDodatkowe);
    if (DB->Qdodatkowe->isOpen())
        DB->Qdodatkowe->locate(QStringLiteral("ID_ZDODATKOWE"), rowBookmark);
}

void TZDodatkowe::ArchButClick()
{
    Main->currentId = selectedId();
    if (Main->currentId <= 0) {
        showMessage(QStringLiteral("Musisz wybrać pozycję."), QStringLiteral("Błąd"));
        return;
    }
    const bool archiving = !CheckArch->isChecked();
    const QString question = archiving ? QStringLiteral("Czy na pewno chcesz przenieść wybraną pozycję do archiwum")
                                       : QStringLiteral("Czy na pewno chcesz przywrócić wybraną pozycję z archiwum");
    if (!askYesNo(question, QStringLiteral("Przenoszenie"), MsgIcon::None))
        return;
    // Moved only from where the list showed it: not when another workstation
    // archived, restored or removed it meanwhile.
    const ActivityRow shown = activityRowMap().read(*DB->Qdodatkowe);
    commitUnit([&] {
        if (!DB->data().activities().setArchived(shown, archiving))
            throw ConcurrentChange();
    });
    guardDb([] { DB->Qdodatkowe->open(); });
}

void TZDodatkowe::ZamknijButClick()
{
    Main->dialogOpen = 0;
    FormDialog::ZamknijButClick();
}

