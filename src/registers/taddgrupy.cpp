#include "taddgrupy.h"
#include "core/messages.h"
#include "db/tdb.h"
#include "ui/dbguard.h"
#include "ui/tmainbase.h"
#include "ui/textboxes.h"
#include "ui/windowfinish.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

TAddGrupy *AddGrupy = nullptr;

TAddGrupy::TAddGrupy(QWidget *parent) : FormDialog(parent)
{
    setObjectName(QStringLiteral("AddGrupy"));
    setWindowTitle(QStringLiteral("Dodawanie grupy"));
    EdNazwa = new QLineEdit(this);
    EdNazwa->setObjectName(QStringLiteral("EdNazwa"));
    EdNazwa->setMaxLength(30);
    EdOpis = new QLineEdit(this);
    EdOpis->setObjectName(QStringLiteral("EdOpis"));
    EdOpis->setMaxLength(30);
    EdOpiekun = new QLineEdit(this);
    EdOpiekun->setObjectName(QStringLiteral("EdOpiekun"));
    EdOpiekun->setMaxLength(60);

    RadioRodzaj = new QGroupBox(QStringLiteral("Rodzaj"), this);
    RadioRodzaj->setObjectName(QStringLiteral("RadioRodzaj"));
    RadioPrzedszkole = new QRadioButton(QStringLiteral("Przedszkole"), RadioRodzaj);
    RadioZlobek = new QRadioButton(QStringLiteral("Żłobek"), RadioRodzaj);
    auto *radios = new QVBoxLayout(RadioRodzaj);
    radios->addWidget(RadioPrzedszkole);
    radios->addWidget(RadioZlobek);

    ZapiszBut = makeButton(QStringLiteral("ZapiszBut"), QStringLiteral("Zapisz"));
    ZamknijBut = makeButton(QStringLiteral("ZamknijBut"), QStringLiteral("Zamknij"));
    makeDefaultButton(ZapiszBut);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Nazwa"), EdNazwa);
    form->addRow(QStringLiteral("Opis"), EdOpis);
    form->addRow(QStringLiteral("Opiekun"), EdOpiekun);
    QHBoxLayout *buttons = buttonRow({}, {ZapiszBut, ZamknijBut});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(RadioRodzaj);
    layout->addLayout(buttons);

    connect(ZapiszBut, &QPushButton::clicked, this, [this] { ZapiszButClick(); });
    connect(ZamknijBut, &QPushButton::clicked, this, [this] { ZamknijButClick(); });
}

int TAddGrupy::itemIndex() const
{
    return RadioPrzedszkole->isChecked() ? 0 : RadioZlobek->isChecked() ? 1 : -1;
}

void TAddGrupy::setItemIndex(int index)
{
    // Radio buttons of one box are exclusive: "none" needs the rule lifted a moment.
    RadioPrzedszkole->setAutoExclusive(false);
    RadioZlobek->setAutoExclusive(false);
    RadioPrzedszkole->setChecked(index == 0);
    RadioZlobek->setChecked(index == 1);
    RadioPrzedszkole->setAutoExclusive(true);
    RadioZlobek->setAutoExclusive(true);
}


void TAddGrupy::FormShow()
{
    ZapiszBut->setEnabled(Main->archiveView != 1);
    if (Main->editMode == EditMode::New) {
        EdNazwa->clear();
        EdOpis->clear();
        EdOpiekun->clear();
        setItemIndex(-1);
    } else {
        Query *q = DB->Qgrupa;
        m_loaded = LoadedRow::fromQuery(
            *q, {QStringLiteral("NAZWA"), QStringLiteral("OPIS"), QStringLiteral("TYP"), QStringLiteral("OPIEKUN"),
                 QStringLiteral("ARCH"), QStringLiteral("US")});
        EdNazwa->setText(q->asString(QStringLiteral("NAZWA")).trimmed());
        EdOpis->setText(q->asString(QStringLiteral("OPIS")).trimmed());
        EdOpiekun->setText(q->asString(QStringLiteral("OPIEKUN")).trimmed());
        setItemIndex(static_cast<int>(q->asInt(QStringLiteral("ID_TYPG"))) - 1);
    }
    RadioZlobek->setText(Main->groupTypeCaption(2));
    EdNazwa->setFocus();
}

bool TAddGrupy::checkFields()
{
    const QString caption = QStringLiteral("Błąd");
    if (EdNazwa->text().isEmpty()) {
        showMessage(QStringLiteral("Musisz wpisać nazwę grupy."), caption);
        EdNazwa->setFocus();
        return false;
    }
    if (EdOpis->text().isEmpty()) {
        showMessage(QStringLiteral("Musisz wpisać opis grupy."), caption);
        EdOpis->setFocus();
        return false;
    }
    if (itemIndex() < 0) {
        showMessage(QStringLiteral("Musisz wybrać rodzaj grupy."), caption);
        return false;
    }
    // Unique among the groups that are not removed (archived ones count), the
    // group being edited left out.
    Query *q = DB->Qszukaj;
    q->setSql(QStringLiteral("SELECT ID_GRUPA FROM GRUPA WHERE NAZWA=:NAZWA and US='0' and ID_GRUPA<>:ID_GRUPA"));
    q->setParam(QStringLiteral("NAZWA"), EdNazwa->text());
    q->setParam(QStringLiteral("ID_GRUPA"), Main->currentId);
    q->open();
    if (!q->isEmpty()) {
        showMessage(QStringLiteral("Taki wpis już istnieje."), caption);
        return false;
    }
    return true;
}

void TAddGrupy::ZapiszButClick()
{
    bool checked = false;
    if (!checkTextBoxes(this) || !guardDb([&] { checked = checkFields(); }) || !checked)
        return;
    const bool saved = commitUnit([this] {
        Query *q;
        if (Main->editMode == EditMode::New) {
            q = DB->Query1;
            q->setSql(QStringLiteral("INSERT INTO GRUPA (NAZWA, OPIS, TYP, OPIEKUN, ARCH, US) "
                                     "VALUES (:NAZWA, :OPIS, :TYP, :OPIEKUN, 0, 0)"));
        } else {
            q = DB->Query2;
            q->setSql(QStringLiteral("UPDATE GRUPA SET NAZWA=:NAZWA, OPIS=:OPIS, TYP=:TYP, OPIEKUN=:OPIEKUN "
                                     "WHERE ID_GRUPA=:ID_GRUPA AND ")
                      + m_loaded.condition());
            q->setParam(QStringLiteral("ID_GRUPA"), Main->currentId);
            m_loaded.bind(*q);
        }
        q->setParam(QStringLiteral("NAZWA"), EdNazwa->text());
        q->setParam(QStringLiteral("OPIS"), EdOpis->text());
        q->setParam(QStringLiteral("TYP"), itemIndex() + 1);
        q->setParam(QStringLiteral("OPIEKUN"), EdOpiekun->text());
        q->prepare();
        q->exec();
        if (Main->editMode != EditMode::New)
            requireRowsChanged(*q);
        q->unprepare();
    });
    if (!saved)
        return; // the card stays open with what the user typed
    guardDb([] {
        if (!DB->Qgrupa->sql().isEmpty())
            DB->Qgrupa->open();
    });
    accept();
}


