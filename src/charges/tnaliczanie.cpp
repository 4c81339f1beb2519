/*
 * Runs the window that charges one person for one month. Choosing a type, year, month, group or
 * search text fills the person list, and clicking a row loads that person's plan, charges,
 * payments and attendance into m_form, the state the tabs and calculations share. An edit in a tab
 * is copied back into m_form, the part of the fee it touches is worked out again, and calcTotal
 * joins the parts with the balance. The calculations do nothing until m_form.loaded is set, which
 * happens after the tabs are filled. Saving works the charge out afresh and writes plan, charge
 * and arrears in one unit, refused when the month changed since loading.
 */
#include "tnaliczanie.h"
#include "data/billinglock.h"
#include "data/datamodules.h"
#include "activitiestab.h"
#include "arrearstab.h"
#include "attendancetab.h"
#include "chargewindowdata.h"
#include "chargeedits.h"
#include "fixedfeetab.h"
#include "mealfeetab.h"
#include "mealstab.h"
#include "core/messages.h"
#include "core/money.h"
#include "db/dberror.h"
#include "db/dberrortext.h"
#include "db/tdb.h"
#include "debts/latercharges.h"
#include "debts/zaleglosc.h"
#include "ui/dbgrid.h"
#include "ui/dbguard.h"
#include "ui/listsearch.h"
#include "ui/numberbox.h"
#include "ui/personpicker.h"
#include "ui/tmainbase.h"
#include "ui/windowfinish.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace chargeedits;

namespace {

const QString kNoMonth = QStringLiteral("Brak tego miesiąca, nie został jeszcze utworzony.");
const QString kConflict = QStringLiteral(
    "Od chwili wczytania tej osoby ktoś na innym stanowisku zmienił jej naliczenie za ten miesiąc. Nic nie "
    "zostało zapisane. Wybierz osobę ponownie, aby wczytać aktualne dane, i wprowadź zmiany jeszcze raz.");

// What a refused save tells, naming what changed the month where it can be told.
QString refusalText(ChargeWindowData::Change change)
{
    // There is no default branch: Unknown leaves the switch and gets the general text below it. A
    // new Change value would get that text too until it has a case here.
    switch (change) {
    case ChargeWindowData::Change::Removed:
        return QStringLiteral("Od chwili wczytania tej osoby jej naliczenie za ten miesiąc zostało usunięte na innym "
                              "stanowisku (skasowanie miesiąca albo „Usuń” w dzienniku). Nic nie zostało zapisane. "
                              "Zamknij okno i otwórz je ponownie, aby zobaczyć aktualne dane.");
    case ChargeWindowData::Change::Charged:
        return QStringLiteral("Od chwili wczytania tej osoby na innym stanowisku naliczono jej należność za ten "
                              "miesiąc (naliczanie miesiąca albo zapis w tym oknie). Nic nie zostało zapisane. "
                              "Wybierz osobę ponownie, aby wczytać aktualne dane, i wprowadź zmiany jeszcze raz.");
    case ChargeWindowData::Change::Closed:
        return QStringLiteral("Od chwili wczytania tej osoby na innym stanowisku naliczono odsetki („Nalicz "
                              "wszystkim”) na jej należność za ten miesiąc. Nic nie zostało zapisane. Wybierz osobę "
                              "ponownie, aby wczytać aktualne dane, i wprowadź zmiany jeszcze raz.");
    case ChargeWindowData::Change::Unknown:
        break;
    }
    return kConflict;
}

// Draws the persons marked as leaving in the month in red.
class LeavingRowDelegate : public QStyledItemDelegate
{
public:
    explicit LeavingRowDelegate(TNaliczanie *window) : QStyledItemDelegate(window), m_window(window) {}

protected:
    // The base class must run first, because it fills the option from the model and would
    // otherwise overwrite the colours. Both palette roles are set so that a marked person stays
    // red while the row is selected. The row number is looked up in m_persons, so the grid has to
    // show that list in its own order.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (m_window->personRowLeaving(index.row())) {
            option->palette.setColor(QPalette::Text, Qt::red);
            option->palette.setColor(QPalette::HighlightedText, Qt::red);
        }
    }

private:
    TNaliczanie *m_window;
};

} // namespace

// Runs a step and turns a DbError into a message, so that it does not escape through a Qt slot.
// Whatever the step changed in m_form or the boxes before it failed stays changed; nothing is
// rolled back here. Exceptions of other types pass through. The result matters to a caller that
// has to stop after a failure.
template <typename F>
bool TNaliczanie::guarded(F &&step)
{
    try {
        step();
        return true;
    } catch (const DbError &e) {
        showDbError(e);
        return false;
    }
}

// The order of the build calls matters: buildToolbars creates PageControl1, which buildTabs uses
// as parent, and connectInputs needs the widgets of both. In the children's mode the type starts
// as All and stays so until typeBoxClicked sets Kindergarten or Nursery.
TNaliczanie::TNaliczanie(ChargeMode mode, QWidget *parent)
    : TCardWindow(parent),
      m_mode(mode),
      m_groupType(mode == ChargeMode::Employees ? GroupType::Employees : GroupType::All),
      m_data(std::make_unique<ChargeWindowData>(DB->data())),
      m_persons(personList<ChargePersonRow>(140, 110, this))
{
    setObjectName(QStringLiteral("Naliczanie"));
    setWindowTitle(mode == ChargeMode::Employees ? QStringLiteral("Naliczanie należności pracowników")
                                                 : QStringLiteral("Naliczanie należności dzieci"));
    m_form.mode = mode;
    buildToolbars();
    buildTabs();
    connectInputs();
}

// Defined here, where chargewindowdata.h is included, so that the object held by m_data is a
// complete type when it is deleted.
TNaliczanie::~TNaliczanie() = default;

void TNaliczanie::buildToolbars()
{
    EdGrupa = new QComboBox(this);
    EdGrupa->setObjectName(QStringLiteral("EdGrupa"));
    EdGrupa->setMinimumWidth(180);
    CheckPrzedsz = checkBox(this, "CheckPrzedsz", QStringLiteral("Przedszkole"));
    CheckZlobek = checkBox(this, "CheckZlobek", QStringLiteral("Żłobek"));
    auto *bar1 = new QHBoxLayout;
    bar1->addWidget(new QLabel(QStringLiteral("Grupa"), this));
    bar1->addWidget(EdGrupa);
    bar1->addWidget(CheckPrzedsz);
    bar1->addWidget(CheckZlobek);
    bar1->addStretch(1);

    const PersonMonthBar bar2 = personMonthBar(this);
    EdWg = bar2.EdWg;
    EdSzukaj = bar2.EdSzukaj;
    EdMiesiac = bar2.EdMiesiac;
    EdRok = bar2.EdRok;
    LDziecko = bar2.LDziecko;

    // The list is refreshed before the form is reset, and the order counts: refreshChildList may
    // enable ZapiszBut by the old value of m_form.loaded, and resetChargeForm then switches the
    // button off. The month, year and group handlers keep the same order.
    m_search = new ListSearch(EdWg, EdSzukaj, [this] {
        guarded([this] {
            refreshChildList();
            resetChargeForm();
        });
    }, this);
    // The first text is the caption, the second the column that refreshChildList puts into the
    // query filter. The handlers choose a column by its caption, "Nazwisko", so changing that
    // caption means changing the chooseColumn calls too.
    m_search->setColumns({{QStringLiteral("Imię"), QStringLiteral("D.IMIE")},
                          {QStringLiteral("Nazwisko"), QStringLiteral("D.NAZWISKO")}});

    SMDBGrid1 = new DbGrid(this);
    SMDBGrid1->setList(m_persons);
    SMDBGrid1->setItemDelegate(new LeavingRowDelegate(this));
    SMDBGrid1->setMinimumWidth(280);
    auto *legendMark = new QLabel(this);
    legendMark->setFixedSize(12, 12);
    legendMark->setStyleSheet(QStringLiteral("background: red"));
    WszyscyBut = new QPushButton(QStringLiteral("Wszyscy"), this);
    WszyscyBut->setObjectName(QStringLiteral("WszyscyBut"));
    auto *legend = new QHBoxLayout;
    legend->addWidget(legendMark);
    legend->addWidget(new QLabel(QStringLiteral("Dziecko odpisane"), this));
    legend->addStretch(1);
    legend->addWidget(WszyscyBut);
    auto *left = new QVBoxLayout;
    left->addWidget(SMDBGrid1, 1);
    left->addLayout(legend);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    EdRazem = resultEdit(this, "EdRazem");
    auto *totalRow = new QHBoxLayout;
    totalRow->addStretch(1);
    totalRow->addWidget(new QLabel(QStringLiteral("Do zapłaty:"), this));
    totalRow->addWidget(EdRazem);
    totalRow->addWidget(new QLabel(QStringLiteral("zł"), this));
    auto *right = new QVBoxLayout;
    right->addWidget(PageControl1, 1);
    right->addLayout(totalRow);

    // The buttons share the total's row, so that the tallest tab still leaves
    // them on a laptop's screen.
    ZapiszBut = new QPushButton(QStringLiteral("Zapisz"), this);
    ZapiszBut->setObjectName(QStringLiteral("ZapiszBut"));
    ZamknijBut = new QPushButton(QStringLiteral("Zamknij"), this);
    ZamknijBut->setObjectName(QStringLiteral("ZamknijBut"));
    totalRow->addSpacing(24);
    totalRow->addWidget(ZapiszBut);
    totalRow->addWidget(ZamknijBut);

    auto *body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar1);
    layout->addLayout(bar2.layout);
    layout->addLayout(body, 1);
}

void TNaliczanie::buildTabs()
{
    tabMeals = new MealsTab(PageControl1);
    tabActivities = new ActivitiesTab(PageControl1);
    tabAttendance = new AttendanceTab(PageControl1);
    tabFixedFee = new FixedFeeTab(PageControl1);
    tabMealFee = new MealFeeTab(PageControl1);
    tabArrears = new ArrearsTab(PageControl1);
    PageControl1->addTab(tabMeals, QStringLiteral("Żywienie"));
    PageControl1->addTab(tabActivities, QStringLiteral("Opłaty dod."));
    PageControl1->addTab(tabAttendance, QStringLiteral("Obecność"));
    PageControl1->addTab(tabFixedFee, QStringLiteral("Opł. stała"));
    PageControl1->addTab(tabMealFee, QStringLiteral("Opł. żywienie"));
    PageControl1->addTab(tabArrears, QStringLiteral("Zaległości"));
}

// The order in which an input runs the calculation.
void TNaliczanie::connectInputs()
{
    // Wraps a method without arguments into a slot that runs it through guarded. The outer lambda
    // takes no parameters, so Qt drops what the signal carries, such as the index of activated or
    // the cell of clicked.
    const auto run = [this](auto step) { return [this, step] { guarded([this, step] { (this->*step)(); }); }; };
    connect(ZapiszBut, &QPushButton::clicked, this, [this] { ZapiszButClick(); });
    connect(ZamknijBut, &QPushButton::clicked, this, [this] { ZamknijButClick(); });
    connect(SMDBGrid1, &QAbstractItemView::clicked, this, run(&TNaliczanie::SMDBGrid1CellClick));
    connect(WszyscyBut, &QPushButton::clicked, this, run(&TNaliczanie::WszyscyButClick));
    connect(EdGrupa, QOverload<int>::of(&QComboBox::activated), this, run(&TNaliczanie::EdGrupaCloseUp));
    connect(EdMiesiac, QOverload<int>::of(&QComboBox::activated), this, run(&TNaliczanie::EdMiesiacChange));
    // A new search column has emptied the search box; the person shown goes too.
    connect(EdWg, QOverload<int>::of(&QComboBox::activated), this, run(&TNaliczanie::resetChargeForm));
    // currentTextChanged also fires when code changes the box, unlike activated on the other combo
    // boxes, which answers to the user alone. m_settingBoxes therefore keeps fillYearsAndMonth
    // from starting EdRokChange halfway through its own work.
    connect(EdRok, &QComboBox::currentTextChanged, this, [this] {
        if (!m_settingBoxes)
            guarded([this] { EdRokChange(); });
    });
    // clicked is not emitted by setChecked, so typeBoxClicked can untick the other box without
    // being called again. With toggled in its place the two boxes would set each other off.
    connect(CheckPrzedsz, &QCheckBox::clicked, this,
            [this](bool t) { guarded([=] { typeBoxClicked(GroupType::Kindergarten, t); }); });
    connect(CheckZlobek, &QCheckBox::clicked, this,
            [this](bool t) { guarded([=] { typeBoxClicked(GroupType::Nursery, t); }); });
    connect(tabActivities->DodajDBut, &QPushButton::clicked, this, run(&TNaliczanie::DodajDButClick));
    connect(tabActivities->UsunDBut, &QPushButton::clicked, this, run(&TNaliczanie::UsunDButClick));

    // Fixed fee.
    connect(tabFixedFee, &FixedFeeTab::feeInputChanged, this, run(&TNaliczanie::calcFixedFee));
    connect(tabFixedFee, &FixedFeeTab::rateChanged, this, run(&TNaliczanie::calcFixedFee));
    connect(tabFixedFee, &FixedFeeTab::dailyDeductionChosen, this, run(&TNaliczanie::calcFixedFee));
    // The choice goes into the current settings at once, whether or not the person is saved later.
    // It is handed to storeHoursPerMonth only within saveUnit.
    connect(tabFixedFee, &FixedFeeTab::hoursModeChosen, this, [this](bool perMonth) {
        DB->data().settings().current().hoursPerMonth = perMonth;
        guarded([this] { calcFixedFee(); });
    });
    // The plan of K is read again here only for a person written off; planThenMeals below reads it
    // in either case. It has to happen before the calculation, which takes planK from m_form.in.
    const auto planThenFee = [this] {
        guarded([this] {
            if (m_form.writtenOff())
                readCountedMonthPlan();
            calcFixedFee();
        });
    };
    connect(tabFixedFee, &FixedFeeTab::otherExemptionsChanged, this, planThenFee);
    connect(tabFixedFee, &FixedFeeTab::increaseChanged, this, planThenFee);
    connect(tabAttendance, &AttendanceTab::dailyHoursChanged, this, run(&TNaliczanie::calcFixedFee));
    connect(tabAttendance, &AttendanceTab::deductedDaysChanged, this, [this] {
        guarded([this] {
            calcFixedFee();
            readWrittenOffStatus();
        });
    });

    // Meals.
    connect(tabMeals, &MealsTab::mealsChanged, this, run(&TNaliczanie::calcMeals));
    // calcMeals goes first because its syncInputs brings the new dates into m_form.in.mealPeriod,
    // from which the meal days are then counted. Loading is checked again here, since calcMeals
    // returns without a word when no person is loaded.
    connect(tabMeals, &MealsTab::periodChanged, this, [this] {
        guarded([this] {
            calcMeals();
            if (m_form.loaded)
                tabAttendance->showMealDays(countMealDays(m_form.in.months.C.ROK, m_form.in.months.C.MIESIAC,
                                                          m_form.in.mealPeriod, m_form.in.daysOffC));
        });
    });
    connect(tabMealFee, &MealFeeTab::mealInputChanged, this, run(&TNaliczanie::calcMeals));
    const auto planThenMeals = [this] {
        guarded([this] {
            readCountedMonthPlan();
            calcMeals();
        });
    };
    connect(tabMealFee, &MealFeeTab::otherExemptionChanged, this, planThenMeals);
    connect(tabMealFee, &MealFeeTab::increaseChanged, this, planThenMeals);

    // Activities and the total.
    connect(tabActivities, &ActivitiesTab::hoursTyped, this, [this](qint64 activity, int hours) {
        guarded([=] {
            // The hours must reach the working list before the sum: sumActivities reads its lines
            // from that list again, not from the boxes, and would otherwise sum the old hours.
            m_data->setActivityHours(activity, hours);
            sumActivities();
            calcTotal();
        });
    });
    connect(tabActivities, &ActivitiesTab::byHoursChanged, this, [this] {
        guarded([this] {
            sumActivities();
            calcTotal();
        });
    });
    connect(tabArrears, &ArrearsTab::increaseChanged, this, run(&TNaliczanie::calcTotal));
}

GroupType TNaliczanie::groupType() const { return m_groupType; }

int TNaliczanie::activityCount() const { return int(m_form.activities.size()); }

bool TNaliczanie::hourlyType() const
{
    return DB->data().settings().current().hourlyFee(groupType());
}

// Employees have a single type, so their list is filled directly. For children the default type's
// box is ticked and typeBoxClicked does the same steps. In both branches the year and month come
// first, since refreshChildList filters by them, and showHourBands comes after it, since it needs
// the month id found there.
void TNaliczanie::FormShow()
{
    Main->holdBusyFlag(this);
    guarded([this] {
        if (m_mode == ChargeMode::Employees) {
            CheckPrzedsz->hide();
            CheckZlobek->hide();
        } else {
            CheckZlobek->setText(DB->data().settings().current().groupTypeCaption(GroupType::Nursery));
        }
        m_person = 0;
        resetChargeForm();
        // Index 1 is the activities tab, by the order of the addTab calls in buildTabs. A tab
        // inserted before it would receive this caption instead.
        PageControl1->setTabText(1, DB->data().settings().current().parentsCouncil ? QStringLiteral("Rada rodziców")
                                                                                   : QStringLiteral("Opłaty dod."));
        tabFixedFee->setHoursPerMonth(DB->data().settings().current().hoursPerMonth);
        if (m_mode == ChargeMode::Employees) {
            fillYearsAndMonth();
            reopenGroups();
            refreshChildList();
            showHourBands();
        } else {
            // A default type other than Kindergarten, whatever it is, opens the window on Nursery.
            const GroupType type = DB->data().settings().current().defaultGroupType == GroupType::Kindergarten
                                       ? GroupType::Kindergarten
                                       : GroupType::Nursery;
            (type == GroupType::Kindergarten ? CheckPrzedsz : CheckZlobek)->setChecked(true);
            // Called by hand because setChecked above does not emit clicked.
            typeBoxClicked(type, true);
        }
    });
}

void TNaliczanie::ZamknijButClick()
{
    Main->dialogOpen = 0;
    closeWhole(this);
}

void TNaliczanie::typeBoxClicked(GroupType type, bool ticked)
{
    // Unticking the ticked box leaves neither ticked and changes nothing else.
    if (!ticked)
        return;
    // Set before anything else, because the reads below ask groupType() which years, groups,
    // persons and bands to fetch.
    m_groupType = type;
    (type == GroupType::Kindergarten ? CheckZlobek : CheckPrzedsz)->setChecked(false);
    m_search->clearQuietly();
    m_search->chooseColumn(QStringLiteral("Nazwisko"));
    fillYearsAndMonth();
    reopenGroups();
    refreshChildList();
    showHourBands();
    // The person on screen belongs to the other type.
    resetChargeForm();
}

// Chooses the last year of the type's list and the latest month of that year. With no years
// chosenYear is 0. Months count from 1 and box entries from 0, so month 3 selects entry 2; a month
// of 0 would give -1, which leaves the box without a choice, and loadChildMonth then refuses to
// load.
void TNaliczanie::fillYearsAndMonth()
{
    const QList<int> years = m_data->years(groupType());
    chosenYear = years.isEmpty() ? 0 : years.last();
    m_settingBoxes = true;
    EdRok->listYears(years, chosenYear, chosenYear);
    m_search->chooseColumn(QStringLiteral("Nazwisko"));
    m_search->clearQuietly();
    chosenMonth = m_data->latestMonth(groupType(), chosenYear);
    EdMiesiac->setCurrentIndex(chosenMonth - 1);
    m_settingBoxes = false;
}

// Refills the group box, whose entries carry the group's id as data; the blank first entry carries
// 0 for no group. Without keepChoice the blank entry is selected, which is how WszyscyButClick
// drops the group. The save handlers pass true to stay on the group being worked through.
void TNaliczanie::reopenGroups(bool keepChoice)
{
    // Read before the box is cleared, since clearing loses the current entry.
    const QVariant chosen = keepChoice ? EdGrupa->currentData() : QVariant(0);
    // The active groups, whatever view the registers' groups list was left in.
    const QList<GroupRow> groups = DB->data().groups().groupsByName(0, groupType());
    const QSignalBlocker block(EdGrupa);
    EdGrupa->clear();
    EdGrupa->addItem(QString(), 0);
    for (const GroupRow &g : groups)
        EdGrupa->addItem(g.NAZWA.trimmed(), g.ID_GRUPA);
    // findData gives -1 when the kept group is no longer among the active ones; qMax then falls
    // back to entry 0, the blank one.
    EdGrupa->setCurrentIndex(qMax(0, EdGrupa->findData(chosen)));
}

// Besides the rows this renews two things that depend on the chosen month: whether ZapiszBut may
// be used and m_form.monthId. After a change of month, year or type it therefore has to run before
// anything that uses that id, such as showHourBands.
void TNaliczanie::refreshChildList()
{
    ChargeListFilter f;
    f.month = chosenMonth;
    f.year = chosenYear;
    f.groupType = groupType();
    f.groupId = EdGrupa->currentData().toLongLong();
    if (m_search->hasText())
        f.searchColumn = m_search->column();
    f.pattern = m_search->pattern();
    m_persons->setRows(DB->data().months().chargeList(f));

    const MonthRef c{chosenMonth, chosenYear};
    if (DB->data().settings().current().chargeCurrentMonth) {
        // A month charged later must be charged by its batch run first.
        ZapiszBut->setEnabled(m_data->monthCharged(c, groupType()) && m_form.loaded);
    }
    // loadChildMonth carries this id over when it starts a new form, and the save uses it for the
    // arrears. It is 0 while no month is chosen.
    m_form.monthId = chosenMonth > 0 ? m_data->monthId(c, groupType()) : 0;
}

// The delegate calls this with a row number while painting, so a number outside the list answers
// false instead of reading past its end. An empty ODPIS is compared as 0.
bool TNaliczanie::personRowLeaving(int row) const
{
    const QList<ChargePersonRow> &rows = m_persons->rows();
    return row >= 0 && row < rows.size() && rows.at(row).ODPIS.value_or(0) == code(WriteOff::Departing);
}

// Hourly types of children show the fee bands with their rates, other types of children show the
// daily hours, and employees show neither. The bands are those of m_form.monthId, so the id must
// already belong to the month on screen.
void TNaliczanie::showHourBands()
{
    const bool employees = groupType() == GroupType::Employees;
    const bool hourly = hourlyType();
    QList<FixedFeeTab::BandText> texts;
    if (hourly)
        for (const ChargeWindowData::Band &b : m_data->bands(m_form.monthId, groupType()))
            texts.append({plainNumber(b.KWOTA), b.OD_GODZ, b.DO_GODZ});
    tabFixedFee->showBands(hourly && !employees, texts);
    tabAttendance->showDailyHours(!hourly && !employees);
}

// Takes the person off the screen without touching the database. loaded goes first, so a
// calculation started while the boxes are being emptied returns at once. The other figures in
// m_form stay until the next load replaces them, which is why code has to test loaded and not the
// figures.
void TNaliczanie::resetChargeForm()
{
    m_form.loaded = false;
    PageControl1->setCurrentIndex(0);
    PageControl1->setEnabled(false);
    ZapiszBut->setEnabled(false);
    tabMeals->reset();
    tabAttendance->reset();
    tabFixedFee->reset();
    tabMealFee->reset();
    tabArrears->reset();
    setQuietly(EdRazem, QStringLiteral("0"));
}

// Needs m_person and m_form.in.months.P, so while loading it must run after the months are worked
// out. The result decides whether activities are loaded, whether the meal boxes are locked and
// whether activities count towards the total.
void TNaliczanie::readWrittenOffStatus()
{
    if (m_person == 0)
        return;
    // The state stays what P's plan says for as long as the person is on screen.
    const PlanRow p = m_data->plan(m_person, m_form.in.months.P);
    m_form.in.writtenOff = p.ODPIS == code(WriteOff::Departing);
}

// The bookmark is the person's key, not a row number, so it still finds the person after the list
// has been filled again with other rows or in another order.
void TNaliczanie::storeChildBookmark() { m_bookmark = qint32(m_persons->currentKey()); }

void TNaliczanie::returnToChildBookmark()
{
    if (m_bookmark > 0)
        m_persons->locateKey(m_bookmark);
}

void TNaliczanie::SMDBGrid1CellClick()
{
    storeChildBookmark();
    m_person = m_bookmark;
    if (m_person <= 0) {
        showMessage(QStringLiteral("Musisz zaznaczyć pozycję, lub zmienić miesiąc."), QStringLiteral("Błąd"),
                    MsgIcon::Warning);
        return;
    }
    resetChargeForm();
    const AbsenceMode mode = m_data->absenceMode(groupType());
    if (mode == AbsenceMode::NotSet) {
        showMessage(QStringLiteral("Należy najpierw ustawić sposób wprowadzania nieobecności w "
                                   "Parametry/Ustawienia."),
                    QStringLiteral("Błąd"), MsgIcon::Warning);
        return;
    }
    // Stored in m_form now because loadChildMonth saves this value from the old form before
    // replacing it. readAttendance then chooses its source by it.
    if (mode == AbsenceMode::DailyMarks || mode == AbsenceMode::MonthlyTotals)
        m_form.absenceMode = mode;
    showHourBands();
    loadChildMonth();
    // loadChildMonth enables ZapiszBut without asking about the month. This refresh corrects that
    // where chargeCurrentMonth is set, leaving the button off for a month not charged yet. It also
    // replaces the rows, so the bookmark is needed to return to the person.
    refreshChildList();
    returnToChildBookmark();
}

// Reads what the charge depends on, fills the tabs from it and runs the first calculation. An
// early return leaves the form not loaded and the tabs disabled, as resetChargeForm left them. The
// order of the reads matters: settings before months, months before plans and charges, plans
// before attendance.
void TNaliczanie::loadChildMonth()
{
    if (EdMiesiac->currentIndex() < 0) {
        showMessage(QStringLiteral("Aby robić naliczanie należy najpierw wybrać miesiąc."), QStringLiteral("Błąd"),
                    MsgIcon::Warning);
        return;
    }
    chosenMonth = EdMiesiac->currentIndex() + 1;
    const AbsenceMode absenceMode = m_form.absenceMode;
    const qint32 monthId = m_form.monthId;
    // A fresh form keeps the previous person's figures out of this one. Only the absence mode and
    // month id, both found before the load, are carried over.
    m_form = ChargeForm();
    m_form.mode = m_mode;
    m_form.absenceMode = absenceMode;
    m_form.monthId = monthId;
    m_form.personId = m_person;
    const qint32 person = m_form.personId;
    const GroupType type = groupType();
    if (const ChargePersonRow *row = m_persons->currentRow())
        LDziecko->setText(row->IMIE.trimmed() + QLatin1Char(' ') + row->NAZWISKO.trimmed());

    ChargeInput &in = m_form.in;
    ChargeSettings &s = in.settings;
    s.groupType = code(type);
    s.hourly = hourlyType();
    DB->data().settings().current().fillChargeSettings(s);

    const MonthRef c{chosenMonth, chosenYear};
    // fillChargeSettings has to come first, because the two flags passed here decide which months
    // are used. The reads that follow go by this result and not by the boxes.
    in.months = chargeMonths(c, m_data->planMonths(person), s.chargeCurrentMonth, s.interestCurrentMonth);
    const ChargeMonths &m = in.months;
    in.monthC = m_data->month(m.C, type);
    in.monthP = m_data->month(m.P, type);
    in.monthPP = m_data->month(m.PP, type);
    // planRowC keeps the stored row next to the plan made from it. saveUnit hands that row to
    // writePlan, and a month without it cannot be saved.
    in.planC = m_data->plan(person, m.C, &m_form.planRowC);
    // A month's plan without the end of its meal period cannot be charged.
    if (in.planC.exists && !in.planC.ZYWIENIEDO.isValid()) {
        showMessage(missingMealDatesText(LDziecko->text(), monthPlanText(c), in.planC.ZYWIENIEOD, in.planC.ZYWIENIEDO)
                        + QStringLiteral("\nBez tej daty nie można policzyć jej należności za ten miesiąc."),
                    QStringLiteral("Błąd"), MsgIcon::Warning);
        return;
    }
    if (!in.planC.exists)
        in.planC.SG = m_data->standingBandHours(person);
    in.planP = m_data->plan(person, m.P);
    in.mealPeriod = in.planC.mealPeriod();
    in.daysOffC = m_data->daysOff(m.C, type);
    const bool employees = m_form.employees();
    // Kept whole, not just its prior figures: the save compares the stored charge with it, takes
    // the old total from it and uses it to tell what another workstation changed.
    m_form.chargeC = m_data->charge(person, m.C, employees);
    in.STALAINNE = m_form.chargeC.prior.STALAINNE;
    in.DNINSA = m_form.chargeC.DNINSA;
    const StoredCharge chargeP = m_data->charge(person, m.P, employees);
    in.chargeP = chargeP.prior;
    in.paymentsP = m_data->payments(chargeP.ID_NALEZNOSC);
    const StoredCharge chargePP = m_data->charge(person, m.PP, employees);
    in.chargePP = chargePP.prior;
    in.paymentsPP = m_data->payments(chargePP.ID_NALEZNOSC);
    in.paymentsC = m_data->payments(m_form.chargeC.ID_NALEZNOSC);
    // When P is none there is no earlier charge to go by, so the person's own charge of C serves
    // instead. The choice is made once here and used by windowCharge when saving.
    m_form.sharesSource = m.P.isNone() ? m_form.chargeC.prior : in.chargeP;
    const ChargeWindowData::QuarterInterest closed = m_data->quarterInterest(person, m.C, m_form.chargeC);
    in.quarterInterest = closed.amount;
    // Remembered so that a refused save can tell a close of interest made meanwhile from one
    // already there when the person was loaded.
    m_form.closedOnLoad = closed.onCharge;
    // Notes the later charges that exist now. The save compares against this: a later month
    // already charged at loading leads to a warning about its balance, while one charged since
    // then stops the save.
    m_form.laterSeen = laterChargesSeen(DB->data(), person, m.C.MIESIAC, m.C.ROK);
    // Comes after the plan and charge of C, because it may fall back on the meal period of planC
    // and, with monthly totals, replaces the DNINSA taken from chargeC above.
    readAttendance();
    readWrittenOffStatus();

    // The working list: this person's activities of C, unless the person left in P.
    if (in.writtenOff || !m_form.planRowC)
        m_data->restoreActivities({});
    else
        m_data->fillActivities(*m_form.planRowC, m_form.monthId);
    m_form.balance = windowBalance(in);

    // Fill the tabs; no handler runs while they are filled.
    tabMeals->fill(m_form);
    tabAttendance->fill(m_form);
    tabFixedFee->fill(m_form);
    tabMealFee->fill(m_form);
    tabArrears->showBalance(m_form);
    setQuietly(tabArrears->EdZwieksz, QStringLiteral("0"));
    relayoutActivities();
    tabMeals->lock(in.writtenOff);
    tabActivities->DodajDBut->setEnabled(!in.writtenOff);
    tabActivities->UsunDBut->setEnabled(!in.writtenOff);
    PageControl1->setCurrentIndex(0);
    PageControl1->setEnabled(true);
    ZapiszBut->setEnabled(true);
    // Set once the boxes are filled and before the first calculations, which would otherwise
    // return without a result.
    m_form.loaded = true;

    // Activities come first so that DOD is ready when calcFixedFee forms a total. That first total
    // still lacks this person's meals; the one formed by calcMeals is complete and is what stays
    // on screen.
    sumActivities();
    calcFixedFee();
    calcMeals();
    tabAttendance->showMealDays(countMealDays(c.ROK, c.MIESIAC, in.mealPeriod, in.daysOffC));
}

// Fills the attendance figures from one of two sources. With monthly totals the stored numbers are
// taken as they are; otherwise absences and meal deductions are counted from the daily marks, and
// DNINSA keeps the value loaded with the charge of C. ODLICZONEGS comes from the monthly totals in
// both cases.
void TNaliczanie::readAttendance()
{
    ChargeInput &in = m_form.in;
    const ChargeMonths &m = in.months;
    const GroupType type = groupType();
    const qint32 person = m_form.personId;
    if (m.P.isNone() && !in.settings.interestCurrentMonth && !in.settings.chargeCurrentMonth)
        return; // nothing of K is read: no attendance, no refund
    in.monthK = m_data->month(m.K, type);
    in.monthInterest = m_data->month(m.interest, type);
    in.planK = m_data->plan(person, m.K);
    in.chargeK = m_data->charge(person, m.K, m_form.employees()).prior;
    in.bandRatesK = m_data->bandRates(m.K, type);
    const ChargeWindowData::MonthlyTotals totals = m_data->monthlyTotals(person, m.K);
    in.ODLICZONEGS = totals.ODLICZONEGS;
    if (m_form.absenceMode == AbsenceMode::MonthlyTotals) {
        in.DNINB = totals.NIEOBECNOSC;
        in.DNINZ = totals.ODLICZENIE;
        in.DNINSA = totals.ODLICZENIES;
    } else if (!m.K.isNone()) {
        in.DNINB = m_data->absentDays(person, m.K);
        // Meal-deducted marks count inside the meal period of K's plan (or C's).
        const MealPeriod period = in.planK.exists ? in.planK.mealPeriod() : in.planC.mealPeriod();
        in.DNINZ = countMealDeductedDays(m.K.ROK, m.K.MIESIAC, m_data->mealDeductedMarks(person, m.K), period);
    }
}

void TNaliczanie::readCountedMonthPlan()
{
    if (!m_form.loaded)
        return;
    // Only the plan's figures are read again; whether the person is written off
    // stays as the previous month says.
    m_form.in.planK = m_data->plan(m_form.personId, m_form.in.months.K);
}

// The rows shown and the lines calculated with come from the same read, so they agree.
// m_form.activities is also the copy from which restoreAfterFailedSave rebuilds the working list.
void TNaliczanie::readActivities()
{
    const QList<WorkingActivityRow> rows = m_data->activityRows();
    tabActivities->showList(rows);
    m_form.activities = ChargeWindowData::lines(rows);
}

// For a changed set of activities: after loading, adding or deleting. Typing hours goes through
// sumActivities alone, so layoutHours does not run while a number is being entered.
void TNaliczanie::relayoutActivities()
{
    readActivities();
    tabActivities->layoutHours(m_form.activities);
}

// Copies the boxes over m_form. The callers make sure a person is loaded first; otherwise the
// values left by a reset would replace the loaded ones.
void TNaliczanie::syncInputs()
{
    tabMeals->read(m_form);
    tabAttendance->read(m_form);
    tabFixedFee->read(m_form);
    tabMealFee->read(m_form);
    tabArrears->read(m_form);
    tabActivities->read(m_form);
}

// The boxes are read first and the fee is put into m_form before the tab shows it, since
// showResults takes it from there. The total follows with the last known meals and activities, so
// changing one part does not need the others worked out again. calcMeals follows the same pattern.
void TNaliczanie::calcFixedFee()
{
    if (!m_form.loaded)
        return;
    syncInputs();
    m_form.fee = windowFixedFee(m_form.in);
    tabFixedFee->showResults(m_form);
    calcTotal();
}

void TNaliczanie::calcMeals()
{
    if (!m_form.loaded)
        return;
    syncInputs();
    m_form.meals = windowMeals(m_form.in);
    tabMealFee->showResults(m_form);
    calcTotal();
}

// Rebuilds the lines in m_form.in from the working list and sums them into DOD. It leaves the
// total alone, so callers follow it with calcTotal or a calculation that ends there. The tab is
// read after the rebuild, just before the sum needs the by-hours choice.
void TNaliczanie::sumActivities()
{
    if (m_form.personId == 0)
        return;
    // An activity added through the picker takes its deduction from its
    // previous-month copy, as the loaded ones do.
    m_data->applyPreviousDeductions();
    readActivities();
    m_form.in.activities.clear();
    for (const ActivityLine &a : m_form.activities)
        m_form.in.activities.append({a.OPLATA, a.ODPIS, a.LGODZ});
    tabActivities->read(m_form);
    // The leading :: is needed: without it the name would mean this method, not the free function
    // that does the sum. A written-off person owes nothing for activities, whatever the list
    // holds.
    m_form.DOD = m_form.in.writtenOff ? 0.f : ::sumActivities(m_form.in.activities, m_form.in.activitiesByHours);
}

// Reads the arrears tab itself, because a changed increase there leads straight here without
// syncInputs. The balance is the one worked out at loading.
void TNaliczanie::calcTotal()
{
    if (!m_form.loaded)
        return;
    tabArrears->read(m_form);
    m_form.total = windowTotal(m_form.fee, m_form.meals, m_form.DOD, m_form.in.totalIncrease, m_form.balance);
    setQuietly(EdRazem, moneyText(m_form.total));
}

// A month that does not exist brings a warning but is not refused: the list is refreshed for it
// all the same, and m_form.monthId follows the new choice.
void TNaliczanie::EdMiesiacChange()
{
    m_search->clearQuietly();
    m_search->chooseColumn(QStringLiteral("Nazwisko"));
    chosenMonth = EdMiesiac->currentIndex() + 1;
    if (m_data->monthId({chosenMonth, chosenYear}, groupType()) == 0)
        showMessage(kNoMonth, QStringLiteral("Błąd"), MsgIcon::Warning);
    refreshChildList();
    resetChargeForm();
}

void TNaliczanie::EdRokChange()
{
    m_search->clearQuietly();
    m_search->chooseColumn(QStringLiteral("Nazwisko"));
    // A text that does not read as a year ends here, with the list and the person left as they
    // were. The search box has been emptied by then.
    if (!EdRok->readYear(&chosenYear))
        return;
    if (m_data->monthId({chosenMonth, chosenYear}, groupType()) == 0)
        showMessage(kNoMonth, QStringLiteral("Błąd"), MsgIcon::Warning);
    refreshChildList();
    resetChargeForm();
}

// Choosing the blank entry does nothing; WszyscyBut is the way back to all groups. The search text
// goes, but the search column stays, unlike after a change of month or year.
void TNaliczanie::EdGrupaCloseUp()
{
    if (EdGrupa->currentData().toLongLong() == 0)
        return;
    m_search->clearQuietly();
    refreshChildList();
    resetChargeForm();
}

void TNaliczanie::WszyscyButClick()
{
    m_search->clearQuietly();
    m_search->chooseColumn(QStringLiteral("Nazwisko"));
    reopenGroups();
    refreshChildList();
    resetChargeForm();
}

void TNaliczanie::DodajDButClick()
{
    if (!m_form.loaded)
        return;
    if (pickActivity(*this))
        relayoutActivities();
}

void TNaliczanie::UsunDButClick()
{
    if (!m_form.loaded)
        return;
    const qint64 selected = tabActivities->chosenRow();
    if (selected < 1) {
        showMessage(QStringLiteral("Musisz wybrać pozycję."), QStringLiteral("Błąd"), MsgIcon::Warning);
        return;
    }
    if (!askYesNo(QStringLiteral("Czy na pewno chcesz usunąć wybraną pozycję"), QStringLiteral("Ostrzeżenie"),
                  MsgIcon::Warning))
        return;
    storeChildBookmark();
    // Takes the activity off the working list only. The person's stored plan follows at the save,
    // when writePlan receives the list. The sum, the total and the hour boxes are renewed
    // afterwards because they must see the list without this row.
    m_data->deleteActivity(selected);
    sumActivities();
    calcTotal();
    relayoutActivities();
    returnToChildBookmark();
}

// Writes the person's month in one unit and returns false when it was refused or failed, in which
// case nothing of it is kept. The plan is written before the charge and the charge before the
// arrears, which read the saved bill back. The caller must have checked that a person is loaded
// and that the boxes hold numbers.
bool TNaliczanie::saveUnit()
{
    syncInputs();
    const MonthRef c = m_form.in.months.C;
    const qint32 person = m_form.personId;
    const bool leaving = m_form.leaving();
    const bool employees = m_form.employees();
    const bool perMonth = tabFixedFee->RadGodzMies->isChecked();
    // The total as it was loaded, or 0 for a month without a charge. The difference from the new
    // total goes to trimPaymentArrears: 120.00 before and 100.00 now passes 20.00. It also decides
    // whether a month charged later needs the warning after the save.
    const Decimal before = m_form.chargeC.row ? m_form.chargeC.row->RAZEMPL.value_or(Decimal(0, 2)) : Decimal(0, 2);
    MonthRef laterCharged;
    Decimal savedTotal(0, 2);
    // A row changed since it was loaded is refused in the window's own words.
    const bool saved = commitUnit([&] {
        DataModules &data = DB->data();
        // The month's charges feed the next month's run: not while one runs.
        data.billing().holdOrRefuse(code(employees ? GroupType::Employees : groupType()),
                                    QStringLiteral("Dane nie zostały zapisane"));
        // ChargedMeanwhile is turned into UnitRefused so that this refusal ends the unit in the
        // same way as a changed row. When it is not thrown, laterCharged is none or names a later
        // month already charged when the person was loaded.
        try {
            laterCharged = requireNoLaterCharge(data, person, c.MIESIAC, c.ROK, m_form.laterSeen,
                                                QStringLiteral("Dane nie zostały zapisane"),
                                                QStringLiteral("sprawdź rozliczenie za %1 i zapisz je ponownie"));
        } catch (const ChargedMeanwhile &e) {
            throw UnitRefused(e.text(), QStringLiteral("Uwaga"));
        }
        // Leaves the unit by throwing, so the code after a call does not run and anything written
        // before it is rolled back. The cause is looked up only now, when there is a refusal to
        // explain.
        const auto refuse = [&] {
            throw UnitRefused(refusalText(
                m_data->changeSince(person, c, employees, m_form.chargeC, m_form.closedOnLoad)));
        };
        // A copy, because the interest is replaced below. A refused save then leaves m_form.in as
        // it was on screen.
        ChargeInput in = m_form.in;
        // planRowC is tested first, since the call dereferences it. A false result from writePlan
        // is taken to mean that the row was changed since it was loaded.
        if (!m_form.planRowC ||
            !m_data->writePlan(*m_form.planRowC, in.planC, m_data->activities(), in.settings.hourly, leaving))
            refuse();
        // The quarter's interest as it stands now that nothing else charges the
        // month: a close since the person was loaded left more waiting.
        const ChargeWindowData::QuarterInterest closed = m_data->quarterInterest(person, c, m_form.chargeC);
        in.quarterInterest = closed.amount;
        // The charge is worked out again from the inputs and the fresh interest; the fee, meals
        // and total shown in the window are not reused.
        ChargeResult result = windowCharge(in, m_form.sharesSource);
        result.row.ODCH = code(leaving ? WriteOff::Departing : WriteOff::Regular);
        if (!m_data->writeCharge(person, c, m_form.chargeC, result.row, in.monthC.DATAPL, employees, closed.waiting))
            refuse();
        savedTotal = Decimal::fromDouble(result.row.RAZEMPL, 2);
        if (leaving)
            m_data->addToLeavingList(c, groupType());
        else
            m_data->removeFromLeavingList(person);
        m_data->fixInterestSplit(person, c.MIESIAC, employees);
        m_data->storeHoursPerMonth(perMonth);
        // The arrears the previous months leave, less what the person already owes.
        zaleglosc arrears(result.arrears.KWOTA, result.arrears.DATA_POWSTANIA, person, m_form.monthId, 0);
        // Has to come before the arrears are limited and inserted: what the person already owes is
        // recorded elsewhere and would otherwise count twice.
        arrears.subtractOpenArrears();
        // What the person's latest bill leaves to pay.
        const MonthRef latest = laterCharged.isNone() ? c : laterCharged;
        // Stays empty when no bill is found, and the new arrears are then not limited. A latest
        // bill asking 300.00 with 120.00 paid gives 180.00 as the limit. The bill is read after
        // writeCharge, so for a month without later charges it holds the total just saved.
        std::optional<Decimal> owed;
        if (const auto bill = data.charges().findBalanceRow(person, latest.MIESIAC, latest.ROK, employees))
            owed = bill->RAZEMPL.value_or(Decimal(0, 2)) - bill->WPLATA.value_or(Decimal(0, 2));
        if (owed)
            arrears.keepWithin(*owed);
        // Nothing is recorded once the deductions and the limit have brought the amount down to 0
        // or below.
        if (arrears.amount > 0)
            arrears.insertIfNew();
        // The month asks less than when late payments recorded its debt.
        trimPaymentArrears(m_form.monthId, person, before - savedTotal);
        // Charged again as the person's latest bill: what it asks is all that is owed.
        if (owed && laterCharged.isNone())
            trimOpenArrears(person, *owed);
    });
    if (!saved)
        return false;
    DB->data().settings().current().hoursPerMonth = perMonth;
    // A later month charged before the person was loaded carries on the
    // balance from before the save: the office settles the difference there.
    if (!laterCharged.isNone() && before != savedTotal)
        showMessage(QStringLiteral("Miesiąc %1 tej osoby był już naliczony: przeniesione do niego saldo nie obejmuje "
                                   "tej zmiany należności za %2 (z %3 zł na %4 zł).")
                        .arg(monthText(laterCharged), monthText(c), before.toMoney(), savedTotal.toMoney()),
                    QStringLiteral("Ostrzeżenie"), MsgIcon::Warning);
    return true;
}

void TNaliczanie::restoreAfterFailedSave()
{
    // The rollback took back the working list too; the input stays on screen.
    guarded([this] {
        // m_form.activities still holds the lines as last read, so the list is rebuilt from it
        // rather than from the stored plan, and hours typed before the save are not lost.
        m_data->restoreActivities(m_form.activities);
        tabActivities->showList(m_data->activityRows());
        reopenGroups(true);
        refreshChildList();
        returnToChildBookmark();
    });
}

void TNaliczanie::ZapiszButClick()
{
    if (!m_form.loaded)
        return;
    // A box that holds no number stops the save before anything is written.
    if (!numberBoxesRead(tabFixedFee->inputs() + tabAttendance->inputs() + tabMealFee->inputs() + tabArrears->inputs())
        || !tabActivities->hoursRead())
        return;
    // The person loaded, not the row currently selected: the selection may have moved since, and
    // the list should return to the person being saved.
    m_bookmark = m_form.personId;
    if (!saveUnit()) {
        restoreAfterFailedSave();
        return;
    }
    // The save is already committed here, so the result of guarded is not used: a list that fails
    // to refresh shows its own error and the save is still confirmed.
    guarded([this] {
        reopenGroups(true);
        refreshChildList();
        returnToChildBookmark();
    });
    showMessage(QStringLiteral("Dane zapisane"), QStringLiteral("Potwierdzenie"), MsgIcon::None);
    resetChargeForm();
    setQuietly(EdRazem, QStringLiteral("0,00"));
}
