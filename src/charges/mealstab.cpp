/*
 * Shows which meals a person takes and for what period, and moves these choices between the
 * widgets and the plan in a ChargeForm. reset() followed by fill() loads a plan without announcing
 * it as an edit. User changes go out as mealsChanged or periodChanged, and read() writes the state
 * back and derives the meal period from it. lock() freezes the entries of a person who is written
 * off.
 */
#include "mealstab.h"
#include "chargeedits.h"
#include "chargeform.h"
#include "core/clock.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace chargeedits;

MealsTab::MealsTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabZywienie"));
    CheckZywienie = checkBox(this, "CheckZywienie", QStringLiteral("Korzysta z żywienia"));
    ZywienieOd = new QDateEdit(this);
    ZywienieOd->setObjectName(QStringLiteral("ZywienieOd"));
    ZywienieOd->setCalendarPopup(true);
    ZywienieDo = new QDateEdit(this);
    ZywienieDo->setObjectName(QStringLiteral("ZywienieDo"));
    ZywienieDo->setEnabled(false); // set from the plan only
    for (QDateEdit *d : {ZywienieOd, ZywienieDo})
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    CheckZywienieB = checkBox(this, "CheckZywienieB", QStringLiteral("bezterminowo"));
    ChS1 = checkBox(this, "ChS1", QStringLiteral("1 śniadanie"));
    ChS2 = checkBox(this, "ChS2", QStringLiteral("2 śniadanie"));
    ChO = checkBox(this, "ChO", QStringLiteral("obiad"));
    ChP = checkBox(this, "ChP", QStringLiteral("podwieczorek"));
    ChK = checkBox(this, "ChK", QStringLiteral("kolacja"));

    auto *grid = new QGridLayout;
    grid->addWidget(CheckZywienie, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Korzysta od"), this), 1, 0);
    grid->addWidget(ZywienieOd, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("do"), this), 2, 0);
    grid->addWidget(ZywienieDo, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("lub do"), this), 3, 0);
    grid->addWidget(CheckZywienieB, 3, 1);
    int row = 4;
    // The meals take rows 4 to 8, in the order of mealBoxes(), which fill() also depends on.
    for (QCheckBox *box : mealBoxes())
        grid->addWidget(box, row++, 0, 1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);

    connect(CheckZywienie, &QCheckBox::clicked, this, &MealsTab::mealsChanged);
    // Ticking a meal sets the main box through setChecked(), which sends no clicked, so
    // mealsChanged goes out once. Unticking the last meal leaves the main box ticked.
    for (QCheckBox *box : mealBoxes())
        connect(box, &QCheckBox::clicked, this, [this](bool ticked) {
            // A meal taken means meals are used.
            if (ticked)
                CheckZywienie->setChecked(true);
            emit mealsChanged();
        });
    // Unlike clicked, dateChanged also fires when code sets a date, which is why reset() and
    // fill() block the two date boxes.
    connect(ZywienieOd, &QDateEdit::dateChanged, this, &MealsTab::periodChanged);
    connect(ZywienieDo, &QDateEdit::dateChanged, this, &MealsTab::periodChanged);
    connect(CheckZywienieB, &QCheckBox::clicked, this, &MealsTab::periodChanged);
}

void MealsTab::reset()
{
    // The blockers last until the function returns. The check boxes need none, as this tab listens
    // only to their clicked signal.
    const QSignalBlocker a(ZywienieOd), b(ZywienieDo);
    CheckZywienie->setChecked(false);
    CheckZywienieB->setChecked(false);
    ZywienieOd->setDate(today());
    ZywienieDo->setDate(today());
    for (QCheckBox *box : mealBoxes())
        box->setChecked(false);
}

void MealsTab::fill(const ChargeForm &form)
{
    const PlanRow &p = form.in.planC;
    const QSignalBlocker a(ZywienieOd), b(ZywienieDo);
    CheckZywienie->setChecked(p.ZYWIENIE == 1);
    // A missing start date leaves the box alone, so after reset() it shows today. The end date
    // below behaves the same way.
    if (p.ZYWIENIEOD.isValid())
        ZywienieOd->setDate(p.ZYWIENIEOD);
    CheckZywienieB->setChecked(p.ZYWIENIEDOB == 1);
    if (p.ZYWIENIEDO.isValid())
        ZywienieDo->setDate(p.ZYWIENIEDO);
    // Matched to the boxes by position, so this order must stay that of mealBoxes(); a swap would
    // tick the wrong meal without any error.
    const int flags[] = {p.S1, p.S2, p.O, p.P, p.K};
    int n = 0;
    for (QCheckBox *box : mealBoxes())
        box->setChecked(flags[n++] == 1);
}

// Both dates are stored even when meals are off or the period is open-ended. A plan that had no
// dates therefore receives those shown in the boxes.
void MealsTab::read(ChargeForm &form) const
{
    PlanRow &p = form.in.planC;
    p.ZYWIENIE = CheckZywienie->isChecked() ? 1 : 0;
    p.ZYWIENIEOD = ZywienieOd->date();
    p.ZYWIENIEDO = ZywienieDo->date();
    p.ZYWIENIEDOB = CheckZywienieB->isChecked() ? 1 : 0;
    p.S1 = ChS1->isChecked() ? 1 : 0;
    p.S2 = ChS2->isChecked() ? 1 : 0;
    p.O = ChO->isChecked() ? 1 : 0;
    p.P = ChP->isChecked() ? 1 : 0;
    p.K = ChK->isChecked() ? 1 : 0;
    // Comes last because it is worked out from the plan, whose meal fields were only just written
    // above.
    form.in.mealPeriod = p.mealPeriod();
}

void MealsTab::lock(bool writtenOff)
{
    // ZywienieDo is left out on purpose: the constructor disabled it for good, and lock(false)
    // would otherwise open it for typing. The list's type is spelled out because check boxes and a
    // date box have no common type to deduce.
    for (QWidget *w : std::initializer_list<QWidget *>{CheckZywienie, ZywienieOd, CheckZywienieB, ChS1, ChS2, ChO,
                                                       ChP, ChK})
        w->setEnabled(!writtenOff);
}
