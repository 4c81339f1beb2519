/*
 * Runs a journal window: a list of the persons of one month and group type, with the clicked
 * person's marks and meal plan beside it. FormShow settles type, month and year, listPersons fills
 * m_rows from them, and SMDBGrid1CellClick loads the current row's person through loadPerson. The
 * type, month and year a person was loaded for are kept beside those now shown, and requirePerson
 * refuses to go on once they differ. Writes go through saveUnit as one unit, after which the lists
 * are read again because other workstations change the same data.
 */
#include "journalframe.h"
#include "taddnowe.h"
#include "core/clock.h"
#include "core/messages.h"
#include "core/modes.h"
#include "data/billinglock.h"
#include "data/datamodules.h"
#include "db/tdb.h"
#include "debts/latercharges.h"
#include "debts/quarterbills.h"
#include "debts/zaleglosc.h"
#include "ui/dbgrid.h"
#include "ui/dbguard.h"
#include "ui/listmodel.h"
#include "ui/listwindow.h"
#include "ui/numbertext.h"
#include "ui/listsearch.h"
#include "ui/modal.h"
#include "ui/tmainbase.h"
#include "ui/windowfinish.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QStringList monthNames = {
    QStringLiteral("Styczeń"), QStringLiteral("Luty"),     QStringLiteral("Marzec"),
    QStringLiteral("Kwiecień"), QStringLiteral("Maj"),     QStringLiteral("Czerwiec"),
    QStringLiteral("Lipiec"),  QStringLiteral("Sierpień"), QStringLiteral("Wrzesień"),
    QStringLiteral("Październik"), QStringLiteral("Listopad"), QStringLiteral("Grudzień")};

// The text saveUnit shows when its caller gives no refusal of its own.
const QString changedElsewhere = QStringLiteral(
    "Od chwili wczytania tej osoby ktoś na innym stanowisku zmienił jej dane za ten miesiąc. Nic nie zostało "
    "zapisane: kliknij osobę ponownie, aby wczytać aktualne dane, i wprowadź zmiany jeszcze raz.");

// Returns the widget it names, so creating, naming and assigning fit in one expression. The name
// is read as Latin-1, so it has to stay plain ASCII.
template <class W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The box starts disabled: it shows what showMonthPlan or clearMealPanel puts in and takes no
// clicks until something enables it.
QCheckBox *panelBox(QWidget *parent, const char *name, const QString &caption)
{
    auto *box = named(new QCheckBox(caption, parent), name);
    box->setEnabled(false);
    return box;
}

} // namespace

QString shortDecimal(const Decimal &value) { return generalNumber(value.toLongDouble()); }

// Months count from 1 and the list from 0, so 12 reads index 11. Anything outside 1 to 12, such as
// the 0 of a type without months, gives an empty string rather than a read past the list.
QString monthName(int month) { return month >= 1 && month <= 12 ? monthNames.at(month - 1) : QString(); }

// Builds and connects the widgets but reads no data: that waits for FormShow, which the first
// showEvent calls.
TJournalFrame::TJournalFrame(const JournalInput &input, QWidget *parent)
    : QWidget(parent),
      m_input(input),
      m_type(input.type)
{
    // Qt deletes the window once it is closed, so it must be created with new, and no member may
    // be used after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Dziennik"));

    ToolBar1 = named(new QToolBar(this), "ToolBar1");
    auto *label66 = named(new QLabel(QStringLiteral("Grupa"), this), "Label66");
    EdGrupa = named(new QComboBox(this), "EdGrupa");
    EdGrupa->setMinimumWidth(200);
    ToolBar1->addWidget(label66);
    ToolBar1->addWidget(EdGrupa);

    auto *toolBar2 = named(new QToolBar(this), "ToolBar2");
    auto *label68 = named(new QLabel(QStringLiteral("Szukaj wg"), this), "Label68");
    EdWg = named(new QComboBox(this), "EdWg");
    EdSzukaj = named(new QLineEdit(this), "EdSzukaj");
    LDziecko = named(new QLabel(nobodyName(), this), "LDziecko");
    QFont bold = LDziecko->font();
    bold.setBold(true);
    LDziecko->setFont(bold);
    toolBar2->addWidget(label68);
    toolBar2->addWidget(EdWg);
    toolBar2->addWidget(EdSzukaj);
    toolBar2->addSeparator();
    toolBar2->addWidget(LDziecko);

    SMDBGrid1 = new DbGrid(this);
    // The last function gives each row its key, ID_DZIECI. currentKey and locateKey work with it,
    // which is how a row is found again after the list has been reloaded.
    m_rows = new RowList<PersonNameRow>(
        {PV_LIST_FIELD(PersonNameRow, NAZWISKO).grid(QStringLiteral("NAZWISKO"), 150),
         PV_LIST_FIELD(PersonNameRow, IMIE).grid(QStringLiteral("IMIĘ"), 250)},
        [](const PersonNameRow &r) { return r.ID_DZIECI; }, this);
    SMDBGrid1->setList(m_rows);

    GroupBox1 = named(new QGroupBox(QStringLiteral("Rodzaj grupy"), this), "GroupBox1");
    CheckPrzedsz = named(new QCheckBox(QStringLiteral("Przedszkole"), GroupBox1), "CheckPrzedsz");
    CheckZlobek = named(new QCheckBox(QStringLiteral("Żłobek"), GroupBox1), "CheckZlobek");
    auto *typeLayout = new QHBoxLayout(GroupBox1);
    typeLayout->addWidget(CheckPrzedsz);
    typeLayout->addWidget(CheckZlobek);

    EdMiesiac = named(new QComboBox(this), "EdMiesiac");
    // The month and year boxes stay hidden until setUpJournalMonth finds that this journal works
    // on previous months.
    EdMiesiac->hide();
    EdRok = new YearBox(this);
    EdRok->hide();

    ZapiszBut = named(new QPushButton(QStringLiteral("Zapisz"), this), "ZapiszBut");
    ZamknijBut = named(new QPushButton(QStringLiteral("Zamknij"), this), "ZamknijBut");
    WszyscyBut = named(new QPushButton(QStringLiteral("Wszyscy"), this), "WszyscyBut");
    AddDzieckoBut = named(new QPushButton(QStringLiteral("Dopisz dziecko"), this), "AddDzieckoBut");
    UsunDzieckoBut = named(new QPushButton(QStringLiteral("Usuń"), this), "UsunDzieckoBut");

    auto *mealBox = new QGroupBox(this);
    auto *label33 = named(new QLabel(QStringLiteral("Żywienie"), mealBox), "Label33");
    CheckZywienie = panelBox(mealBox, "CheckZywienie", QStringLiteral("Korzysta z żywienia"));
    Label29 = named(new QLabel(QStringLiteral("Korzysta od"), mealBox), "Label29");
    ZywienieOd = named(new QDateEdit(mealBox), "ZywienieOd");
    Label30 = named(new QLabel(QStringLiteral("do"), mealBox), "Label30");
    CheckZywienieB = panelBox(mealBox, "CheckZywienieB", QStringLiteral("bezterminowo"));
    Label31 = named(new QLabel(QStringLiteral("lub do"), mealBox), "Label31");
    ZywienieDo = named(new QDateEdit(mealBox), "ZywienieDo");
    for (QDateEdit *d : {ZywienieOd, ZywienieDo}) {
        d->setEnabled(false);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    }
    auto *groupBox3 = named(new QGroupBox(QStringLiteral("Posiłki"), mealBox), "GroupBox3");
    ChS1 = panelBox(groupBox3, "ChS1", QStringLiteral("1 śniadanie"));
    ChS2 = panelBox(groupBox3, "ChS2", QStringLiteral("2 śniadanie"));
    ChO = panelBox(groupBox3, "ChO", QStringLiteral("obiad"));
    ChP = panelBox(groupBox3, "ChP", QStringLiteral("podwieczorek"));
    ChK = panelBox(groupBox3, "ChK", QStringLiteral("kolacja"));
    auto *mealsLayout = new QGridLayout(groupBox3);
    int meal = 0;
    for (QCheckBox *b : {ChS1, ChS2, ChO, ChP, ChK}) {
        // Fills the grid downwards, three to a column: ChS1, ChS2 and ChO take column 0, and ChP,
        // with meal = 3, starts column 1 at row 0.
        mealsLayout->addWidget(b, meal % 3, meal / 3);
        ++meal;
    }
    Label26 = named(new QLabel(QStringLiteral("Dzienna liczba godzin"), mealBox), "Label26");
    EdGodziny = named(new QLineEdit(QStringLiteral("7"), mealBox), "EdGodziny");
    EdGodziny->setEnabled(false);
    auto *mealLayout = new QGridLayout(mealBox);
    mealLayout->addWidget(label33, 0, 0);
    mealLayout->addWidget(CheckZywienie, 0, 1);
    mealLayout->addWidget(Label29, 1, 0);
    mealLayout->addWidget(ZywienieOd, 1, 1);
    mealLayout->addWidget(Label30, 2, 0);
    mealLayout->addWidget(CheckZywienieB, 2, 1);
    mealLayout->addWidget(Label31, 3, 0);
    mealLayout->addWidget(ZywienieDo, 3, 1);
    mealLayout->addWidget(groupBox3, 4, 0, 1, 2);
    mealLayout->addWidget(Label26, 5, 0);
    mealLayout->addWidget(EdGodziny, 5, 1);

    auto *side = new QVBoxLayout;
    side->addWidget(GroupBox1);
    side->addWidget(EdMiesiac);
    side->addWidget(EdRok);
    side->addWidget(mealBox);
    side->addStretch(1);

    auto *middle = new QHBoxLayout;
    middle->addWidget(SMDBGrid1, 1);
    middle->addLayout(side);

    // The toolbars share a row and the buttons stand under the journal's panel:
    // stacked, they pushed the panel off a laptop's screen.
    auto *bars = new QHBoxLayout;
    bars->addWidget(ToolBar1);
    bars->addWidget(toolBar2, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {WszyscyBut, AddDzieckoBut, UsunDzieckoBut})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(ZapiszBut);
    buttons->addWidget(ZamknijBut);

    // Left empty here: it is the place between the list and the buttons for the panel of the
    // particular journal.
    m_panelArea = new QVBoxLayout;
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(bars);
    outer->addLayout(middle, 1);
    outer->addLayout(m_panelArea);
    outer->addLayout(buttons);

    m_search = new ListSearch(EdWg, EdSzukaj, [this] { handle([this] { listPersons(ListTrigger::Search); }); },
                              this);
    // Each caption is paired with the column the query searches. FormShow and switchType choose a
    // column by its caption, so a renamed caption has to be changed there too.
    m_search->setColumns({{QStringLiteral("Imię"), QStringLiteral("D.IMIE")},
                          {QStringLiteral("Nazwisko"), QStringLiteral("D.NAZWISKO")}});

    connect(ZamknijBut, &QPushButton::clicked, this, [this] { ZamknijButClick(); });
    // Uses click() rather than calling ZamknijButClick directly, so a disabled button also holds
    // back this way of closing.
    closesThrough(this, [this] { ZamknijBut->click(); });
    connect(WszyscyBut, &QPushButton::clicked, this, [this] { WszyscyButClick(); });
    connect(ZapiszBut, &QPushButton::clicked, this, [this] { ZapiszButClick(); });
    connect(AddDzieckoBut, &QPushButton::clicked, this, [this] { AddDzieckoButClick(); });
    connect(UsunDzieckoBut, &QPushButton::clicked, this, [this] { UsunDzieckoButClick(); });
    // The signals connected from here on, activated, clicked and textEdited, come only from the
    // user. Code may therefore set the group, month and type boxes without starting another
    // listing.
    connect(EdGrupa, QOverload<int>::of(&QComboBox::activated), this, [this] { EdGrupaCloseUp(); });
    connect(CheckPrzedsz, &QCheckBox::clicked, this, [this] { CheckPrzedszClick(); });
    connect(CheckZlobek, &QCheckBox::clicked, this, [this] { CheckZlobekClick(); });
    connect(EdMiesiac, QOverload<int>::of(&QComboBox::activated), this, [this] { EdMiesiacChange(); });
    connect(EdRok, QOverload<int>::of(&QComboBox::activated), this, [this] { EdRokChange(); });
    // A typed year is tried at each keystroke. While readYear refuses the text, EdRokChange leaves
    // month, year and list as they are.
    connect(EdRok->lineEdit(), &QLineEdit::textEdited, this, [this] { EdRokChange(); });
    connect(SMDBGrid1, &QAbstractItemView::clicked, this, [this] { SMDBGrid1CellClick(); });
}

TJournalFrame::~TJournalFrame() = default;

// Looks at the type the window was opened with, not at m_type. Both give the same answer, because
// switchType only moves between kindergarten and nursery.
bool TJournalFrame::children() const
{
    return m_input.type == GroupType::Kindergarten || m_input.type == GroupType::Nursery;
}

// The result tells the caller whether the step got through: SMDBGrid1CellClick counts a person as
// loaded only on true.
bool TJournalFrame::handle(const std::function<void()> &step) { return guardDb(step); }

void TJournalFrame::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system, for instance when a minimised window is
    // restored, and must not reset what the user is working on. The flag is set before the work
    // below, so a further show event during it does not run FormShow again.
    if (event->spontaneous() || m_formShown)
        return;
    m_formShown = true;
    TMainBase::maximiseWithoutButtons(this);
    FormShow();
}

// Also called by WszyscyButClick, so it must bring a window already in use back to its opening
// state and not rely on fresh widgets.
void TJournalFrame::FormShow()
{
    Main->dialogOpen = 1;
    CheckZlobek->setText(DB->data().settings().current().groupTypeCaption(GroupType::Nursery));
    const bool kids = children();
    // Only refreshStep can turn this to false and close the window. A database error in an earlier
    // step is caught by handle and leaves it true, so the window stays open.
    bool open = true;
    handle([&] {
        openingSetUp();
        if (kids) {
            // The type opened on; "Wszyscy" comes back to it.
            CheckPrzedsz->setChecked(m_input.type == GroupType::Kindergarten);
            CheckZlobek->setChecked(m_input.type == GroupType::Nursery);
            switchType(m_input.type);
        }
        setWindowTitle(kids ? QStringLiteral("Dziennik dla dzieci") : QStringLiteral("Dziennik dla pracowników"));
        ToolBar1->setVisible(kids);
        GroupBox1->setVisible(kids);
        if (!kids) {
            CheckPrzedsz->setChecked(false);
            CheckZlobek->setChecked(false);
        }
        for (QWidget *w : std::initializer_list<QWidget *>{CheckZywienie, Label29, ZywienieOd, Label30, CheckZywienieB,
                                                           Label31, ZywienieDo})
            w->setVisible(kids);
        Label26->setVisible(kids && kind() == 0);
        EdGodziny->setVisible(kids && kind() == 0);
        AddDzieckoBut->setText(kids ? QStringLiteral("Dopisz dziecko") : QStringLiteral("Dopisz prac."));
        m_person = 0;
        forgetLoaded();
        if (kind() == 1) {
            m_search->chooseColumn(QStringLiteral("Nazwisko"));
            m_search->clearQuietly();
        }
        if (kids)
            fillGroupList();
        if (kind() == 1)
            EdGrupa->setEnabled(kids);
        setUpJournalMonth();
        listPersons(ListTrigger::Opening);
        open = refreshStep(true);
    });
    if (!open) {
        Main->dialogOpen = 0;
        closeWhole(this);
        return;
    }
    // The list opens on its first row: the header and the panel show that person.
    followCurrentRow();
}

// Filling an empty combo box makes its first item current, so the caller has to set the month's
// index again afterwards.
void TJournalFrame::fillMonthNames()
{
    QSignalBlocker block(EdMiesiac);
    EdMiesiac->clear();
    EdMiesiac->addItems(monthNames);
}

// Removes from the end, so an item's index stays its month less 1: with lastMonth 5 the list runs
// from Styczeń to Maj. After an earlier cut, fillMonthNames has to run first to bring the later
// months back.
void TJournalFrame::cutMonthList(int lastMonth)
{
    QSignalBlocker block(EdMiesiac);
    while (EdMiesiac->count() > lastMonth)
        EdMiesiac->removeItem(EdMiesiac->count() - 1);
}

// Reads m_type, so the type must be set before the call. It moves month and year to the latest
// ones stored for that type.
void TJournalFrame::setUpJournalMonth()
{
    fillMonthNames();
    MonthsData &months = DB->data().months();
    year = months.latestYear(m_type);
    month = months.latestMonthOfType(m_type, year);
    {
        QSignalBlocker block(EdMiesiac);
        // With no month stored, month is 0 and the index -1, so nothing is chosen. Month then
        // becomes 1 to give the queries a real month, while a click on a person in a
        // previous-months journal still asks for a month because of the empty box.
        EdMiesiac->setCurrentIndex(month - 1);
    }
    if (month == 0)
        month = 1;
    // False marks a month the window chose itself; EdMiesiacChange and EdRokChange pass true for
    // one the user chose.
    monthShown(false);
    const bool previous = previousMonths();
    EdMiesiac->setVisible(previous);
    EdRok->setVisible(previous);
    if (kind() == 1) {
        AddDzieckoBut->setVisible(!previous);
        UsunDzieckoBut->setVisible(!previous);
    }
    if (previous) {
        cutMonthList(month);
        EdRok->listYears(months.yearsOfType(m_type), year, year);
    }
}

// m_groupIds runs parallel to the items of EdGrupa, so both are cleared and filled together: item
// 2 is the group m_groupIds[2]. No group is selected afterwards, and the next listing is not
// narrowed to one.
void TJournalFrame::fillGroupList()
{
    // The active groups of the type shown, also after a switch of type.
    const QList<GroupRow> groups = DB->data().groups().groupsByName(0, m_type);
    QSignalBlocker block(EdGrupa);
    EdGrupa->clear();
    m_groupIds.clear();
    for (const GroupRow &g : groups) {
        EdGrupa->addItem(g.NAZWA.trimmed());
        m_groupIds << g.ID_GRUPA;
    }
    EdGrupa->setCurrentIndex(-1);
}

// Repeats the last listing from m_listed, not from what the boxes hold now, so search text typed
// since then does not change which persons are shown. m_laterSeen is renewed along with the rows,
// as carriedCharge compares against it.
void TJournalFrame::reopenLists()
{
    handle([this] {
        m_laterSeen = laterChargesSeen(DB->data(), month, year);
        m_rows->setRows(DB->data().persons().journalPersons(m_listed));
    });
}

// Builds the filter from what started the listing. A chosen group always narrows a Group listing,
// and a Search or MonthYear one if it is still selected; Opening and TypeBox take every group. The
// search pattern applies to Search alone, so a change of month lists without it.
void TJournalFrame::listPersons(ListTrigger trigger)
{
    const int groupIndex = EdGrupa->currentIndex();
    const bool groupShown = children() && groupIndex >= 0 && groupIndex < m_groupIds.size();
    PersonsData::JournalListFilter f;
    f.month = month;
    f.year = year;
    f.groupType = m_type;
    f.groupOnly = trigger == ListTrigger::Group;
    if (f.groupOnly || ((trigger == ListTrigger::Search || trigger == ListTrigger::MonthYear) && groupShown))
        f.groupId = m_groupIds.value(groupIndex);
    if (trigger == ListTrigger::Search && !m_search->column().isEmpty()) {
        f.searchColumn = m_search->column();
        f.pattern = m_search->pattern();
    }
    f.bySurnameOnly = trigger == ListTrigger::Opening && kind() == 0;
    // Kept for reopenLists, which has to repeat exactly this listing after a save.
    m_listed = f;
    m_laterSeen = laterChargesSeen(DB->data(), month, year);
    m_rows->setRows(DB->data().persons().journalPersons(f));
}

// m_type comes first because the month, the group list and the person list are all read for it.
// The groups are refilled before listPersons, so a group of the former type cannot be taken for
// one of the new.
void TJournalFrame::switchType(GroupType type)
{
    m_type = type;
    CheckPrzedsz->setChecked(type == GroupType::Kindergarten);
    CheckZlobek->setChecked(type == GroupType::Nursery);
    setUpJournalMonth();
    m_search->chooseColumn(QStringLiteral("Nazwisko"));
    m_search->clearQuietly();
    fillGroupList();
    forgetLoaded();
    listPersons(ListTrigger::TypeBox);
    refreshStep(false);
}

void TJournalFrame::CheckPrzedszClick()
{
    // The pair always has one box ticked: unticking one ticks the other.
    const GroupType type = CheckPrzedsz->isChecked() ? GroupType::Kindergarten : GroupType::Nursery;
    handle([&] { switchType(type); });
}

void TJournalFrame::CheckZlobekClick()
{
    const GroupType type = CheckZlobek->isChecked() ? GroupType::Nursery : GroupType::Kindergarten;
    handle([&] { switchType(type); });
}

// Starts over with the type the window was opened on, its latest month and everyone in it.
void TJournalFrame::WszyscyButClick()
{
    {
        QSignalBlocker block(EdGrupa);
        EdGrupa->setCurrentIndex(-1);
    }
    FormShow();
}

// Choosing a group drops the search text, so the list shows the whole group. The loaded person is
// left alone, since month, year and type do not change.
void TJournalFrame::EdGrupaCloseUp()
{
    const int index = EdGrupa->currentIndex();
    if (index < 0 || m_groupIds.value(index) == 0)
        return;
    m_search->clearQuietly();
    handle([this] { listPersons(ListTrigger::Group); });
}

void TJournalFrame::EdMiesiacChange()
{
    int y = 0;
    if (!EdRok->readYear(&y))
        return;
    // The list starts at January without gaps, so index 0 is month 1. The year is checked before
    // this, and a refused one leaves both month and year unchanged.
    month = EdMiesiac->currentIndex() + 1;
    year = y;
    forgetLoaded();
    handle([this] {
        listPersons(ListTrigger::MonthYear);
        refreshStep(false);
        monthShown(true);
    });
}

void TJournalFrame::EdRokChange()
{
    int y = 0;
    if (!EdRok->readYear(&y))
        return;
    year = y;
    forgetLoaded();
    handle([this] {
        // The former year may have left a short list: after one that ended in March only three
        // names remain. All twelve are put back before the list is cut to the latest month of the
        // new year.
        fillMonthNames();
        month = DB->data().months().latestMonthOfType(m_type, year);
        if (month == 0)
            month = 1;
        if (previousMonths())
            cutMonthList(month);
        {
            QSignalBlocker block(EdMiesiac);
            // Here month has already been raised from 0 to 1, so a year without months shows
            // Styczeń as chosen, whereas setUpJournalMonth leaves the box empty.
            EdMiesiac->setCurrentIndex(month - 1);
        }
        listPersons(ListTrigger::MonthYear);
        refreshStep(false);
        monthShown(true);
    });
}

qint64 TJournalFrame::currentRowPerson() const
{
    return m_rows->currentKey();
}

namespace {

QString nameOf(const PersonNameRow &r)
{
    return r.IMIE.trimmed() + QLatin1Char(' ') + r.NAZWISKO.trimmed();
}

} // namespace

// Serves a click and also followCurrentRow, which calls it for the row the list stands on. The
// loaded state is dropped before anything can fail and noted only after loadPerson succeeds, so
// after an error requirePerson refuses until the person is clicked again.
void TJournalFrame::SMDBGrid1CellClick()
{
    m_person = currentRowPerson();
    if (const PersonNameRow *row = m_rows->currentRow())
        LDziecko->setText(nameOf(*row));
    forgetLoaded();
    if (previousMonths() && EdMiesiac->currentIndex() < 0) {
        showMessage(QStringLiteral("Musisz wybrać miesiąc."), QStringLiteral("Błąd"), MsgIcon::Warning);
        return;
    }
    if (m_person <= 0)
        return;
    if (handle([this] { loadPerson(); }))
        noteLoaded();
    ZapiszBut->setEnabled(true);
}

// All five values must agree. If person 12 was loaded for month 3 and the user moves to month 4,
// m_person is still 12 but m_loadedMonth is 3, and the answer is false.
bool TJournalFrame::loadedForShownMonth() const
{
    return m_loadedPerson > 0 && m_loadedPerson == m_person && m_loadedMonth == month && m_loadedYear == year
           && m_loadedType == m_type;
}

// Call it right after a successful loadPerson, before month, year or type can change, as it
// records what they are at that moment.
void TJournalFrame::noteLoaded()
{
    m_loadedPerson = m_person;
    m_loadedMonth = month;
    m_loadedYear = year;
    m_loadedType = m_type;
}

bool TJournalFrame::requirePerson()
{
    // A save after the month, year or type changed would write the marks seen
    // for one month into another: the person is clicked again first.
    if (m_person > 0 && loadedForShownMonth())
        return true;
    showMessage(QStringLiteral("Należy wybrać dziecko."), QStringLiteral("Błąd"), MsgIcon::Warning);
    return false;
}

// Runs writes inside commitUnit. When writes returns false, the exception thrown here ends the
// unit before its commit and carries the text and caption for the user; empty ones fall back to
// changedElsewhere and "Ostrzeżenie". The current row is remembered first, for afterSave to return
// to.
bool TJournalFrame::saveUnit(const std::function<bool()> &writes, const QString &refusal, const QString &caption)
{
    m_rememberedRow = currentRowPerson();
    const bool committed = commitUnit([&] {
        if (!writes())
            throw UnitRefused(refusal.isEmpty() ? changedElsewhere : refusal,
                              caption.isEmpty() ? QStringLiteral("Ostrzeżenie") : caption);
    });
    // A refusal often means that the rows shown are out of date, so they are read again at once.
    // After a commit this is left to the caller.
    if (!committed)
        reopenLists();
    return committed;
}

// Needs a saveUnit before it, which sets m_rememberedRow. The rows are replaced first and the row
// located after that, since the new rows would undo an earlier selection.
void TJournalFrame::afterSave()
{
    reopenLists();
    m_rows->locateKey(m_rememberedRow);
    showMessage(previousMonths()
                    ? QStringLiteral("Dane zostały zapisane, jeżeli było zrobione naliczanie dla tego dziecka, "
                                     "należy je zrobić ponownie.")
                    : QStringLiteral("Dane zostały zapisane."),
                QStringLiteral("Informacja"));
}

void TJournalFrame::AddDzieckoButClick()
{
    m_rememberedRow = currentRowPerson();
    // The dialog gets a callback so that it can refresh this window's list while it is still open.
    TAddNowe dialog({m_type, month, year, [this] { reopenLists(); }}, Main);
    showModal(&dialog);
    // The daily journal returns to the row it stood on.
    if (kind() == 0)
        m_rows->locateKey(m_rememberedRow);
    // The list may have changed under the loaded person, so a row has to be clicked again before a
    // save.
    forgetLoaded();
}

void TJournalFrame::UsunDzieckoButClick()
{
    // The person is the highlighted row, and the question names them.
    const qint64 person = currentRowPerson();
    if (person <= 0) {
        showMessage(QStringLiteral("Musisz wybrać pozycję."), QStringLiteral("Błąd"), MsgIcon::Warning);
        return;
    }
    const QString name = nameOf(*m_rows->currentRow());
    const QString refused = QStringLiteral(
        "Zostało już zrobione naliczanie i zostały dokonane wpłaty, nie można usunąć tego dziecka.");
    // This first check spares the user a question that could only end in a refusal. It holds no
    // lock, so the unit below checks again.
    bool paid = false;
    if (!handle([&] { paid = !DB->data().payments().forPersonMonth(person, month, year).isEmpty(); }))
        return;
    if (paid) {
        showMessage(refused, QStringLiteral("Uwaga"), MsgIcon::Warning);
        return;
    }
    m_person = person;
    if (!askYesNo(QStringLiteral("Czy na pewno chcesz usunąć wybraną pozycję: %1").arg(name),
                  QStringLiteral("Ostrzeżenie"), MsgIcon::None))
        return;
    CarriedCharge carried;
    const bool removed = saveUnit(
        [&] {
        DataModules &data = DB->data();
        // A charge run of the type reads the month's plans and commits its
        // charges rows later: the person is not taken out from under it.
        data.billing().holdOrRefuse(code(m_type), QStringLiteral("Dane nie zostały zapisane"));
        // A payment registered on another workstation since the check keeps the person.
        if (!data.payments().forPersonMonth(person, month, year).isEmpty())
            return false;
        // Has to run before the removals: it reads the balance row of the month, which
        // removePersonMonth deletes. The result is kept outside the unit because the warning is
        // shown only after the commit.
        carried = carriedCharge(data, person);
        // A later month charged already carries the month on: the quarter's
        // interest goes over to it and the month's arrears stay, still owed.
        const qint64 laterBill = handOnQuarterInterest(data, person, month, year);
        data.months().removePersonMonth(person, month, year);
        data.charges().removePersonMonth(person, month, year);
        removePersonData(person);
        if (laterBill == 0) {
            const auto billing = data.months().findMonth(month, year, m_type);
            deleteMonthArrears(billing ? static_cast<qint32>(billing->ID_MIESIACP) : 0, static_cast<qint32>(person));
        }
        settleWaitingInterest(data, person);
        return true;
        },
        refused, QStringLiteral("Uwaga"));
    reopenLists();
    if (!removed)
        return;
    // Shown only if a later month was charged and the removed month had a charge of its own;
    // otherwise carriedCharge leaves later empty.
    if (!carried.later.isNone())
        showMessage(QStringLiteral("Miesiąc %1 tej osoby był już naliczony: przeniesione do niego saldo nadal "
                                   "obejmuje usuniętą należność za %2 (%3 zł).")
                        .arg(monthText(carried.later), monthText({month, year}), carried.charge.toMoney()),
                    QStringLiteral("Ostrzeżenie"), MsgIcon::Warning);
    followCurrentRow();
}

// Finds out what a later month's balance still contains of the month being removed. No balance
// row, or one paid in full, gives an empty result. Missing amounts count as 0.00.
TJournalFrame::CarriedCharge TJournalFrame::carriedCharge(DataModules &data, qint64 person)
{
    CarriedCharge carried;
    const auto row = data.charges().findBalanceRow(person, month, year, m_type == GroupType::Employees);
    if (!row)
        return carried;
    const Decimal zero(0, 2);
    if (row->RAZEMPL.value_or(zero) - row->WPLATA.value_or(zero) == zero)
        return carried; // nothing of the month reaches a later one
    MonthRef later;
    try {
        later =
            requireNoLaterCharge(data, person, month, year, m_laterSeen, QStringLiteral("Pozycja nie została usunięta"),
                                 QStringLiteral("sprawdź rozliczenie za %1 i usuń ją ponownie"));
    } catch (const ChargedMeanwhile &e) {
        // Turned into the exception saveUnit uses for its own refusals, so the removal stops in
        // the same way but with the text of this case.
        throw UnitRefused(e.text(), QStringLiteral("Uwaga"));
    }
    // What the later balance overstates is the month's own charge: the arrears
    // it carried in stay owed, and its interest is owed on the later bill.
    carried.charge = row->RAZEMPL.value_or(zero) - row->ZAL.value_or(zero) - row->ODSETKIPL.value_or(zero);
    if (carried.charge != zero)
        carried.later = later;
    return carried;
}

void TJournalFrame::followCurrentRow()
{
    // The header and the panel never keep a person who is no longer listed.
    if (m_rows->currentRow()) {
        SMDBGrid1CellClick();
        return;
    }
    // With m_person at 0, loadPerson fills the panel for nobody. noteLoaded is not called, so
    // requirePerson keeps refusing.
    m_person = 0;
    forgetLoaded();
    LDziecko->setText(nobodyName());
    handle([this] { loadPerson(); }); // nobody's marks and plan: an empty panel
}

void TJournalFrame::ZamknijButClick()
{
    // Takes back the mark FormShow set on the main window. It comes before the close, after which
    // this object may be gone.
    Main->dialogOpen = 0;
    closeWhole(this);
}

void TJournalFrame::clearMealPanel(bool indefinite, const QString &hours)
{
    CheckZywienie->setChecked(false);
    // A QDateEdit cannot be empty, so today's date stands in when there is no date to show.
    ZywienieOd->setDate(today());
    ZywienieDo->setDate(today());
    CheckZywienieB->setChecked(indefinite);
    for (QCheckBox *b : {ChS1, ChS2, ChO, ChP, ChK})
        b->setChecked(false);
    EdGodziny->setText(hours);
}

// A person without a plan for the month gets a cleared panel with no hours, so nothing of the
// person shown before remains.
void TJournalFrame::showMonthPlan(const std::optional<MonthPlanRow> &plan)
{
    if (!plan) {
        clearMealPanel(false, QString());
        return;
    }
    // Only a stored 1 ticks a box: null, 0 and every other number leave it unticked.
    const auto one = [](const OptInt &v) { return v && *v == 1; };
    // For employees these four widgets are hidden by FormShow, so only the meals and the hours are
    // filled in.
    if (children()) {
        CheckZywienie->setChecked(one(plan->ZYWIENIE));
        ZywienieOd->setDate(plan->ZYWIENIEOD);
        CheckZywienieB->setChecked(one(plan->ZYWIENIEDOB));
        ZywienieDo->setDate(plan->ZYWIENIEDO);
    }
    ChS1->setChecked(one(plan->S1));
    ChS2->setChecked(one(plan->S2));
    ChO->setChecked(one(plan->O));
    ChP->setChecked(one(plan->P));
    ChK->setChecked(one(plan->K));
    EdGodziny->setText(plan->GODZINY ? shortDecimal(*plan->GODZINY) : QString());
}
