/*
 * Lets the user narrow one billing month's charges by type, group, payment state and payment kind,
 * shows them in a grid and starts the printouts. The handlers store the choice in year, month,
 * m_type and departingOnly or leave it in the controls, then call refreshStatement, which turns
 * both into one filter and reads the rows. FormShow must run before the fields mean anything,
 * since the constructor just builds and wires the controls. The monthly statement prints the rows
 * already in the grid, the hours statement reads its own, and the transfer forms and notices get a
 * snapshot made by selection().
 */
#include "tbiezacym.h"
#include "accountingwindow.h"
#include "printoutparts.h"
#include "hoursstatement.h"
#include "monthlystatement.h"
#include "core/calendar.h"
#include "core/clock.h"
#include "core/modes.h"
#include "data/datamodules.h"
#include "db/tdb.h"
#include "ui/dbgrid.h"
#include "ui/dbguard.h"
#include "ui/reportpreview.h"
#include "ui/listmodel.h"
#include "ui/tmainbase.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TBiezacyM::TBiezacyM(QWidget *parent) : SummaryWindow(parent)
{
    setWindowTitle(QStringLiteral("Zestawienie miesięczne"));

    EdMiesiac = named(new QComboBox(this), "EdMiesiac");
    EdMiesiac->addItems(polishMonthNames());
    EdRok = new YearBox(this);
    // Without this, pressing Enter in the editable box would add the typed year to the list, which
    // is meant to hold the years given by fillStatementYears.
    EdRok->setInsertPolicy(QComboBox::NoInsert);

    GroupBox1 = named(new QGroupBox(QStringLiteral("Rodzaj grupy"), this), "GroupBox1");
    CheckPrzedsz = named(new QCheckBox(QStringLiteral("Przedszkole"), GroupBox1), "CheckPrzedsz");
    CheckZlobek = named(new QCheckBox(QStringLiteral("Żłobek"), GroupBox1), "CheckZlobek");
    CheckPrac = named(new QCheckBox(QStringLiteral("Pracownicy"), GroupBox1), "CheckPrac");
    auto *types = new QHBoxLayout(GroupBox1);
    types->addWidget(CheckPrzedsz);
    types->addWidget(CheckZlobek);
    types->addWidget(CheckPrac);

    EdGrupa = named(new QComboBox(this), "EdGrupa");
    EdGrupa->setMinimumWidth(180);
    CzyscBut = named(new QPushButton(QStringLiteral("Wszyscy"), this), "CzyscBut");

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Miesiąc"), this));
    top->addWidget(EdMiesiac);
    top->addWidget(new QLabel(QStringLiteral("Rok"), this));
    top->addWidget(EdRok);
    top->addWidget(GroupBox1);
    top->addWidget(new QLabel(QStringLiteral("Grupa"), this));
    top->addWidget(EdGrupa);
    top->addWidget(CzyscBut);
    top->addStretch(1);

    CheckWpl = named(new QCheckBox(QStringLiteral("Wpłaty"), this), "CheckWpl");
    CheckZap = named(new QCheckBox(QStringLiteral("Zapłacone"), this), "CheckZap");
    CheckNZap = named(new QCheckBox(QStringLiteral("Niezapłacone"), this), "CheckNZap");
    CheckW = named(new QCheckBox(QStringLiteral("Wszyscy"), this), "CheckW");
    CheckO = named(new QCheckBox(QStringLiteral("Odchodzące"), this), "CheckO");
    // Radio buttons exclude one another within one parent, so the payment kind needs its own box;
    // sharing one with the sort order buttons would let a choice in one set clear the other.
    RWplata = named(new QGroupBox(this), "RWplata");
    RWszystkie = named(new QRadioButton(QStringLiteral("Wszystkie"), RWplata), "RWszystkie");
    RGotowka = named(new QRadioButton(QStringLiteral("Gotówka"), RWplata), "RGotowka");
    RPrzelew = named(new QRadioButton(QStringLiteral("Przelew"), RWplata), "RPrzelew");
    RWszystkie->setChecked(true);
    auto *kinds = new QHBoxLayout(RWplata);
    kinds->addWidget(RWszystkie);
    kinds->addWidget(RGotowka);
    kinds->addWidget(RPrzelew);

    auto *filters = new QHBoxLayout;
    for (QCheckBox *box : {CheckWpl, CheckZap, CheckNZap, CheckW, CheckO})
        filters->addWidget(box);
    filters->addWidget(RWplata);
    filters->addStretch(1);

    SMDBGrid1 = named(new DbGrid(this), "SMDBGrid1");
    m_rows = new RowList<ChargesListRow>(monthlyStatementColumns(), {}, this);
    SMDBGrid1->setList(m_rows);
    SMDBGrid1->fitColumnsToView();

    PopDrukuj = new QMenu(this);
    PopDrukuj->setObjectName(QStringLiteral("PopDrukuj"));
    Drukujprzelew = PopDrukuj->addAction(QStringLiteral("Druk przelew/wpłata"));
    Drukujprzelew->setObjectName(QStringLiteral("Drukujprzelew"));
    Drukujkwitek1 = PopDrukuj->addAction(QStringLiteral("Drukuj kwitek (1)"));
    Drukujkwitek1->setObjectName(QStringLiteral("Drukujkwitek1"));
    Drukujkwitek2 = PopDrukuj->addAction(QStringLiteral("Drukuj kwitek (2)"));
    Drukujkwitek2->setObjectName(QStringLiteral("Drukujkwitek2"));
    SMDBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the menu position in viewport coordinates, so it is mapped through the
    // viewport; mapping through the grid would shift the menu by the size of the headers.
    connect(SMDBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopDrukuj->popup(SMDBGrid1->viewport()->mapToGlobal(at)); });

    // Stays hidden and serves as storage: showStatementMonth writes the month text here, and the
    // printout titles and selection() read it back.
    LMiesiac = named(new QLabel(this), "LMiesiac");
    LMiesiac->hide();

    DrukujBut = named(new QPushButton(QStringLiteral("Drukuj zestawienie"), this), "DrukujBut");
    LMDButton1 = named(new QPushButton(QStringLiteral("Drukuj zestawienie\nz godzinami"), this), "LMDButton1");
    DrukujPrzelBut = named(new QPushButton(QStringLiteral("Drukuj przelewy"), this), "DrukujPrzelBut");
    DrukujKwitBut = named(new QPushButton(QStringLiteral("Drukuj kwitki 1"), this), "DrukujKwitBut");
    DrukujKw2But = named(new QPushButton(QStringLiteral("Drukuj kwitki 2"), this), "DrukujKw2But");

    CheckData = named(new QCheckBox(QStringLiteral("Uwzględnij daty na wydruku Kwitki 1"), this), "CheckData");
    Od = named(new QDateEdit(this), "Od");
    Do = named(new QDateEdit(this), "Do");
    for (QDateEdit *d : {Od, Do}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    }
    auto *dates = new QGridLayout;
    dates->addWidget(new QLabel(QStringLiteral("Od"), this), 0, 0);
    dates->addWidget(Od, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("Do"), this), 1, 0);
    dates->addWidget(Do, 1, 1);

    Sortowanie = named(new QGroupBox(QStringLiteral("Sortowanie - kwitki 1"), this), "Sortowanie");
    RadData = named(new QRadioButton(QStringLiteral("data wpłaty"), Sortowanie), "RadData");
    RadNazwisko = named(new QRadioButton(QStringLiteral("nazwisko"), Sortowanie), "RadNazwisko");
    RadNumer = named(new QRadioButton(QStringLiteral("numer potw."), Sortowanie), "RadNumer");
    auto *order = new QVBoxLayout(Sortowanie);
    order->addWidget(RadData);
    order->addWidget(RadNazwisko);
    order->addWidget(RadNumer);
    CheckPP = named(new QCheckBox(QStringLiteral("Miejsce na pieczątkę i podpis na kwitkach"), this), "CheckPP");

    // These six go without the guarded wrapper because printSelection puts the printout itself
    // inside guardDb.
    connect(DrukujPrzelBut, &QPushButton::clicked, this, [this] { printSelection(printTransferForms); });
    connect(DrukujKwitBut, &QPushButton::clicked, this, [this] { printSelection(printNoticesFirstLayout); });
    connect(DrukujKw2But, &QPushButton::clicked, this, [this] { printSelection(printNoticesSecondLayout); });
    connect(Drukujprzelew, &QAction::triggered, this, [this] { printCurrentRow(printTransferForms); });
    connect(Drukujkwitek1, &QAction::triggered, this, [this] { printCurrentRow(printNoticesFirstLayout); });
    connect(Drukujkwitek2, &QAction::triggered, this, [this] { printCurrentRow(printNoticesSecondLayout); });

    auto *side = new QVBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{DrukujBut, LMDButton1, DrukujPrzelBut, DrukujKwitBut,
                                                        DrukujKw2But, CheckData})
        side->addWidget(w);
    side->addLayout(dates);
    side->addWidget(Sortowanie);
    side->addWidget(CheckPP);
    side->addStretch(1);
    side->addWidget(ZamknijBut);

    auto *left = new QVBoxLayout;
    left->addLayout(top);
    left->addLayout(filters);
    left->addWidget(SMDBGrid1, 1);
    left->addWidget(LMiesiac);
    auto *outer = new QHBoxLayout(this);
    outer->addLayout(left, 1);
    outer->addLayout(side);

    // Makes a slot that runs a member function inside guardDb. It takes no arguments, and Qt drops
    // the ones a signal sends, so activated(int) and editTextChanged(QString) can share it with
    // clicked.
    auto guarded = [this](void (TBiezacyM::*handler)()) {
        return [this, handler] { guardDb([this, handler] { (this->*handler)(); }); };
    };
    // activated reports user choices only, so fillStatementYears can set the month index without
    // starting a query.
    connect(EdMiesiac, qOverload<int>(&QComboBox::activated), this, guarded(&TBiezacyM::EdMiesiacChange));
    // Unlike activated, editTextChanged also fires when code changes the text, which is why
    // EdRokChange checks m_filling.
    connect(EdRok, &QComboBox::editTextChanged, this, guarded(&TBiezacyM::EdRokChange));
    const QList<QPair<QCheckBox *, GroupType>> typeBoxes{
        {CheckPrzedsz, GroupType::Kindergarten}, {CheckZlobek, GroupType::Nursery}, {CheckPrac, GroupType::Employees}};
    // tb is captured by value in both lambdas, because typeBoxes is gone once the constructor
    // returns.
    for (const auto &tb : typeBoxes)
        connect(tb.first, &QCheckBox::clicked, this,
                [this, tb] { guardDb([this, tb] { typeBoxClicked(tb.first, tb.second); }); });
    connect(EdGrupa, qOverload<int>(&QComboBox::activated), this, guarded(&TBiezacyM::EdGrupaCloseUp));
    connect(CzyscBut, &QPushButton::clicked, this, guarded(&TBiezacyM::CzyscButClick));
    for (QCheckBox *box : {CheckWpl, CheckZap, CheckNZap, CheckW, CheckO})
        connect(box, &QCheckBox::clicked, this, [this, box] { guardDb([this, box] { filterBoxClicked(box); }); });
    for (QRadioButton *r : {RWszystkie, RGotowka, RPrzelew})
        connect(r, &QRadioButton::clicked, this, guarded(&TBiezacyM::refreshStatement));
    // toggled, not clicked, so the date boxes also follow a change made from code.
    connect(CheckData, &QCheckBox::toggled, this, [this](bool on) {
        Od->setEnabled(on);
        Do->setEnabled(on);
    });
    // Connected directly: these two handlers call guardDb themselves and open the preview after it
    // returns.
    connect(DrukujBut, &QPushButton::clicked, this, &TBiezacyM::DrukujButClick);
    connect(LMDButton1, &QPushButton::clicked, this, &TBiezacyM::LMDButton1Click);
}

// setChecked does not emit clicked, so the handlers for the type and filter boxes are called by
// hand. The type goes first, as it sets the year, month and group list that the later read uses.
void TBiezacyM::FormShow()
{
    RadNazwisko->setChecked(true);
    CheckZlobek->setText(DB->data().settings().current().groupTypeCaption(GroupType::Nursery));
    QCheckBox *first =
        DB->data().settings().current().defaultGroupType == GroupType::Kindergarten ? CheckPrzedsz : CheckZlobek;
    first->setChecked(true);
    typeBoxClicked(first, first == CheckPrzedsz ? GroupType::Kindergarten : GroupType::Nursery);
    Od->setDate(today());
    Do->setDate(today());
    CheckData->setChecked(false);
    // Needed although CheckData was just unticked: a box that was already unticked emits no
    // toggled, so the date boxes would stay enabled on opening.
    Od->setEnabled(false);
    Do->setEnabled(false);
    for (QCheckBox *box : {CheckZap, CheckWpl, CheckNZap, CheckPrac, CheckO})
        box->setChecked(false);
    departingOnly = code(WriteOff::Regular);
    CheckW->setChecked(true);
    filterBoxClicked(CheckW);
    showStatementMonth();
}

int TBiezacyM::paymentKind() const
{
    return RGotowka->isChecked() ? 1 : RPrzelew->isChecked() ? 2 : 0;
}

// Gives 0 for a box without a current entry as well as for an entry whose data is 0; both mean no
// narrowing by group.
qint64 TBiezacyM::groupId() const
{
    return EdGrupa->currentIndex() < 0 ? 0 : EdGrupa->currentData().toLongLong();
}

// Takes the newest year of the type and then the newest month within it, so the window lands on
// the latest billing month. m_type must be set before the call.
void TBiezacyM::fillStatementYears()
{
    MonthsData &months = DB->data().months();
    const GroupType type = m_type;
    year = months.latestYear(type);
    const QList<int> years = months.yearsOfType(type);
    // Filling the year box can change its text; the flag makes EdRokChange return at once, so no
    // list is read while year is already new and month still the old one.
    m_filling = true;
    EdRok->listYears(years, year, year);
    month = months.latestMonthOfType(GroupType(type), year);
    // Months count from 1 and the box from 0: month 3 selects index 2, while month 0 gives -1, no
    // selection.
    EdMiesiac->setCurrentIndex(month >= 1 && month <= 12 ? month - 1 : -1);
    m_filling = false;
}

void TBiezacyM::refreshStatement()
{
    StatementListFilter f;
    f.month = month;
    f.year = year;
    f.groupType = m_type;
    f.groupId = groupId();
    f.departingOnly = departingOnly == code(WriteOff::Departing);
    // The boxes exclude one another, so the order of the tests does not matter. With "Wszyscy",
    // "Odchodzące" or "Wpłaty" ticked, or nothing, the state is 0.
    f.paidState = CheckZap->isChecked() ? 1 : CheckNZap->isChecked() ? 2 : 0;
    f.showPayments = CheckWpl->isChecked();
    f.paymentKind = paymentKind();
    m_rows->setRows(DB->data().charges().monthlyStatement(f));
}

// Month 3 of 2026 gives "MARZEC  2026". With month 0 the text is two blanks and the year, and year
// 0 leaves it empty.
void TBiezacyM::showStatementMonth()
{
    QString text;
    if (year != 0) {
        if (month >= 1 && month <= 12)
            text = polishMonthNames().at(month - 1).toUpper();
        text += QStringLiteral("  ") + QString::number(year);
    }
    LMiesiac->setText(text);
}

void TBiezacyM::EdMiesiacChange()
{
    month = EdMiesiac->currentIndex() + 1;
    refreshStatement();
    showStatementMonth();
}

void TBiezacyM::EdRokChange()
{
    if (m_filling || EdMiesiac->currentIndex() < 0)
        return;
    // The year and the list stay as they were.
    if (!EdRok->readYear(&year))
        return;
    refreshStatement();
    showStatementMonth();
}

void TBiezacyM::typeBoxClicked(QCheckBox *box, GroupType type)
{
    if (box->isChecked()) {
        for (QCheckBox *other : {CheckPrzedsz, CheckZlobek, CheckPrac})
            if (other != box)
                other->setChecked(false);
        EdGrupa->setEnabled(type != GroupType::Employees);
        m_type = type;
        fillStatementYears();
    } else if (!CheckPrzedsz->isChecked() && !CheckZlobek->isChecked() && !CheckPrac->isChecked()) {
        // Every type; the year and month stay as they are.
        m_type = GroupType::All;
    }
    reopenGroups();
    refreshStatement();
    showStatementMonth();
}

void TBiezacyM::reopenGroups()
{
    accounting::fillGroupsOfType(EdGrupa, m_type);
}

void TBiezacyM::clearGroup()
{
    const QSignalBlocker block(EdGrupa);
    EdGrupa->setCurrentIndex(EdGrupa->count() > 0 ? 0 : -1);
}

void TBiezacyM::EdGrupaCloseUp()
{
    if (groupId() != 0)
        refreshStatement();
}

void TBiezacyM::CzyscButClick()
{
    clearGroup();
    // After the reset the list is read again only with a usable year and a chosen month; otherwise
    // the rows stay as they are.
    if (year > 1 && EdMiesiac->currentIndex() >= 0)
        refreshStatement();
}

void TBiezacyM::filterBoxClicked(QCheckBox *box)
{
    if (box->isChecked())
        for (QCheckBox *other : {CheckWpl, CheckZap, CheckNZap, CheckW, CheckO})
            if (other != box)
                other->setChecked(false);
    // Must follow the loop: ticking "Zapłacone" while "Odchodzące" was ticked clears CheckO first,
    // and the field then falls back to Regular. Unticking the last box leaves none ticked, which
    // gives the same filter as "Wszyscy".
    departingOnly = code(CheckO->isChecked() ? WriteOff::Departing : WriteOff::Regular);
    refreshStatement();
}

StatementSelection TBiezacyM::selection() const
{
    StatementSelection s;
    s.month = month;
    s.year = year;
    s.groupType = m_type;
    s.groupId = groupId();
    s.paid = CheckZap->isChecked();
    s.unpaid = CheckNZap->isChecked();
    s.payments = CheckWpl->isChecked();
    s.departingOnly = departingOnly == code(WriteOff::Departing);
    s.paymentKind = paymentKind();
    s.currentRowOnly = currentRowOnly;
    const ChargesListRow *current = m_rows->currentRow();
    // 0 when the grid has no current row or the row carries no person key.
    s.currentId = current && current->ID_DZIECI ? *current->ID_DZIECI : 0;
    // The texts come from the boxes, so yearText can differ from year while the typed year is not
    // readable.
    s.monthText = EdMiesiac->currentText();
    s.yearText = EdRok->currentText();
    s.monthLabel = LMiesiac->text();
    s.interestFixedFeeOnly = DB->data().settings().current().interestFixedFeeOnly;
    s.parentsCouncil = DB->data().settings().current().parentsCouncil;
    s.useDateRange = CheckData->isChecked();
    s.dateFrom = Od->date();
    s.dateTo = Do->date();
    s.noticeOrder = RadData->isChecked()    ? StatementSelection::NoticeOrder::PaymentDate
                    : RadNumer->isChecked() ? StatementSelection::NoticeOrder::ReceiptNumber
                                            : StatementSelection::NoticeOrder::Surname;
    s.stampAndSignature = CheckPP->isChecked();
    return s;
}

void TBiezacyM::printSelection(const SelectionPrintout &printout)
{
    // selection() has to run before the flag is cleared, since it copies the flag. Clearing it
    // ahead of the printout means a database error there cannot leave the next button press
    // limited to one row.
    const StatementSelection chosen = selection();
    currentRowOnly = false;
    guardDb([&] { printout(this, chosen); });
}

void TBiezacyM::printCurrentRow(const SelectionPrintout &printout)
{
    currentRowOnly = true;
    printSelection(printout);
}

bool TBiezacyM::hourlyType() const
{
    return DB->data().settings().current().hourlyFee(m_type);
}

// The texts end in a blank because statementPrintout appends the month label directly.
QString TBiezacyM::filterTitle() const
{
    if (CheckZap->isChecked())
        return QStringLiteral("Zestawienie należności zapłaconych za miesiąc ");
    if (CheckNZap->isChecked())
        return QStringLiteral("Zestawienie należności niezapłaconych za miesiąc ");
    if (CheckWpl->isChecked())
        return QStringLiteral("Zestawienie wpłat za miesiąc ");
    return QStringLiteral("Zestawienie należności zapłaconych i niezapłaconych za miesiąc ");
}

ReportDocument TBiezacyM::statementPrintout() const
{
    MonthlyStatementTexts texts;
    texts.title = filterTitle() + LMiesiac->text();
    texts.group = groupId() != 0 ? EdGrupa->currentText() : QString();
    texts.fixedFeeHeading =
        hourlyType() ? QStringLiteral("Opł. za godz. ponad prog.") : QStringLiteral("Opłata stała");
    // Uses the rows in the grid without reading them again, so the paper matches the screen.
    return buildMonthlyStatement(texts, m_rows->rows());
}

void TBiezacyM::DrukujButClick()
{
    ReportDocument doc;
    // The preview opens only if guardDb reports success; after an error doc is still empty.
    if (guardDb([this, &doc] { doc = statementPrintout(); }))
        showReportPreview(doc, this);
}

std::optional<ReportDocument> TBiezacyM::hoursPrintout()
{
    if (!hourlyType()) {
        showMessage(QStringLiteral("To zestawienie dostępne jest tylko przy naliczaniu godzinowym."),
                    QStringLiteral("Informacja"), MsgIcon::Information);
        return std::nullopt;
    }
    HoursStatementTexts texts;
    texts.month = EdMiesiac->currentText().toUpper() + QLatin1Char(' ') + EdRok->currentText();
    if (groupId() != 0)
        texts.group = EdGrupa->currentText();

    DataModules &data = DB->data();
    QList<float> rates;
    // Without an opened month the list of rates stays empty. A rate with no amount becomes 0
    // rather than being skipped, so the later rates keep their positions: 5, none, 8 gives 5, 0,
    // 8.
    if (const auto billing = data.months().findMonth(month, year, m_type))
        for (const HourlyRateRow &rate : data.months().hourlyRates(billing->ID_MIESIACP))
            rates << (rate.KWOTA ? rate.KWOTA->toFloat() : 0.0f);
    const QList<HoursStatementSource> sources = data.charges().hoursStatement(month, year, m_type, groupId());
    return buildHoursStatement(texts, hoursStatementRows(sources, rates, DB->data().settings().current().hoursPerMonth));
}

void TBiezacyM::LMDButton1Click()
{
    // Stays empty in two cases: a failed read, where guardDb returns false, and a type not charged
    // by hours, where the guard succeeds and the user has already seen the message.
    std::optional<ReportDocument> doc;
    // A printout whose rows could not be read is not shown.
    if (guardDb([this, &doc] { doc = hoursPrintout(); }) && doc)
        showReportPreview(*doc, this);
}
