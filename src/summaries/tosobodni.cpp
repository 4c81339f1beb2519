/*
 * Counts how many persons get each of five meals on each counted day of a month, values the sums
 * at that month's prices, and prints this table or one date's absences. A type box sets m_type and
 * leads through the year and group lists to countMealsPerDay; the month, year and group handlers
 * go to that count directly. The count keeps its rows in m_rows and writes sums, prices and values
 * into labels, and the table printout reads both back, so a count has to come first. The absence
 * printout stands apart and depends on the date in Od alone.
 */
#include "tosobodni.h"
#include "core/calendar.h"
#include "core/clock.h"
#include "core/messages.h"
#include "core/modes.h"
#include "core/money.h"
#include "data/datamodules.h"
#include "db/tdb.h"
#include "ui/dbguard.h"
#include "ui/numberbox.h"
#include "ui/reportpreview.h"
#include "ui/tmainbase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QLabel *label(QWidget *parent, const QString &name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

const QString kError = QStringLiteral("Błąd");

} // namespace

TOsobodni::TOsobodni(ListedGroups groups, QWidget *parent) : TDailySummaryWindow(groups, parent)
{
    setObjectName(QStringLiteral("Osobodni"));
    setWindowTitle(QStringLiteral("Osobodni"));

    refuseTyping(EdRok);
    CheckZlobek = addTypeBox("CheckZlobek", QStringLiteral("Żłobek"));
    CheckPrzedsz = addTypeBox("CheckPrzedsz", QStringLiteral("Przedszkole"));
    CheckPrac = addTypeBox("CheckPrac", QStringLiteral("Pracownicy"));
    QHBoxLayout *bar = pickerBar();

    LUwaga1 = label(this, QStringLiteral("LUwaga1"),
                    QStringLiteral("Uwaga! osobodni mogą być nieprawidłowo obliczane przy ręcznym"));
    LUwaga2 = label(this, QStringLiteral("LUwaga2"), QStringLiteral("wprowadzaniu nieobecności"));
    for (QLabel *l : {LUwaga1, LUwaga2}) {
        l->setStyleSheet(QStringLiteral("color: red"));
        l->hide();
    }

    Tabela = new QTableWidget(0, 7, this);
    Tabela->setObjectName(QStringLiteral("Tabela"));
    // countMealsPerDay fills the cells in this order: date, weekday, then meal m in column m + 2,
    // so "obiad", meal 2, goes to column 4. A change here has to be made there and in the label
    // grid below too.
    Tabela->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Dzień"), QStringLiteral("I śniadanie"),
                                       QStringLiteral("II śniadanie"), QStringLiteral("obiad"),
                                       QStringLiteral("podwieczorek"), QStringLiteral("kolacja")});
    Tabela->verticalHeader()->hide();
    Tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tabela->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    // The value labels stand under the meal columns, each row captioned under "Dzień".
    Label1 = label(this, QStringLiteral("Label1"), QStringLiteral("Suma"));
    Label7 = label(this, QStringLiteral("Label7"), QStringLiteral("Stawka"));
    Label18 = label(this, QStringLiteral("Label18"), QStringLiteral("Wartość"));
    // The label numbers do not follow the meals: the first meal's sum is Label6 and the third's is
    // Label2. Code that goes by meal index uses sumLabels(), priceLabels() and valueLabels(),
    // which put them in order.
    Label6 = label(this, QStringLiteral("Label6"), QStringLiteral("Suma"));
    Label5 = label(this, QStringLiteral("Label5"), QStringLiteral("Suma"));
    Label2 = label(this, QStringLiteral("Label2"), QStringLiteral("Suma"));
    Label3 = label(this, QStringLiteral("Label3"), QStringLiteral("Suma"));
    Label4 = label(this, QStringLiteral("Label4"), QStringLiteral("Suma"));
    Label8 = label(this, QStringLiteral("Label8"), QStringLiteral("Stawka"));
    Label9 = label(this, QStringLiteral("Label9"), QStringLiteral("Stawka"));
    Label10 = label(this, QStringLiteral("Label10"), QStringLiteral("Stawka"));
    Label11 = label(this, QStringLiteral("Label11"), QStringLiteral("Stawka"));
    Label12 = label(this, QStringLiteral("Label12"), QStringLiteral("Stawka"));
    Label13 = label(this, QStringLiteral("Label13"), QStringLiteral("Wartość"));
    Label14 = label(this, QStringLiteral("Label14"), QStringLiteral("Wartość"));
    Label15 = label(this, QStringLiteral("Label15"), QStringLiteral("Wartość"));
    Label16 = label(this, QStringLiteral("Label16"), QStringLiteral("Wartość"));
    Label17 = label(this, QStringLiteral("Label17"), QStringLiteral("Wartość"));
    Label19 = label(this, QStringLiteral("Label19"), QStringLiteral("Wartość razem:"));
    LRazem = label(this, QStringLiteral("LRazem"), QStringLiteral("razem"));
    auto *values = new QGridLayout;
    const QList<QLabel *> captions{Label1, Label7, Label18};
    const QList<QList<QLabel *>> rows{sumLabels(), priceLabels(), valueLabels()};
    for (int r = 0; r < 3; ++r) {
        values->addWidget(captions.at(r), r, 1);
        for (int m = 0; m < kMealCount; ++m)
            values->addWidget(rows.at(r).at(m), r, m + 2);
    }
    values->addWidget(Label19, 3, 1);
    values->addWidget(LRazem, 3, 2);
    // Seven equal columns match the table's seven stretched ones; without this the labels would
    // drift from under their meals.
    for (int c = 0; c < 7; ++c)
        values->setColumnStretch(c, 1);

    auto *day = new QGroupBox(this);
    day->setObjectName(QStringLiteral("GroupBox2"));
    Od = new QDateEdit(day);
    Od->setObjectName(QStringLiteral("Od"));
    Od->setCalendarPopup(true);
    Od->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    LMDButton1 = button(day, "LMDButton1", QStringLiteral("Pokaż"));
    auto *dl = new QHBoxLayout(day);
    dl->addWidget(new QLabel(QStringLiteral("Dzieci\nnieobecne w dniu:"), day));
    dl->addWidget(Od);
    dl->addWidget(LMDButton1);

    DrukujBut = button(this, "DrukujBut", QStringLiteral("Drukuj zestawienie"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(day);
    bottom->addWidget(DrukujBut);
    bottom->addStretch(1);
    bottom->addWidget(ZamknijBut);

    auto *outer = new QVBoxLayout(this);
    outer->addLayout(bar);
    outer->addWidget(LUwaga1);
    outer->addWidget(LUwaga2);
    outer->addWidget(Tabela, 1);
    outer->addLayout(values);
    outer->addLayout(bottom);

    // Turns a member handler into a slot without arguments, which fits both clicked(bool) and
    // activated(int), and runs it inside guardDb.
    auto guarded = [this](void (TOsobodni::*handler)()) {
        return [this, handler] { guardDb([this, handler] { (this->*handler)(); }); };
    };
    // clicked comes from the user's clicks, not from setChecked(), so typeBoxClicked can untick
    // the other boxes without setting off their handlers.
    connect(CheckPrzedsz, &QCheckBox::clicked, this, guarded(&TOsobodni::CheckPrzedszClick));
    connect(CheckZlobek, &QCheckBox::clicked, this, guarded(&TOsobodni::CheckZlobekClick));
    connect(CheckPrac, &QCheckBox::clicked, this, guarded(&TOsobodni::CheckPracClick));
    // activated likewise ignores changes made in code, so filling the lists or resetting an index
    // starts no count by itself.
    connect(EdMiesiac, qOverload<int>(&QComboBox::activated), this, guarded(&TOsobodni::EdMiesiacChange));
    connect(EdRok, qOverload<int>(&QComboBox::activated), this, guarded(&TOsobodni::EdRokChange));
    connect(EdGrupa, qOverload<int>(&QComboBox::activated), this, guarded(&TOsobodni::EdGrupaCloseUp));
    connect(WszyscyBut, &QPushButton::clicked, this, guarded(&TOsobodni::WszyscyButClick));
    connect(DrukujBut, &QPushButton::clicked, this, guarded(&TOsobodni::DrukujButClick));
    connect(LMDButton1, &QPushButton::clicked, this, guarded(&TOsobodni::LMDButton1Click));
}

// Ticks one box and then runs its handler by hand, because setChecked() emits no clicked signal. A
// default type other than Kindergarten opens on the nursery.
void TOsobodni::FormShow()
{
    Od->setDate(today());
    CheckZlobek->setText(DB->data().settings().current().groupTypeCaption(GroupType::Nursery));
    if (DB->data().settings().current().defaultGroupType == GroupType::Kindergarten) {
        CheckPrzedsz->setChecked(true);
        CheckPrzedszClick();
    } else {
        CheckZlobek->setChecked(true);
        CheckZlobekClick();
    }
}

void TOsobodni::CheckPrzedszClick() { typeBoxClicked(CheckPrzedsz, GroupType::Kindergarten); }
void TOsobodni::CheckZlobekClick() { typeBoxClicked(CheckZlobek, GroupType::Nursery); }
void TOsobodni::CheckPracClick() { typeBoxClicked(CheckPrac, GroupType::Employees); }

// Keeps at most one box ticked and brings the type, years, groups and count into line with it, in
// that order, as each step reads what the one before has set. The box has already changed state
// when clicked arrives, so isChecked() tells what the user has just chosen.
void TOsobodni::typeBoxClicked(QCheckBox *box, GroupType type)
{
    if (box->isChecked()) {
        for (QCheckBox *other : {CheckPrzedsz, CheckZlobek, CheckPrac})
            if (other != box)
                other->setChecked(false);
        m_type = type;
        fillMealDaysYears();
        checkAbsenceEntryMode();
    } else {
        // No box ticked: every type, counted in the year and month shown.
        m_type = GroupType::All;
    }
    loadMealDaysGroups();
    if (year > 1)
        countMealsPerDay();
}

// Selects the last year of the list, which is the newest as long as the years come in ascending
// order. From 2022, 2023, 2024 it takes 2024; with no billing months the year becomes 0, and the
// year > 1 tests in the handlers then hold back the count.
void TOsobodni::fillMealDaysYears()
{
    MonthsData &months = DB->data().months();
    const QList<int> years = m_type == GroupType::All ? months.monthYears() : months.yearsOfType(m_type);
    year = years.isEmpty() ? 0 : years.last();
    EdRok->listYears(years, year, year);
    // With no month selected, monthChosen() is false, so the count returns at once and the print
    // button asks for a month.
    if (year == 0)
        EdMiesiac->setCurrentIndex(-1);
}

// Only informs the user: typeBoxClicked goes on to count whatever the mode is.
void TOsobodni::checkAbsenceEntryMode()
{
    const AbsenceMode mode = DB->data().settings().absenceMode(m_type);
    if (mode == AbsenceMode::NotSet) {
        showMessage(QStringLiteral("Należy najpierw ustawić sposób wprowadzania nieobecności w Parametry/Ustawienia."),
                    kError, MsgIcon::Warning);
        return;
    }
    // Monthly totals say nothing of the single days this count reads.
    LUwaga1->setVisible(mode == AbsenceMode::MonthlyTotals);
    LUwaga2->setVisible(mode == AbsenceMode::MonthlyTotals);
}

void TOsobodni::loadMealDaysGroups()
{
    loadGroups(m_type);
}

bool TOsobodni::monthChosen() const { return EdMiesiac->currentIndex() >= 0; }

void TOsobodni::EdMiesiacChange()
{
    if (year > 1)
        countMealsPerDay();
}

void TOsobodni::EdRokChange()
{
    year = EdRok->yearOr(year);
    if (year > 1 && monthChosen())
        countMealsPerDay();
}

// A group chosen without a month gets a message in place of a count; going back to no group
// without a month passes silently. chosenGroupId() gives 0 when no group is chosen.
void TOsobodni::EdGrupaCloseUp()
{
    if (chosenGroupId(EdGrupa) != 0 && !monthChosen()) {
        showMessage(QStringLiteral("Należy również wybrać miesiąc."), QStringLiteral("Uwaga"), MsgIcon::Warning);
        return;
    }
    // Back to no group counts again too, so the table never shows the group left.
    if (year > 1 && monthChosen())
        countMealsPerDay();
}

void TOsobodni::WszyscyButClick()
{
    // setCurrentIndex() emits no activated signal, so EdGrupaCloseUp does not run and the count is
    // started here.
    EdGrupa->setCurrentIndex(0);
    if (year > 1 && monthChosen())
        countMealsPerDay();
}

// Finds the billing month whose prices the count uses, from the month and year members, so
// countMealsPerDay sets month before calling it. With one type chosen only that type's month will
// do, and none gives an empty result.
std::optional<BillingMonthRow> TOsobodni::priceMonth()
{
    MonthsData &months = DB->data().months();
    if (m_type != GroupType::All)
        return months.findMonth(month, year, m_type);
    // Every type: the prices of the default type's month, else of another type's.
    const GroupType first = DB->data().settings().current().defaultGroupType == GroupType::Nursery
                                ? GroupType::Nursery
                                : GroupType::Kindergarten;
    const GroupType second = first == GroupType::Nursery ? GroupType::Kindergarten : GroupType::Nursery;
    // The first type that has the month wins: with Nursery as default and a billing month for
    // Kindergarten only, Nursery finds nothing and the Kindergarten row is returned.
    for (GroupType type : {first, second, GroupType::Employees})
        if (auto row = months.findMonth(month, year, type))
            return row;
    return std::nullopt;
}

// Recounts everything from the present choice and rewrites the table, the labels, m_rows, month
// and mealPrice together, so that they belong to one and the same count. Without a chosen month it
// returns before touching any of them.
void TOsobodni::countMealsPerDay()
{
    if (!monthChosen())
        return;
    month = EdMiesiac->currentIndex() + 1;
    monthLength = daysInMonth(year, month);

    MealDaysInput in;
    in.year = year;
    in.month = month;
    in.groupType = m_type;
    in.groupId = chosenGroupId(EdGrupa);
    in.daysOff = DB->data().months().dayOffNumbers(month, year, m_type);
    // Plans and marks are fetched by month and year alone; the type and group travel in the input
    // for the count to apply.
    in.plans = DB->data().months().monthPlansWithGroups(month, year);
    in.marks = DB->data().attendance().marksOfMonth(month, year);
    // The leading :: is needed: inside the class the plain name finds this method, which takes no
    // arguments, and hides the free function.
    m_rows = ::countMealsPerDay(in);

    Tabela->setRowCount(0);
    Tabela->setRowCount(m_rows.size());
    for (int r = 0; r < m_rows.size(); ++r) {
        const MealDayRow &row = m_rows.at(r);
        QStringList cells{row.date, row.weekday};
        for (int m = 0; m < kMealCount; ++m)
            cells << QString::number(row.served[m]);
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
            item->setTextAlignment(c < 2 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            Tabela->setItem(r, c, item);
        }
    }

    const MealCounts sums = sumMeals(m_rows);
    // Comes after month is set, since priceMonth() reads it. When no billing month is found,
    // mealPrices() receives an empty optional.
    mealPrice = mealPrices(priceMonth(), m_type);
    for (int m = 0; m < kMealCount; ++m) {
        sumLabels().at(m)->setText(QString::number(sums[m]));
        priceLabels().at(m)->setText(formatMoney(mealPrice[m]));
        valueLabels().at(m)->setText(formatMoney(mealValue(sums[m], mealPrice[m])));
    }
    LRazem->setText(formatMoney(mealValuesTotal(sums, mealPrice)));
}

// Takes the figures from the labels, so paper and screen agree. Before the first count the labels
// still hold their captions, such as "Suma", so it has to be called after a count.
ReportDocument TOsobodni::dayTablePrintout() const
{
    MealDaysPrintout p;
    p.monthName = EdMiesiac->currentText();
    p.groupName = chosenGroupId(EdGrupa) != 0 ? EdGrupa->currentText() : QString();
    p.rows = m_rows;
    for (int m = 0; m < kMealCount; ++m) {
        p.sums << sumLabels().at(m)->text();
        p.prices << priceLabels().at(m)->text();
        p.values << valueLabels().at(m)->text();
    }
    p.total = LRazem->text();
    return buildMealDaysReport(p);
}

void TOsobodni::DrukujButClick()
{
    if (!monthChosen()) {
        showMessage(QStringLiteral("Należy wybrać miesiąc."), kError, MsgIcon::Warning);
        return;
    }
    const ReportDocument doc = dayTablePrintout();
    // OSD keeps this workstation's last printed table; the printout comes from
    // the count itself, so it is shown even when keeping the table failed.
    commitUnit([this] {
        QList<MealDayTableRow> table;
        for (const MealDayRow &r : m_rows)
            table.append({r.date, r.weekday, QString::number(r.served[0]), QString::number(r.served[1]),
                          QString::number(r.served[2]), QString::number(r.served[3]), QString::number(r.served[4])});
        DB->data().summaries().replaceMealDayTable(table);
    });
    showReportPreview(doc, this);
}

// Passes the date on as day, month, year. The chosen type, group and month play no part, so it
// works without a count.
ReportDocument TOsobodni::dayAbsencesPrintout()
{
    const QDate date = Od->date();
    return buildDayAbsencesReport(
        date, dayAbsenceRows(DB->data().attendance().marksOfDay(date.day(), date.month(), date.year())));
}

void TOsobodni::LMDButton1Click() { showReportPreview(dayAbsencesPrintout(), this); }
