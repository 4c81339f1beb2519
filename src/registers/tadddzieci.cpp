/*
 * Runs the card of one child: it joins four pages in a tab control, loads the person, group and
 * standing plan, checks the boxes and saves them. FormShow resets the card and, for an existing
 * child, calls loadChild. The child's activities pass through a working list in the database,
 * which is emptied on opening, filled from the plan's slots and read back on saving. The group
 * type decides which hourly rates are shown and which boxes are required, so it is set before the
 * group's name changes. Saving and closing both end in backToList.
 */
#include "tadddzieci.h"
#include "childpage.h"
#include "feespage.h"
#include "grouppage.h"
#include "parentspage.h"
#include "changedmeanwhile.h"
#include "tgrupa.h"
#include "ui/debtorid.h"
#include "ui/numbertext.h"
#include "core/messages.h"
#include "data/datamodules.h"
#include "db/tdb.h"
#include "ui/dbguard.h"
#include "ui/modal.h"
#include "ui/textboxes.h"
#include "ui/windowfinish.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// Null while no card is registered here; the destructor takes a card's own address out again.
TAddDzieci *AddDzieci = nullptr;

bool childHasMonths(qint64 id)
{
    return DB->data().months().hasMonthPlans(id);
}

namespace {

// The values are tab indexes and must follow the order of the addTab calls in the constructor.
enum Page { PageChild = 0, PageParents = 1, PageGroup = 2, PageFees = 3 };

// The plan's ten activity slots in order. Loading and saving both go through this table, so index
// 0 is ZD1 and index 9 is ZD10 in both directions.
OptInt StandingPlanRow::*const kActivityColumns[10] = {
    &StandingPlanRow::ZD1, &StandingPlanRow::ZD2, &StandingPlanRow::ZD3, &StandingPlanRow::ZD4,
    &StandingPlanRow::ZD5, &StandingPlanRow::ZD6, &StandingPlanRow::ZD7, &StandingPlanRow::ZD8,
    &StandingPlanRow::ZD9, &StandingPlanRow::ZD10};

} // namespace

TAddDzieci::TAddDzieci(const CardInput &input, GroupType listType, QWidget *parent)
    : TCardWindow(parent),
      m_editMode(input.mode),
      m_id(input.key),
      m_readOnly(input.readOnly),
      m_listType(listType)
{
    setObjectName(QStringLiteral("AddDzieci"));
    LDziecko = new QLabel(QStringLiteral("Imię Nazwisko"), this);
    LDziecko->setObjectName(QStringLiteral("LDziecko"));
    QFont big = LDziecko->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    LDziecko->setFont(big);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The pages are created without a parent; addTab hands them to the tab control, which then
    // owns them.
    childPage = new ChildPage;
    parentsPage = new ParentsPage;
    groupPage = new GroupPage;
    feesPage = new FeesPage;
    PageControl1->addTab(childPage, QStringLiteral("Dziecko"));
    PageControl1->addTab(parentsPage, QStringLiteral("Rodzic/Opiekun"));
    PageControl1->addTab(groupPage, QStringLiteral("Grupa"));
    PageControl1->addTab(feesPage, QStringLiteral("Opłaty"));
    // Has to run before the connections below, which use the copied pointers.
    takeControlsOfPages();

    ZapiszBut = new QPushButton(QStringLiteral("Zapisz"), this);
    ZapiszBut->setObjectName(QStringLiteral("ZapiszBut"));
    ZamknijBut = new QPushButton(QStringLiteral("Zamknij"), this);
    ZamknijBut->setObjectName(QStringLiteral("ZamknijBut"));
    for (QPushButton *b : {ZapiszBut, ZamknijBut})
        b->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ZapiszBut);
    buttons->addWidget(ZamknijBut);
    auto *root = new QVBoxLayout(this);
    root->addWidget(LDziecko);
    root->addWidget(PageControl1, 1);
    root->addLayout(buttons);

    // Connected to both name boxes, so the heading follows typing, loading and clearing alike.
    auto nameLabel = [this] { LDziecko->setText(EdImie->text() + QLatin1Char(' ') + EdNazwisko->text()); };
    connect(EdImie, &QLineEdit::textChanged, this, nameLabel);
    connect(EdNazwisko, &QLineEdit::textChanged, this, nameLabel);
    // The name box is read-only, so its text changes only from code. Its signal is what rebuilds
    // the hourly panel after a group is shown.
    connect(EdNazwaG, &QLineEdit::textChanged, this, [this] { EdNazwaGChange(); });
    connect(AddGrupaBut, &QPushButton::clicked, this, [this] { AddGrupaButClick(); });
    connect(ZapiszBut, &QPushButton::clicked, this, [this] { ZapiszButClick(); });
    connect(ZamknijBut, &QPushButton::clicked, this, [this] { ZamknijButClick(); });
}

TAddDzieci::~TAddDzieci()
{
    // A newer card may already have taken the global pointer, and then it must stay as it is.
    if (AddDzieci == this)
        AddDzieci = nullptr;
}

// Copies the pages' control pointers into the card, so that the card's code can name them
// directly. The widgets still belong to their pages. The copy is taken once, so a page that
// replaced a control later would leave a dangling pointer here.
void TAddDzieci::takeControlsOfPages()
{
    ChildPage &c = *childPage;
    EdImie = c.EdImie;
    EdImie2 = c.EdImie2;
    EdNazwisko = c.EdNazwisko;
    EdUlica = c.EdUlica;
    EdKod = c.EdKod;
    EdMiejscowosc = c.EdMiejscowosc;
    EdGmina = c.EdGmina;
    EdPesel = c.EdPesel;
    EdDataur = c.EdDataur;
    EdMiejsceur = c.EdMiejsceur;
    EdDluznik = c.EdDluznik;
    EdUwagid = c.EdUwagid;

    ParentsPage &p = *parentsPage;
    EdImieop1 = p.EdImieop1;
    EdNazwiskoop1 = p.EdNazwiskoop1;
    EdUlicaop1 = p.EdUlicaop1;
    EdKodop1 = p.EdKodop1;
    EdMiejscowoscop1 = p.EdMiejscowoscop1;
    EdTeldomop1 = p.EdTeldomop1;
    EdTelpracaop1 = p.EdTelpracaop1;
    EdKomop1 = p.EdKomop1;
    EdImieop2 = p.EdImieop2;
    EdNazwiskoop2 = p.EdNazwiskoop2;
    EdUlicaop2 = p.EdUlicaop2;
    EdKodop2 = p.EdKodop2;
    EdMiejscowoscop2 = p.EdMiejscowoscop2;
    EdTeldomop2 = p.EdTeldomop2;
    EdTelpracaop2 = p.EdTelpracaop2;
    EdKomop2 = p.EdKomop2;
    EdUwagiop = p.EdUwagiop;

    GroupPage &g = *groupPage;
    EdNazwaG = g.EdNazwaG;
    EdOpisG = g.EdOpisG;
    EdTypG = g.EdTypG;
    EdOpiekunG = g.EdOpiekunG;
    AddGrupaBut = g.AddGrupaBut;

    FeesPage &f = *feesPage;
    CheckZywienie = f.CheckZywienie;
    ZywienieOd = f.ZywienieOd;
    CheckZywienieB = f.CheckZywienieB;
    ZywienieDo = f.ZywienieDo;
    ChS1 = f.ChS1;
    ChS2 = f.ChS2;
    ChO = f.ChO;
    ChP = f.ChP;
    ChK = f.ChK;
    EdProcentZyw = f.EdProcentZyw;
    EdZwolWyz = f.EdZwolWyz;
    EdZObiad = f.EdZObiad;
    EdZAll = f.EdZAll;
    for (int i = 0; i < 8; ++i)
        Stawka[i] = f.Stawka[i];
    RKwStalejD = f.RKwStalejD;
    RKwStalejD1 = f.RKwStalejD1;
    RKwStalejD2 = f.RKwStalejD2;
    EdProcentOp = f.EdProcentOp;
    LGodziny = f.LGodziny;
    LDodGodziny = f.LDodGodziny;
    EdGodziny = f.EdGodziny;
    DodGodziny = f.DodGodziny;
    PanelGodz = f.PanelGodz;
    for (int n = 0; n < 5; ++n) {
        od[n] = f.od[n];
        do_[n] = f.do_[n];
        kw[n] = f.kw[n];
        godz[n] = f.godz[n];
    }
    activitySection = f.activitySection;
}

int TAddDzieci::kwStalejD() const { return feesPage->kwStalejD(); }
void TAddDzieci::setKwStalejD(int index) { feesPage->setKwStalejD(index); }
QList<QWidget *> TAddDzieci::feeControls() const { return feesPage->feeControls(); }
bool TAddDzieci::feesLocked() const { return feesPage->feesLocked(); }

void TAddDzieci::FormShow()
{
    // Done outside the guarded block, so the band boxes hold a number even if reading the database
    // fails.
    for (QLineEdit *box : godz)
        box->setText(QStringLiteral("0"));
    guardDb([this] {
        // The child's group is not known yet, so the type of the calling list serves for now. When
        // loadChild shows the group, the panel is built again for that group's type.
        buildHourlyPanel(m_listType);
        m_activities.clear();
        PageControl1->setCurrentIndex(PageChild);
        EdImie->setFocus();
        // The defaults come before any loading, because a child without a stored plan keeps them.
        feesPage->setDefaults();
        ZapiszBut->setEnabled(!m_readOnly);

        // Entries left from an earlier card would otherwise be shown for this child and saved into
        // its slots.
        if (!commitUnit([] { DB->data().activities().clearWorkingList(); }))
            return;
        readActivities();

        if (m_editMode == EditMode::New) {
            setWindowTitle(QStringLiteral("Dodawanie kartoteki dziecka"));
            for (QWidget *page : {PageControl1->widget(PageChild), PageControl1->widget(PageParents),
                                  PageControl1->widget(PageGroup)}) {
                // Only the first three pages are cleared; the fees page keeps the defaults set
                // above.
                for (QLineEdit *e : page->findChildren<QLineEdit *>())
                    e->clear();
                for (QPlainTextEdit *m : page->findChildren<QPlainTextEdit *>())
                    m->clear();
            }
            for (QCheckBox *s : Stawka)
                s->setChecked(false);
            // Until a group is chosen the card counts as a kindergarten one, so checksPass also
            // demands the hours and the fixed-fee percentage. The group key 0 stands for no choice
            // yet.
            m_groupType = GroupType::Kindergarten;
            m_groupId = 0;
            setKwStalejD(-1);
            return;
        }
        setWindowTitle(QStringLiteral("Poprawianie kartoteki dziecka"));
        loadChild();
    });
}

void TAddDzieci::loadChild()
{
    // The lock also matters later: save asks feesLocked whether the boxes' fees may go into the
    // plan.
    if (childHasMonths(m_id))
        feesPage->lockFees();

    PersonsData &persons = DB->data().persons();
    // The row is kept exactly as read, because save passes it to the update as the state the user
    // started from. If no row was found, the pages show blanks, and save goes to changedMeanwhile
    // instead of updating.
    m_loadedPerson = persons.loadPerson(m_id);
    const PersonRow person = m_loadedPerson.value_or(PersonRow{});
    childPage->load(person);
    parentsPage->load(person);

    if (person.ID_GRUPA) {
        if (const std::optional<GroupOfTypeRow> g = DB->data().groups().groupOfType(*person.ID_GRUPA)) {
            // Key and type must be set before setGroup: the changed name triggers
            // buildHourlyPanel, which reads m_groupType at that moment. In the other order the
            // panel would show the rates of the previous type.
            m_groupId = g->group.ID_GRUPA;
            m_groupType = static_cast<GroupType>(g->typeId);
            // As the group lists name it: type 2 by the school variant's caption.
            const QString typeName = m_groupType == GroupType::Nursery
                                         ? DB->data().settings().current().groupTypeCaption(GroupType::Nursery)
                                         : g->typeName.trimmed();
            setGroup(g->group.NAZWA.trimmed(), g->group.OPIS.trimmed(), typeName, g->group.OPIEKUN.trimmed());
        }
    }

    m_loadedPlan = persons.loadPlan(m_id);
    if (!m_loadedPlan)
        return; // no plan: the defaults stay
    const StandingPlanRow &plan = *m_loadedPlan;
    feesPage->load(plan);

    // A NULL slot becomes 0, and loadActivities skips zeros. Slots holding 12, NULL and 7
    // therefore add 12 and 7 to the working list.
    QList<int> slotKeys;
    for (OptInt StandingPlanRow::*slot : kActivityColumns)
        slotKeys << (plan.*slot).value_or(0);
    loadActivities(slotKeys);
}

void TAddDzieci::loadActivities(const QList<int> &keys)
{
    // All keys are added in one unit, and the display is refreshed only if that unit succeeded.
    const bool ok = commitUnit([&] {
        ActivitiesData &activities = DB->data().activities();
        for (int key : keys)
            if (key != 0)
                activities.addToWorkingList(key);
    });
    if (ok)
        readActivities();
}

// Reads the whole list again after each change, so the member and the page show the same rows.
void TAddDzieci::readActivities()
{
    m_activities = DB->data().activities().workingList();
    feesPage->showActivities(m_activities);
}

// Has its own guard because the signal also arrives from the group chooser, long after the guarded
// block in FormShow has ended.
void TAddDzieci::EdNazwaGChange()
{
    guardDb([this] { buildHourlyPanel(m_groupType); });
}

// Fits the fixed-fee panel to a group type: band rates if that type is charged by the hour, then
// the stored band hours, then the lock on them. It runs on opening and again whenever a group is
// shown.
void TAddDzieci::buildHourlyPanel(GroupType type)
{
    const bool hourly = DB->data().settings().current().hourlyFee(type);
    std::array<std::optional<HourlyRateRow>, 5> rates;
    if (hourly) {
        // Each type has five consecutive rate numbers: kindergarten 1 to 5, otherwise 6 to 10. The
        // third band (n = 2) of a nursery is thus rate 8.
        const int first = type == GroupType::Kindergarten ? 1 : 6;
        MonthsData &months = DB->data().months();
        for (int n = 0; n < 5; ++n)
            rates[n] = months.loadHourlyRate(first + n);
    }
    feesPage->showHourly(hourly, rates);
    // Read afresh and not taken from m_loadedPlan, because the first call comes before loadChild
    // has filled that member.
    feesPage->showHours(DB->data().persons().loadPlan(m_id));

    // The lock is only switched on here. A later call for another type does not release it, and
    // save relies on it when it decides whether band hours may be written.
    if (DB->data().months().hasFixedHourMonths(m_id, type))
        m_hoursLocked = true;
    feesPage->setHoursEnabled(!m_hoursLocked);
}

void TAddDzieci::setGroup(const QString &name, const QString &description, const QString &typeName,
                          const QString &teacher)
{
    // Compared before the boxes are filled, as afterwards the names would always match. With an
    // unchanged name Qt sends no textChanged, so the handler is called by hand; with a different
    // name the signal has already done it, and the panel is built once either way.
    const bool sameName = EdNazwaG->text() == name;
    groupPage->setGroup(name, description, typeName, teacher);
    if (sameName)
        EdNazwaGChange(); // another group of the same name may be of another type
}

// Takes over the group picked in the chooser. It returns false if the pick is refused or the
// working list cannot be cleared, and in both cases the card's group key, type and boxes are still
// the old ones.
bool TAddDzieci::takeGroup(const GroupListRow &group)
{
    // The type change is detected by caption, not by type number, so loadChild must word the type
    // exactly as the group list does; otherwise picking the same nursery group again would look
    // like a change. An empty box means no group was shown yet, which is no change.
    const QString shownType = EdTypG->text();
    const bool typeChanged = !shownType.isEmpty() && shownType != group.TYPG.trimmed();
    if (typeChanged) {
        if (childHasMonths(m_id)) {
            showMessage(QStringLiteral("Nie można zmienić rodzaju grupy dla tego dziecka, ponieważ zostały "
                                       "już mu przypisane miesiące."),
                        QStringLiteral("Błąd"), MsgIcon::Warning);
            return false;
        }
        showMessage(QStringLiteral("Uwaga został zmieniony rodzaju grupy, jeżeli były przypisane Opłaty "
                                   "dodatkowe do tego dziecka, zostaną usunięte, należy przypisać je ponownie."),
                    QStringLiteral("Informacja"), MsgIcon::None);
        // The child's activities belong to the old type's catalogue.
        if (!commitUnit([] { DB->data().activities().clearWorkingList(); }))
            return false;
        // Brings the emptied list onto the page.
        readActivities();
    }
    // Set ahead of setGroup for the same reason as in loadChild: the panel is rebuilt from
    // m_groupType during that call.
    m_groupId = group.ID_GRUPA;
    m_groupType = static_cast<GroupType>(group.ID_TYPG);
    setGroup(group.NAZWA.trimmed(), group.OPIS.trimmed(), group.TYPG.trimmed(), group.OPIEKUN.trimmed());
    PageControl1->widget(PageFees)->setEnabled(true);
    return true;
}

void TAddDzieci::AddGrupaButClick()
{
    // The chooser lives only for this call and hands the picked row to takeGroup, whose result
    // tells it whether the card accepted the group.
    TGrupa chooser(
        GroupPickMode::ForChildCard, [this](const GroupListRow &group) { return takeGroup(group); }, this);
    showModal(&chooser);
}

// Decides whether the card may be saved, stopping at the first problem: empty required boxes, then
// numbers, then the debtor number, then the general text check. It writes nothing.
bool TAddDzieci::checksPass()
{
    // The order of the entries is the order of the complaints. The messages hold Polish letters,
    // so they are converted from UTF-8 when shown.
    const struct { QLineEdit *box; const char *message; Page page; bool childrenOnly; } required[] = {
        {EdImie, "Musisz wpisać imię.", PageChild, false},
        {EdNazwisko, "Musisz wpisać nazwisko.", PageChild, false},
        {EdUlica, "Musisz wpisać ulicę.", PageChild, false},
        {EdKod, "Musisz wpisać kod.", PageChild, false},
        {EdMiejscowosc, "Musisz wpisać miejscowość.", PageChild, false},
        {EdProcentZyw, "Musisz wpisać procent opłaty za wyżywienie, pole nie może zostać puste.", PageFees, false},
        {EdZwolWyz, "Musisz wpisać wysokość zwolnienia za wyżywienie, pole nie może zostać puste.", PageFees, false},
        {EdZObiad, "Musisz wpisać procent zwolnienia obiadu (MOPS), pole nie może zostać puste.", PageFees, false},
        {EdZAll, "Musisz wpisać procent zwolnienia z całodziennego wyżywienia (MOPS), pole nie może zostać puste.",
         PageFees, false},
        {EdNazwaG, "Musisz wybrać grupę.", PageGroup, false},
        {EdGodziny, "Musisz wpisać dzienną liczbę godzin.", PageFees, true},
        {DodGodziny, "Musisz wpisać liczbę godzin dodatkowych.", PageFees, true},
        {EdProcentOp, "Musisz wpisać procent opłaty stałej.", PageFees, true},
    };
    const bool children = m_groupType == GroupType::Kindergarten || m_groupType == GroupType::Nursery;
    for (const auto &r : required) {
        // For other group types the hours and the fixed-fee percentage may stay empty.
        if (r.childrenOnly && !children)
            continue;
        if (!r.box->text().isEmpty())
            continue;
        showMessage(QString::fromUtf8(r.message), QStringLiteral("Błąd"), MsgIcon::Warning);
        // The page is turned first, so that the box is on view when it receives the cursor.
        PageControl1->setCurrentIndex(r.page);
        // A hidden or locked box cannot take the cursor; it stays where it was.
        if (!r.box->isHidden() && r.box->isEnabled())
            r.box->setFocus();
        return false;
    }
    // Every number is read before the first statement runs, so a box that holds
    // no number stops the save with nothing written.
    const NumberLimit any = NumberLimit::decimal(), amount = NumberLimit::amount(),
                      small = NumberLimit::smallNumeric();
    QList<QPair<QLineEdit *, NumberLimit>> numbers = {
        {EdProcentZyw, any}, {EdZwolWyz, amount}, {EdZObiad, any}, {EdZAll, amount}};
    // A child's card has twelve numbers to check: four for meals, three for hours and percentage,
    // and five band hours. Other group types have only the first four.
    if (children) {
        numbers << qMakePair(EdGodziny, any) << qMakePair(DodGodziny, amount) << qMakePair(EdProcentOp, any);
        for (QLineEdit *box : godz)
            numbers << qMakePair(box, small);
    }
    // Only the success of reading counts here; the pages' store methods take the values from the
    // boxes later.
    Decimal ignored;
    for (const auto &n : numbers)
        if (!readNumberBox(n.first, &ignored, n.second))
            return false;
    if (!debtorIdFits(EdDluznik)) {
        PageControl1->setCurrentIndex(PageChild);
        EdDluznik->setFocus();
        return false;
    }
    return checkTextBoxes(this);
}

// The row comes in by value and is returned changed, so the caller's loaded row stays intact for
// the update. Columns without a control pass through as they were.
PersonRow TAddDzieci::personFromControls(PersonRow row) const
{
    childPage->store(row);
    parentsPage->store(row);
    row.ID_GRUPA = m_groupId;
    return row;
}

// The plan's fees (`fees`) and band hours (`hours`) as the boxes hold them; the
// activity slots are the card's working list, filled from the first in the
// order of the names.
StandingPlanRow TAddDzieci::planFromControls(StandingPlanRow row, bool fees, bool hours) const
{
    const bool children = m_groupType == GroupType::Kindergarten || m_groupType == GroupType::Nursery;
    feesPage->store(row, children, fees, hours);

    // Read from the database at the moment of saving, not from m_activities.
    const QList<WorkingActivityRow> activities = DB->data().activities().workingList();
    // Slots beyond the end of the list are set to 0, which also wipes older entries. With three
    // activities, ZD1 to ZD3 get their keys and ZD4 to ZD10 get 0.
    for (int n = 0; n < 10; ++n)
        row.*kActivityColumns[n] =
            n < activities.size() ? static_cast<int>(activities.at(n).ID_ZDODATKOWE.value_or(0)) : 0;
    return row;
}

// Writes person and plan in one unit. For an existing child the two flags to planFromControls
// follow the locks: with nothing locked both are true; with fees locked but hours open only the
// hours are taken from the boxes; with both locked neither is, and just the activity slots are
// refreshed. The key goes to the caller only after the writes have passed.
bool TAddDzieci::save(qint64 *savedKey)
{
    return commitUnit([&] {
        PersonsData &persons = DB->data().persons();
        qint64 id = m_id;
        if (m_editMode == EditMode::New) {
            PersonRow person = personFromControls(PersonRow{});
            person.ARCH = 0;
            person.US = 0;
            // The person goes in first, because the plan needs the new key in ID_DZIECI.
            id = persons.insertPerson(person);
            StandingPlanRow plan = planFromControls(StandingPlanRow{}, true, true);
            plan.ID_DZIECI = id;
            persons.insertPlan(plan);
        } else if (m_editMode == EditMode::Existing) {
            // A row another workstation changed since the card loaded it stays
            // as that workstation left it, and the user is told.
            if (!m_loadedPerson
                || !persons.updatePerson(*m_loadedPerson, personFromControls(*m_loadedPerson)))
                changedMeanwhile();
            // The plan of a child with months is changed in the month's charges;
            // here only the daily hours by band may change.
            if (m_loadedPlan
                && !persons.updatePlan(*m_loadedPlan,
                                       planFromControls(*m_loadedPlan, !feesLocked(), !feesLocked() || !m_hoursLocked)))
                changedMeanwhile();
        }
        *savedKey = id;
    });
}

void TAddDzieci::ZapiszButClick()
{
    // A save that went through closes the card; nothing may store the child twice.
    if (m_saved || !ZapiszBut->isEnabled())
        return;
    if (!checksPass())
        return;
    qint64 id = 0;
    // Disabled during the save, so a second click that gets through meanwhile, for example while a
    // message is open, is stopped by the isEnabled check above.
    ZapiszBut->setEnabled(false);
    const bool saved = save(&id);
    if (!saved) {
        ZapiszBut->setEnabled(true);
        return; // the card stays open with what the user typed
    }
    // Set before the signal goes out, so code reacting to it cannot start another save.
    m_saved = true;
    backToList(id);
}

void TAddDzieci::ZamknijButClick()
{
    // A key of 0 tells the list that this closing saved nothing.
    backToList(0);
}

void TAddDzieci::backToList(qint64 savedKey)
{
    // Sent before closing, so directly connected receivers run while the card still exists.
    emit closed(savedKey);
    closeWhole(this);
}
