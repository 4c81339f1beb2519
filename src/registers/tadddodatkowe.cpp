/*
 * Edits the name, fee and deduction of one catalogue activity. FormShow fills the boxes according
 * to the mode, and ZapiszButClick checks them, builds a row, looks for a duplicate and writes the
 * row. The loaded entry is never altered: an update needs it beside the new row to notice a change
 * made in the meantime. Every failed step returns with the card still open, and the dialog is
 * accepted only after the write succeeded.
 */
#include "tadddodatkowe.h"
#include "storedtext.h"
#include "core/messages.h"
#include "core/money.h"
#include "data/datamodules.h"
#include "db/concurrentchange.h"
#include "db/tdb.h"
#include "ui/dbguard.h"
#include "ui/numberbox.h"
#include "ui/numerickeyfilter.h"
#include "ui/textboxes.h"
#include "ui/windowfinish.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TAddDodatkowe::TAddDodatkowe(EditMode mode, const ActivityRow &shown, GroupType type, qint64 monthId, QWidget *parent)
    : FormDialog(parent),
      m_mode(mode),
      m_loaded(shown),
      m_type(type),
      m_monthId(monthId)
{
    setObjectName(QStringLiteral("AddDodatkowe"));
    setWindowTitle(QStringLiteral("Dopisywanie opłat dodatkowych"));
    // With CustomizeWindowHint only the listed decorations appear, so the title bar has no close
    // button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    EdNazwa = new QLineEdit(this);
    EdNazwa->setObjectName(QStringLiteral("EdNazwa"));
    EdNazwa->setMaxLength(30);
    EdOplata = new QLineEdit(this);
    EdOplata->setObjectName(QStringLiteral("EdOplata"));
    EdOdpis = new QLineEdit(this);
    EdOdpis->setObjectName(QStringLiteral("EdOdpis"));
    NumericKeyFilter::install(EdOplata);
    NumericKeyFilter::install(EdOdpis);
    ZapiszBut = makeButton(QStringLiteral("ZapiszBut"), QStringLiteral("Zapisz"));
    ZamknijBut = makeButton(QStringLiteral("ZamknijBut"), QStringLiteral("Zamknij"));
    makeDefaultButton(ZapiszBut);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Nazwa"), this), 0, 0);
    grid->addWidget(EdNazwa, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Opłata"), this), 1, 0);
    grid->addWidget(EdOplata, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("zł"), this), 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Odpis"), this), 2, 0);
    grid->addWidget(EdOdpis, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("zł"), this), 2, 2);
    QHBoxLayout *buttons = buttonRow({}, {ZapiszBut, ZamknijBut});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(ZapiszBut, &QPushButton::clicked, this, [this] { ZapiszButClick(); });
    connect(ZamknijBut, &QPushButton::clicked, this, [this] { ZamknijButClick(); });
}


void TAddDodatkowe::FormShow()
{
    EdNazwa->setFocus();
    if (m_mode == EditMode::New) {
        EdNazwa->clear();
        EdOplata->clear();
        // The deduction starts at 0 while the fee starts empty, so a new entry cannot be saved
        // before a fee is typed.
        EdOdpis->setText(QStringLiteral("0"));
    } else {
        EdNazwa->setText(m_loaded.NAZWA.trimmed());
        // An entry without a fee is shown as zero.
        EdOplata->setText(formatMoney(m_loaded.OPLATA ? m_loaded.OPLATA->toLongDouble() : 0));
        // The deduction is single precision: rounded to the grosz for the box.
        EdOdpis->setText(formatMoney(static_cast<float>(m_loaded.ODPIS.value_or(0))));
    }
}

void TAddDodatkowe::ZapiszButClick()
{
    if (!checkTextBoxes(this))
        return;
    const QString caption = QStringLiteral("Błąd");
    if (EdNazwa->text().isEmpty()) {
        showMessage(QStringLiteral("Musisz wpisać nazwę opłaty dodatkowej."), caption);
        EdNazwa->setFocus();
        return;
    }
    if (EdOplata->text().isEmpty()) {
        showMessage(QStringLiteral("Musisz wpisać kwotę za opłaty dodatkowe."), caption);
        EdOplata->setFocus();
        return;
    }
    Decimal fee, deduction;
    if (!readNumberBox(EdOplata, &fee, NumberLimit::amount()) || !readNumberBox(EdOdpis, &deduction))
        return;
    // Rescaled before the duplicate search, so the search compares the two-place amount that is
    // written and not the longer number typed.
    fee = fee.rescaled(2); // as the column keeps it
    const bool adding = m_mode == EditMode::New;
    // An edit starts from the loaded row, so its flags, type and month survive, as the card has no
    // boxes for them.
    ActivityRow row = adding ? ActivityRow{} : m_loaded;
    row.NAZWA = storedText(EdNazwa->text());
    row.OPLATA = fee;
    // The detour through float gives the value single precision: 0.1 becomes about 0.1000000015 in
    // the double. FormShow rounds it again for display.
    row.ODPIS = static_cast<double>(deduction.toFloat());
    if (adding) {
        row.ARCH = 0;
        row.US = 0;
        row.TYPG = catalogueType(m_type);
        row.ID_MIESIACP = m_monthId;
    }

    // The same name, fee and deduction in the same type and month is refused;
    // archived and removed entries count, the entry being edited does not.
    bool duplicate = false;
    // A false return ends the save, so a search that failed is not mistaken for one that found no
    // duplicate.
    if (!guardDb([&] {
            ActivityRow wanted = row;
            // Within the type and month the catalogue list shows.
            wanted.TYPG = catalogueType(m_type);
            wanted.ID_MIESIACP = m_monthId;
            // A new entry has no key of its own to leave out, hence 0.
            duplicate = DB->data().activities().duplicateExists(wanted, adding ? 0 : m_loaded.ID_ZDODATKOWE);
        }))
        return;
    if (duplicate) {
        showMessage(QStringLiteral("Taki wpis już istnieje."), caption);
        return;
    }

    // The update receives the row as loaded and the row as edited. When it returns false the
    // exception leaves the unit, so the lambda does not end as if the entry had been written.
    const bool saved = commitUnit([&] {
        ActivitiesData &activities = DB->data().activities();
        if (adding)
            activities.insert(row);
        else if (!activities.update(m_loaded, row))
            throw ConcurrentChange();
    });
    if (!saved)
        return;
    accept();
}


