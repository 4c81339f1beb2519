/*
 * Shows a catalogue of activities for one month, or the archived ones, in a grid, and passes
 * changes to a card dialog or to setArchived. showFor stores the type and FormShow picks the
 * latest month; readCatalogueMonth then turns the month and year boxes into monthId, and
 * refreshActivityList fills the grid from it. CheckArch switches between that view and the
 * archive, and also decides which way ArchButClick moves a row. The reads behind the signal
 * handlers run inside guardDb. Main->dialogOpen is 1 from FormShow until ZamknijButClick.
 */
#include "tzdodatkowe.h"
#include "tadddodatkowe.h"
#include "core/messages.h"
#include "data/datamodules.h"
#include "db/concurrentchange.h"
#include "db/tdb.h"
#include "ui/dbgrid.h"
#include "ui/dbguard.h"
#include "ui/listmodel.h"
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

TZDodatkowe::TZDodatkowe(QWidget *parent) : FormDialog(parent)
{
    setObjectName(QStringLiteral("ZDodatkowe"));
    setWindowTitle(QStringLiteral("Opłaty dodatkowe"));
    // With CustomizeWindowHint and the title hint alone the title bar has no close button;
    // ZamknijButClick is where Main->dialogOpen goes back to 0.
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
    m_rows = new RowList<ActivityRow>(
        {PV_LIST_FIELD(ActivityRow, NAZWA).grid(QStringLiteral("NAZWA"), 240),
         PV_LIST_FIELD(ActivityRow, OPLATA).grid(QStringLiteral("OPŁATA"), 100),
         PV_LIST_FIELD(ActivityRow, ODPIS).grid(QStringLiteral("ODPIS"), 100)},
        [](const ActivityRow &r) { return r.ID_ZDODATKOWE; }, this);
    SMDBGrid1->setList(m_rows);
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
    // Fires on each edit of the text as well as on a pick from the list, so readCatalogueMonth can
    // run on a half-typed year. It then depends on readYear to refuse the text.
    connect(EdRok, &QComboBox::currentTextChanged, this, [this] { guardDb([this] { readCatalogueMonth(); }); });
    // Bound to clicked, not toggled: FormShow unticks the box itself, and that must not lead back
    // into CheckArchClick, which calls FormShow.
    connect(CheckArch, &QCheckBox::clicked, this, [this] { CheckArchClick(); });
    connect(NoweBut, &QPushButton::clicked, this, [this] { NoweButClick(); });
    connect(PoprawBut, &QPushButton::clicked, this, [this] { PoprawButClick(); });
    connect(ArchBut, &QPushButton::clicked, this, [this] { ArchButClick(); });
    connect(ZamknijBut, &QPushButton::clicked, this, [this] { ZamknijButClick(); });
    // Activating a row stands for "Popraw", so it does nothing in the archive view, where that
    // button is disabled.
    connect(SMDBGrid1, &DbGrid::rowActivated, this, [this] {
        if (PoprawBut->isEnabled())
            PoprawButClick();
    });
}

// The type is set before the dialog opens because FormShow and the list reads take it from m_type.
int TZDodatkowe::showFor(GroupType type)
{
    m_type = type;
    return showModal(this);
}

// Puts the dialog into its starting state, both for a new showing and when CheckArchClick leaves
// the archive, since one dialog object may be shown again with another type.
void TZDodatkowe::FormShow()
{
    Main->dialogOpen = 1;
    CheckArch->setChecked(false);
    ArchBut->setText(QStringLiteral("Archiwum"));
    // A catalogue of another type than 1 or 2 could only store activities that no
    // list ever shows: it takes no new ones.
    NoweBut->setEnabled(catalogueType(m_type).has_value());
    PoprawBut->setEnabled(true);
    EdMiesiac->setEnabled(true);
    EdRok->setEnabled(true);

    MonthsData &months = DB->data().months();
    year = months.latestYear(m_type);
    month = months.latestMonthOfType(m_type, year);
    const QList<int> years = months.yearsOfType(m_type);
    {
        // Unblocked, setting the two boxes one after the other would read the catalogue for a mix
        // of the old and the new month. The blockers end with this scope, and the one explicit
        // read below follows.
        const QSignalBlocker quietYear(EdRok);
        const QSignalBlocker quietMonth(EdMiesiac);
        EdRok->listYears(years, year, year);
        // No listed year is chosen here: the year stands as typed.
        EdRok->setCurrentIndex(-1);
        // Comes after the index is cleared, because clearing it also empties the text of an
        // editable box.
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
    // Box items count from 0, so "Marzec" at index 2 gives month 3. A month without a row gives
    // monthId 0, and both the list and new cards then work under that id.
    month = EdMiesiac->currentIndex() + 1;
    const std::optional<BillingMonthRow> opened = DB->data().months().findMonth(month, year, m_type);
    monthId = opened ? static_cast<int>(opened->ID_MIESIACP) : 0;
    refreshActivityList();
}

void TZDodatkowe::refreshActivityList()
{
    m_rows->setRows(DB->data().activities().catalogue(m_type, monthId));
}

void TZDodatkowe::CheckArchClick()
{
    // Leaving the archive goes through FormShow, so the boxes return to the latest month, not to
    // the one chosen before the archive was opened.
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
    guardDb([this] { readArchive(); });
}

void TZDodatkowe::readArchive()
{
    m_rows->setRows(DB->data().activities().archive(m_type));
}

bool TZDodatkowe::showCard(EditMode mode, const ActivityRow &shown)
{
    TAddDodatkowe card(mode, shown, m_type, monthId, this);
    return showModal(&card) == QDialog::Accepted;
}

void TZDodatkowe::NoweButClick()
{
    // The card's answer is not looked at: the list is read again after a cancel too.
    showCard(EditMode::New, ActivityRow{});
    guardDb([this] { refreshActivityList(); });
}

void TZDodatkowe::PoprawButClick()
{
    // Kept from before the card opens, because the refresh replaces the rows; locateKey then looks
    // for the same activity in the new ones.
    const qint64 key = m_rows->currentKey();
    if (key < 1) {
        showMessage(QStringLiteral("Musisz wybrać pozycję."), QStringLiteral("Błąd"));
        return;
    }
    if (!showCard(EditMode::Existing, *m_rows->currentRow()))
        return;
    guardDb([this] { refreshActivityList(); });
    m_rows->locateKey(key);
}

void TZDodatkowe::ArchButClick()
{
    if (m_rows->currentKey() <= 0) {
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
    const ActivityRow shown = *m_rows->currentRow();
    // A false answer from setArchived becomes an exception, so the unit does not end like a
    // successful one. The row passed in is a copy, taken before the list is read again.
    commitUnit([&] {
        if (!DB->data().activities().setArchived(shown, archiving))
            throw ConcurrentChange();
    });
    // Reads again whichever view is on screen, so a row that was moved drops out of it.
    guardDb([this] { CheckArch->isChecked() ? readArchive() : refreshActivityList(); });
}

void TZDodatkowe::ZamknijButClick()
{
    Main->dialogOpen = 0;
    FormDialog::ZamknijButClick();
}

