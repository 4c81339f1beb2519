/*
 * Lets the user search for a person by one of two columns and hands the choice on to a settlement
 * window. Each change of the search text reads the list again from the database, and changing the
 * column works by emptying that text. Main->dialogOpen is set when the dialog shows; closing
 * without a choice clears it, while choosing leaves it set.
 */
#include "twybdzieci.h"
#include "trozliczenied.h"
#include "data/datamodules.h"
#include "db/tdb.h"
#include "ui/dbgrid.h"
#include "ui/dbguard.h"
#include "ui/listmodel.h"
#include "ui/tmainbase.h"
#include "ui/windowfinish.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TWybDzieci::TWybDzieci(QWidget *parent) : FormDialog(parent)
{
    setWindowTitle(QStringLiteral("Wybór osoby do rozliczenia"));
    EdWg = new QComboBox(this);
    EdWg->setObjectName(QStringLiteral("EdWg"));
    EdWg->addItems({QStringLiteral("IMIE"), QStringLiteral("NAZWISKO")});
    EdSzukaj = new QLineEdit(this);
    EdSzukaj->setObjectName(QStringLiteral("EdSzukaj"));
    SMDBGrid1 = new DbGrid(this);
    SMDBGrid1->setObjectName(QStringLiteral("SMDBGrid1"));
    // The function after the columns gives a row its key, which WybierzButClick reads back through
    // currentKey.
    m_rows = new RowList<PersonNameRow>(
        {PV_LIST_FIELD(PersonNameRow, NAZWISKO).grid(QStringLiteral("NAZWISKO"), 200),
         PV_LIST_FIELD(PersonNameRow, IMIE).grid(QStringLiteral("IMIĘ"), 150)},
        [](const PersonNameRow &r) { return r.ID_DZIECI; }, this);
    SMDBGrid1->setList(m_rows);
    WybierzBut = makeButton(QStringLiteral("WybierzBut"), QStringLiteral("Wybierz"));
    ZamknijBut = makeButton(QStringLiteral("ZamknijBut"), QStringLiteral("Zamknij"));
    makeDefaultButton(WybierzBut);

    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Szukaj wg."), this));
    search->addWidget(EdWg);
    search->addWidget(EdSzukaj, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(SMDBGrid1, 1);
    layout->addLayout(buttonRow({WybierzBut}, {ZamknijBut}));
    resize(480, 520);

    // The signal activated comes only from the user's own pick, so setting the column in FormShow
    // does not start a search.
    connect(EdWg, qOverload<int>(&QComboBox::activated), this, [this] { guardDb([this] { EdWgChange(); }); });
    connect(EdSzukaj, &QLineEdit::textChanged, this, [this] { guardDb([this] { EdSzukajChange(); }); });
    connect(WybierzBut, &QPushButton::clicked, this, [this] { guardDb([this] { WybierzButClick(); }); });
    connect(SMDBGrid1, &DbGrid::rowActivated, this, [this] { guardDb([this] { WybierzButClick(); }); });
    connect(ZamknijBut, &QPushButton::clicked, this, [this] { ZamknijButClick(); });
}

void TWybDzieci::FormShow()
{
    Main->dialogOpen = 1;
    {
        // Clearing the text would otherwise emit textChanged and run a search just before the full
        // list is read below.
        const QSignalBlocker quiet(EdSzukaj);
        EdSzukaj->clear();
    }
    // Index 1 is NAZWISKO, the second of the items added in the constructor.
    EdWg->setCurrentIndex(1);
    m_rows->setRows(DB->data().persons().personPicker());
}

void TWybDzieci::EdWgChange()
{
    // Emptying a search text searches again, now on the new column.
    EdSzukaj->clear();
}

void TWybDzieci::EdSzukajChange()
{
    if (EdWg->currentIndex() < 0) {
        showMessage(QStringLiteral("Musisz wybrać według której kolumny chcesz szukać."), QStringLiteral("Błąd"),
                    MsgIcon::Warning);
        return;
    }
    // The text of the chosen item goes to the query as it stands, so the items serve as column
    // names as well as labels.
    m_rows->setRows(DB->data().persons().personPicker(EdWg->currentText(), EdSzukaj->text()));
}

void TWybDzieci::WybierzButClick()
{
    const qint64 person = m_rows->currentKey();
    // A key of zero or less counts as no person: the dialog stays open and nothing is handed over.
    if (person <= 0)
        return;
    // The busy flag stays set through the hand-over: the settlement window holds it.
    Main->showAsMdiChild(new TRozliczenieD(person));
    accept();
}

void TWybDzieci::ZamknijButClick()
{
    // Cleared here because this way out opens no window to take the flag over.
    Main->dialogOpen = 0;
    FormDialog::ZamknijButClick();
}
