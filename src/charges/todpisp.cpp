/*
 * Settles the charges of departing employees: it lists a month's people, loads the clicked
 * person's figures, recalculates after an entry and saves the result. The figures run one way:
 * m_loaded holds what was read, m_input is that plus the user's entries, and settleDeparture()
 * turns m_input into m_settlement, which is shown and saved. m_figuresLoaded gates this path, so
 * text put into boxes by code while it is false calculates nothing. FormShow() has to run first,
 * because it sets the month and year the other handlers use and rebuilds the working list. Reads
 * here run under guardDb(), writes under commitUnit().
 */
#include "todpisp.h"
#include "chargeedits.h"
#include "taddodpis.h"
#include "core/messages.h"
#include "core/modes.h"
#include "core/money.h"
#include "data/datamodules.h"
#include "db/tdb.h"
#include "ui/dbgrid.h"
#include "ui/dbguard.h"
#include "ui/listsearch.h"
#include "ui/listwindow.h"
#include "ui/numberbox.h"
#include "ui/tmainbase.h"
#include "ui/windowfinish.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

using namespace chargeedits;

namespace {

// The window serves the employees only.
constexpr GroupType kEmployees = GroupType::Employees;

const QString kError = QStringLiteral("Błąd");
// Serves two cases: the chosen year lacks the month, or a person's figures for the month could not
// be loaded.
const QString kNoMonth = QStringLiteral("Brak tego miesiąca, nie został jeszcze utworzony.");

// Changes a copy of the box's own font, so the family and size given by resultEdit() stay and just
// the weight differs.
QLineEdit *boldResult(QWidget *parent, const char *name)
{
    QLineEdit *e = resultEdit(parent, name);
    QFont bold = e->font();
    bold.setBold(true);
    e->setFont(bold);
    return e;
}

// A box with its caption on the left and its unit on the right.
void addAmountRow(QGridLayout *grid, const QString &caption, QWidget *box, const QString &unit = QStringLiteral("zł"))
{
    // Read once, before anything is added: the caption extends the grid, so a second rowCount()
    // would put the box one row lower than its caption.
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(caption, box->parentWidget()), row, 0);
    grid->addWidget(box, row, 1);
    if (!unit.isEmpty())
        grid->addWidget(new QLabel(unit, box->parentWidget()), row, 2);
}

// The bold result of a page under its boxes, the page's last row.
void addResultRow(QGridLayout *grid, QLabel *caption, QLineEdit *box)
{
    const int row = grid->rowCount();
    grid->addWidget(caption, row, 0);
    grid->addWidget(box, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("zł"), box->parentWidget()), row, 2);
    // The empty row below takes the spare height and keeps the boxes together at the top. Rows
    // added after this one would land in or below that stretch, so this must be the page's last
    // call.
    grid->setRowStretch(row + 1, 1);
}

// "0.00" of an amount above 0, else "0".
QString positiveMoney(float value) { return value > 0 ? moneyText(value) : QStringLiteral("0"); }

// The picker serves the whole run, owned by the main window: its search
// column carries over from one showing to the next.
TAddOdpis &departurePicker()
{
    // QPointer turns null when the main window deletes the picker, so a later call makes a new one
    // instead of using a dangling pointer.
    static QPointer<TAddOdpis> picker;
    if (!picker)
        picker = new TAddOdpis(Main);
    return *picker;
}

} // namespace

// DB must already exist, since m_data is made from it. The build order matters too: the bar
// supplies the two boxes ListSearch works on, and PageControl1 must stand before buildPages() uses
// it as the pages' parent. No data is read here; that waits for FormShow().
TOdpisP::TOdpisP(QWidget *parent)
    : TCardWindow(parent),
      m_data(std::make_unique<DepartureData>(DB->data())),
      m_persons(personList<PersonNameRow>(180, 120, this))
{
    setObjectName(QStringLiteral("OdpisP"));
    setWindowTitle(QStringLiteral("Pracownicy odchodzący - odpisywanie"));

    const PersonMonthBar bar = personMonthBar(this);
    EdWg = bar.EdWg;
    EdSzukaj = bar.EdSzukaj;
    EdMiesiac = bar.EdMiesiac;
    EdRok = bar.EdRok;
    LDziecko = bar.LDziecko;

    // The reset stands outside the guarded read, so when the read fails the previous person's
    // figures still do not stay beside the list.
    m_search = new ListSearch(EdWg, EdSzukaj, [this] {
        guardDb([this] { openMonthList(true); });
        resetDepartureForm();
    }, this);
    m_search->setColumns({{QStringLiteral("Imię"), QStringLiteral("D.IMIE")},
                          {QStringLiteral("Nazwisko"), QStringLiteral("D.NAZWISKO")}});

    SMDBGrid1 = new DbGrid(this);
    SMDBGrid1->setList(m_persons);
    SMDBGrid1->setMinimumWidth(320);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    buildPages();

    Label11 = boldLabel(this, "Label11", QStringLiteral("Do zapłaty:"));
    EdRazem = boldResult(this, "EdRazem");
    auto *totalRow = new QHBoxLayout;
    totalRow->addStretch(1);
    totalRow->addWidget(Label11);
    totalRow->addWidget(EdRazem);
    totalRow->addWidget(new QLabel(QStringLiteral("zł"), this));

    const auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // An auto-default button in a Qt dialog can be pressed by Enter, so leaving this on could
        // save or remove something while a number is being typed.
        b->setAutoDefault(false);
        return b;
    };
    ZapiszBut = button("ZapiszBut", QStringLiteral("Zapisz"));
    ZamknijBut = button("ZamknijBut", QStringLiteral("Zamknij"));
    WszyscyBut = button("WszyscyBut", QStringLiteral("Wszyscy"));
    DodajBut = button("DodajBut", QStringLiteral("Dodaj"));
    UsunBut = button("UsunBut", QStringLiteral("Usuń"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(WszyscyBut);
    buttons->addWidget(DodajBut);
    buttons->addWidget(UsunBut);
    buttons->addStretch(1);
    buttons->addWidget(ZapiszBut);
    buttons->addWidget(ZamknijBut);

    auto *right = new QVBoxLayout;
    right->addWidget(PageControl1, 1);
    right->addLayout(totalRow);
    auto *body = new QHBoxLayout;
    body->addWidget(SMDBGrid1);
    body->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar.layout);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    connect(ZapiszBut, &QPushButton::clicked, this, [this] { ZapiszButClick(); });
    connect(ZamknijBut, &QPushButton::clicked, this, [this] { ZamknijButClick(); });
    connect(WszyscyBut, &QPushButton::clicked, this, [this] { FormShow(); });
    connect(DodajBut, &QPushButton::clicked, this, [this] { DodajButClick(); });
    connect(UsunBut, &QPushButton::clicked, this, [this] { UsunButClick(); });
    connect(SMDBGrid1, &QAbstractItemView::clicked, this, [this] { SMDBGrid1CellClick(); });
    // activated comes from the user's own choice, not from setCurrentIndex(), so setting the month
    // in FormShow() does not run EdMiesiacChange().
    connect(EdWg, QOverload<int>::of(&QComboBox::activated), this, [this] { resetDepartureForm(); });
    connect(EdMiesiac, QOverload<int>::of(&QComboBox::activated), this, [this] { EdMiesiacChange(); });
    // Unlike activated, currentTextChanged also fires when code fills the box. Without the flag,
    // listing the years would start a list read and could show the missing month message in the
    // middle of FormShow().
    connect(EdRok, &QComboBox::currentTextChanged, this, [this] {
        if (!m_fillingYears)
            EdRokChange();
    });
}

TOdpisP::~TOdpisP() = default;

// Makes the five pages and only then connects the entry boxes, so setting them up triggers no
// calculation. Boxes from resultEdit() are outputs; those from numberEdit() are entries unless set
// read-only, as the two percentages and EdZwolWyz are, whose values come from the loaded record.
void TOdpisP::buildPages()
{
    // "Żywienie": the plan's meals, shown only.
    auto *meals = new QWidget(PageControl1);
    auto *group = new QGroupBox(QStringLiteral("Posiłki"), meals);
    auto *gl = new QVBoxLayout(group);
    ChS1 = checkBox(group, "ChS1", QStringLiteral("1 śniadanie"));
    ChS2 = checkBox(group, "ChS2", QStringLiteral("2 śniadanie"));
    ChO = checkBox(group, "ChO", QStringLiteral("obiad"));
    ChP = checkBox(group, "ChP", QStringLiteral("podwieczorek"));
    ChK = checkBox(group, "ChK", QStringLiteral("kolacja"));
    for (QCheckBox *c : {ChS1, ChS2, ChO, ChP, ChK}) {
        c->setEnabled(false);
        gl->addWidget(c);
    }
    auto *ml = new QVBoxLayout(meals);
    ml->addWidget(group);
    ml->addStretch(1);

    // "Obecność".
    auto *attendance = new QWidget(PageControl1);
    LMiesiacP = new QLabel(attendance);
    LMiesiacP->setObjectName(QStringLiteral("LMiesiacP"));
    EdLdni = resultEdit(attendance, "EdLdni");
    EdObdni = resultEdit(attendance, "EdObdni");
    EdNdni = resultEdit(attendance, "EdNdni");
    EdOdni = resultEdit(attendance, "EdOdni");
    EdOdlStala = numberEdit(attendance, "EdOdlStala");
    auto *ag = new QGridLayout;
    addAmountRow(ag, QStringLiteral("Liczba dni w miesiącu"), EdLdni, QString());
    addAmountRow(ag, QStringLiteral("Liczba dni obecnych"), EdObdni, QString());
    addAmountRow(ag, QStringLiteral("Liczba dni nieobecnych"), EdNdni, QString());
    addAmountRow(ag, QStringLiteral("Liczba dni odliczonych\nz żywienia"), EdOdni, QString());
    addAmountRow(ag, QStringLiteral("Liczba dni nieobecnych\nobniżających opłatę stałą"), EdOdlStala, QString());
    auto *al = new QVBoxLayout(attendance);
    al->addWidget(LMiesiacP);
    al->addLayout(ag);
    al->addStretch(1);

    // "Opł. stała".
    auto *fee = new QWidget(PageControl1);
    EdStala = resultEdit(fee, "EdStala");
    EdProcentOp = numberEdit(fee, "EdProcentOp");
    EdProcentOp->setReadOnly(true);
    EdOplataSt = resultEdit(fee, "EdOplataSt");
    EdOdlStalej = resultEdit(fee, "EdOdlStalej");
    EdInneZSt = numberEdit(fee, "EdInneZSt");
    Label20 = boldLabel(fee, "Label20", QStringLiteral("Opłata stała - do zapłaty"));
    EdStalaKoniec = boldResult(fee, "EdStalaKoniec");
    auto *fg = new QGridLayout(fee);
    addAmountRow(fg, QStringLiteral("Opłata stała"), EdStala);
    addAmountRow(fg, QStringLiteral("Procent opłaty stałej"), EdProcentOp, QStringLiteral("%"));
    addAmountRow(fg, QStringLiteral("Opłata stała po korekcie"), EdOplataSt);
    addAmountRow(fg, QStringLiteral("Odliczenie opłaty stałej\nza nieobecność"), EdOdlStalej);
    addAmountRow(fg, QStringLiteral("Inne zwolnienia z opłaty stałej"), EdInneZSt);
    addResultRow(fg, Label20, EdStalaKoniec);

    // "Opł. żywienie".
    auto *mealFee = new QWidget(PageControl1);
    EdPrzygPosilki = resultEdit(mealFee, "EdPrzygPosilki");
    EdProcentZyw = numberEdit(mealFee, "EdProcentZyw");
    EdProcentZyw->setReadOnly(true);
    EdZwolWyz = numberEdit(mealFee, "EdZwolWyz");
    EdZwolWyz->setReadOnly(true);
    EdKorektaPos = resultEdit(mealFee, "EdKorektaPos");
    EdOdlZywienie = resultEdit(mealFee, "EdOdlZywienie");
    EdZObiad = numberEdit(mealFee, "EdZObiad");
    EdZAll = numberEdit(mealFee, "EdZAll");
    LZywienie = boldLabel(mealFee, "LZywienie", QStringLiteral("Opłata za wyżywienie - do zapłaty"));
    EdZywienieKoniec = boldResult(mealFee, "EdZywienieKoniec");
    auto *mg = new QGridLayout(mealFee);
    addAmountRow(mg, QStringLiteral("Wyżywienie"), EdPrzygPosilki);
    addAmountRow(mg, QStringLiteral("Procent opłaty za wyżywienie"), EdProcentZyw, QStringLiteral("%"));
    addAmountRow(mg, QStringLiteral("Zwolnienie za wyżywienie"), EdZwolWyz);
    addAmountRow(mg, QStringLiteral("Wyżywienie po korekcie"), EdKorektaPos);
    addAmountRow(mg, QStringLiteral("Odliczenia za wyżywienie -\n- nieobecność"), EdOdlZywienie);
    addAmountRow(mg, QStringLiteral("Zwolnienie obiadu (MOPS)"), EdZObiad, QStringLiteral("%"));
    addAmountRow(mg, QStringLiteral("Zwolnienie z całego dnia (MOPS)"), EdZAll, QStringLiteral("%"));
    addResultRow(mg, LZywienie, EdZywienieKoniec);

    // "Zaległości".
    auto *arrears = new QWidget(PageControl1);
    EdNiedopl = resultEdit(arrears, "EdNiedopl");
    EdDniZwl = resultEdit(arrears, "EdDniZwl");
    EdOdsetki = resultEdit(arrears, "EdOdsetki");
    EdNadpl = resultEdit(arrears, "EdNadpl");
    auto *rg = new QGridLayout(arrears);
    addAmountRow(rg, QStringLiteral("Niedopłata"), EdNiedopl);
    addAmountRow(rg, QStringLiteral("Dni zwłoki łącznie"), EdDniZwl, QString());
    addAmountRow(rg, QStringLiteral("Odsetki"), EdOdsetki);
    addAmountRow(rg, QStringLiteral("Nadpłata"), EdNadpl);
    rg->setRowStretch(rg->rowCount(), 1);

    PageControl1->addTab(meals, QStringLiteral("Żywienie"));
    PageControl1->addTab(attendance, QStringLiteral("Obecność"));
    PageControl1->addTab(fee, QStringLiteral("Opł. stała"));
    PageControl1->addTab(mealFee, QStringLiteral("Opł. żywienie"));
    PageControl1->addTab(arrears, QStringLiteral("Zaległości"));

    // Every entry recalculates; an emptied amount box shows "0" again, selected.
    // A text that is no number, or has more decimals than its column keeps, is
    // refused at once and the figures stay.
    const auto recalcOn = [this](QLineEdit *box, bool zeroWhenEmptied) {
        // Listens to textChanged rather than textEdited, so the handler also runs for setText() in
        // the reset and the load. recalculate() ignores those runs while m_figuresLoaded is false.
        connect(box, &QLineEdit::textChanged, this, [this, box, zeroWhenEmptied] {
            if (zeroWhenEmptied && zeroWhenEmpty(box))
                return; // the "0" put in runs this again
            // The parsed value is thrown away: this read only decides whether the text is
            // acceptable, and recalculate() then takes the numbers from the boxes itself.
            Decimal ignored;
            if (readNumberBox(box, &ignored, limitOf(inputs(), box), EmptyBox::Zero))
                recalculate();
        });
    };
    // The first three boxes are left blank when emptied; the four after them get a "0" back.
    recalcOn(EdOdlStala, false);
    recalcOn(EdProcentOp, false);
    recalcOn(EdProcentZyw, false);
    recalcOn(EdInneZSt, true);
    recalcOn(EdZwolWyz, true);
    recalcOn(EdZObiad, true);
    recalcOn(EdZAll, true);
}

// The one list of boxes the user can change, with their limits. The check while typing,
// recalculate() and the check before saving all use it, so a new entry box belongs here as well as
// in recalculate() and recalcOn.
QList<NumberInput> TOdpisP::inputs() const
{
    const NumberLimit amount = NumberLimit::amount();
    return {EdOdlStala, {EdInneZSt, amount}, EdZObiad, {EdZAll, amount}};
}

// Starts the window afresh and also serves the WszyscyBut button, so pressing that goes back to
// the latest year and month and rebuilds the working list. The year must be known before the
// latest month is asked for, and both before the list is rebuilt and read.
void TOdpisP::FormShow()
{
    Main->dialogOpen = 0;
    saveMode = 0;
    resetDepartureForm();
    guardDb([this] {
        year = m_data->latestYear(kEmployees);
        m_fillingYears = true;
        EdRok->listYears(m_data->years(kEmployees), year, year);
        m_fillingYears = false;
        m_search->chooseColumn(QStringLiteral("Nazwisko"));
        m_search->clearQuietly();
        month = m_data->latestMonth(kEmployees, year);
        // Months count from 1 and the box from 0, so March, 3, is index 2. A month of 0 would give
        // index -1, which is no choice, and calcDeparture() refuses to work then.
        EdMiesiac->setCurrentIndex(month - 1);
    });
    // An error inside the guarded block can leave it before the flag is cleared. Cleared again
    // here, it cannot block EdRokChange() for good.
    m_fillingYears = false;
    // The working list starts again from the month's departing flags.
    commitUnit([this] { m_data->rebuildList(month, year, kEmployees); });
    guardDb([this] {
        DepartureListFilter f;
        f.month = month;
        f.year = year;
        f.groupType = kEmployees;
        f.workingList = true;
        openList(f);
    });
}

void TOdpisP::ZamknijButClick()
{
    Main->dialogOpen = 0;
    closeWhole(this);
}

// Lists the month without the workingList mark that FormShow() sets. The search narrows it only
// when asked for and when some text is typed, so a change of month or year shows the whole month
// whatever the search box holds.
void TOdpisP::openMonthList(bool searched)
{
    DepartureListFilter f;
    f.month = month;
    f.year = year;
    f.groupType = kEmployees;
    if (searched && m_search->hasText()) {
        f.searchColumn = m_search->column();
        f.pattern = m_search->pattern();
    }
    openList(f);
}

// Every list read in this window passes here, so m_listFilter describes the last list asked for
// and reopenList() can repeat it, search included.
void TOdpisP::openList(const DepartureListFilter &filter)
{
    m_listFilter = filter;
    // The rows are fetched before setRows() runs, so if the read throws, the grid keeps the rows
    // it had.
    m_persons->setRows(DB->data().months().departureList(filter));
}

void TOdpisP::reopenList()
{
    guardDb([this] { openList(m_listFilter); });
}

// A bookmark of 0 or less means that nobody has been picked, and the highlight is left where it
// is.
void TOdpisP::returnToBookmark()
{
    if (rowBookmark > 0)
        m_persons->locateKey(rowBookmark);
}

void TOdpisP::EdMiesiacChange()
{
    month = EdMiesiac->currentIndex() + 1;
    guardDb([this] { openMonthList(false); });
    resetDepartureForm();
}

// A text that does not read as a year changes nothing: year, list and form all stay.
void TOdpisP::EdRokChange()
{
    if (!EdRok->readYear(&year))
        return;
    guardDb([this] {
        // The message does not end the step. The list is still read for the new year, so the grid
        // does not go on showing people of the old one.
        if (!m_data->monthExists(month, year, kEmployees))
            showMessage(kNoMonth, kError, MsgIcon::Warning);
        openMonthList(false);
    });
    resetDepartureForm();
}

// The picker gets the current month and year and reports back through the callback. The list is
// read again only if it changed, but the form is cleared either way, so a person has to be clicked
// again before saving.
void TOdpisP::DodajButClick()
{
    departurePicker().showFor({month, year, [this](bool listChanged) {
                                   if (listChanged)
                                       reopenList();
                                   resetDepartureForm();
                               }});
}

// Takes the highlighted person off the list after three gates: a row is chosen, the user agrees,
// and no payment stands. Any of them ends the method before something is written.
void TOdpisP::UsunButClick()
{
    const qint64 person = m_persons->currentKey();
    if (person <= 0) {
        showMessage(QStringLiteral("Musisz wybrać pozycję, lub brak dzieci w tym miesiącu."), kError,
                    MsgIcon::Warning);
        return;
    }
    if (!askYesNo(QStringLiteral("Czy na pewno chcesz usunąć wybrane dziecko"), QStringLiteral("Ostrzeżenie"),
                  MsgIcon::Warning))
        return;
    const QString paid = QStringLiteral("Nie można usunąć wybranej pozycji ponieważ zostały dokonane wpłaty.");
    bool refused = false;
    // A failed check also returns here, so an unknown payment state never counts as unpaid.
    if (!guardDb([&] { refused = m_data->departingPaid(person, month, year); }))
        return;
    if (refused) {
        showMessage(paid, kError, MsgIcon::Warning);
        return;
    }
    const bool taken = commitUnit([&] {
        // A payment was booked on the settlement meanwhile.
        if (!m_data->takeOff(person, month, year))
            throw UnitRefused(paid, kError);
    });
    // Runs after a refusal too, so the grid shows the present state. The form is cleared only when
    // the person was taken off; otherwise the figures on screen stay.
    reopenList();
    if (taken)
        resetDepartureForm();
}

// Puts the window in its state with nobody loaded: pages and saving disabled, boxes zeroed,
// settlement empty. The month, year, list and rowBookmark are left alone.
void TOdpisP::resetDepartureForm()
{
    // Must come first: the setText() calls below fire textChanged, and with the flag still set
    // they would recalculate from half-cleared boxes.
    m_figuresLoaded = false;
    PageControl1->setCurrentIndex(0);
    PageControl1->setEnabled(false);
    ZapiszBut->setEnabled(false);
    for (QCheckBox *c : {ChS1, ChS2, ChO, ChP, ChK})
        c->setChecked(false);
    for (QLineEdit *e : {EdRazem, EdLdni, EdObdni, EdNdni, EdOdni, EdOdlStala, EdStala, EdProcentOp, EdOplataSt,
                         EdOdlStalej, EdInneZSt, EdStalaKoniec, EdPrzygPosilki, EdProcentZyw, EdZwolWyz,
                         EdKorektaPos, EdOdlZywienie, EdZywienieKoniec, EdNiedopl, EdDniZwl, EdOdsetki, EdNadpl,
                         EdZAll})
        e->setText(QStringLiteral("0"));
    m_settlement = DepartureSettlement();
}

// Clears the form before loading, so when calcDeparture() stops early or fails, what remains is a
// disabled, zeroed form and not the figures of the person clicked before.
void TOdpisP::SMDBGrid1CellClick()
{
    const qint64 person = m_persons->currentKey();
    if (person <= 0) {
        showMessage(QStringLiteral("Musisz zaznaczyć pozycję, lub zmienić miesiąc."), kError, MsgIcon::Warning);
        return;
    }
    resetDepartureForm();
    rowBookmark = qint32(person);
    guardDb([this] { calcDeparture(); });
    returnToBookmark();
}

// Loads the highlighted person and fills the boxes with m_figuresLoaded false, then sets it and
// calculates once. Raising the flag sooner would calculate after the first box, while the others
// still hold the zeros of the reset.
void TOdpisP::calcDeparture()
{
    m_figuresLoaded = false;
    if (EdMiesiac->currentIndex() < 0) {
        showMessage(QStringLiteral("Aby robić naliczanie należy najpierw wybrać miesiąc."), kError, MsgIcon::Warning);
        return;
    }
    const PersonNameRow *person = m_persons->currentRow();
    if (!person)
        return;
    LDziecko->setText(person->IMIE.trimmed() + QLatin1Char(' ') + person->NAZWISKO.trimmed());
    month = EdMiesiac->currentIndex() + 1;
    // The month row of the employees and the person's plan of it must exist.
    if (!m_data->load(person->ID_DZIECI, month, year, kEmployees, &m_loaded)) {
        showMessage(kNoMonth, kError, MsgIcon::Warning);
        return;
    }
    // 2 means the person was already marked as departing, 1 not yet. Saving here only asks that it
    // is not 0, the value FormShow() sets.
    saveMode = m_loaded.departing ? 2 : 1;
    const DepartureInput &in = m_loaded.input;
    // Seeds the values recalculate() falls back on when a box holds no number; without this they
    // could be those of the person loaded earlier.
    m_input = in;
    EdOdlStala->setText(QString::number(in.DNINSA));
    EdInneZSt->setText(moneyText(in.STALAINNE));
    QCheckBox *const boxes[] = {ChS1, ChS2, ChO, ChP, ChK};
    // The order of boxes[] must match that of in.meals, as the two are paired by index alone.
    for (int i = 0; i < 5; ++i)
        boxes[i]->setChecked(in.meals[i]);
    EdProcentOp->setText(plainNumber(in.PROCOPSTAL));
    EdProcentZyw->setText(plainNumber(in.PROCOPZYW));
    EdZwolWyz->setText(moneyText(in.ZWOLWYZ));
    EdZObiad->setText(plainNumber(in.ZOBIAD));
    EdZAll->setText(plainNumber(in.ZALL));
    LMiesiacP->setText(monthNameCaps(month));
    EdLdni->setText(QString::number(in.month.DNI));
    EdNdni->setText(QString::number(in.absentDays));
    EdOdni->setText(QString::number(in.mealDeductedDays));
    // Days present are derived, not stored: 22 days in the month with 3 absent show 19.
    EdObdni->setText(QString::number(in.month.DNI - in.absentDays));
    PageControl1->setCurrentIndex(0);
    PageControl1->setEnabled(true);
    ZapiszBut->setEnabled(true);
    m_figuresLoaded = true;
    recalculate();
}

void TOdpisP::recalculate()
{
    if (!m_figuresLoaded)
        return;
    // A box that holds no number keeps what was last taken from it.
    const DepartureInput last = m_input;
    // Starting from the loaded record keeps one calculation from building on another. Only the
    // four entries below are then laid over it, so all other figures, percentages included, are as
    // they were read.
    m_input = m_loaded.input;
    // Days are whole: a decimal part typed into the box is left out, in the
    // calculation and in the save alike.
    const QList<NumberInput> boxes = inputs();
    float days = float(last.DNINSA);
    keepNumber(EdOdlStala, days, limitOf(boxes, EdOdlStala));
    // Cuts rather than rounds: 2.7 typed gives 2 days. If the box cannot be read, days still holds
    // the last whole number taken.
    m_input.DNINSA = int(std::trunc(days));
    m_input.STALAINNE = last.STALAINNE;
    keepNumber(EdInneZSt, m_input.STALAINNE, limitOf(boxes, EdInneZSt));
    m_input.ZOBIAD = last.ZOBIAD;
    keepNumber(EdZObiad, m_input.ZOBIAD, limitOf(boxes, EdZObiad));
    m_input.ZALL = last.ZALL;
    keepNumber(EdZAll, m_input.ZALL, limitOf(boxes, EdZAll));
    m_settlement = settleDeparture(m_input);
    showSettlement();
}

// Writes only boxes that are not connected to recalculate(), so filling them cannot start another
// calculation. The sign of a result picks its caption: 0 or more is to pay, below 0 is to be
// returned.
void TOdpisP::showSettlement()
{
    const DepartureSettlement &s = m_settlement;
    EdStala->setText(moneyText(m_input.month.OPLATASTALA));
    EdOdlStalej->setText(moneyText(s.fee.STALANB));
    EdOplataSt->setText(moneyText(s.fee.STALAKOR));
    Label20->setText(s.fee.STALAPL >= 0 ? QStringLiteral("Opłata stała - do zapłaty")
                                        : QStringLiteral("Opłata stała - do zwrotu"));
    EdStalaKoniec->setText(moneyText(s.fee.STALAPL));

    EdPrzygPosilki->setText(moneyText(s.meals.WYZYW));
    // An amount below 0 shows as "0" here, for instance -3.50. This affects the display only;
    // m_settlement keeps the real value.
    EdKorektaPos->setText(positiveMoney(s.meals.WYZKOR));
    EdOdlZywienie->setText(moneyText(s.meals.WYZNB));
    EdZywienieKoniec->setText(moneyText(s.meals.toPay));
    LZywienie->setText(s.meals.toPay >= 0 ? QStringLiteral("Opłata za wyżywienie - do zapłaty")
                                          : QStringLiteral("Zwrot za wyżywienie \n za poprzedni miesiąc"));

    // Without this flag on the month the arrears boxes are not written and keep the "0" from the
    // reset made before the load.
    if (m_input.month.NALICZANIE) {
        EdNiedopl->setText(positiveMoney(s.balance.shortfall()));
        EdOdsetki->setText(moneyText(s.balance.interest));
        EdDniZwl->setText(QString::number(s.balance.daysLate));
        EdNadpl->setText(positiveMoney(s.balance.surplus()));
    }
    Label11->setText(s.total >= 0 ? QStringLiteral("Do zapłaty") : QStringLiteral("Do zwrotu"));
    EdRazem->setText(moneyText(s.total));
}

void TOdpisP::ZapiszButClick()
{
    if (!m_figuresLoaded || saveMode == 0)
        return;
    // Needed because the calculation tolerates a bad box by keeping its last number. Without this
    // check that older number would be saved while the screen shows something else.
    if (!numberBoxesRead(inputs()))
        return; // a box the number reader refuses: nothing is saved
    // The entries go into a copy, so a failed save leaves m_loaded as it was read, and later
    // recalculations still start from it.
    LoadedDeparture entered = m_loaded;
    entered.input = m_input;
    if (!commitUnit([&] { m_data->save(entered, m_settlement); }))
        return; // the entries stay on screen
    reopenList();
    returnToBookmark();
    showMessage(QStringLiteral("Dane zapisane"), QStringLiteral("Potwierdzenie"));
    // The name and the figures follow the highlighted row: the settlement as saved.
    if (m_persons->currentRow()) {
        // Loads the row again from the database, so what is shown is what was stored. This also
        // sets m_figuresLoaded and saveMode anew for a further save.
        SMDBGrid1CellClick();
        return;
    }
    // Reached when the list read after saving has no highlighted row, so there is no person left
    // to load.
    resetDepartureForm();
    LDziecko->setText(nobodyName());
}
