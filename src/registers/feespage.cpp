/*
 * Shows a standing plan of meals and fixed fee in boxes and writes them back to a plan row. Values
 * come in through setDefaults or load, and for the hourly panel through showHourly and showHours;
 * store takes them out again. Some boxes steer others through their toggled signals, which also
 * fire when code sets them, so the order of the steps inside load matters. store does not check
 * numbers: their text must be valid before it is called.
 */
#include "feespage.h"
#include "cardboxes.h"
#include "core/clock.h"
#include "core/money.h"
#include "ui/dbgrid.h"
#include "ui/eventhooks.h"
#include "ui/listmodel.h"
#include "ui/numbertext.h"
#include "ui/numerickeyfilter.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// QDateEdit ignores an invalid date and would go on showing the one before, so a plan without a
// date shows today.
QDate dateOrToday(const QDate &d)
{
    return d.isValid() ? d : today();
}

// A number of the plan as the boxes show it: NULL as 0.
QString planNumber(const OptDecimal &d)
{
    return generalNumber(d ? d->toLongDouble() : 0);
}

// NULL counts as 0, which leaves a tick box off and the daily deduction without a choice.
int planFlag(const OptInt &v)
{
    return v.value_or(0);
}

// What a box holds, checked before the save began.
Decimal boxNumber(const QLineEdit *box)
{
    // The result of the parse is not looked at, so a text that is not a number must have been
    // refused earlier.
    Decimal d;
    Decimal::parse(box->text(), &d);
    return d;
}

// The plan's number boxes of children and their columns.
struct NumberColumn
{
    // Pairs of member pointers that load and store both walk, so a box added here is shown and
    // saved alike.
    QLineEdit *FeesPage::*box;
    OptDecimal StandingPlanRow::*column;
};
const NumberColumn kNumberColumns[] = {
    {&FeesPage::EdGodziny, &StandingPlanRow::GODZINY}, {&FeesPage::DodGodziny, &StandingPlanRow::DODGODZINY},
    {&FeesPage::EdProcentOp, &StandingPlanRow::PROCOPSTAL}, {&FeesPage::EdProcentZyw, &StandingPlanRow::PROCOPZYW},
    {&FeesPage::EdZwolWyz, &StandingPlanRow::ZWOLWYZ}, {&FeesPage::EdZObiad, &StandingPlanRow::ZOBIAD},
    {&FeesPage::EdZAll, &StandingPlanRow::ZALL}};

// Entry n belongs to godz[n], so SG1 goes with the first row of the hourly panel. showHours and
// store rely on this order.
OptDecimal StandingPlanRow::*const kHourColumns[5] = {&StandingPlanRow::SG1, &StandingPlanRow::SG2,
                                                     &StandingPlanRow::SG3, &StandingPlanRow::SG4,
                                                     &StandingPlanRow::SG5};
// Entry i belongs to Stawka[i]; load and store go through both by the same index.
OptInt StandingPlanRow::*const kRateColumns[8] = {
    &StandingPlanRow::STAWKA1, &StandingPlanRow::STAWKA2, &StandingPlanRow::STAWKA3, &StandingPlanRow::STAWKA4,
    &StandingPlanRow::STAWKA5, &StandingPlanRow::STAWKA6, &StandingPlanRow::STAWKA7, &StandingPlanRow::STAWKA8};

} // namespace

// Builds both halves of the page and connects the rules between the boxes. The handlers do not
// tell a click from a setChecked in code, so load and setDefaults set them off too.
FeesPage::FeesPage(QWidget *parent) : QWidget(parent)
{
    // Left: meals.
    auto *mealsHeading = new QLabel(QStringLiteral("Żywienie"), this);
    QFont bold = mealsHeading->font();
    bold.setBold(true);
    mealsHeading->setFont(bold);
    CheckZywienie = cardCheckBox(this, QStringLiteral("CheckZywienie"), QStringLiteral("Korzysta z żywienia"));
    ZywienieOd = new QDateEdit(this);
    ZywienieOd->setObjectName(QStringLiteral("ZywienieOd"));
    ZywienieOd->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    ZywienieOd->setCalendarPopup(true);
    CheckZywienieB = cardCheckBox(this, QStringLiteral("CheckZywienieB"), QStringLiteral("bezterminowo"));
    ZywienieDo = new QDateEdit(this);
    ZywienieDo->setObjectName(QStringLiteral("ZywienieDo"));
    ZywienieDo->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    ZywienieDo->setCalendarPopup(true);
    auto *mealsBox = new QGroupBox(QStringLiteral("Posiłki"), this);
    auto *mealsLayout = new QVBoxLayout(mealsBox);
    ChS1 = cardCheckBox(mealsBox, QStringLiteral("ChS1"), QStringLiteral("1 śniadanie"));
    ChS2 = cardCheckBox(mealsBox, QStringLiteral("ChS2"), QStringLiteral("2 śniadanie"));
    ChO = cardCheckBox(mealsBox, QStringLiteral("ChO"), QStringLiteral("obiad"));
    ChP = cardCheckBox(mealsBox, QStringLiteral("ChP"), QStringLiteral("podwieczorek"));
    ChK = cardCheckBox(mealsBox, QStringLiteral("ChK"), QStringLiteral("kolacja"));
    for (QCheckBox *c : {ChS1, ChS2, ChO, ChP, ChK}) {
        mealsLayout->addWidget(c);
        // A meal taken means the child takes meals; unticking changes nothing else.
        connect(c, &QCheckBox::toggled, this, [this](bool on) {
            if (on)
                CheckZywienie->setChecked(true);
        });
    }
    // Length 0 means no limit of our own. What may be typed in most number boxes is narrowed by
    // the NumericKeyFilter installed further down.
    EdProcentZyw = cardLineEdit(this, QStringLiteral("EdProcentZyw"), 0);
    EdZwolWyz = cardLineEdit(this, QStringLiteral("EdZwolWyz"), 0);
    EdZObiad = cardLineEdit(this, QStringLiteral("EdZObiad"), 0);
    EdZAll = cardLineEdit(this, QStringLiteral("EdZAll"), 0);

    auto *until = new QHBoxLayout;
    until->addWidget(CheckZywienieB);
    until->addWidget(new QLabel(QStringLiteral("lub do"), this));
    until->addWidget(ZywienieDo);
    until->addStretch();
    auto *mealForm = new QFormLayout;
    mealForm->addRow(QStringLiteral("Korzysta od"), ZywienieOd);
    mealForm->addRow(QStringLiteral("do"), until);
    auto *mealNumbers = new QFormLayout;
    mealNumbers->addRow(QStringLiteral("Procent opłaty za wyżywienie"), withUnit(EdProcentZyw, QStringLiteral("%")));
    mealNumbers->addRow(QStringLiteral("Zwolnienie za wyżywienie"), withUnit(EdZwolWyz, QStringLiteral("zł")));
    mealNumbers->addRow(QStringLiteral("Zwolnienie z obiadu (OPS)"), withUnit(EdZObiad, QStringLiteral("%")));
    mealNumbers->addRow(QStringLiteral("Zwolnienie z wyżywienia\n(OPS)"), withUnit(EdZAll, QStringLiteral("%")));
    auto *left = new QVBoxLayout;
    left->addWidget(mealsHeading);
    left->addWidget(CheckZywienie);
    left->addLayout(mealForm);
    left->addWidget(mealsBox);
    left->addLayout(mealNumbers);
    left->addStretch();

    // Right: the fixed fee.
    auto *rates = new QGroupBox(QStringLiteral("Niestandardowa stawka opłaty stałej"), this);
    // showHourly finds this group by its object name, since no member keeps it; with another name
    // it would stay visible beside the hourly panel.
    rates->setObjectName(QStringLiteral("GrStawki"));
    auto *ratesLayout = new QGridLayout(rates);
    for (int i = 0; i < 8; ++i) {
        Stawka[i] = cardCheckBox(rates, QStringLiteral("Stawka%1").arg(i + 1),
                                 i == 0 ? QStringLiteral("Stawka1") : QStringLiteral("Stawka %1").arg(i + 1));
        // Two columns of four: "Stawka 6" has i = 5 and stands in row 1, column 1, counted from 0.
        ratesLayout->addWidget(Stawka[i], i % 4, i / 4);
        // At most one non-standard rate.
        connect(Stawka[i], &QCheckBox::toggled, this, [this, i](bool on) {
            // Unticking the others calls this handler again for each box that changes, and those
            // calls end here. A rate may be unticked without another taking its place, so none at
            // all is a valid state.
            if (!on)
                return;
            for (int j = 0; j < 8; ++j)
                if (j != i)
                    Stawka[j]->setChecked(false);
        });
    }
    RKwStalejD = new QGroupBox(QStringLiteral("Kwota odliczenia opł. stałej za dzień"), this);
    RKwStalejD->setObjectName(QStringLiteral("RKwStalejD"));
    RKwStalejD1 = new QRadioButton(QStringLiteral("stawka 1"), RKwStalejD);
    RKwStalejD1->setObjectName(QStringLiteral("RKwStalejD1"));
    RKwStalejD2 = new QRadioButton(QStringLiteral("stawka 2"), RKwStalejD);
    RKwStalejD2->setObjectName(QStringLiteral("RKwStalejD2"));
    auto *radioLayout = new QHBoxLayout(RKwStalejD);
    radioLayout->addWidget(RKwStalejD1);
    radioLayout->addWidget(RKwStalejD2);
    radioLayout->addStretch();

    PanelGodz = new QGroupBox(QStringLiteral("Stawki opłaty stałej - dzienna liczba godzin"), this);
    PanelGodz->setObjectName(QStringLiteral("PanelGodz"));
    auto *panel = new QGridLayout(PanelGodz);
    const QString heads[] = {QStringLiteral("Nazwa:"), QStringLiteral("od godz."), QStringLiteral("do godz."),
                             QStringLiteral("Kwota:"), QStringLiteral("Ilość godzin:")};
    for (int c = 0; c < 5; ++c)
        panel->addWidget(new QLabel(heads[c], PanelGodz), 0, c);
    // Array positions count from 0, object names and captions from 1: n = 0 makes od1, do1, kw1
    // and godz1 in grid row 1, below the headings.
    for (int n = 0; n < 5; ++n) {
        od[n] = new QLabel(PanelGodz);
        od[n]->setObjectName(QStringLiteral("od%1").arg(n + 1));
        do_[n] = new QLabel(PanelGodz);
        do_[n]->setObjectName(QStringLiteral("do%1").arg(n + 1));
        kw[n] = new QLabel(PanelGodz);
        kw[n]->setObjectName(QStringLiteral("kw%1").arg(n + 1));
        godz[n] = cardLineEdit(PanelGodz, QStringLiteral("godz%1").arg(n + 1), 0);
        godz[n]->setMaximumWidth(70);
        selectTextOnEntry(godz[n]);
        godz[n]->setAccessibleName(QStringLiteral("Ilość godzin, stawka %1").arg(n + 1));
        panel->addWidget(new QLabel(QStringLiteral("Stawka %1").arg(n + 1), PanelGodz), n + 1, 0);
        panel->addWidget(od[n], n + 1, 1);
        panel->addWidget(do_[n], n + 1, 2);
        panel->addWidget(kw[n], n + 1, 3);
        panel->addWidget(godz[n], n + 1, 4);
        // An hour box is never left empty.
        QLineEdit *box = godz[n];
        // setText sends textChanged once more, now with "0", which is not empty, so the handler
        // does not go round again.
        connect(box, &QLineEdit::textChanged, this, [box](const QString &text) {
            if (text.isEmpty())
                box->setText(QStringLiteral("0"));
        });
    }
    // Hidden until showHourly asks for it; the non-standard rates are shown in its place.
    PanelGodz->hide();

    EdProcentOp = cardLineEdit(this, QStringLiteral("EdProcentOp"), 0);
    EdGodziny = cardLineEdit(this, QStringLiteral("EdGodziny"), 0);
    DodGodziny = cardLineEdit(this, QStringLiteral("DodGodziny"), 0);
    LGodziny = new QLabel(QStringLiteral("Dzienna liczba godzin"), this);
    LDodGodziny = new QLabel(QStringLiteral("Dodatkowa liczba\ngodzin"), this);
    auto *fixedForm = new QFormLayout;
    fixedForm->addRow(QStringLiteral("Procent opłaty stałej"), withUnit(EdProcentOp, QStringLiteral("%")));
    fixedForm->addRow(LGodziny, withUnit(EdGodziny, QString()));
    fixedForm->addRow(LDodGodziny, withUnit(DodGodziny, QString()));

    for (QLineEdit *box : {EdGodziny, DodGodziny, EdProcentOp, EdProcentZyw, EdZwolWyz, EdZObiad})
        NumericKeyFilter::install(box);
    for (QLineEdit *box : godz)
        NumericKeyFilter::install(box);

    // The working list of activities travels with the card but is never shown.
    activitySection = new QWidget(this);
    activitySection->setObjectName(QStringLiteral("activitySection"));
    auto *grid = new DbGrid(activitySection);
    grid->setObjectName(QStringLiteral("DBGridDodatkowe"));
    // The rows are known by ID_DODTEMP, and the list belongs to the page, not to the grid that
    // shows it.
    m_activities = new RowList<WorkingActivityRow>(
        {PV_LIST_FIELD(WorkingActivityRow, NAZWA).grid(QStringLiteral("NAZWA"), 200),
         PV_LIST_FIELD(WorkingActivityRow, OPLATA).grid(QStringLiteral("OPŁATA"), 80)},
        [](const WorkingActivityRow &r) { return r.ID_DODTEMP; }, this);
    grid->setList(m_activities);
    auto *add = new QPushButton(QStringLiteral("Dodaj"), activitySection);
    add->setObjectName(QStringLiteral("DodajDBut"));
    auto *remove = new QPushButton(QStringLiteral("Usuń"), activitySection);
    remove->setObjectName(QStringLiteral("UsunDBut"));
    auto *activityLayout = new QVBoxLayout(activitySection);
    activityLayout->addWidget(new QLabel(QStringLiteral("Opłaty dodatkowe"), activitySection));
    activityLayout->addWidget(grid);
    activityLayout->addWidget(add);
    activityLayout->addWidget(remove);
    activitySection->hide();

    auto *right = new QVBoxLayout;
    right->addWidget(rates);
    right->addWidget(RKwStalejD);
    right->addWidget(PanelGodz);
    right->addLayout(fixedForm);
    right->addWidget(activitySection);
    right->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);

    // An open-ended plan needs no end date. The check of m_feesLocked keeps a locked page locked
    // when load unticks the box.
    connect(CheckZywienieB, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_feesLocked)
            ZywienieDo->setEnabled(!on);
    });
}

// 0 for "stawka 1", 1 for "stawka 2", -1 for neither. The column KWSTALEJD holds this plus 1.
int FeesPage::kwStalejD() const
{
    return RKwStalejD1->isChecked() ? 0 : RKwStalejD2->isChecked() ? 1 : -1;
}

void FeesPage::setKwStalejD(int index)
{
    // Radio buttons of one parent uncheck each other; none chosen needs both off.
    RKwStalejD1->setAutoExclusive(false);
    // Qt does not let code uncheck the chosen button of an exclusive group, so index -1 would
    // leave the former choice standing. Exclusivity comes back below for the user's clicks.
    RKwStalejD2->setAutoExclusive(false);
    RKwStalejD1->setChecked(index == 0);
    RKwStalejD2->setChecked(index == 1);
    RKwStalejD1->setAutoExclusive(true);
    RKwStalejD2->setAutoExclusive(true);
}

// The controls that lockFees turns off. The boxes of the hourly panel are not among them;
// setHoursEnabled governs those. For the daily deduction the group box is enough, since disabling
// it disables its two buttons.
QList<QWidget *> FeesPage::feeControls() const
{
    QList<QWidget *> out = {CheckZywienie, ZywienieOd, CheckZywienieB, ZywienieDo, ChS1, ChS2, ChO, ChP, ChK,
                            EdGodziny, DodGodziny, EdProcentOp, EdProcentZyw, EdZwolWyz, EdZObiad, EdZAll};
    for (QCheckBox *s : Stawka)
        out << s;
    out << RKwStalejD;
    return out;
}

void FeesPage::lockFees()
{
    // The flag outlasts this call: without it, a later load that unticks "bezterminowo" would
    // enable ZywienieDo again.
    m_feesLocked = true;
    for (QWidget *w : feeControls())
        w->setEnabled(false);
}

void FeesPage::setDefaults()
{
    CheckZywienie->setChecked(false);
    ZywienieOd->setDate(today());
    CheckZywienieB->setChecked(true);
    ZywienieDo->setDate(today());
    // Set directly, because ticking a box that is already ticked sends no signal and the toggled
    // handler would not run.
    ZywienieDo->setEnabled(false);
    for (QCheckBox *c : {ChS1, ChS2, ChO, ChP, ChK})
        c->setChecked(false);
    // ZywienieDo is left out, as the plan starts open-ended and its end date must stay disabled.
    for (QWidget *w : feeControls())
        if (w != ZywienieDo)
            w->setEnabled(true);
    // The starting plan: 7 hours a day with none added, both fees at 100 percent and no
    // exemptions.
    EdGodziny->setText(QStringLiteral("7"));
    DodGodziny->setText(QStringLiteral("0"));
    EdProcentOp->setText(QStringLiteral("100"));
    EdProcentZyw->setText(QStringLiteral("100"));
    EdZwolWyz->setText(formatMoney(0));
    EdZObiad->setText(QStringLiteral("0"));
    EdZAll->setText(QStringLiteral("0"));
}

// Fills the meal and fixed-fee boxes from a stored plan. The five hour boxes are filled separately
// by showHours.
void FeesPage::load(const StandingPlanRow &plan)
{
    CheckZywienie->setChecked(planFlag(plan.ZYWIENIE) == 1);
    ZywienieOd->setDate(dateOrToday(plan.ZYWIENIEOD));
    CheckZywienieB->setChecked(planFlag(plan.ZYWIENIEDOB) == 1);
    ZywienieDo->setDate(dateOrToday(plan.ZYWIENIEDO));
    // Pairs each meal box with its column, for this loop only.
    const struct { QCheckBox *box; OptInt StandingPlanRow::*column; } meals[] = {
        {ChS1, &StandingPlanRow::S1}, {ChS2, &StandingPlanRow::S2}, {ChO, &StandingPlanRow::O},
        {ChP, &StandingPlanRow::P}, {ChK, &StandingPlanRow::K}};
    // Comes after CheckZywienie was set, and a ticked meal ticks that box too: a plan with
    // ZYWIENIE 0 but S1 1 is shown as taking meals.
    for (const auto &m : meals)
        m.box->setChecked(planFlag(plan.*m.column) == 1);
    // The exemption in EdZwolWyz is an amount and gets the money format; the others are shown as
    // plain numbers. NULL appears as zero in both.
    for (const NumberColumn &n : kNumberColumns) {
        const OptDecimal &d = plan.*n.column;
        (this->*n.box)->setText(n.box == &FeesPage::EdZwolWyz ? formatMoney(d ? d->toLongDouble() : 0)
                                                               : planNumber(d));
    }
    // Each rate ticked clears the ones before it, so if a row has both STAWKA2 and STAWKA5 set,
    // only "Stawka 5" stays ticked. Any value other than 0 counts, unlike the meal flags, which
    // must be 1.
    for (int i = 0; i < 8; ++i)
        Stawka[i]->setChecked(planFlag(plan.*kRateColumns[i]) != 0);
    // The column counts from 1: 1 chooses "stawka 1", 2 chooses "stawka 2", and 0 or NULL becomes
    // -1, no choice.
    setKwStalejD(planFlag(plan.KWSTALEJD) - 1);
}

// `fees` and `hours` each release their own group of columns; a group not asked for keeps what the
// row already held. With `children` false, columns that apply only to children get fixed values,
// whatever their boxes show.
void FeesPage::store(StandingPlanRow &row, bool children, bool fees, bool hours) const
{
    if (fees) {
        auto flag = [](const QCheckBox *c) { return c->isChecked() ? 1 : 0; };
        row.ZYWIENIE = flag(CheckZywienie);
        row.ZYWIENIEOD = ZywienieOd->date();
        row.ZYWIENIEDOB = flag(CheckZywienieB);
        row.ZYWIENIEDO = ZywienieDo->date();
        // Of the five meals only the dinner box counts when the plan is not a child's; the other
        // four are written as 0.
        row.S1 = children ? flag(ChS1) : 0;
        row.S2 = children ? flag(ChS2) : 0;
        row.O = flag(ChO);
        row.P = children ? flag(ChP) : 0;
        row.K = children ? flag(ChK) : 0;
        // Reads all seven number boxes first. The block after it must stay after it, because it
        // replaces three of these values when the plan is not a child's.
        for (const NumberColumn &n : kNumberColumns)
            row.*n.column = boxNumber(this->*n.box);
        if (!children) {
            row.GODZINY = Decimal(7, 0);
            row.DODGODZINY = std::nullopt;
            row.PROCOPSTAL = Decimal(0, 0);
        }
        for (int i = 0; i < 8; ++i)
            row.*kRateColumns[i] = children ? flag(Stawka[i]) : 0;
        // The reverse of load: no choice is -1 and is stored as 0, "stawka 2" is 1 and is stored
        // as 2.
        row.KWSTALEJD = kwStalejD() + 1;
    }
    // Separate from `fees`, so the hours can be written alone. Without `children` the five columns
    // become NULL, not 0.
    if (hours)
        for (int n = 0; n < 5; ++n)
            row.*kHourColumns[n] = children ? OptDecimal(boxNumber(godz[n])) : std::nullopt;
}

// Switches the page between the hourly panel and the usual fixed-fee boxes. With `hourly` false
// only the visibility changes, and `rates` is not read.
void FeesPage::showHourly(bool hourly, const std::array<std::optional<HourlyRateRow>, 5> &rates)
{
    if (hourly) {
        // Every row is cleared first, so a position without a rate stays blank and does not keep
        // the labels of an earlier call.
        for (int n = 0; n < 5; ++n) {
            od[n]->clear();
            do_[n]->clear();
            kw[n]->clear();
            if (const std::optional<HourlyRateRow> &rate = rates[n]) {
                od[n]->setText(rate->OD_GODZ);
                do_[n]->setText(rate->DO_GODZ);
                // A rate without an amount is shown as zero.
                kw[n]->setText(formatMoney(rate->KWOTA ? rate->KWOTA->toLongDouble() : 0));
            }
        }
        // Replaces the daily hours even though their box is hidden below, and store still reads
        // them from it. load writes the same box, so whichever of the two runs last decides the
        // value.
        EdGodziny->setText(QStringLiteral("5"));
    }
    // The panel stands where the non-standard rates are and hides them.
    PanelGodz->setVisible(hourly);
    if (QWidget *nonStandard = findChild<QWidget *>(QStringLiteral("GrStawki")))
        nonStandard->setVisible(!hourly);
    RKwStalejD->setVisible(!hourly);
    // The captions are hidden along with their boxes, so that no label is left without a field.
    for (QWidget *w : {static_cast<QWidget *>(LGodziny), static_cast<QWidget *>(EdGodziny),
                       static_cast<QWidget *>(LDodGodziny), static_cast<QWidget *>(DodGodziny)})
        w->setVisible(!hourly);
}

// Without a plan all five boxes show 0. A NULL column shows 0 as well, so once store has written
// the hours of a child the difference is gone.
void FeesPage::showHours(const std::optional<StandingPlanRow> &plan)
{
    for (int n = 0; n < 5; ++n)
        godz[n]->setText(plan ? planNumber((*plan).*kHourColumns[n]) : QStringLiteral("0"));
}

void FeesPage::showActivities(const QList<WorkingActivityRow> &rows)
{
    // Replaces the whole working list; rows from the call before do not remain.
    m_activities->setRows(rows);
}

// Apart from lockFees, so that the hours can be open or closed whatever the state of the other
// fees.
void FeesPage::setHoursEnabled(bool enabled)
{
    for (QLineEdit *box : godz)
        box->setEnabled(enabled);
}
