/*
 * Shows a person's additional activities in a grid, with up to ten boxes beside it for the hours
 * of each. layoutHours ties each box to an activity's id; a later edit finds that id by the box's
 * index, checks the number and emits hoursTyped. The tab stores no hours itself: the listener gets
 * them by signal, and read passes on only the by-hours tick.
 */
#include "activitiestab.h"
#include "chargeedits.h"
#include "core/messages.h"
#include "ui/numberbox.h"
#include "ui/dbgrid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace chargeedits;

namespace {

// An activity's hours: a whole number, not below 0; refused with the box named.
bool readHours(QLineEdit *box, int *hours)
{
    // The number is stored before the sign check, so after a refusal the caller must not use it.
    if (!readWholeNumberBox(box, hours))
        return false;
    if (*hours < 0) {
        showMessage(QStringLiteral("Pole „%1”: liczba godzin nie może być ujemna.").arg(fieldName(box)),
                    QStringLiteral("Błąd"), MsgIcon::Error);
        focusBox(box);
        return false;
    }
    return true;
}

// The grid's columns: the fee less the deduction carried from the previous
// month, as the database subtracts the two, empty when either is.
ListColumns<WorkingActivityRow> activityColumns()
{
    return {PV_LIST_FIELD(WorkingActivityRow, NAZWA).grid(QStringLiteral("NAZWA"), 220),
            listField<WorkingActivityRow>("OPLATA", [](const WorkingActivityRow &r) {
                // A fee of 120 with a deduction of 20 shows 100; a row lacking either value shows
                // an empty cell, not 0.
                return r.OPLATA && r.ODPIS ? QVariant(r.OPLATA->toDouble() - *r.ODPIS) : QVariant();
            }).grid(QStringLiteral("OPŁATA"), 90)};
}

} // namespace

ActivitiesTab::ActivitiesTab(QWidget *parent)
    : QWidget(parent),
      m_list(new RowList<WorkingActivityRow>(
          activityColumns(), [](const WorkingActivityRow &r) { return r.ID_DODTEMP; }, this))
{
    setObjectName(QStringLiteral("TabDodatkowe"));
    DodajDBut = new QPushButton(QStringLiteral("Dodaj"), this);
    DodajDBut->setObjectName(QStringLiteral("DodajDBut"));
    UsunDBut = new QPushButton(QStringLiteral("Usuń"), this);
    UsunDBut->setObjectName(QStringLiteral("UsunDBut"));
    SMDBGrid2 = new DbGrid(this);
    SMDBGrid2->setObjectName(QStringLiteral("SMDBGrid2"));
    SMDBGrid2->setList(m_list);
    SMDBGrid2->verticalHeader()->setDefaultSectionSize(19);
    CheckBox1 = checkBox(this, "CheckBox1", QStringLiteral("Godzinowo"));

    auto *hours = new QVBoxLayout;
    hours->setSpacing(2);
    hours->addWidget(CheckBox1);
    for (int n = 0; n < 10; ++n) {
        Edit[n] = numberEdit(this, "Edit", false);
        Edit[n]->setObjectName(QStringLiteral("Edit%1").arg(n + 1));
        Edit[n]->setFixedWidth(40);
        Edit[n]->hide();
        hours->addWidget(Edit[n]);
        connect(Edit[n], &QLineEdit::textChanged, this, [this, n] { editChanged(n); });
    }
    hours->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(DodajDBut);
    buttons->addWidget(UsunDBut);
    buttons->addStretch(1);
    auto *list = new QHBoxLayout;
    list->addWidget(SMDBGrid2, 1);
    list->addLayout(hours);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(list, 1);

    // toggled also fires when code sets the tick, so the boxes follow in both cases. The signal
    // below hangs on clicked, so that layoutHours does not report a user's choice.
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool ticked) {
        for (QLineEdit *e : Edit)
            e->setEnabled(ticked);
    });
    connect(CheckBox1, &QCheckBox::clicked, this, &ActivitiesTab::byHoursChanged);
}

void ActivitiesTab::layoutHours(const QList<ActivityLine> &lines)
{
    // setText fires textChanged, and this flag keeps editChanged from reporting the filled-in
    // values as typed ones.
    m_layingOut = true;
    bool byHours = false;
    // Id 0 marks a box without an activity; editChanged and hoursRead pass over it.
    m_ids.fill(0);
    for (int n = 0; n < 10; ++n) {
        const bool used = n < lines.size();
        Edit[n]->setVisible(used);
        Edit[n]->setText(used ? QString::number(lines[n].LGODZ) : QStringLiteral("0"));
        Edit[n]->setAccessibleName(used ? QStringLiteral("Ilość godzin: %1").arg(lines[n].NAZWA.trimmed()) : QString());
        if (used) {
            m_ids[n] = lines[n].ID_ZDODATKOWE;
            // One line above 1 is enough: hours 1, 1, 3 tick the box, while 1, 1 leave it clear.
            byHours = byHours || lines[n].LGODZ > 1;
        }
    }
    CheckBox1->setChecked(byHours);
    // Set directly because setChecked emits no toggled when the tick stays as it was.
    for (QLineEdit *e : Edit)
        e->setEnabled(byHours);
    m_layingOut = false;
}

void ActivitiesTab::read(ChargeForm &form) const { form.in.activitiesByHours = CheckBox1->isChecked(); }

void ActivitiesTab::editChanged(int n)
{
    if (m_layingOut || m_ids[n] == 0)
        return;
    QLineEdit *e = Edit[n];
    if (zeroWhenEmpty(e, QStringLiteral("1")))
        return;
    int hours = 0;
    if (readHours(e, &hours))
        emit hoursTyped(m_ids[n], hours);
}

// Stops at the first refused box, so the user gets one message at a time. Boxes disabled by the
// tick are checked too.
bool ActivitiesTab::hoursRead() const
{
    int ignored = 0;
    for (int n = 0; n < 10; ++n)
        if (m_ids[n] != 0 && !readHours(Edit[n], &ignored))
            return false;
    return true;
}
