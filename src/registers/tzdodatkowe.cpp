#include "tzdodatkowe.h"
#include "tadddodatkowe.h"
#include "core/messages.h"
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
    EdRok = new QComboBox(this);
    EdRok->setObjectName(QStringLiteral("EdRok"));
    EdRok->setEditable(true);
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

QVariant TZDodatkowe::catalogueType()
{
    return Main->groupType == 1 || Main->groupType == 2 ? QVariant(Main->groupType) : QVariant();
}


void TZDodatkowe::FormShow()
{
    Main->dialogOpen = 1;
    CheckArch->setChecked(false);
    ArchBut->setText(QStringLiteral("Archiwum"));
    // A catalogue of another type than 1 or 2 could only store activities that no
    // list ever shows: it takes no new ones.
    NoweBut->setEnabled(catalogueType().isValid());
    PoprawBut->setEnabled(true);
    EdMiesiac->setEnabled(true);
    EdRok->setEnabled(true);

    const QString type = QString::number(Main->groupType);
    DB->openQuery(DB->Query1, QStringLiteral("SELECT MAX(ROK) AS ROK FROM MIESIACP WHERE TYPG=:TYPGR"),
                  QStringLiteral("TYPGR"), type, QStringLiteral("I"));
    year = static_cast<int>(DB->Query1->asInt(QStringLiteral("ROK")));
    DB->openQuery(DB->Query1,
                  QStringLiteral("SELECT MAX(MIESIAC) AS MIESIAC FROM MIESIACP WHERE TYPG=:TYPGR and ROK=:ROK"),
                  QStringLiteral("TYPGR"), type, QStringLiteral("I"), QStringLiteral("ROK"), QString::number(year),
                  QStringLiteral("I"));
    month = static_cast<int>(DB->Query1->asInt(QStringLiteral("MIESIAC")));

    DB->openQuery(DB->Query1, QStringLiteral("SELECT ROK FROM MIESIACP WHERE TYPG=:TYPGR GROUP BY ROK"),
                  QStringLiteral("TYPGR"), type, QStringLiteral("I"));
    {
        const QSignalBlocker quietYear(EdRok);
        const QSignalBlocker quietMonth(EdMiesiac);
        EdRok->clear();
        for (DB->Query1->first(); !DB->Query1->eof(); DB->Query1->next())
            EdRok->addItem(QString::number(DB->Query1->asInt(QStringLiteral("ROK"))));
        EdRok->addItem(QString::number(year + 1));
        EdRok->setCurrentIndex(-1);
        EdRok->setEditText(QString::number(year));
        EdMiesiac->setCurrentIndex(month - 1);
    }
    readCatalogueMonth();
}

void TZDodatkowe::readCatalogueMonth()
{
    bool ok = false;
    const int typedYear = EdRok->currentText().trimmed().toInt(&ok);
    if (!ok) {
        // The list and the month stay as they were.
        showMessage(QStringLiteral("'%1' nie jest poprawną liczbą całkowitą.").arg(EdRok->currentText()),
                    QStringLiteral("Błąd"), MsgIcon::Error);
        return;
    }
    month = EdMiesiac->currentIndex() + 1;
    year = typedYear;
    DB->openQuery(DB->Query19,
                  QStringLiteral("SELECT ID_MIESIACP FROM MIESIACP WHERE TYPG=:TYPGR and MIESIAC=:M and ROK=:R"),
                  QStringLiteral("TYPGR"), QString::number(Main->groupType), QStringLiteral("I"), QStringLiteral("M"),
                  QString::number(month), QStringLiteral("I"), QStringLiteral("R"), QString::number(year),
                  QStringLiteral("I"));
    monthId = static_cast<int>(DB->Query19->asInt(QStringLiteral("ID_MIESIACP")));
    refreshActivityList();
}

void TZDodatkowe::refreshActivityList()
{
    Query *q = DB->Qdodatkowe;
    q->setSql(QStringLiteral("SELECT * FROM ZDODATKOWE WHERE ARCH='0' and US='0' and TYPG=:TYPG "
                             "and ID_MIESIACP=:ID_MP ORDER BY NAZWA"));
    q->setParam(QStringLiteral("TYPG"), catalogueType());
    q->setParam(QStringLiteral("ID_MP"), monthId);
    q->prepare();
    q->open();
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
        Query *q = DB->Qdodatkowe;
        q->setSql(QStringLiteral("SELECT * FROM ZDODATKOWE WHERE ARCH='1' and US='0' and TYPG=:TYPG ORDER BY NAZWA"));
        q->setParam(QStringLiteral("TYPG"), catalogueType());
        q->prepare();
        q->open();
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
    const LoadedRow loaded =
        LoadedRow::fromQuery(*DB->Qdodatkowe, {QStringLiteral("ARCH"), QStringLiteral("US")});
    commitUnit([&] {
        Query *q = DB->Query2;
        q->setSql(QStringLiteral("UPDATE ZDODATKOWE SET ARCH=:ARCH WHERE ID_ZDODATKOWE=:ID_ZDODATKOWE AND ")
                  + loaded.condition());
        q->setParam(QStringLiteral("ARCH"), archiving ? QStringLiteral("1") : QStringLiteral("0"));
        q->setParam(QStringLiteral("ID_ZDODATKOWE"), Main->currentId);
        loaded.bind(*q);
        q->exec();
        requireRowsChanged(*q);
        q->unprepare();
    });
    guardDb([] { DB->Qdodatkowe->open(); });
}

void TZDodatkowe::ZamknijButClick()
{
    Main->dialogOpen = 0;
    FormDialog::ZamknijButClick();
}

