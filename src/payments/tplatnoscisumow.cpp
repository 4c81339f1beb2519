/*
 * Lists the payments of a date range or a range of receipt numbers, adds them up and offers three
 * printouts. The controls themselves hold the choice: selection() reads them into a filter for the
 * list and for both detailed printouts, while the general printout takes the rows already in the
 * grid. The group type is the exception, as OdChange stores it in m_groupType, so a change of
 * group must pass through OdChange before the filter is built.
 */
#include "tplatnoscisumow.h"
#include "paymentlists.h"
#include "core/clock.h"
#include "core/modes.h"
#include "data/datamodules.h"
#include "db/tdb.h"
#include "ui/dbguard.h"
#include "ui/reportpreview.h"
#include "ui/tmainbase.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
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

// RadioGrupa's entries, in order: every type, then the three types.
const GroupType kGroupTypes[] = {GroupType::All, GroupType::Kindergarten, GroupType::Nursery, GroupType::Employees};

// Works for boxes made by radioGroup, which puts a QButtonGroup inside. Another box would give
// null, and the callers use the result without a test.
QButtonGroup *buttonsOf(const QGroupBox *group) { return group->findChild<QButtonGroup *>(); }

} // namespace

TPlatnosciSumow::TPlatnosciSumow(QWidget *parent) : TListWindow(parent)
{
    setWindowTitle(QStringLiteral("Sumowanie wpłat"));
    setAttribute(Qt::WA_DeleteOnClose);
    CheckArch->hide();
    search().setColumns({{QStringLiteral("Imię"), QStringLiteral("D.IMIE")},
                         {QStringLiteral("Nazwisko"), QStringLiteral("D.NAZWISKO")}});
    EdWg->installEventFilter(this);

    LDziecko = addNameLabel();

    // A row is identified by its payment, ID_WPLATY, so one person can appear several times.
    rows = new RowList<ListedPaymentRow>(paymentListColumns(),
                                         [](const ListedPaymentRow &r) { return r.ID_WPLATY; }, this);
    setList(rows);

    // "Zakres": payment dates, or receipt numbers.
    auto *range = new QGroupBox(QStringLiteral("Zakres"), this);
    auto *rangeForm = new QFormLayout(range);
    auto dateBox = [this](const QString &name) {
        auto *d = new QDateEdit(this);
        d->setObjectName(name);
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("d MMMM yyyy"));
        return d;
    };
    Od = dateBox(QStringLiteral("Od"));
    Do = dateBox(QStringLiteral("Do"));
    rangeForm->addRow(QStringLiteral("Od"), Od);
    rangeForm->addRow(QStringLiteral("Do"), Do);
    CheckBox1 = new QCheckBox(QStringLiteral("Wg numerów potwierdzeń"), range);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    rangeForm->addRow(CheckBox1);
    Edit1 = new QLineEdit(range);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(range);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    rangeForm->addRow(QStringLiteral("Od"), Edit1);
    rangeForm->addRow(QStringLiteral("Do"), Edit2);

    auto *order = new QGroupBox(QStringLiteral("Sortowanie"), this);
    auto *orderButtons = new QButtonGroup(order);
    auto *orderColumn = new QVBoxLayout(order);
    int id = 0;
    // The loop goes over the addresses of the three members, so it can both create the buttons and
    // store them. None is ticked to begin with.
    for (QRadioButton **radio : {&RadData, &RadNazwisko, &RadNumer}) {
        *radio = new QRadioButton(order);
        orderButtons->addButton(*radio, id++);
        orderColumn->addWidget(*radio);
    }
    RadData->setObjectName(QStringLiteral("RadData"));
    RadData->setText(QStringLiteral("data wpłaty"));
    RadNazwisko->setObjectName(QStringLiteral("RadNazwisko"));
    RadNazwisko->setText(QStringLiteral("nazwisko"));
    RadNumer->setObjectName(QStringLiteral("RadNumer"));
    RadNumer->setText(QStringLiteral("numer potw."));

    // selection() casts the position of the ticked entry to PaymentSumsFilter::Form, so the order
    // of these captions must match that enum.
    RadioWplata = radioGroup(QStringLiteral("RadioWplata"), QStringLiteral("Forma wpłaty"),
                             {QStringLiteral("Wszystkie"), QStringLiteral("Gotówka"), QStringLiteral("Przelew")});
    // The entries must stay in the order of kGroupTypes, which OdChange indexes by position. The
    // nursery's caption is replaced in FormShow.
    RadioGrupa = radioGroup(QStringLiteral("RadioGrupa"), QStringLiteral("Rodzaj grupy"),
                            {QStringLiteral("Wszyscy"), QStringLiteral("Przedszkole"), QStringLiteral("Żłobek"),
                             QStringLiteral("Pracownicy")});
    // The filters in two columns and the printouts in a row: one above another
    // they ran off a laptop's screen.
    auto *filters = new QWidget(this);
    auto *filterGrid = new QGridLayout(filters);
    filterGrid->setContentsMargins(0, 0, 0, 0);
    filterGrid->addWidget(range, 0, 0);
    filterGrid->addWidget(RadioWplata, 1, 0, Qt::AlignTop);
    filterGrid->addWidget(order, 0, 1, Qt::AlignTop);
    filterGrid->addWidget(RadioGrupa, 1, 1);
    addSideWidget(filters);

    auto *total = new QWidget(this);
    auto *totalRow = new QHBoxLayout(total);
    totalRow->setContentsMargins(0, 0, 0, 0);
    totalRow->addWidget(new QLabel(QStringLiteral("Razem:"), total));
    LRazem = new QLabel(total);
    LRazem->setObjectName(QStringLiteral("LRazem"));
    // LDziecko must exist by now: the total borrows its font.
    LRazem->setFont(LDziecko->font());
    LRazem->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totalRow->addWidget(LRazem, 1);
    addSideWidget(total);

    auto *printouts = new QWidget(this);
    auto *printRow = new QHBoxLayout(printouts);
    printRow->setContentsMargins(0, 0, 0, 0);
    // Puts the buttons side by side in the printout row; they are added from left to right in the
    // order of the calls.
    const auto printButton = [&](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, printouts);
        b->setObjectName(name);
        printRow->addWidget(b);
        return b;
    };
    DrukujBut = printButton(QStringLiteral("DrukujBut"), QStringLiteral("Wydruk\nogólny"));
    WydrukSzczBut = printButton(QStringLiteral("WydrukSzczBut"), QStringLiteral("Wydruk\nszcz. 1"));
    LMDButton1 = printButton(QStringLiteral("LMDButton1"), QStringLiteral("Wydruk\nszcz. 2"));
    addSideWidget(printouts);
    LMDButton1->setToolTip(QStringLiteral("Wydruk dla placówek nie prowadzących odpłatnych\n"
                                          "zajęć dodatkowych i nie naliczających odsetek"));

    // Shared by the dates and the radio buttons. setDate emits dateChanged also when called from
    // code, so without the m_filling test FormShow could read the list while its settings are half
    // done.
    auto changed = [this] {
        if (!m_filling)
            guardDb([this] { OdChange(); });
    };
    connect(Od, &QDateEdit::dateChanged, this, changed);
    connect(Do, &QDateEdit::dateChanged, this, changed);
    connect(orderButtons, &QButtonGroup::idClicked, this, changed);
    connect(buttonsOf(RadioWplata), &QButtonGroup::idClicked, this, changed);
    connect(buttonsOf(RadioGrupa), &QButtonGroup::idClicked, this, changed);
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { guardDb([this] { CheckBox1Click(); }); });
    // textChanged comes with every keystroke: with the first bound filled, typing 120 into the
    // second reads the list for 1, 12 and 120.
    for (QLineEdit *bound : {Edit1, Edit2})
        connect(bound, &QLineEdit::textChanged, this, [this] { guardDb([this] { Edit1Change(); }); });
    connect(SMDBGrid1, &DbGrid::clicked, this, [this] { SMDBGrid1CellClick(); });
    connect(DrukujBut, &QPushButton::clicked, this, [this] { guardDb([this] { DrukujButClick(); }); });
    connect(WydrukSzczBut, &QPushButton::clicked, this, [this] { guardDb([this] { WydrukSzczButClick(); }); });
    connect(LMDButton1, &QPushButton::clicked, this, [this] { guardDb([this] { LMDButton1Click(); }); });
}

// Builds a titled box whose button ids equal the positions in entries, from 0. radioIndex and
// setRadioIndex rely on that. The button group is a child of the box, which is how buttonsOf finds
// it.
QGroupBox *TPlatnosciSumow::radioGroup(const QString &name, const QString &title, const QStringList &entries)
{
    auto *box = new QGroupBox(title, this);
    box->setObjectName(name);
    auto *buttons = new QButtonGroup(box);
    auto *column = new QVBoxLayout(box);
    for (int i = 0; i < entries.size(); ++i) {
        auto *radio = new QRadioButton(entries.at(i), box);
        buttons->addButton(radio, i);
        column->addWidget(radio);
    }
    return box;
}

// Gives -1 while no button is ticked; callers must allow for it before using the result as an
// index.
int TPlatnosciSumow::radioIndex(QGroupBox *group) const { return buttonsOf(group)->checkedId(); }

// click() emits idClicked, so the list is read as if the user had chosen the entry; setChecked
// would change just the button. An index without a button is ignored.
void TPlatnosciSumow::setRadioIndex(QGroupBox *group, int index)
{
    if (QAbstractButton *b = buttonsOf(group)->button(index))
        b->click();
}

// Opens on today's payments, of every form, for the default group type. The list is read by the
// direct call at the end and not by the controls' signals.
void TPlatnosciSumow::FormShow()
{
    Main->dialogOpen = 1;
    // Everything is set first and the list read once, as the last of these
    // settings would leave it.
    m_filling = true;
    search().chooseColumn(QStringLiteral("Nazwisko"));
    search().clearQuietly();
    Od->setDate(today());
    Do->setDate(today());
    buttonsOf(RadioWplata)->button(0)->setChecked(true);
    // The nursery's name comes from the settings, so the text given in the constructor is replaced
    // before the window is used.
    buttonsOf(RadioGrupa)->button(2)->setText(DB->data().settings().current().groupTypeCaption(GroupType::Nursery));
    // A default type other than Kindergarten ticks entry 2, the nursery.
    buttonsOf(RadioGrupa)
        ->button(DB->data().settings().current().defaultGroupType == GroupType::Kindergarten ? 1 : 2)
        ->setChecked(true);
    // Must be cleared again, or later changes of dates and radio buttons would be ignored.
    m_filling = false;
    OdChange();
}

bool TPlatnosciSumow::eventFilter(QObject *watched, QEvent *event)
{
    // Typing into EdWg is refused by swallowing the event; the rest goes to the base class.
    if (watched == EdWg && refuseTyping(event))
        return true;
    return TListWindow::eventFilter(watched, event);
}

// Despite its name it serves the radio buttons and the receipt numbers too. Entry 1 gives
// Kindergarten, and no ticked entry gives GroupType::All.
void TPlatnosciSumow::OdChange()
{
    const int entry = radioIndex(RadioGrupa);
    m_groupType = entry >= 0 ? kGroupTypes[entry] : GroupType::All;
    refreshPaymentSums();
}

// Receipt numbers replace the date range, so the dates are greyed out, though the year of Od still
// counts in selection(). Ticking the box with a bound still empty leaves the list as it was.
void TPlatnosciSumow::CheckBox1Click()
{
    Od->setEnabled(!CheckBox1->isChecked());
    Do->setEnabled(!CheckBox1->isChecked());
    Edit1Change();
}

void TPlatnosciSumow::Edit1Change()
{
    // The first bound alone does not select anything yet.
    if (!Edit1->text().isEmpty() && !Edit2->text().isEmpty())
        OdChange();
}

// Reads the controls into a filter. A bound that is not a whole number is reported here and gives
// nullopt, so callers just stop and show no message of their own.
std::optional<PaymentSumsFilter> TPlatnosciSumow::selection()
{
    PaymentSumsFilter f;
    f.byNumbers = CheckBox1->isChecked();
    if (f.byNumbers) {
        for (QLineEdit *bound : {Edit1, Edit2}) {
            bool whole = false;
            // Blanks around the number are allowed: " 15 " gives 15. "12a", an empty bound and a
            // number too large for int all leave whole false.
            const int n = bound->text().trimmed().toInt(&whole);
            if (!whole) {
                showMessage(QStringLiteral("'%1' nie jest poprawną liczbą całkowitą.").arg(bound->text()),
                            QStringLiteral("Błąd"), MsgIcon::Error);
                return std::nullopt;
            }
            (bound == Edit1 ? f.numberFrom : f.numberTo) = n;
        }
        // Receipts are numbered anew each year.
        const int year = Od->date().year();
        // With Od on 5 March 2024, numbers 10 to 20 mean the receipts of 1 January to 31 December
        // 2024. To reach another year's receipts, Od has to be set to that year before the box is
        // ticked.
        yearStart = QDate(year, 1, 1);
        yearEnd = QDate(year, 12, 31);
        f.yearStart = yearStart;
        f.yearEnd = yearEnd;
    } else {
        f.from = Od->date();
        f.to = Do->date();
    }
    f.groupType = m_groupType;
    f.searchColumn = search().column();
    f.pattern = search().pattern();
    // With no button ticked radioIndex gives -1, which qMax turns into 0, the entry for every form
    // of payment.
    f.form = static_cast<PaymentSumsFilter::Form>(qMax(0, radioIndex(RadioWplata)));
    // With none of the three ticked, as when the window opens, the filter keeps its default order.
    if (RadData->isChecked())
        f.order = PaymentSumsFilter::ByDate;
    else if (RadNazwisko->isChecked())
        f.order = PaymentSumsFilter::BySurname;
    else if (RadNumer->isChecked())
        f.order = PaymentSumsFilter::ByNumber;
    return f;
}

// Reads the list for the current choice and adds up what it shows, so a search narrows the total
// as well. If the choice is not valid the grid is emptied, so that rows of an earlier choice do
// not pass for the answer.
void TPlatnosciSumow::refreshPaymentSums()
{
    const std::optional<PaymentSumsFilter> f = selection();
    if (!f) {
        rows->setRows({}); // nothing listed; the total keeps its text
        return;
    }
    rows->setRows(DB->data().payments().sumsList(*f));
    // Starts as zero with two decimal places, and a row without an amount adds nothing: 100.00,
    // none and 50.50 make 150.50.
    Decimal total(0, 2);
    for (const ListedPaymentRow &r : rows->rows())
        total = total + r.WPLATYKW.value_or(Decimal(0, 2));
    LRazem->setText(reportMoney(total, MoneyGrouped));
}

void TPlatnosciSumow::SMDBGrid1CellClick()
{
    if (const ListedPaymentRow *row = rows->currentRow())
        LDziecko->setText(row->personName());
}

// Needs no filter and reads no payments, so it prints the listed rows even when the number bounds
// have since become invalid.
ReportDocument TPlatnosciSumow::generalList()
{
    // The rows as the grid holds them.
    return buildPaymentList(rows->rows(), DB->data().settings().current().showStatementNumber);
}

// Reads the payments again with the present choice instead of taking the grid's rows, so it can
// hold payments registered since the list was read. The flag for employees follows the group type
// of the same filter.
std::optional<ReportDocument> TPlatnosciSumow::detailedList1()
{
    const std::optional<PaymentSumsFilter> f = selection();
    if (!f)
        return std::nullopt;
    return buildPaymentSplitList(DB->data().payments().sumsRows(*f),
                                 f->groupType == GroupType::Employees, DB->data().settings().current().parentsCouncil);
}

// Takes its rows the same way as detailedList1 and differs in the report built from them, which
// needs neither the group type nor the settings.
std::optional<ReportDocument> TPlatnosciSumow::detailedList2()
{
    const std::optional<PaymentSumsFilter> f = selection();
    if (!f)
        return std::nullopt;
    return buildPaymentBalanceList(DB->data().payments().sumsRows(*f));
}

// An empty doc means that selection() has already told the user why, so nothing more is shown and
// the list is left alone.
void TPlatnosciSumow::showAndRefresh(const std::optional<ReportDocument> &doc)
{
    if (!doc)
        return;
    // The refresh waits for the preview's finished signal. With this as the context object the
    // connection ends when the window is destroyed, so the lambda cannot run on a deleted window.
    ReportPreview *preview = showReportPreview(*doc, this);
    // What was printed may have changed meanwhile: the list is read again.
    connect(preview, &QDialog::finished, this, [this] { guardDb([this] { refreshPaymentSums(); }); });
}

// The printout holds the rows already in the grid, so no refresh follows, unlike in the two
// detailed ones.
void TPlatnosciSumow::DrukujButClick()
{
    showReportPreview(generalList(), this);
}

void TPlatnosciSumow::WydrukSzczButClick() { showAndRefresh(detailedList1()); }

void TPlatnosciSumow::LMDButton1Click() { showAndRefresh(detailedList2()); }
