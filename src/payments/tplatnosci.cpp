/*
 * Lists the charges of one billing month and opens the registration of a payment for the
 * highlighted row. The choice of rows lives in month, year, settledFilter and departingOnly; the
 * handlers change these and call refreshChargesGrid, which builds the filter from them and the
 * search box. FormShow sets the opening month and year, and until then a refresh does nothing.
 * Registering hands a copy of the row to AddPlatnosc, then reads the list again and restores the
 * highlight.
 */
#include "tplatnosci.h"
#include "informationlist.h"
#include "openingmonth.h"
#include "core/calendar.h"
#include "taddplatnosc.h"
#include "core/modes.h"
#include "data/datamodules.h"
#include "db/tdb.h"
#include "ui/dbguard.h"
#include "ui/reportpreview.h"
#include "ui/tmainbase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QStringList monthNames()
{
    return polishMonthNames();
}

namespace {
QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}
} // namespace

TPlatnosci::TPlatnosci(QWidget *parent) : TListWindow(parent)
{
    setWindowTitle(QStringLiteral("Płatności"));
    // Closing destroys the window, so a pointer to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    CheckArch->hide();
    search().setColumns({{QStringLiteral("Imię"), QStringLiteral("D.IMIE")},
                         {QStringLiteral("Nazwisko"), QStringLiteral("D.NAZWISKO")}});

    EdMiesiac = new QComboBox(this);
    EdMiesiac->setObjectName(QStringLiteral("EdMiesiac"));
    EdMiesiac->addItems(monthNames());
    EdRok = new YearBox(this, false);
    // Lets eventFilter below turn away typing in the year box.
    EdRok->installEventFilter(this);
    filterBar()->addWidget(new QLabel(QStringLiteral("Miesiąc"), this));
    filterBar()->addWidget(EdMiesiac);
    filterBar()->addWidget(new QLabel(QStringLiteral("Rok"), this));
    filterBar()->addWidget(EdRok);

    LDziecko = addNameLabel();

    // The lambda identifies a row by its charge, ID_NALEZNOSC, not by its person.
    rows = new RowList<ChargesDueRow>({PV_LIST_FIELD(ChargesDueRow, NAZWISKO).grid(QStringLiteral("NAZWISKO")),
                                       PV_LIST_FIELD(ChargesDueRow, IMIE).grid(QStringLiteral("IMIĘ")),
                                       PV_LIST_FIELD(ChargesDueRow, BRAK).grid(QStringLiteral("DO ZAPŁATY")),
                                       PV_LIST_FIELD(ChargesDueRow, DATAZAP).grid(QStringLiteral("DATA ZAPŁATY"))},
                                      [](const ChargesDueRow &r) { return r.ID_NALEZNOSC; }, this);
    setList(rows);

    // The right-hand column, above "Zamknij".
    auto *due = new QHBoxLayout;
    due->addWidget(new QLabel(QStringLiteral("Termin płatności:"), this));
    LData = new QLabel(this);
    LData->setObjectName(QStringLiteral("LData"));
    due->addWidget(LData);
    auto *dueBox = new QWidget(this);
    dueBox->setLayout(due);

    CheckO = checkBox(this, "CheckO", QStringLiteral("Odchodzące"));
    CheckZap = checkBox(this, "CheckZap", QStringLiteral("Rozliczone"));
    CheckNZap = checkBox(this, "CheckNZap", QStringLiteral("Nierozliczone"));
    auto *filters = new QGroupBox(this);
    auto *fl = new QVBoxLayout(filters);
    fl->addWidget(CheckO);
    fl->addWidget(CheckZap);
    fl->addWidget(CheckNZap);
    fl->addWidget(new QLabel(QStringLiteral("(w tym nadpłaty)"), filters));

    CheckPotw = checkBox(this, "CheckPotw", QStringLiteral("standardowe"));
    CheckPotwSzczeg = checkBox(this, "CheckPotwSzczeg", QStringLiteral("szczegółowe"));
    auto *print = new QGroupBox(QStringLiteral("Drukuj potwierdzenie płatności:"), this);
    auto *pl = new QVBoxLayout(print);
    pl->addWidget(CheckPotw);
    pl->addWidget(CheckPotwSzczeg);

    addSideWidget(dueBox);
    addSideWidget(filters);
    WszyscyBut = addButton(QStringLiteral("WszyscyBut"), QStringLiteral("Wszyscy"));
    RejestrujBut = addButton(QStringLiteral("RejestrujBut"), QStringLiteral("Rejestruj płatność"));
    addSideWidget(print);
    LMDButton1 = addButton(QStringLiteral("LMDButton1"), QStringLiteral("Drukuj informacje\ndla rodziców"));

    // Handlers that reach the database run inside guardDb. The two confirmation boxes and the
    // click on a grid cell work on what is already loaded and do without it.
    connect(RejestrujBut, &QPushButton::clicked, this, [this] { guardDb([this] { RejestrujButClick(); }); });
    connect(LMDButton1, &QPushButton::clicked, this, [this] { guardDb([this] { LMDButton1Click(); }); });
    connect(WszyscyBut, &QPushButton::clicked, this, [this] { guardDb([this] { WszyscyButClick(); }); });
    connect(CheckO, &QCheckBox::clicked, this, [this] { guardDb([this] { CheckOClick(); }); });
    connect(CheckZap, &QCheckBox::clicked, this, [this] { guardDb([this] { CheckZapClick(); }); });
    connect(CheckNZap, &QCheckBox::clicked, this, [this] { guardDb([this] { CheckNZapClick(); }); });
    // The two confirmation boxes exclude each other, but both may be off, which radio buttons
    // would not allow. setChecked does not emit clicked, so the two handlers do not call each
    // other.
    connect(CheckPotw, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            CheckPotwSzczeg->setChecked(false);
    });
    connect(CheckPotwSzczeg, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            CheckPotw->setChecked(false);
    });
    connect(EdMiesiac, qOverload<int>(&QComboBox::activated), this,
            [this] { guardDb([this] { EdMiesiacChange(); }); });
    connect(EdRok, qOverload<int>(&QComboBox::activated), this, [this] { guardDb([this] { EdRokChange(); }); });
    connect(SMDBGrid1, &DbGrid::clicked, this, [this] { SMDBGrid1CellClick(); });
}

// Sets the boxes, search, month and year first and reads the list last, since the read takes its
// filter from them.
void TPlatnosci::FormShow()
{
    Main->dialogOpen = 1;
    CheckNZap->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand to set settledFilter to
    // 2. On the first showing month is still 0 and its refresh returns without reading.
    CheckNZapClick();
    // 1 ticks the standard confirmation and 2 the detailed one; 0, the default, ticks neither.
    const int potw = DB->settingsFile->readInteger(QStringLiteral("USTAW"), QStringLiteral("POTW"), 0);
    CheckPotw->setChecked(potw == 1);
    CheckPotwSzczeg->setChecked(potw == 2);

    resetSearch();
    departingOnly = code(WriteOff::Regular);

    // Besides giving the month and year to open with, this call is handed the year box to fill.
    const OpeningMonth at = listPaymentYears(EdRok, DB->data().settings().current().chargeCurrentMonth);
    month = at.month;
    year = at.year;
    // The box counts from 0: March, month 3, is entry 2. A month below 1 selects nothing.
    EdMiesiac->setCurrentIndex(month >= 1 ? qMin(month - 1, 11) : -1);
    showDueDate();
    refreshChargesGrid();
}

// Call it before refreshChargesGrid, which takes the search column and pattern into its filter.
void TPlatnosci::resetSearch()
{
    search().chooseColumn(QStringLiteral("Nazwisko"));
    search().clearQuietly();
}

void TPlatnosci::EdMiesiacChange()
{
    // Entry 0 is January, month 1.
    month = EdMiesiac->currentIndex() + 1;
    resetSearch();
    showDueDate();
    refreshChargesGrid();
}

// A new month or year drops the search, so the list starts with everyone the boxes let through,
// and the due date changes with it.
void TPlatnosci::EdRokChange()
{
    year = EdRok->currentText().toInt();
    resetSearch();
    showDueDate();
    refreshChargesGrid();
}

bool TPlatnosci::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true stops the event before it reaches the year box; other events go on to the
    // base class.
    if (watched == EdRok && refuseTyping(event))
        return true;
    return TListWindow::eventFilter(watched, event);
}

void TPlatnosci::CheckOClick()
{
    // The box switches between two separate lists, regular charges or departing settlements; it
    // does not add one to the other.
    departingOnly = code(CheckO->isChecked() ? WriteOff::Departing : WriteOff::Regular);
    refreshChargesGrid();
}

// "Rozliczone" and "Nierozliczone" exclude each other, and with both off settledFilter is 0 and
// lists either kind. Unticking the other box from code does not run its handler, which would set
// the filter back to 0.
void TPlatnosci::CheckZapClick()
{
    if (CheckZap->isChecked()) {
        CheckNZap->setChecked(false);
        settledFilter = 1;
    } else {
        settledFilter = 0;
    }
    refreshChargesGrid();
}

void TPlatnosci::CheckNZapClick()
{
    if (CheckNZap->isChecked()) {
        CheckZap->setChecked(false);
        settledFilter = 2;
    } else {
        settledFilter = 0;
    }
    refreshChargesGrid();
}

// Clears the three boxes together with the two fields behind them, then reads once. The month,
// year and search stay, and the list goes back to regular charges, not to regular and departing
// ones together.
void TPlatnosci::WszyscyButClick()
{
    CheckO->setChecked(false);
    CheckZap->setChecked(false);
    CheckNZap->setChecked(false);
    settledFilter = 0;
    departingOnly = code(WriteOff::Regular);
    refreshChargesGrid();
}

void TPlatnosci::refreshChargesGrid()
{
    if (month < 1)
        return; // not shown yet
    PaymentListFilter f;
    f.month = month;
    f.year = year;
    f.departing = departingOnly;
    f.settled = settledFilter;
    f.searchColumn = search().column();
    f.pattern = search().pattern();
    // Taken for the same month and year as the rows below and later handed on with the row being
    // registered. Keep the two reads together, or a row would travel with a set from another
    // reading.
    m_laterSeen = laterChargesSeen(DB->data(), month, year);
    rows->setRows(DB->data().charges().paymentsDue(f));
}

// refreshChargesGrid does not update this label, so call it after each change of month or year.
void TPlatnosci::showDueDate()
{
    const QDate due = DB->data().months().dueDate(month, year);
    LData->setText(dateText(due));
}

// Without a current row the previous name stays, in the field and in the header; followCurrentRow
// is the one that clears it.
void TPlatnosci::SMDBGrid1CellClick()
{
    const ChargesDueRow *row = rows->currentRow();
    if (!row)
        return;
    personName = row->personName();
    LDziecko->setText(personName);
}

// Checks the row and the later months first, then fills PaymentOpening from the row and the
// window's fields. The refusals return before the dialog opens.
void TPlatnosci::RejestrujButClick()
{
    const ChargesDueRow *row = rows->currentRow();
    // No highlighted row and a row without a person both give 0 and end in the same message.
    const qint64 person = row ? row->ID_DZIECI : 0;
    if (person <= 0) {
        showMessage(QStringLiteral("Musisz zaznaczyć pozycję, lub zmienić miesiąc."), QStringLiteral("Błąd"),
                    MsgIcon::Warning);
        return;
    }
    // The name goes on the receipt: take it from the row being registered, also
    // when the row was reached with the keyboard rather than a click.
    SMDBGrid1CellClick();
    // The refresh after the dialog replaces the rows, so the position is noted now for
    // returnToRememberedRow.
    rememberRow();
    if (DB->data().payments().paidLaterMonth(person, month, year)) {
        showMessage(QStringLiteral("Zostały dokonane wpłaty za następny miesiąc, nie można dokonać rejestracji wpłaty."),
                    QStringLiteral("Błąd"), MsgIcon::Warning);
        return;
    }
    PaymentOpening opening;
    // The cast assigns just the ChargesDueRow part of listed; whatever else it holds keeps its
    // initial value. It is a copy, so the dialog does not depend on rows that a refresh replaces.
    static_cast<ChargesDueRow &>(opening.listed) = *row;
    opening.month = month;
    opening.year = year;
    opening.departing = WriteOff(departingOnly);
    opening.personName = personName;
    // With neither box ticked, confirmation keeps the value it starts with.
    if (CheckPotw->isChecked())
        opening.confirmation = ConfirmationChoice::Standard;
    else if (CheckPotwSzczeg->isChecked())
        opening.confirmation = ConfirmationChoice::Detailed;
    opening.laterSeen = m_laterSeen;
    // The callback lets the dialog have the list read again; it is also read here before the
    // highlight is restored.
    AddPlatnosc->showFor(opening, [this] { refreshChargesGrid(); });
    refreshChargesGrid();
    returnToRememberedRow();
    // A settled row may have left the list, and the highlight with it.
    followCurrentRow();
}

// With "Nierozliczone" on, a fully paid charge is gone after the refresh. If no row is current
// then, the name is cleared so that the header does not go on naming a person who is no longer
// highlighted.
void TPlatnosci::followCurrentRow()
{
    if (rows->currentRow()) {
        SMDBGrid1CellClick();
        return;
    }
    personName.clear();
    LDziecko->setText(nobodyName());
}

// Takes the rows from the grid, so the month, the boxes and the search limit the printout as well,
// and nothing is read again.
ReportDocument TPlatnosci::informationList() const
{
    QVector<InformationRow> lines;
    // Names lose surrounding blanks, and a row without an amount due is printed as 0.00.
    for (const ChargesDueRow &r : rows->rows())
        lines.append({r.NAZWISKO.trimmed(), r.IMIE.trimmed(), r.BRAK.value_or(Decimal(0, 2))});
    return buildInformationList(lines);
}

void TPlatnosci::LMDButton1Click()
{
    showReportPreview(informationList(), this);
}
