/*
 * Builds the employee card: personal data plus the standing plan of meals, percentages and
 * exemptions. FormShow() puts in defaults and, for an existing employee, replaces them with the
 * stored rows, which it keeps. Saving runs checksPass() first, then writes person and plan in one
 * commitUnit, where updates receive both the kept row and the edited copy. Two tables of member
 * pointers tie plan boxes to columns, so loading and saving go through the same pairs. Either
 * button leaves through backToList(), which reports the saved key, or 0, before the window closes.
 */
#include "taddpracownik.h"
#include "changedmeanwhile.h"
#include "ui/debtorid.h"
#include "ui/numbertext.h"
#include "core/messages.h"
#include "core/money.h"
#include "core/clock.h"
#include "core/textutil.h"
#include "data/datamodules.h"
#include "db/tdb.h"
#include "ui/dbguard.h"
#include "ui/numerickeyfilter.h"
#include "ui/tmainbase.h"
#include "ui/textboxes.h"
#include "ui/windowfinish.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A maxLength of 0 leaves Qt's own default limit in place; the number boxes use this, as their
// contents are checked when saving.
QLineEdit *lineEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// Adding the box to this layout moves it from the card to the new widget, which itself has no
// parent until the form row that takes it is laid out. The stretch keeps box and unit together at
// the left.
QWidget *withUnit(QLineEdit *box, const QString &unit)
{
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(box);
    l->addWidget(new QLabel(unit));
    l->addStretch();
    box->setMaximumWidth(100);
    return w;
}

// The plan's meal boxes and number boxes and their columns.
struct MealColumn
{
    // Pointers to members, not to objects, let one constant table serve any card and any plan row:
    // this->*m.box is the control and row.*m.column the value.
    QCheckBox *TAddPracownik::*box;
    OptInt StandingPlanRow::*column;
};
const MealColumn kMealColumns[] = {
    {&TAddPracownik::ChS1, &StandingPlanRow::S1}, {&TAddPracownik::ChS2, &StandingPlanRow::S2},
    {&TAddPracownik::ChO, &StandingPlanRow::O}, {&TAddPracownik::ChP, &StandingPlanRow::P},
    {&TAddPracownik::ChK, &StandingPlanRow::K}};

struct NumberColumn
{
    QLineEdit *TAddPracownik::*box;
    OptDecimal StandingPlanRow::*column;
};
// A pair added here is both loaded and saved, but not checked. planFromControls() does not test
// the result of parsing, so a new box also needs its place in checksPass(), and in planControls()
// to be locked with the rest.
const NumberColumn kNumberColumns[] = {
    {&TAddPracownik::EdProcentZyw, &StandingPlanRow::PROCOPZYW}, {&TAddPracownik::EdZwolWyz, &StandingPlanRow::ZWOLWYZ},
    {&TAddPracownik::EdProcentOp, &StandingPlanRow::PROCOPSTAL}, {&TAddPracownik::EdZObiad, &StandingPlanRow::ZOBIAD},
    {&TAddPracownik::EdZAll, &StandingPlanRow::ZALL}};

} // namespace

TAddPracownik::TAddPracownik(const CardInput &input, QWidget *parent)
    : TCardWindow(parent),
      m_editMode(input.mode),
      m_id(input.key),
      m_readOnly(input.readOnly)
{
    setObjectName(QStringLiteral("AddPracownik"));
    EdImie = lineEdit(this, "EdImie", 30);
    EdImie2 = lineEdit(this, "EdImie2", 30);
    EdNazwisko = lineEdit(this, "EdNazwisko", 30);
    EdDluznik = lineEdit(this, "EdDluznik", 30);
    EdUwagid = new QPlainTextEdit(this);
    EdUwagid->setObjectName(QStringLiteral("EdUwagid"));
    // The default for a QPlainTextEdit is to insert the tab, which would hold keyboard users in
    // the notes.
    EdUwagid->setTabChangesFocus(true); // notes never need a tab character; Tab goes on to the next box
    limitLength(EdUwagid, 255);
    ChS1 = checkBox(this, "ChS1", QStringLiteral("1 śniadanie"));
    ChS2 = checkBox(this, "ChS2", QStringLiteral("2 śniadanie"));
    ChO = checkBox(this, "ChO", QStringLiteral("obiad"));
    ChP = checkBox(this, "ChP", QStringLiteral("podwieczorek"));
    ChK = checkBox(this, "ChK", QStringLiteral("kolacja"));
    EdProcentZyw = lineEdit(this, "EdProcentZyw", 0);
    EdZwolWyz = lineEdit(this, "EdZwolWyz", 0);
    EdProcentOp = lineEdit(this, "EdProcentOp", 0);
    EdZObiad = lineEdit(this, "EdZObiad", 0);
    EdZAll = lineEdit(this, "EdZAll", 0);
    for (QLineEdit *box : {EdProcentZyw, EdZwolWyz, EdProcentOp, EdZObiad, EdZAll})
        NumericKeyFilter::install(box);
    ZapiszBut = new QPushButton(QStringLiteral("Zapisz"), this);
    ZapiszBut->setObjectName(QStringLiteral("ZapiszBut"));
    ZamknijBut = new QPushButton(QStringLiteral("Zamknij"), this);
    ZamknijBut->setObjectName(QStringLiteral("ZamknijBut"));

    auto *person = new QFormLayout;
    person->addRow(QStringLiteral("Imię"), EdImie);
    person->addRow(QStringLiteral("Imię drugie"), EdImie2);
    person->addRow(QStringLiteral("Nazwisko"), EdNazwisko);
    auto *debtor = new QVBoxLayout;
    debtor->addWidget(EdDluznik);
    auto *debtorNote = new QLabel(QStringLiteral("Dotyczy płatności masowych"));
    debtorNote->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); // stays under its box
    debtor->addWidget(debtorNote);
    person->addRow(QStringLiteral("Identyfikator dłużnika"), debtor);
    person->addRow(QStringLiteral("Uwagi"), EdUwagid);

    auto *meals = new QGroupBox(QStringLiteral("Posiłki"));
    auto *mealsLayout = new QVBoxLayout(meals);
    for (QCheckBox *c : {ChS1, ChS2, ChO, ChP, ChK})
        mealsLayout->addWidget(c);

    auto *fees = new QFormLayout;
    fees->addRow(QStringLiteral("Procent opłaty za wyżywienie"), withUnit(EdProcentZyw, QStringLiteral("%")));
    fees->addRow(QStringLiteral("Zwolnienie za wyżywienie"), withUnit(EdZwolWyz, QStringLiteral("zł")));
    fees->addRow(QStringLiteral("Procent opłaty stałej"), withUnit(EdProcentOp, QStringLiteral("%")));
    fees->addRow(QStringLiteral("Zwolnienie z obiadu (OPS)"), withUnit(EdZObiad, QStringLiteral("%")));
    fees->addRow(QStringLiteral("Zwolnienie z wyżywienia (OPS)"), withUnit(EdZAll, QStringLiteral("%")));

    auto *plan = new QHBoxLayout;
    plan->addWidget(meals);
    plan->addLayout(fees);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ZapiszBut);
    buttons->addWidget(ZamknijBut);

    // A card of short fields reads better as a column than stretched over the frame.
    auto *fields = new QWidget;
    auto *fieldsLayout = new QVBoxLayout(fields);
    fieldsLayout->setContentsMargins(0, 0, 0, 0);
    fieldsLayout->addLayout(person);
    fieldsLayout->addLayout(plan);
    fields->setMaximumWidth(720);
    EdUwagid->setFixedHeight(90);

    auto *root = new QVBoxLayout(this);
    root->addWidget(fields);
    // Takes up the spare height, so the fields stay at the top and the buttons at the bottom edge.
    root->addStretch();
    root->addLayout(buttons);

    connect(ZapiszBut, &QPushButton::clicked, this, [this] { ZapiszButClick(); });
    connect(ZamknijBut, &QPushButton::clicked, this, [this] { ZamknijButClick(); });
}

// The one list behind both enabling and locking the plan. A plan box left out would stay editable
// after the others are locked.
QList<QWidget *> TAddPracownik::planControls() const
{
    return {ChS1, ChS2, ChO, ChP, ChK, EdProcentZyw, EdZwolWyz, EdProcentOp, EdZObiad, EdZAll};
}

// The defaults are set in both modes, before any reading. For an existing employee the stored
// values then overwrite them inside guardDb(), so a failed read leaves defaults in the boxes not
// yet reached.
void TAddPracownik::FormShow()
{
    EdImie->setFocus();
    for (QCheckBox *c : {ChS1, ChS2, ChO, ChP, ChK})
        c->setChecked(false);
    // A new plan starts at the full charge: 100 percent of both fees and no exemptions. The
    // exemption in złoty goes through formatMoney() so that it looks the same as a loaded amount.
    EdProcentZyw->setText(QStringLiteral("100"));
    EdZwolWyz->setText(formatMoney(0));
    EdZObiad->setText(QStringLiteral("0"));
    EdZAll->setText(QStringLiteral("0"));
    EdProcentOp->setText(QStringLiteral("100"));
    ZapiszBut->setEnabled(!m_readOnly);

    if (m_editMode == EditMode::New) {
        setWindowTitle(QStringLiteral("Dodawanie kartoteki pracownika"));
        for (QLineEdit *e : {EdImie, EdImie2, EdNazwisko, EdDluznik})
            e->clear();
        EdUwagid->clear();
        for (QWidget *w : planControls())
            w->setEnabled(true);
        return;
    }

    setWindowTitle(QStringLiteral("Poprawianie kartoteki pracownika"));
    guardDb([this] {
        PersonsData &persons = DB->data().persons();
        // Kept for the save, which passes it to updatePerson() as the state the user started from.
        // If the row is not found the boxes show empty text, and a later save ends in
        // changedMeanwhile().
        m_loadedPerson = persons.loadPerson(m_id);
        const PersonRow person = m_loadedPerson.value_or(PersonRow{});
        EdImie->setText(person.IMIE.trimmed());
        EdImie2->setText(person.IMIE2.trimmed());
        EdNazwisko->setText(person.NAZWISKO.trimmed());
        EdUwagid->setPlainText(person.UWAGID.trimmed());
        EdDluznik->setText(person.ID_DLUZNIKA);

        m_loadedPlan = persons.loadPlan(m_id);
        const StandingPlanRow plan = m_loadedPlan.value_or(StandingPlanRow{});
        // Only a stored 1 ticks a box; null, 0 or a missing plan leave it clear.
        // planFromControls() turns a clear box into 0, so a null does not survive in the edited
        // row.
        for (const MealColumn &m : kMealColumns)
            (this->*m.box)->setChecked(m_loadedPlan && (plan.*m.column).value_or(0) == 1);
        for (const NumberColumn &n : kNumberColumns) {
            // A null column counts as 0. EdZwolWyz is an amount and is shown as money, the others
            // as plain numbers. Without a plan row these boxes show 0, not the 100 set above for
            // the percentages.
            const OptDecimal &d = plan.*n.column;
            const long double value = d ? d->toLongDouble() : 0;
            (this->*n.box)->setText(n.box == &TAddPracownik::EdZwolWyz ? formatMoney(value)
                                    : m_loadedPlan ? generalNumber(value) : QStringLiteral("0"));
        }

        // Once the person has month plans the standing plan can only be viewed. Disabling affects
        // the boxes alone: the personal data stay editable, and a save still reads the plan from
        // the boxes.
        const bool locked = DB->data().months().hasMonthPlans(m_id);
        for (QWidget *w : planControls())
            w->setEnabled(!locked);
    });
}

// Goes from empty boxes to number limits to the debtor identifier and general text checks,
// stopping at the first failure. It must pass before commitUnit() starts, since the code that
// fills the rows does no checking of its own.
bool TAddPracownik::checksPass()
{
    const struct { QLineEdit *box; const char *message; } required[] = {
        {EdImie, "Musisz wpisać imię."},
        {EdNazwisko, "Musisz wpisać nazwisko."},
        {EdProcentOp, "Musisz wpisać procent opłaty stałej."},
        {EdZObiad, "Musisz wpisać procent zwolnienia obiadu (MOPS), pole nie może zostać puste."},
        {EdZAll, "Musisz wpisać procent zwolnienia z całego dnia (MOPS), pole nie może zostać puste."},
        // Every number is needed before the first statement runs.
        {EdProcentZyw, "Musisz wpisać procent opłaty za wyżywienie, pole nie może zostać puste."},
        {EdZwolWyz, "Musisz wpisać wysokość zwolnienia za wyżywienie, pole nie może zostać puste."},
    };
    for (const auto &r : required) {
        if (r.box->text().isEmpty()) {
            // The messages are plain char literals holding Polish letters, so they are decoded as
            // UTF-8; fromLatin1(), enough for the object names, would garble them.
            showMessage(QString::fromUtf8(r.message), QStringLiteral("Błąd"), MsgIcon::Warning);
            r.box->setFocus();
            return false;
        }
    }
    // Only the verdict matters here. planFromControls() parses the same texts again when it builds
    // the row.
    Decimal ignored;
    for (QLineEdit *box : {EdProcentZyw, EdProcentOp, EdZObiad})
        if (!readNumberBox(box, &ignored))
            return false;
    for (QLineEdit *box : {EdZwolWyz, EdZAll})
        if (!readNumberBox(box, &ignored, NumberLimit::amount()))
            return false;
    return debtorIdFits(EdDluznik) && checkTextBoxes(this);
}

void TAddPracownik::ZapiszButClick()
{
    if (!checksPass())
        return;
    // Declared outside the lambda because the key is needed after the commit, to tell the list
    // which person was added.
    qint64 newId = 0;
    const bool saved = commitUnit([&] {
        PersonsData &persons = DB->data().persons();
        if (m_editMode == EditMode::New) {
            PersonRow person = personFromControls(PersonRow{});
            person.ARCH = 0;
            person.ID_GRUPA = 1;
            person.US = 0;
            // The person goes in first: the key returned here links the plan row to it through
            // ID_DZIECI.
            newId = persons.insertPerson(person);
            // The day is read once, so both ends of the period rest on the same date even if
            // midnight passes. Adding 365 days to 1 September gives 1 September of the next year,
            // or 31 August when a 29 February lies between.
            const QDate from = today();
            StandingPlanRow plan = planFromControls(StandingPlanRow{});
            plan.ID_DZIECI = newId;
            plan.ZYWIENIE = 1;
            plan.ZYWIENIEOD = from;
            plan.ZYWIENIEDO = from.addDays(365);
            plan.ZYWIENIEDOB = 1;
            persons.insertPlan(plan);
        } else {
            // A row another workstation changed since the card loaded it stays
            // as that workstation left it, and the user is told.
            if (!m_loadedPerson || !persons.updatePerson(*m_loadedPerson, personFromControls(*m_loadedPerson)))
                changedMeanwhile();
            if (m_loadedPlan && !persons.updatePlan(*m_loadedPlan, planFromControls(*m_loadedPlan)))
                changedMeanwhile();
        }
    });
    if (!saved)
        return; // the card stays open with what the user typed
    // newId stays 0 in an edit, and 0 would report that nothing was saved, so an edit passes the
    // key the card was opened with.
    backToList(m_editMode == EditMode::New ? newId : m_id);
}

// Works on a copy. Given the loaded row, it keeps the columns that have no box here, such as
// ID_GRUPA, and leaves the original intact for the comparison in updatePerson().
PersonRow TAddPracownik::personFromControls(PersonRow row) const
{
    row.IMIE = EdImie->text();
    row.IMIE2 = EdImie2->text();
    row.NAZWISKO = EdNazwisko->text();
    row.UWAGID = EdUwagid->toPlainText();
    row.ID_DLUZNIKA = stripSpaces(EdDluznik->text());
    // QString tells a null string from a non-null one of no length, so this makes sure the row
    // never carries a null identifier.
    if (row.ID_DLUZNIKA.isNull())
        row.ID_DLUZNIKA = QStringLiteral("");
    return row;
}

// Sets just the columns named in the two tables. ID_DZIECI and the ZYWIENIE columns pass through
// from the given row: an edit keeps the loaded ones, and a new plan gets them from
// ZapiszButClick() afterwards.
StandingPlanRow TAddPracownik::planFromControls(StandingPlanRow row) const
{
    for (const MealColumn &m : kMealColumns)
        row.*m.column = (this->*m.box)->isChecked() ? 1 : 0;
    for (const NumberColumn &n : kNumberColumns) {
        Decimal d;
        Decimal::parse((this->*n.box)->text(), &d); // checked before the save began
        row.*n.column = d;
    }
    return row;
}

// Closes without asking and without writing; the 0 tells the receiver that no person was saved.
void TAddPracownik::ZamknijButClick()
{
    backToList(0);
}

// The signal goes out first, so directly connected receivers have handled the key before the card
// begins to close.
void TAddPracownik::backToList(qint64 savedKey)
{
    emit closed(savedKey);
    closeWhole(this);
}
