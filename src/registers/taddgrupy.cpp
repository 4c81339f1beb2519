/*
 * Builds and runs the modal card for adding or editing one group. FormShow() fills the controls
 * from the row handed to the constructor, or clears them for a new group. A save first checks the
 * fields, then writes the row in one commitUnit, and accept() closes the card only after that
 * succeeded. The row as loaded is never altered, because updateGroup() needs it beside the edited
 * copy to notice a change made elsewhere.
 */
#include "taddgrupy.h"
#include "storedtext.h"
#include "core/messages.h"
#include "data/datamodules.h"
#include "db/concurrentchange.h"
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

TAddGrupy::TAddGrupy(EditMode mode, const GroupRow &group, bool readOnly, QWidget *parent)
    : FormDialog(parent),
      m_mode(mode),
      m_loaded(group),
      m_readOnly(readOnly)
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

// Gives -1 when neither button is checked, which checkFields() takes as "no type chosen".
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
    // Exclusivity comes back only after both states are set. Left off, the user could check both
    // buttons and itemIndex() would report 0 whatever was meant.
    RadioPrzedszkole->setAutoExclusive(true);
    RadioZlobek->setAutoExclusive(true);
}


void TAddGrupy::FormShow()
{
    ZapiszBut->setEnabled(!m_readOnly);
    if (m_mode == EditMode::New) {
        EdNazwa->clear();
        EdOpis->clear();
        EdOpiekun->clear();
        setItemIndex(-1);
    } else {
        EdNazwa->setText(m_loaded.NAZWA.trimmed());
        EdOpis->setText(m_loaded.OPIS.trimmed());
        EdOpiekun->setText(m_loaded.OPIEKUN.trimmed());
        // TYP counts from 1 and the items from 0: TYP 2 selects item 1, and a null TYP gives 0 - 1
        // = -1, no choice, so a type must be picked before the group can be saved.
        setItemIndex(m_loaded.TYP.value_or(0) - 1);
    }
    // The caption of the second type comes from the main window on every show and replaces the
    // text set in the constructor.
    RadioZlobek->setText(Main->groupTypeCaption(2));
    EdNazwa->setFocus();
}

// Stops at the first failure, so the user sees one message at a time, and asks the database about
// the name only once the boxes and the type are filled in.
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
    if (DB->data().groups().nameTaken(EdNazwa->text(), m_mode == EditMode::New ? 0 : m_loaded.ID_GRUPA)) {
        showMessage(QStringLiteral("Taki wpis już istnieje."), caption);
        return false;
    }
    return true;
}

void TAddGrupy::ZapiszButClick()
{
    // checkFields() queries the database, so it runs under guardDb() and hands its answer out
    // through this variable. Starting at false makes a check cut short by an exception count as
    // failed.
    bool checked = false;
    if (!checkTextBoxes(this) || !guardDb([&] { checked = checkFields(); }) || !checked)
        return;
    const bool saved = commitUnit([this] {
        GroupsData &groups = DB->data().groups();
        // An edit starts from the loaded row, so columns without a control, such as ID_GRUPA, ARCH
        // and US, keep their values.
        GroupRow row = m_mode == EditMode::New ? GroupRow{} : m_loaded;
        row.NAZWA = storedText(EdNazwa->text());
        row.OPIS = storedText(EdOpis->text());
        // The reverse of the step in FormShow(). checkFields() has ruled out -1, so TYP is 1 or 2
        // here.
        row.TYP = itemIndex() + 1;
        row.OPIEKUN = storedText(EdOpiekun->text());
        if (m_mode == EditMode::New) {
            row.ARCH = 0;
            row.US = 0;
            groups.insertGroup(row);
        } else if (!groups.updateGroup(m_loaded, row)) {
            // The exception leaves the unit before its end, so accept() below is not reached.
            throw ConcurrentChange();
        }
    });
    if (!saved)
        return; // the card stays open with what the user typed
    accept();
}


