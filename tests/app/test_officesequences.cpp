// Random sequences of the office's ordinary work on a small kindergarten group
// and the staff, months charged at opening and "Z dołu" alike, driven through
// the windows' own saves. After every step the quarter's interest is checked:
// a close's interest rows stay on one bill of their person or wait for his next
// one, a bill's interest is its own plus what the closes put on it, the
// printout agrees, and arrears a payment settled stay settled and never count
// twice. A failure names the seed, the steps so far and the check with its
// figures: what a table test's row needs.
//
// PV_OFFICE_SEEDS (seeds of each mode: "400", or "1000-1999") and
// PV_OFFICE_STEPS run more and longer sequences locally; PV_OFFICE_TRACE=1
// prints every step, the rows after it and every failed check as it comes
// (with -maxwarnings 0).
#include "../months/monthsfixture.h"
#include "personrows.h"

#include "charges/arrearstab.h"
#include "charges/taddodpis.h"
#include "charges/tnaliczanie.h"
#include "charges/todpisp.h"
#include "debts/interestsummary.h"
#include "months/tdzeinnik.h"
#include "payments/taddplatnosc.h"
#include "payments/tplatnosci.h"
#include "payments/tprzplatnosci.h"
#include "ui/dbgrid.h"
#include "ui/listmodel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QtTest>
#include <algorithm>
#include <random>

namespace {

// Months are plain numbers within this one year: nextMonth() adds 1 to MIESIAC and never has to
// roll over into another year.
constexpr int kYear = 2013;
// nextMonth() offers nothing past this month. When it is reached, the sequence goes on with the
// other units, and a latest month that was deleted can be opened again.
constexpr int kLastMonth = 6;
// Typed as the payment date only into the first month of each type. For every month the units and
// checks read the due date back from MIESIACP.DATAPL and do not assume the 10th.
constexpr int kDueDay = 10;
// What CI runs: about a minute on two cores.
constexpr int kSeedsPerMode = 120;
// The upper bound of a sequence: runSequence() stops sooner if no unit can run.
constexpr int kSteps = 20;

// The same text goes into the failure reports and into the windows' fields (EdKwota, EdZwieksz),
// so a change of format here also changes what the test types.
QString money(qint64 cents)
{
    return Decimal(cents, 2).toMoney();
}
QString day(const QDate &d)
{
    return d.toString(Qt::ISODate);
}
// The month is padded to two digits, so MonthRef{3, 2013} reads 2013-03. MonthRef takes the month
// first and the year second everywhere in this test.
QString ym(const MonthRef &m)
{
    return QStringLiteral("%1-%2").arg(m.ROK).arg(m.MIESIAC, 2, 10, QLatin1Char('0'));
}
// The sign alone decides: -1 is the staff and 1 the kindergarten group. nextMonth() relies on the
// same pair when it negates a type to get the other one.
QString typeName(int type)
{
    return type < 0 ? QStringLiteral("pracownicy") : QStringLiteral("przedszkole");
}

// text() has to be unique among the persons and equal to the key WorldReader::read() builds for
// the printout, because the printout is compared by name and not by key.
struct Person
{
    qint64 id = 0;
    QString surname, name;
    int type = 1;
    bool employee() const { return type < 0; }
    QString text() const { return surname + QLatin1Char(' ') + name; }
};

// What the checks and the choice of the next step read of the database.
struct BillingMonth
{
    qint64 id = 0;
    int type = 0;
    MonthRef month;
    QDate due;
};
// One row of NALEZNOSC, the amounts in cents. `odch` is 0 for the regular row and 1 for a
// departing one. `interest` (ODSETKIPL) includes what closes put on the bill, and total - paid is
// what is still owed.
struct ChargeRow
{
    qint64 id = 0, person = 0;
    MonthRef month;
    int odch = 0;
    qint64 interest = 0, total = 0, paid = 0;
};
// One row of WPLATY: `row` is the charges row it was paid on. `interest` is what this payment
// earned, which recordOwn() expects on the person's next bill.
struct PaymentRec
{
    qint64 id = 0, row = 0, amount = 0, interest = 0;
    QDate date;
};
// One row of ZALEGLOSC. `arisen` is not fixed: a close moves it forward, and transitions() expects
// it to move back when the close's rows go.
struct ArrearRec
{
    qint64 id = 0, person = 0, amount = 0, settled = 0;
    QDate arisen;
    // Zero or less once the arrear is settled, so a sum of open arrears has to take the positive
    // ones only.
    qint64 open() const { return amount - settled; }
};
// One interest row written by a close, not by a payment. `bill` has three states that must not be
// mixed up: a key above 0 is the bill it stands on, 0 means it waits for the person's next bill,
// and empty is NULL, which the checks reject.
struct CloseRow
{
    qint64 id = 0, arrear = 0, amount = 0;
    std::optional<qint64> bill; // empty: NULL
    // How far the close moved the arrear's date. If the row goes, the date has to come back by the
    // same number.
    int days = 0;
};

// A snapshot held by value: it doesn't follow the database, so the world before a step can be
// compared with the one after. The maps are ordered by key, which also gives the lists that steps
// are chosen from a fixed order, so a seed finds the same item at the same place.
struct World
{
    QList<BillingMonth> months;
    QMap<qint64, QMap<MonthRef, int>> plans; // person -> month -> ODPIS
    QMap<qint64, ChargeRow> rows;
    QMap<qint64, PaymentRec> payments;
    QMap<qint64, ArrearRec> arrears;
    QMap<qint64, CloseRow> closeRows;
    QMap<QString, qint64> printed; // "Surname Name" -> the printout's interest
    // The bill of each person's month (ChargesData::balanceRow).
    QMap<qint64, QMap<MonthRef, qint64>> bills;

    // Empty when the type has no month yet. The months come in no particular order from the query,
    // so all of them are compared.
    std::optional<BillingMonth> latest(int type) const
    {
        std::optional<BillingMonth> l;
        for (const BillingMonth &m : months)
            if (m.type == type && (!l || l->month < m.month))
                l = m;
        return l;
    }
    std::optional<BillingMonth> month(int type, const MonthRef &m) const
    {
        for (const BillingMonth &b : months)
            if (b.type == type && b.month == m)
                return b;
        return std::nullopt;
    }
    // 0 means no bill. It comes from value() on a missing person or month, and callers use the
    // result as a condition.
    qint64 billOf(qint64 person, const MonthRef &m) const { return bills.value(person).value(m); }
    // The map is sorted by month, so its last key is the latest one. A person without plan months
    // gets an empty MonthRef, to be tested with isNone().
    MonthRef latestPlanMonth(qint64 person) const
    {
        const QMap<MonthRef, int> p = plans.value(person);
        return p.isEmpty() ? MonthRef() : p.lastKey();
    }
    // The person's latest month with a bill.
    MonthRef latestBillMonth(qint64 person) const
    {
        const QMap<MonthRef, qint64> b = bills.value(person);
        return b.isEmpty() ? MonthRef() : b.lastKey();
    }
    // The person's bill of the greatest plan month before `m`, 0 without one.
    qint64 previousBill(qint64 person, const MonthRef &m) const
    {
        // The keys come in ascending order, so the last one below `m` wins. With plan months
        // January, February and April, April gives February. If February has no bill the result is
        // 0, and January's bill is not taken instead.
        MonthRef p;
        for (const MonthRef &k : plans.value(person).keys())
            if (k < m)
                p = k;
        return p.isNone() ? 0 : billOf(person, p);
    }
    QList<PaymentRec> paymentsOn(qint64 row) const
    {
        QList<PaymentRec> out;
        for (const PaymentRec &p : payments)
            if (p.row == row)
                out << p;
        return out;
    }
    // What the closes put on one bill. Rows that wait (0) and rows with NULL belong to no bill and
    // are left out when a real key is asked for.
    qint64 closeOn(qint64 bill) const
    {
        qint64 sum = 0;
        for (const CloseRow &c : closeRows)
            if (c.bill && *c.bill == bill)
                sum += c.amount;
        return sum;
    }
};

// A NULL amount counts as 0. Rescaling to two places first makes the units cents whatever scale
// the column has: 12.5 becomes 1250.
qint64 centsOf(const Query &q, int column)
{
    const QVariant v = q.value(q.row(), column);
    return v.isValid() ? v.value<Decimal>().rescaled(2).units() : 0;
}
// NULL becomes 0 here. Where NULL and 0 mean different things, as for a close row's bill, the
// caller has to test isValid() itself.
qint64 keyOf(const Query &q, int column)
{
    const QVariant v = q.value(q.row(), column);
    return v.isValid() ? v.toLongLong() : 0;
}

// Reads the world through queries of the test's own, prepared once.
class WorldReader
{
public:
    // Only a reference to the list is kept, so the persons must outlive the reader. The order of
    // the add() calls below is the index read() passes to each(): a query put in between shifts
    // all the later ones.
    explicit WorldReader(const QList<Person> &persons) : m_persons(persons)
    {
        const auto add = [this](const char *sql) {
            auto q = std::make_unique<TestQuery>();
            q->setSql(QString::fromLatin1(sql));
            m_queries.push_back(std::move(q));
        };
        add("SELECT ID_MIESIACP, TYPG, MIESIAC, ROK, DATAPL FROM MIESIACP");
        add("SELECT ID_DZIECI, MIESIAC, ROK, ODPIS FROM DZIECIM");
        // The order matters: when two rows of a person's month have the same rank, read() keeps
        // the first it meets, which is the one with the lower key.
        add("SELECT ID_NALEZNOSC, ID_DZIECI, MIESIAC, ROK, ODCH, ODSETKIPL, RAZEMPL, WPLATA FROM NALEZNOSC "
            "ORDER BY ID_NALEZNOSC");
        add("SELECT ID_WPLATY, ID_NALEZNOSC, KWOTA, ODSETKI, DATA FROM WPLATY");
        add("SELECT ID_ZALEGLOSC, ID_DZIECI, KWOTA, KWOTA_UREGULOWANA, DATA_POWSTANIA FROM ZALEGLOSC");
        // ID_WPLATY = 0 picks the rows a close wrote. Rows with a payment's key are interest of
        // that payment and are no business of the R1 to R3 checks.
        add("SELECT ID_ODSETKI, ID_ZALEGLOSC, ID_NALEZNOSC, KWOTA, DNI_ZAL FROM ODSETKI WHERE ID_WPLATY = 0");
    }

    // Builds a whole new World on each call. The tables come through the test's own queries, while
    // the printout's figures come from the program's own summary, so that printout() compares two
    // independent sources.
    World read()
    {
        World w;
        each(0, [&](const Query &q) {
            w.months << BillingMonth{
                keyOf(q, 0), int(keyOf(q, 1)), {int(keyOf(q, 2)), int(keyOf(q, 3))}, q.value(q.row(), 4).toDate()};
        });
        each(1, [&](const Query &q) {
            w.plans[keyOf(q, 0)].insert(MonthRef{int(keyOf(q, 1)), int(keyOf(q, 2))}, int(keyOf(q, 3)));
        });
        // Person -> month -> rank of the row taken so far, where 0 means none yet. It lives only
        // for this call.
        QHash<qint64, QMap<MonthRef, int>> rank;
        each(2, [&](const Query &q) {
            ChargeRow r{keyOf(q, 0),      keyOf(q, 1),   {int(keyOf(q, 2)), int(keyOf(q, 3))},
                        int(keyOf(q, 4)), centsOf(q, 5), centsOf(q, 6),
                        centsOf(q, 7)};
            // Every row is kept here, also the departing ones that stand for no month. `bills`
            // below holds only the row chosen for each month.
            w.rows.insert(r.id, r);
            // The regular row stands for the month; without one a child's
            // departing row; an employee's departing settlement never.
            const int rk = r.odch == 0 ? 1 : (employee(r.person) ? 0 : 2);
            const int taken = rank.value(r.person).value(r.month);
            // A lower rank wins. A child's ODCH 1 row read first is taken with rank 2 and then
            // replaced by the ODCH 0 row with rank 1; read the other way round, the regular row
            // stays. An employee with nothing but a departing row in a month has no bill there.
            if (rk != 0 && (taken == 0 || rk < taken)) {
                rank[r.person].insert(r.month, rk);
                w.bills[r.person].insert(r.month, r.id);
            }
        });
        each(3, [&](const Query &q) {
            const PaymentRec p{keyOf(q, 0), keyOf(q, 1), centsOf(q, 2), centsOf(q, 3), q.value(q.row(), 4).toDate()};
            w.payments.insert(p.id, p);
        });
        each(4, [&](const Query &q) {
            const ArrearRec a{keyOf(q, 0), keyOf(q, 1), centsOf(q, 2), centsOf(q, 3), q.value(q.row(), 4).toDate()};
            w.arrears.insert(a.id, a);
        });
        each(5, [&](const Query &q) {
            CloseRow c{keyOf(q, 0), keyOf(q, 1), centsOf(q, 3), std::nullopt, int(keyOf(q, 4))};
            // Tested before keyOf(), which would turn NULL into 0. The row would then look like
            // one that waits, and R1a could not report it.
            if (q.value(q.row(), 2).isValid())
                c.bill = keyOf(q, 2);
            w.closeRows.insert(c.id, c);
        });
        // The key is put together as Person::text() does it, with the blanks around each part cut
        // off. A missing total counts as 0.
        for (const QuarterInterestRow &r : DB->data().arrears().quarterInterestSummary())
            w.printed.insert(r.NAZWISKO.trimmed() + QLatin1Char(' ') + r.IMIE.trimmed(),
                             r.ODSKWOTA.value_or(Decimal(0, 2)).rescaled(2).units());
        return w;
    }

private:
    // A person the list doesn't know counts as no employee.
    bool employee(qint64 person) const
    {
        for (const Person &p : m_persons)
            if (p.id == person)
                return p.employee();
        return false;
    }
    // Runs `f` on each row of query `i`. The query is opened anew on every call, so the rows are
    // those of this moment, and closed again to be ready for the next snapshot.
    template <class F>
    void each(int i, F f)
    {
        Query &q = *m_queries[i];
        q.open();
        for (q.first(); !q.eof(); q.next())
            f(q);
        q.close();
    }

    const QList<Person> &m_persons;
    std::vector<std::unique_ptr<TestQuery>> m_queries;
};

// Every box the program shows, recorded; a question is answered Yes, as a
// user going ahead would.
class OfficeBoxes : public MessageBoxes
{
public:
    // `question` is true when the box offered Yes. runSequence() leaves such boxes out of a step's
    // report and prints only warnings and errors.
    struct Box
    {
        QString text;
        MsgIcon icon;
        bool question;
    };
    // From here until the destructor the program's boxes come to this object. A box that opened
    // for real would stop the run, as nobody is there to answer it.
    OfficeBoxes() { setMessages(this); }
    ~OfficeBoxes() override { setMessages(nullptr); }
    int show(const QString &text, const QString &, MsgIcon icon, int buttons) override
    {
        shown.append({text, icon, (buttons & MsgYes) != 0});
        // Answers at once, so the click that caused the box carries on. Deletions rely on this:
        // their confirmation is answered Yes and no dialog script is needed for it.
        return (buttons & MsgYes) ? MsgYes : MsgOk;
    }
    QList<Box> shown;
};

// What a step did, as the checks need it.
enum class StepKind {
    Open,
    Charge, // "Nalicz" of a month opened uncharged
    Close,
    Pay,
    Correct,
    DeletePayment,
    Resave,
    Departure,
    DepartureUndone,
    DeleteMonth,
    Removal,
};

// Filled by a unit's run() with what the checker can't tell from the two worlds alone. monthRuns
// and billSaves name months and not bills, as the bill may only come into being in this very step:
// recordOwn() looks its key up in the world after it.
struct StepDone
{
    // The person stays 0 for steps on a whole type or on everyone. noteSlack() books a warning's
    // amount on this person, so the steps it looks at have to give one.
    StepDone(StepKind kind, const QString &text, qint64 person = 0) : kind(kind), text(text), person(person) {}
    StepKind kind;
    QString text;
    qint64 person; // whose unit it was
    QList<QPair<int, MonthRef>> monthRuns; // type and month charged by a run
    QList<QPair<qint64, MonthRef>> billSaves; // person and month saved in the charge window
    // Switches R4b off for the step: with a payment taken back, a settled arrear may rightly open
    // again.
    bool coverageTakenBack = false; // a payment deleted or corrected, a month with payments deleted
    // A text here is reported under the check name "harness", apart from the rules, so that a
    // window that could not be worked is not taken for a broken rule.
    QString harness; // the step could not be driven as meant
};

// Chooses a payments list's month and year as the user does; with months
// charged later the lists open on the month before the latest.
void chooseMonth(QComboBox *month, QComboBox *year, const MonthRef &m)
{
    // This sets the boxes and nothing more: callers run EdRokChange() and EdMiesiacChange()
    // afterwards to have the list read again. The month box counts from 0, so January is index 0.
    year->setCurrentIndex(year->findText(QString::number(m.ROK)));
    month->setCurrentIndex(m.MIESIAC - 1);
}

// The office: the fixture with its persons, the windows driven, today's date.
class Office
{
public:
    // Builds the state that every sequence of one mode starts from. The order counts: the setting
    // and the persons come first, the row counts and generator values are taken after them, and
    // startSequence() then uses those figures.
    explicit Office(bool chargeLater) : m_chargeLater(chargeLater)
    {
        settingsInForce().chargeCurrentMonth = chargeLater;
        // Daily marks: the daily journal takes persons out of earlier months too.
        fx.exec({QStringLiteral("UPDATE USTAW SET RODZAJ=1 WHERE GR<>0")});
        const qint64 group = fx.group(QStringLiteral("Motylki"), 1);
        const qint64 staff = fx.scalar(QStringLiteral("SELECT ID_GRUPA FROM GRUPA WHERE TYP=-1")).toLongLong();
        // Person::type is given by hand and has to agree with the group's, since the units choose
        // persons and months by it.
        const auto add = [&](const QString &surname, const QString &name, qint64 g, int type, const QString &plan) {
            persons << Person{fx.person(surname, name, g, plan), surname, name, type};
        };
        // The surnames must differ from each other: removeFromMonth() finds its person in the
        // journal by the surname alone.
        add(QStringLiteral("Kowalska"), QStringLiteral("Ala"), group, 1, QString());
        add(QStringLiteral("Nowak"), QStringLiteral("Bartek"), group, 1, QStringLiteral("PROCOPSTAL=0"));
        add(QStringLiteral("Wiśniewski"), QStringLiteral("Cezary"), group, 1, QStringLiteral("PROCOPSTAL=50"));
        add(QStringLiteral("Zielińska"), QStringLiteral("Dorota"), staff, -1, QString());
        add(QStringLiteral("Lis"), QStringLiteral("Edward"), staff, -1, QString());
        // A small main window: the windows are driven, not looked at, and
        // painting a large one costs more than the step.
        fx.main->resize(160, 120);
        // The registration dialog is one global object that the payment windows share. It is made
        // a child of the main window, so the destructor deletes it and clears the pointer before
        // the fixture takes the main window down.
        AddPlatnosc = new TAddPlatnosc(fx.main.get());
        // Payment confirmations go to a sink that drops them, so no saved payment leads to a
        // document being shown or printed.
        TAddPlatnosc::setConfirmationSink([](const ReportDocument &) {});
        m_boxes = std::make_unique<OfficeBoxes>();
        // Created after the persons were added, though it would see later ones too, as it refers
        // to the list itself.
        m_reader = std::make_unique<WorldReader>(persons);
        // What every sequence starts from: the tables' row counts and the
        // generators, so that a sequence gives the same keys whenever it runs.
        for (const QString &table :
             fx.rows(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE "
                                    "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL")))
            m_startRows.insert(table, count(table));
        // A step of 0 reads a generator without moving it.
        for (const QString &generator : fx.rows(QStringLiteral("SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS "
                                                               "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
            m_startKeys.insert(generator, generatorValue(generator, 0));
        // The counts were taken just now, so there is nothing to report and the returned text is
        // not looked at.
        startSequence();
    }

    // Back to the starting state for the next sequence: one database serves
    // every sequence, as attaching and preparing the program's statements anew
    // would cost more than the sequence. Every table empty at the start is
    // emptied again; a sequence that changed the number of rows of another
    // table is told (harness), since the next one would no longer start clean.
    QString startSequence()
    {
        // Tables that had rows at the start, such as those with the persons and groups, are not
        // emptied. For them the number of rows is compared and not their contents.
        QStringList changed;
        for (auto it = m_startRows.cbegin(); it != m_startRows.cend(); ++it) {
            if (*it == 0)
                fx.exec({QStringLiteral("DELETE FROM %1").arg(it.key())});
            else if (count(it.key()) != *it)
                changed << it.key();
        }
        for (auto it = m_startKeys.cbegin(); it != m_startKeys.cend(); ++it)
            generatorValue(it.key(), *it - generatorValue(it.key(), 0));
        DB->commitWork();
        // Today's date has to be cleared first, because advance() never goes back. A null date is
        // less than any valid one, so 2 January wins the comparison.
        m_today = QDate();
        advance(QDate(kYear, 1, 2));
        m_boxes->shown.clear();
        return changed.isEmpty()
                   ? QString()
                   : QStringLiteral("the sequence changed the rows of %1").arg(changed.join(QStringLiteral(", ")));
    }
    ~Office()
    {
        // The order undoes the constructor: the queries go before the fixture and its database,
        // the boxes are given back, and the global dialog is deleted while its parent window still
        // exists. The null date ends the test's own today, as in cleanup().
        m_reader.reset();
        m_boxes.reset();
        TAddPlatnosc::setConfirmationSink({});
        delete AddPlatnosc;
        AddPlatnosc = nullptr;
        setToday(QDate());
    }

    World world() { return m_reader->read(); }
    // An unknown key gives one shared empty person, so the reference is always valid. Its type is
    // 1, so callers see a child with a blank name.
    const Person &person(qint64 id) const
    {
        static const Person none;
        for (const Person &p : persons)
            if (p.id == id)
                return p;
        return none;
    }
    bool chargeLater() const { return m_chargeLater; }
    QDate today() const { return m_today; }
    // Moves forward only. With today at 14 February, a payment dated 7 February is registered late
    // and today stays the 14th.
    void advance(const QDate &d)
    {
        m_today = std::max(m_today, d);
        setToday(m_today);
    }
    // Boxes shown since the last call.
    QList<OfficeBoxes::Box> takeBoxes()
    {
        // Swapping leaves the recorded list empty. runSequence() calls this before and after each
        // step, so said() finds only messages of the current step and an old "Dane zapisane" can't
        // pass for a new one.
        QList<OfficeBoxes::Box> out;
        std::swap(out, m_boxes->shown);
        return out;
    }

    // The new-month window's "Zapisz" on a month of a type: opens it (and
    // charges it, unless months are charged later), or charges the month
    // opened uncharged ("Nalicz").
    QString saveNewMonth(int type, int month, bool first)
    {
        TNowyMiesiac *w = fx.open(type, month, kYear);
        // Prices, interest and the due date are typed for a type's first month only; for later
        // months the window's own values are left as they are. After all months of a type were
        // deleted, the caller passes `first` again.
        if (first) {
            MonthsFixture::typePrices(w);
            if (type < 0)
                w->EdZwrotWyz->setText(QStringLiteral("3"));
            w->EdNalOdsetek->setCurrentText(QStringLiteral("TAK"));
            w->EdOdsetki->setText(QStringLiteral("0,05"));
            w->EdDatap->setDate(QDate(kYear, month, kDueDay));
        }
        w->ZapiszBut->click();
        MonthsFixture::settle();
        // A window still there after the save counts as a refused one. It is closed here, so that
        // the next step does not start with it open.
        if (fx.window) {
            fx.window->ZamknijBut->click();
            MonthsFixture::settle();
            return QStringLiteral("the new-month window stayed open");
        }
        return QString();
    }

    // Works as of today's date, so the unit has to call advance() before it.
    QString close()
    {
        return chargeInterestToEveryone() ? QString() : QStringLiteral("\"Nalicz wszystkim\" was not committed");
    }

    // A payment registered on a person's bill from the payments window.
    QString pay(const ChargeRow &bill, qint64 amount, const QDate &date)
    {
        auto *w = new TPlatnosci;
        fx.main->showAsMdiChild(w);
        QString harness;
        // The list has to show the bill's month before the bill can be looked up in it, hence both
        // change handlers ahead of locateKey().
        chooseMonth(w->EdMiesiac, w->EdRok, bill.month);
        w->EdRokChange();
        w->EdMiesiacChange();
        // A departing row is looked for with CheckO on, so the box and its handler come before the
        // search.
        if (bill.odch == 1) {
            w->CheckO->setChecked(true);
            w->CheckOClick();
        }
        if (!w->SMDBGrid1->list()->locateKey(bill.id)) {
            // Context::payable() is meant to offer only bills the window lists. This text
            // therefore means that the test's idea of the window's rule and the window itself
            // disagree.
            harness = QStringLiteral("the bill is not listed for payment");
        } else {
            // The script has to be in place before the click: the dialog opens, is worked and
            // closes while click() is still running, and registered() reads the outcome right
            // after it.
            fx.onDialog(paymentDialog(amount, date));
            w->RejestrujBut->click();
            harness = registered();
        }
        // The window is closed after a failure too, so nothing stays open for the next step.
        w->ZamknijBut->click();
        MonthsFixture::settle();
        return harness;
    }

    // The payment review's "Popraw" (to `amount` on `date`) or, without an
    // amount, its "Usuń".
    QString review(const PaymentRec &p, const MonthRef &month, std::optional<qint64> amount, const QDate &date)
    {
        // Works like pay(), but the list holds payments, so the search is by the payment's key and
        // `month` is the month of the bill it was paid on.
        auto *w = new TPrzPlatnosci;
        fx.main->showAsMdiChild(w);
        QString harness;
        chooseMonth(w->EdMiesiac, w->EdRok, month);
        w->EdRokChange();
        w->EdMiesiacChange();
        if (!w->SMDBGrid1->list()->locateKey(p.id)) {
            harness = QStringLiteral("the payment is not listed");
        } else if (amount) {
            // The correction goes through the same registration dialog, so the same script and the
            // same test of success serve both.
            fx.onDialog(paymentDialog(*amount, date));
            w->PoprawBut->click();
            harness = registered();
        } else {
            w->UsunBut->click();
            // Deletion is judged by the table and not by a message: the row has to be gone. The
            // question before it is answered by OfficeBoxes.
            if (count(QStringLiteral("WPLATY WHERE ID_WPLATY = %1").arg(p.id)) != 0)
                harness = QStringLiteral("the payment was not deleted");
        }
        w->ZamknijBut->click();
        MonthsFixture::settle();
        return harness;
    }

    // The charge window's "Zapisz" on a person's month, after "Zwiększenie
    // opłaty" when `increase` is given.
    QString saveBill(ChargeMode mode, qint64 personId, const MonthRef &month, qint64 increase)
    {
        // Unlike in the payment windows, the list here holds persons, so the search is by the
        // person's key. The mode decides which persons the window works on, and the unit picks one
        // that suits the person.
        auto *w = new TNaliczanie(mode);
        fx.main->showAsMdiChild(w);
        QString harness;
        w->EdMiesiac->setCurrentIndex(month.MIESIAC - 1);
        w->EdMiesiacChange();
        if (!w->SMDBGrid1->list()->locateKey(personId)) {
            harness = QStringLiteral("the person is not listed in the charge window");
        } else {
            w->SMDBGrid1CellClick();
            // Both are tested because a click on a disabled button does nothing: without the test,
            // a month that was not loaded would look like a save that failed.
            if (!w->form().loaded || !w->ZapiszBut->isEnabled()) {
                harness = QStringLiteral("the charge window did not load the person's month for a save");
            } else {
                // With 0 the field is left untouched, which makes the step a plain save of the
                // same month.
                if (increase != 0)
                    w->tabArrears->EdZwieksz->setText(money(increase));
                w->ZapiszBut->click();
                // Success is taken from the program's message, and its text has to match exactly.
                if (!said(QStringLiteral("Dane zapisane")))
                    harness = QStringLiteral("the charge window did not save");
            }
        }
        w->ZamknijButClick();
        MonthsFixture::settle();
        return harness;
    }

    // The departing employees' window on the staff's latest month: the employee
    // added (unless listed already) and "Zapisz", or "Usuń".
    QString departure(qint64 personId, bool settle)
    {
        auto *w = new TOdpisP;
        fx.main->showAsMdiChild(w);
        QString harness;
        // Remembered before anything is changed: "Dodaj" is used only for someone not listed yet,
        // and "Usuń" only for someone who is.
        const bool listed = w->SMDBGrid1->list()->locateKey(personId);
        if (settle) {
            if (!listed) {
                // Picks the employee in the list the window offers. The script does nothing if
                // another dialog opens or the person is not offered; the search after the click
                // then finds nobody and reports it.
                fx.onDialog([personId](QDialog *dialog) {
                    auto *picker = qobject_cast<TAddOdpis *>(dialog);
                    if (picker && picker->SMDBGrid1->list()->locateKey(personId))
                        picker->WybierzBut->click();
                });
                w->DodajBut->click();
            }
            // Searched again, as the first search was made before the employee was added. It also
            // makes his row the current one for the click that follows.
            if (!w->SMDBGrid1->list()->locateKey(personId)) {
                harness = QStringLiteral("the employee could not be added to the departing");
            } else {
                w->SMDBGrid1CellClick();
                if (!w->figuresLoaded())
                    harness = QStringLiteral("the departing settlement was not loaded");
                else
                    w->ZapiszBut->click();
                // Asked only if "Zapisz" was really clicked, so that the reason found first is the
                // one reported.
                if (harness.isEmpty() && !said(QStringLiteral("Dane zapisane")))
                    harness = QStringLiteral("the departing settlement was not saved");
            }
        } else if (!listed) {
            harness = QStringLiteral("the employee is not among the departing");
        } else {
            w->UsunBut->click();
            // Taken off means that no ODPIS row of the employee is left, whatever the month.
            if (count(QStringLiteral("ODPIS WHERE ID_DZIECI = %1").arg(personId)) != 0)
                harness = QStringLiteral("the employee was not taken off the departing");
        }
        w->ZamknijBut->click();
        MonthsFixture::settle();
        return harness;
    }

    QString deleteLatest(int type)
    {
        TKasowanie *deletion = fx.deletion;
        // The identifiers of the buttons in the Radio group: 2 for the staff, 0 for the
        // kindergarten.
        const int item = type < 0 ? 2 : 0;
        // Queued before showModal(), which comes back only when the window has been worked and
        // closed. The script captures the window itself and needs nothing from the dialog it is
        // handed.
        fx.onDialog([deletion, item](QDialog *) {
            deletion->Radio->button(item)->click();
            deletion->KasujBut->click();
        });
        showModal(deletion);
        return said(QStringLiteral("Miesiąc skasowany.")) ? QString() : QStringLiteral("the month was not deleted");
    }

    // The daily journal's "Usuń" of a person from a month: the current journal
    // for the type's latest month, the previous months' one otherwise.
    QString removeFromMonth(const Person &p, const MonthRef &month, bool latest)
    {
        auto *j = new TDzeinnik(JournalInput{p.employee() ? GroupType::Employees : GroupType::Kindergarten,
                                             latest ? JournalMode::Current : JournalMode::Previous});
        fx.main->showAsMdiChild(j);
        QString harness;
        // Only the previous months' journal needs its month chosen. The current one is expected to
        // stand on the latest month, which the comparison below confirms.
        if (!latest) {
            j->EdMiesiac->setCurrentIndex(month.MIESIAC - 1);
            j->EdMiesiacChange();
        }
        // The month is compared first, so that nobody is taken out of a month the step did not
        // name. If either test fails nothing is clicked.
        if (j->month != month.MIESIAC || !selectPerson(j->SMDBGrid1, p.surname))
            harness = QStringLiteral("the person is not listed in the journal of the month");
        else
            j->UsunDzieckoBut->click();
        if (harness.isEmpty()
            && count(QStringLiteral("DZIECIM WHERE ID_DZIECI = %1 AND MIESIAC = %2 AND ROK = %3")
                         .arg(p.id)
                         .arg(month.MIESIAC)
                         .arg(month.ROK))
                   != 0)
            harness = QStringLiteral("the person was not taken out of the month");
        j->ZamknijButClick();
        MonthsFixture::settle();
        return harness;
    }

    // Declared before the members that use its database. Members are destroyed in reverse order,
    // so the fixture outlives them.
    MonthsFixture fx;
    QList<Person> persons;

    // A dialog script the step meant for a dialog that never opened.
    QString unusedDialogs()
    {
        // Scripts wait in a queue for the next dialog. One left over would be run on a dialog of
        // some later step, so the queue is emptied here and the step is reported.
        const bool left = !fx.scripts.isEmpty();
        fx.scripts.clear();
        return left ? QStringLiteral("a dialog the step meant to work did not open") : QString();
    }

private:
    // The registration dialog: the amount and date typed, "Nie naliczaj
    // odsetek" off, "Zapisz"; whether it closed as saved is kept.
    std::function<void(QDialog *)> paymentDialog(qint64 amount, const QDate &date)
    {
        // Cleared before the dialog can open, so a dialog that never comes counts as a payment not
        // saved.
        m_registered = false;
        return [this, amount, date](QDialog *dialog) {
            auto *d = qobject_cast<TAddPlatnosc *>(dialog);
            d->EdKwota->setText(money(amount));
            d->EdData->setDate(date);
            // Unticked each time, as the one dialog object serves all payments and could keep the
            // state of the last one.
            d->CheckBox1->setChecked(false);
            d->ZapiszBut->click();
            m_registered = d->result() == QDialog::Accepted;
        };
    }
    QString registered() const { return m_registered ? QString() : QStringLiteral("the payment was not saved"); }
    // Whether the program showed that text since the step began.
    bool said(const QString &text) const
    {
        // The whole text has to be equal. A message reworded in the program therefore shows up as
        // a harness failure.
        return std::any_of(m_boxes->shown.cbegin(), m_boxes->shown.cend(),
                           [&](const OfficeBoxes::Box &b) { return b.text == text; });
    }
    // `from` is a table name, with a WHERE clause after it if wanted. It is pasted into the
    // statement as it stands.
    qint64 count(const QString &from) { return fx.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + from).toLongLong(); }
    // Moves the generator by `step` and returns the new value; 0 just reads it. RDB$DATABASE has
    // exactly one row, so the call is made once.
    qint64 generatorValue(const QString &generator, qint64 step)
    {
        return fx.scalar(QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(generator).arg(step))
            .toLongLong();
    }

    bool m_chargeLater;
    // Written by the dialog's script and read by registered() after the click.
    bool m_registered = false;
    QDate m_today;
    QMap<QString, qint64> m_startRows;
    QMap<QString, qint64> m_startKeys;
    std::unique_ptr<OfficeBoxes> m_boxes;
    std::unique_ptr<WorldReader> m_reader;
};

// ---------------------------------------------------------------------------
// The units of work and when each makes sense.

using Rng = std::mt19937;

// From `from` to `to`, both included. The engine's numbers are the same on
// every platform, a standard distribution's are not: a seed gives the same
// sequence everywhere.
int pick(Rng &rng, int from, int to)
{
    // `to` must not be less than `from`, or the divisor may be 0. For -3 to 3 the span is 7: an
    // engine number of 12 leaves 5 and gives 2.
    return from + int(rng() % quint32(to - from + 1));
}
// Takes exactly one number from the engine. Each draw added, dropped or moved shifts all later
// ones, so a known seed then stands for a different sequence.
bool chance(Rng &rng, int percent)
{
    return pick(rng, 1, 100) <= percent;
}
template <class T>
const T &any(Rng &rng, const QList<T> &list)
{
    // The list must not be empty, which the units ensure through canRun. The result refers into
    // the list: when the list is a temporary, the caller has to copy the element in the same
    // statement.
    return list.at(pick(rng, 0, int(list.size()) - 1));
}

// What the choice of a step knows besides the world.
struct Context
{
    // The world before the step. It is not read again while the unit runs, so whatever a unit
    // needs from it stays as it was when the unit was chosen.
    const World &w;
    Office &office;
    // A close sets this to 0 and each other step adds 1. The starting value simply stands for no
    // close so far.
    int stepsSinceClose = 1000; // the paths are most likely right after a close
    int removals = 0;
    // True for the seven steps after a close, counted 0 to 6.
    bool afterClose() const { return stepsSinceClose <= 6; }

    // Any charges row of the type in that month is enough, a departing one too, so this says
    // nothing about one person's own bill.
    bool charged(int type, const MonthRef &m) const
    {
        for (const ChargeRow &r : w.rows)
            if (r.month == m && office.person(r.person).type == type)
                return true;
        return false;
    }
    // Whether a payment stands on the person's next month with a charges row
    // after `m`: the payments window then registers none for `m`.
    bool paidInNextMonth(qint64 person, const MonthRef &m) const
    {
        // First finds the person's nearest later month that has a charges row, then looks for a
        // payment on any of its rows. Without a later month `next` stays empty, matches no row and
        // the answer is false.
        MonthRef next;
        for (const ChargeRow &r : w.rows)
            if (r.person == person && m < r.month && (next.isNone() || r.month < next))
                next = r.month;
        for (const ChargeRow &r : w.rows)
            if (r.person == person && r.month == next && !w.paymentsOn(r.id).isEmpty())
                return true;
        return false;
    }
    // Bills something is owed on that the payments window offers: no payment
    // on the person's next charged month.
    QList<ChargeRow> payable(bool earlier) const
    {
        QList<ChargeRow> out;
        for (auto p = w.bills.cbegin(); p != w.bills.cend(); ++p) {
            // "Przed rejestracją płatności załóż kolejny miesiąc", as the
            // program says after charging a month later.
            const auto typeLatest = w.latest(office.person(p.key()).type);
            // The person's own latest bill month, which can lie before the latest month of his
            // type. The first tells the latest bill from the earlier ones, the second is what
            // charging a month later is measured against.
            const MonthRef latest = w.latestBillMonth(p.key());
            for (auto b = p->cbegin(); b != p->cend(); ++b) {
                const ChargeRow &row = w.rows.value(*b);
                // Skips settled bills and those of the other kind: for earlier bills the latest
                // month is left out, for the latest bill all the others are.
                if (row.total - row.paid <= 0 || (b.key() == latest) == earlier)
                    continue;
                // When months are charged later, a bill can be paid only once the month after it
                // is open. With February as the type's latest month, January's bill is offered and
                // February's is not.
                if (office.chargeLater() && (!typeLatest || !(b.key() < typeLatest->month)))
                    continue;
                // The person must still be in the plan of the bill's month.
                if (!paidInNextMonth(p.key(), b.key()) && w.plans.value(p.key()).contains(b.key()))
                    out << row;
            }
        }
        return out;
    }
    // Persons' months a charge window can save: the month charged.
    QList<QPair<qint64, MonthRef>> savable() const
    {
        QList<QPair<qint64, MonthRef>> out;
        for (const Person &p : office.persons)
            for (const MonthRef &m : w.plans.value(p.id).keys())
                if (w.month(p.type, m) && charged(p.type, m))
                    out.append({p.id, m});
        return out;
    }
    // Persons' months the journal's "Usuń" takes: no payment in the month.
    QList<QPair<qint64, MonthRef>> removable(bool latestOnly) const
    {
        QList<QPair<qint64, MonthRef>> out;
        for (const Person &p : office.persons) {
            const std::optional<BillingMonth> latest = w.latest(p.type);
            for (const MonthRef &m : w.plans.value(p.id).keys()) {
                // Keeps either the type's latest month or all the others, as the two go through
                // different journals.
                if (!w.month(p.type, m) || (latest && latest->month == m) != latestOnly)
                    continue;
                // Any charges row of the person's month counts, so a payment on a departing row
                // also rules the month out.
                bool paid = false;
                for (const ChargeRow &r : w.rows)
                    if (r.person == p.id && r.month == m && !w.paymentsOn(r.id).isEmpty())
                        paid = true;
                // Under a later charged month: what the issue is about.
                const bool laterCharged = w.latestBillMonth(p.id).isNone() ? false : m < w.latestBillMonth(p.id);
                if (!paid && (latestOnly || laterCharged))
                    out.append({p.id, m});
            }
        }
        return out;
    }
};

// A unit of the office's work: when it makes sense, how often it is chosen
// (more often in the steps right after a close, where the paths
// start), and the unit itself.
struct Unit
{
    const char *name;
    // Promises that run() will find its material: run() dereferences the month or draws from the
    // list that this tested, without asking again, so the two have to go by the same condition.
    std::function<bool(const Context &)> canRun;
    // Relative to the other units that can run at that moment. With just one of weight 8 and one
    // of weight 2, the first is chosen eight times out of ten.
    int weight;
    int weightAfterClose;
    // The context is not const, as a removal is counted in it.
    std::function<StepDone(Context &, Rng &)> run;
};

QString modeText(ChargeMode mode)
{
    return mode == ChargeMode::Employees  ? QStringLiteral("Pracownicy")
           : mode == ChargeMode::Children ? QStringLiteral("Dzieci")
                                          : QStringLiteral("Odchodzące");
}

// The next month a type may open: its latest is charged, and the types go on
// together, neither a month ahead of the other.
std::optional<int> nextMonth(const Context &c, int type)
{
    const auto latest = c.w.latest(type);
    const int next = latest ? latest->month.MIESIAC + 1 : 1;
    // The other type is the negated one. With the kindergarten at February and the staff at
    // January, the kindergarten's next is 3 and has to wait, since 1 is less than 2. The staff's
    // next is 2 and may be opened.
    const auto other = c.w.latest(-type);
    if (next > kLastMonth || (latest && !c.charged(type, latest->month))
        || (other ? other->month.MIESIAC : 0) < next - 1)
        return std::nullopt;
    return next;
}

// A month opened uncharged, which "Nalicz" charges.
bool waitsForCharge(const Context &c, int type)
{
    // Never true when months are charged at opening, so in that mode the "Nalicz" unit has no
    // weight.
    const auto latest = c.w.latest(type);
    return c.office.chargeLater() && latest && !c.charged(type, latest->month);
}

// Employees of the staff's latest month, once it is charged: a settlement in a
// month opened uncharged would leave "Nalicz" nothing to do, as the month then
// counts as charged.
QList<Person> employeesOfLatest(const Context &c, bool departingOnly)
{
    QList<Person> out;
    const auto latest = c.w.latest(-1);
    // The regular row is asked for on purpose: a departing row alone must not count as the month's
    // charge.
    if (!latest || std::none_of(c.w.rows.cbegin(), c.w.rows.cend(), [&](const ChargeRow &r) {
            return r.odch == 0 && r.month == latest->month && c.office.person(r.person).employee();
        }))
        return out;
    // Only those in the plan of that month count. An ODPIS of 1 in the plan marks an employee
    // already among the departing, which is what taking someone off needs.
    for (const Person &p : c.office.persons)
        if (latest && p.employee() && c.w.plans.value(p.id).contains(latest->month)
            && (!departingOnly || c.w.plans.value(p.id).value(latest->month) == 1))
            out << p;
    return out;
}

QList<Unit> units()
{
    // The order of the list is part of what a seed means, just like the weights: the number drawn
    // is counted off along it. Adding or moving a unit gives every seed another sequence.
    QList<Unit> u;
    for (int type : {1, -1}) {
        u << Unit{"open the next month", [type](const Context &c) { return nextMonth(c, type).has_value(); }, 8, 8,
                  [type](Context &c, Rng &rng) {
                      // Holds a value, since canRun has just tested the same context.
                      const int month = *nextMonth(c, type);
                      // One of the first three days of the month, unless today is already later:
                      // advance() then leaves the date alone.
                      c.office.advance(QDate(kYear, month, pick(rng, 1, 3)));
                      StepDone d(StepKind::Open,
                                 QStringLiteral("open %1 %2%3")
                                     .arg(ym({month, kYear}), typeName(type),
                                          c.office.chargeLater() ? QStringLiteral(" uncharged") : QString()));
                      // Counts as the type's first month when the world before the step has none
                      // of this type, which also happens after deletions.
                      d.harness = c.office.saveNewMonth(type, month, !c.w.latest(type));
                      // Only charging at opening computes bills here. A month opened uncharged
                      // gets its monthRuns entry later, from the "Nalicz" step.
                      if (!c.office.chargeLater())
                          d.monthRuns.append({type, {month, kYear}});
                      return d;
                  }};
        u << Unit{"charge the month opened uncharged", [type](const Context &c) { return waitsForCharge(c, type); }, 8,
                  8,
                  [type](Context &c, Rng &rng) {
                      const MonthRef m = c.w.latest(type)->month;
                      // Between the 20th and 14 days after it: for January from 20 January to 3
                      // February.
                      c.office.advance(QDate(kYear, m.MIESIAC, 20).addDays(pick(rng, 0, 14)));
                      StepDone d(StepKind::Charge, QStringLiteral("Nalicz %1 %2").arg(ym(m), typeName(type)));
                      // The same "Zapisz" as for opening, on a month that exists already; nothing
                      // is typed this time.
                      d.harness = c.office.saveNewMonth(type, m.MIESIAC, false);
                      d.monthRuns.append({type, m});
                      return d;
                  }};
    }
    u << Unit{"close the quarter's interest",
              [](const Context &c) {
                  // Worth doing only while some charges row is not fully paid.
                  return std::any_of(c.w.rows.cbegin(), c.w.rows.cend(),
                                     [](const ChargeRow &r) { return r.total > r.paid; });
              },
              3, 1,
              [](Context &c, Rng &rng) {
                  // After the latest due date: at a quarter's end, or any day.
                  QDate bound = c.office.today();
                  // The start is today or the latest due date of any month, whichever is later, so
                  // no month's due date still lies ahead at the close.
                  for (const BillingMonth &m : c.w.months)
                      bound = std::max(bound, m.due);
                  QDate when = bound.addDays(pick(rng, 0, 12));
                  // A quarter's end is considered if it is at most 25 days away. From 10 March the
                  // 31st is, as 25 days before it is 6 March; from 5 March it is not. The chance
                  // is drawn last, so a number is used up only for a date that fits.
                  for (const QDate &quarterEnd : {QDate(kYear, 3, 31), QDate(kYear, 6, 30), QDate(kYear, 9, 30)})
                      if (quarterEnd >= bound && quarterEnd.addDays(-25) <= bound && chance(rng, 60))
                          when = quarterEnd;
                  c.office.advance(when);
                  StepDone d(StepKind::Close, QStringLiteral("close %1").arg(day(c.office.today())));
                  d.harness = c.office.close();
                  return d;
              }};
    for (bool earlier : {false, true}) {
        // Paying an earlier bill is rare in ordinary steps (2 against 8) and as likely as paying
        // the latest one right after a close.
        u << Unit{earlier ? "pay an earlier bill" : "pay the latest bill",
                  [earlier](const Context &c) { return !c.payable(earlier).isEmpty(); }, earlier ? 2 : 8, 8,
                  [earlier](Context &c, Rng &rng) {
                      // A copy, since the list payable() returns is gone at the end of the
                      // statement.
                      const ChargeRow bill = any(rng, c.payable(earlier));
                      const qint64 owed = bill.total - bill.paid;
                      qint64 amount = owed;
                      // Half of the debts above 20 zł are paid in part: 30 to 70 percent, rounded
                      // down to full tens of zł and at least 10 zł. Of 25730 cents at 5 tenths,
                      // 12865 becomes 12000, that is 120 zł.
                      if (owed > 2000 && chance(rng, 50))
                          amount = std::max<qint64>(1000, (owed * pick(rng, 3, 7) / 10) / 1000 * 1000);
                      const QDate due = c.w.month(c.office.person(bill.person).type, bill.month)->due;
                      // From six days early to 25 days late, so payments with and without interest
                      // for delay both come up.
                      QDate date = due.addDays(pick(rng, -6, 25));
                      // Mostly an earlier bill is paid about now: up to four days back from today,
                      // but no earlier than three days before its due date.
                      if (earlier && chance(rng, 60))
                          date = std::max(due.addDays(-3), c.office.today().addDays(-pick(rng, 0, 4)));
                      // Moves today forward if the payment is dated later, so no payment is dated
                      // in the future.
                      c.office.advance(date);
                      StepDone d(StepKind::Pay,
                                 QStringLiteral("pay %1 on %2 %3%4 dated %5")
                                     .arg(money(amount), c.office.person(bill.person).text(), ym(bill.month),
                                          bill.odch == 1 ? QStringLiteral(" (odchodzący)") : QString(), day(date)),
                                 bill.person);
                      d.harness = c.office.pay(bill, amount, date);
                      return d;
                  }};
    }
    u << Unit{"correct a payment", [](const Context &c) { return !c.w.payments.isEmpty(); }, 2, 3,
              [](Context &c, Rng &rng) {
                  const PaymentRec p = any(rng, c.w.payments.values());
                  const ChargeRow row = c.w.rows.value(p.row);
                  // A change of up to 15 zł either way in steps of 5 zł.
                  qint64 amount = p.amount + pick(rng, -3, 3) * 500;
                  // No change, or nothing left, is replaced by 10 zł more or half of the payment.
                  // For a payment of 10 zł and a draw of -3 the sum would be -5 zł, so it becomes
                  // 20 zł or 5 zł.
                  if (amount <= 0 || amount == p.amount)
                      amount = p.amount + (chance(rng, 50) ? 1000 : -p.amount / 2);
                  const QDate date = chance(rng, 50) ? p.date : p.date.addDays(pick(rng, -3, 6));
                  c.office.advance(date);
                  StepDone d(StepKind::Correct,
                             QStringLiteral("correct payment %1 of %2 %3 dated %4 to %5 dated %6")
                                 .arg(money(p.amount), c.office.person(row.person).text(), ym(row.month), day(p.date),
                                      money(amount), day(date)),
                             row.person);
                  // Set for a raised amount too, as any correction may move what the payment
                  // covers.
                  d.coverageTakenBack = true;
                  d.harness = c.office.review(p, row.month, amount, date);
                  return d;
              }};
    u << Unit{"delete a payment", [](const Context &c) { return !c.w.payments.isEmpty(); }, 2, 3,
              [](Context &c, Rng &rng) {
                  const PaymentRec p = any(rng, c.w.payments.values());
                  const ChargeRow row = c.w.rows.value(p.row);
                  StepDone d(StepKind::DeletePayment,
                             QStringLiteral("delete payment %1 of %2 %3 dated %4")
                                 .arg(money(p.amount), c.office.person(row.person).text(), ym(row.month), day(p.date)),
                             row.person);
                  // Today's date is not moved by a deletion, so it can come on the same day as the
                  // step before.
                  d.coverageTakenBack = true;
                  d.harness = c.office.review(p, row.month, std::nullopt, QDate());
                  return d;
              }};
    u << Unit{"save a bill again in the charge window", [](const Context &c) { return !c.savable().isEmpty(); }, 2, 6,
              [](Context &c, Rng &rng) {
                  // The pair is copied out of the temporary list. The person's own data below are
                  // a reference into the office's list, which stays.
                  const auto [personId, month] = any(rng, c.savable());
                  const Person &p = c.office.person(personId);
                  // An employee has one mode. A child is saved as a leaving one a quarter of the
                  // time, and the draw for it is made for children only.
                  ChargeMode mode = ChargeMode::Employees;
                  if (!p.employee())
                      mode = chance(rng, 25) ? ChargeMode::LeavingChildren : ChargeMode::Children;
                  // In about a third of the saves the bill is raised by 10 to 60 zł in whole tens.
                  const qint64 increase = chance(rng, 35) ? pick(rng, 1, 6) * 1000 : 0;
                  c.office.advance(c.office.today().addDays(pick(rng, 0, 2)));
                  StepDone d(StepKind::Resave,
                             QStringLiteral("save %1 %2 in the charge window (%3)%4")
                                 .arg(p.text(), ym(month), modeText(mode),
                                      increase ? QStringLiteral(" with Zwiększenie opłaty %1").arg(money(increase))
                                               : QString()),
                             personId);
                  d.harness = c.office.saveBill(mode, personId, month, increase);
                  // Tells recordOwn() that this bill was computed anew, so its own interest is
                  // checked against the payments again and not against the old value.
                  d.billSaves.append({personId, month});
                  return d;
              }};
    u << Unit{
        "settle a departing employee", [](const Context &c) { return !employeesOfLatest(c, false).isEmpty(); }, 1, 1,
        [](Context &c, Rng &rng) {
            const Person p = any(rng, employeesOfLatest(c, false));
            StepDone d(StepKind::Departure,
                       QStringLiteral("settle %1 as departing in %2").arg(p.text(), ym(c.w.latest(-1)->month)), p.id);
            // Nothing is put in billSaves: an employee's departing row never stands as his bill in
            // the world.
            d.harness = c.office.departure(p.id, true);
            return d;
        }};
    u << Unit{"take an employee off the departing",
              [](const Context &c) { return !employeesOfLatest(c, true).isEmpty(); }, 1, 1,
              [](Context &c, Rng &rng) {
                  // Only employees whose plan month is marked as departing are drawn from.
                  const Person p = any(rng, employeesOfLatest(c, true));
                  StepDone d(StepKind::DepartureUndone,
                             QStringLiteral("take %1 off the departing in %2").arg(p.text(), ym(c.w.latest(-1)->month)),
                             p.id);
                  d.harness = c.office.departure(p.id, false);
                  return d;
              }};
    // Four times as heavy after a close as otherwise: the deleted bills may then carry close rows,
    // which have to find another place.
    u << Unit{"delete the latest month", [](const Context &c) { return !c.w.months.isEmpty(); }, 1, 4,
              [](Context &c, Rng &rng) {
                  QList<int> types;
                  for (int type : {1, -1})
                      if (c.w.latest(type))
                          types << type;
                  const int type = any(rng, types);
                  const MonthRef m = c.w.latest(type)->month;
                  StepDone d(StepKind::DeleteMonth,
                             QStringLiteral("delete the latest month %1 %2").arg(ym(m), typeName(type)));
                  // Only a payment on a row of the deleted month can take coverage back. Without
                  // one, R4b stays on for this step.
                  for (const ChargeRow &r : c.w.rows)
                      if (r.month == m && c.office.person(r.person).type == type && !c.w.paymentsOn(r.id).isEmpty())
                          d.coverageTakenBack = true;
                  d.harness = c.office.deleteLatest(type);
                  return d;
              }};
    for (bool latest : {true, false}) {
        // At most two removals in a sequence. The counter passes through the context and
        // runSequence() carries it from step to step.
        u << Unit{latest ? "take a person out of the latest month" : "take a person out of an earlier month",
                  [latest](const Context &c) { return c.removals < 2 && !c.removable(latest).isEmpty(); }, 1, 3,
                  [latest](Context &c, Rng &rng) {
                      const auto [personId, month] = any(rng, c.removable(latest));
                      const Person &p = c.office.person(personId);
                      ++c.removals;
                      StepDone d(StepKind::Removal, QStringLiteral("remove %1 from %2").arg(p.text(), ym(month)),
                                 personId);
                      d.harness = c.office.removeFromMonth(p, month, latest);
                      return d;
                  }};
    }
    return u;
}

// ---------------------------------------------------------------------------
// The checks.

class Checker
{
public:
    // One checker serves one sequence: it remembers own interest, warned amounts and first dates
    // from step to step, so check() has to be called after every step, in order.
    explicit Checker(const Office &office) : m_office(office) {}

    // The checks on the world after a step, against the world before it; the
    // failures, each "Rxx: what, with the figures".
    QStringList check(const World &b, const World &s, const StepDone &step, const QList<OfficeBoxes::Box> &warnings)
    {
        m_fail.clear();
        // The two recording calls come first: interestOfBills() compares with what recordOwn()
        // stored, and arrears() allows for what noteSlack() added. Run later, they would make a
        // rightful change look like a failure.
        noteSlack(step, warnings);
        recordOwn(s, step);
        closeRowsPlaced(s);
        interestOfBills(s);
        printout(s);
        transitions(b, s, step);
        arrears(b, s, step);
        return m_fail;
    }

private:
    QString who(qint64 person) const { return m_office.person(person).text(); }
    QString bill(const World &w, qint64 id) const
    {
        // A row missing from `w` is printed with a blank name and month. A bill that is gone
        // therefore has to be described from the world before the step.
        const ChargeRow r = w.rows.value(id);
        return QStringLiteral("bill %1 (%2 %3%4)")
            .arg(id)
            .arg(who(r.person), ym(r.month), r.odch ? QStringLiteral(" ODCH 1") : QString());
    }
    QString row(const CloseRow &c) const
    {
        return QStringLiteral("close row %1 (%2 zł, arrear %3, %4 days)")
            .arg(c.id)
            .arg(money(c.amount))
            .arg(c.arrear)
            .arg(c.days);
    }
    void fail(const char *check, const QString &text)
    {
        m_fail << QString::fromLatin1(check) + QStringLiteral(": ") + text;
    }

    // The person a close row belongs to: its arrear's, or the one it had when
    // last seen with its arrear.
    qint64 personOf(const World &w, const CloseRow &c)
    {
        // The person is noted again each time the arrear is there, so a row whose arrear has
        // disappeared can still be named in R1b. A row never seen with its arrear gives 0.
        if (w.arrears.contains(c.arrear))
            m_rowPerson.insert(c.id, w.arrears.value(c.arrear).person);
        return m_rowPerson.value(c.id);
    }

    static qint64 parseMoney(const QString &text)
    {
        Decimal d;
        // Takes the program's decimal comma: "-12,50" gives -1250. A text that is no number counts
        // as 0.
        return Decimal::parse(QString(text).replace(QLatin1Char(','), QLatin1Char('.')), &d) ? d.rescaled(2).units()
                                                                                             : 0;
    }
    // A later month already charged: the program told the user that its
    // balance is stale, and the person's arrears may exceed it by the unit.
    void noteSlack(const StepDone &step, const QList<OfficeBoxes::Box> &warnings)
    {
        // Only these steps change a single person's month that a later balance may already have
        // carried on, and they name the person the amount is booked on.
        if (step.kind != StepKind::DeletePayment && step.kind != StepKind::Correct && step.kind != StepKind::Removal
            && step.kind != StepKind::Resave)
            return;
        // The first pattern reads a change "from X to Y", the second any single amount. Both
        // expect two places after a comma, as the program prints money.
        static const QRegularExpression change(QStringLiteral("z (-?[0-9]+,[0-9]{2}) zł na (-?[0-9]+,[0-9]{2}) zł"));
        static const QRegularExpression amount(QStringLiteral("(-?[0-9]+,[0-9]{2}) zł"));
        for (const OfficeBoxes::Box &box : warnings) {
            if (!box.text.contains(QStringLiteral("był już naliczony")))
                continue;
            qint64 units = 0;
            const QRegularExpressionMatch c = change.match(box.text);
            if (c.hasMatch()) {
                // A payment lowered leaves more open than the later balance
                // says; a charge raised asks more than it carried on.
                units = parseMoney(c.captured(1)) - parseMoney(c.captured(2));
                if (step.kind == StepKind::Resave)
                    units = -units;
            } else {
                // Without the "from X to Y" wording the last amount in the text is taken.
                QRegularExpressionMatchIterator it = amount.globalMatch(box.text);
                while (it.hasNext())
                    units = parseMoney(it.next().captured(1));
            }
            // A change in the person's favour adds nothing. The sum only grows within a sequence,
            // so R4a stays loosened for this person by all the amounts warned of so far.
            m_slack[step.person] += std::max<qint64>(0, units);
        }
    }

    // R2a, at the step that computed a bill: its own interest is what the
    // payments on the person's previous bill earned.
    void recordOwn(const World &s, const StepDone &step)
    {
        QList<qint64> computed;
        // A run computes the bills of all persons of the type. Those without a bill in the month
        // after the step are passed over.
        for (const auto &[type, month] : step.monthRuns)
            for (const Person &p : m_office.persons)
                if (p.type == type && s.billOf(p.id, month))
                    computed << s.billOf(p.id, month);
        for (const auto &[person, month] : step.billSaves)
            if (s.billOf(person, month))
                computed << s.billOf(person, month);
        for (qint64 id : computed) {
            const ChargeRow r = s.rows.value(id);
            // With ODSETKIPL 1,50 and close rows of 1,20 on the bill, its own interest is 0,30,
            // and the payments on the previous bill must have earned just that.
            const qint64 own = r.interest - s.closeOn(id);
            // Kept even if the comparison below fails. interestOfBills() then watches for later
            // changes and does not report the same difference after every step.
            m_own.insert(id, own);
            const qint64 previous = s.previousBill(r.person, r.month);
            qint64 earned = 0;
            // Without a previous bill the key is 0, no payment is found and the bill's own
            // interest has to be 0.
            for (const PaymentRec &p : s.paymentsOn(previous))
                earned += p.interest;
            if (own != earned)
                fail("R2a", QStringLiteral("%1 computed now: ODSETKIPL %2 less close rows on it %3 = %4, but the "
                                           "payments on %5 earned %6")
                                .arg(bill(s, id), money(r.interest), money(s.closeOn(id)), money(own),
                                     previous ? bill(s, previous) : QStringLiteral("no previous bill"), money(earned)));
        }
    }

    // R1a-R1c.
    void closeRowsPlaced(const World &s)
    {
        for (const CloseRow &c : s.closeRows) {
            const qint64 person = personOf(s, c);
            // R1b is tested apart from the bill, so one row can fail both ways in the same step.
            if (!s.arrears.contains(c.arrear))
                fail("R1b", QStringLiteral("%1 of %2: its arrear is gone").arg(row(c), who(person)));
            if (!c.bill) {
                fail("R1a", QStringLiteral("%1 of %2 names no bill (NULL)").arg(row(c), who(person)));
            } else if (*c.bill > 0) {
                const ChargeRow r = s.rows.value(*c.bill);
                if (!s.rows.contains(*c.bill))
                    fail("R1a", QStringLiteral("%1 of %2 is on charges row %3, which is gone")
                                    .arg(row(c), who(person))
                                    .arg(*c.bill));
                else if (r.person != person || s.billOf(person, r.month) != *c.bill)
                    fail("R1a", QStringLiteral("%1 of %2 is on %3, not the bill of its person for that month")
                                    .arg(row(c), who(person), bill(s, *c.bill)));
            } else {
                // Waiting is right only as long as the person's latest plan month has no bill. As
                // soon as it has one, the row belongs on a bill.
                const MonthRef latest = s.latestPlanMonth(person);
                if (latest.isNone())
                    fail("R1c",
                         QStringLiteral("%1 of %2 waits, but the person has no plan month").arg(row(c), who(person)));
                else if (s.billOf(person, latest))
                    fail("R1c", QStringLiteral("%1 of %2 waits, but the latest plan month %3 is charged: %4")
                                    .arg(row(c), who(person), ym(latest), bill(s, s.billOf(person, latest))));
            }
        }
    }

    // R2a between computing steps.
    void interestOfBills(const World &s)
    {
        for (auto p = s.bills.cbegin(); p != s.bills.cend(); ++p)
            for (qint64 id : *p) {
                const ChargeRow r = s.rows.value(id);
                // Every bill must have come from a step with monthRuns or billSaves. If a new unit
                // computes bills without saying so, this names it, and there is no value to
                // compare with.
                if (!m_own.contains(id)) {
                    fail("harness", QStringLiteral("%1 was computed by no step the test knows").arg(bill(s, id)));
                    continue;
                }
                // Between computing steps a bill's ODSETKIPL may change only together with the
                // close rows on it, so the difference has to stay as it was.
                const qint64 own = r.interest - s.closeOn(id);
                if (own != m_own.value(id))
                    fail("R2a",
                         QStringLiteral("%1: ODSETKIPL %2 less close rows on it %3 = %4, its own interest was %5")
                             .arg(bill(s, id), money(r.interest), money(s.closeOn(id)), money(own),
                                  money(m_own.value(id))));
            }
    }

    // R2b.
    void printout(const World &s)
    {
        QMap<QString, qint64> expected;
        for (const CloseRow &c : s.closeRows)
            expected[who(personOf(s, c))] += c.amount;
        // Names from both sides are put together, so a person missing from the printout, or
        // printed without any close rows, is compared with 0 and not passed over.
        QSet<QString> names;
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            names << it.key();
        for (auto it = s.printed.cbegin(); it != s.printed.cend(); ++it)
            names << it.key();
        for (const QString &name : names)
            if (expected.value(name) != s.printed.value(name))
                fail("R2b", QStringLiteral("\"Zestawienie naliczonych odsetek\" prints %1 zł for %2, the close rows "
                                           "of the person add up to %3 zł")
                                .arg(money(s.printed.value(name)), name, money(expected.value(name))));
    }

    // R3.
    void transitions(const World &b, const World &s, const StepDone &step)
    {
        QMap<qint64, int> goneDays; // by arrear
        // Arrears that got a new row in this step: their date was moved by the close as well, so
        // it is no measure of the rows that went.
        QSet<qint64> newOnArrear;
        for (const CloseRow &c : s.closeRows)
            if (!b.closeRows.contains(c.id))
                newOnArrear << c.arrear;
        for (const CloseRow &before : b.closeRows) {
            const qint64 person = personOf(b, before);
            const bool kept = s.closeRows.contains(before.id);
            const CloseRow after = s.closeRows.value(before.id);
            const QString now = kept
                                    ? (after.bill && *after.bill > 0 ? QStringLiteral("on %1").arg(bill(s, *after.bill))
                                                                     : QStringLiteral("waiting"))
                                    : QStringLiteral("gone");
            // Added up for each arrear before any other test, so rows with NULL count too. Two
            // rows of 20 and 11 days that go together have to bring the date back by 31.
            if (!kept)
                goneDays[before.arrear] += before.days;
            // A NULL was already reported under R1a when it appeared, and no rule says where such
            // a row should go.
            if (!before.bill)
                continue;
            // The bill still exists, so its close rows must not move or vanish, whatever else the
            // step did.
            if (*before.bill > 0 && s.rows.contains(*before.bill)) {
                if (!kept || after.bill != before.bill)
                    fail("R3", QStringLiteral("%1 of %2 was on %3, which stays, and is %4 now")
                                   .arg(row(before), who(person), bill(b, *before.bill), now));
            } else if (*before.bill > 0) {
                const MonthRef was = b.rows.value(*before.bill).month;
                // The bill is gone: the row has to pass to the person's first later bill in the
                // new world. The bills come in ascending order and the loop stops at the first one
                // after the old month.
                qint64 next = 0;
                const QMap<MonthRef, qint64> bills = s.bills.value(person);
                for (auto it = bills.cbegin(); it != bills.cend() && !next; ++it)
                    if (was < it.key())
                        next = *it;
                if (kept && next && after.bill != next)
                    fail("R3", QStringLiteral("%1 of %2 was on %3, which is gone, and is %4 now, not on %5")
                                   .arg(row(before), who(person), bill(b, *before.bill), now, bill(s, next)));
                else if (kept && !next && after.bill != 0)
                    fail("R3", QStringLiteral("%1 of %2 was on %3, which is gone, and is %4 now, though no later "
                                              "bill is there")
                                   .arg(row(before), who(person), bill(b, *before.bill), now));
                else if (!kept && next)
                    fail("R3", QStringLiteral("%1 of %2 was on %3, which is gone, and is gone too, not on %4")
                                   .arg(row(before), who(person), bill(b, *before.bill), bill(s, next)));
            } else if (kept && after.bill && *after.bill != 0 && s.rows.value(*after.bill).person != person) {
                // A row that waited may go on waiting, move to a bill of its own person or go
                // altogether; only someone else's bill is wrong.
                fail("R3", QStringLiteral("%1 of %2 waited and is %3 now, not on a bill of its person")
                               .arg(row(before), who(person), now));
            }
        }
        for (auto it = goneDays.cbegin(); it != goneDays.cend(); ++it) {
            // Nothing to compare for an arrear that went together with its rows, nor for one a
            // close has just dated anew.
            if (!s.arrears.contains(it.key()) || newOnArrear.contains(it.key()))
                continue;
            const QDate was = b.arrears.value(it.key()).arisen;
            const QDate is = s.arrears.value(it.key()).arisen;
            // The days go back the way they came: an arrear dated 31 March whose only row of 21
            // days went has to be dated 10 March again.
            if (is != was.addDays(-*it))
                fail("R3", QStringLiteral("close rows of %1's arrear %2 (%3 zł) went with %4 days, but the arrear's "
                                          "DATA_POWSTANIA is %5, was %6, should be %7")
                               .arg(who(b.arrears.value(it.key()).person))
                               .arg(it.key())
                               .arg(money(s.arrears.value(it.key()).amount))
                               .arg(*it)
                               .arg(day(is), day(was), day(was.addDays(-*it))));
        }
        for (const CloseRow &c : s.closeRows) {
            if (b.closeRows.contains(c.id))
                continue;
            const qint64 person = personOf(s, c);
            // Only a close may write such rows. A row deleted and written anew under another key
            // by some other step is caught here.
            if (step.kind != StepKind::Close)
                fail("R3",
                     QStringLiteral("%1 of %2 is new, written by a step that is no close").arg(row(c), who(person)));
            const MonthRef latest = s.latestPlanMonth(person);
            // A new row goes on the bill of the person's latest plan month, or waits with 0 if
            // that month is not charged yet. An earlier bill is not taken instead.
            const qint64 expected = latest.isNone() ? 0 : s.billOf(person, latest);
            if (c.bill != expected)
                fail("R3", QStringLiteral("%1 of %2 is new and %3, not %4")
                               .arg(row(c), who(person),
                                    c.bill && *c.bill > 0 ? QStringLiteral("on %1").arg(bill(s, *c.bill))
                                                          : QStringLiteral("waiting"),
                                    expected ? QStringLiteral("on %1 of the latest plan month").arg(bill(s, expected))
                                             : QStringLiteral("waiting")));
        }
    }

    // R4a-R4c.
    void arrears(const World &b, const World &s, const StepDone &step)
    {
        for (const Person &p : m_office.persons) {
            qint64 open = 0;
            // Only positive remainders are added, so an arrear settled beyond its amount can't
            // hide another that is still open.
            for (const ArrearRec &a : s.arrears)
                if (a.person == p.id && a.open() > 0)
                    open += a.open();
            const MonthRef latest = s.latestBillMonth(p.id);
            // The latest bill carries the whole balance, so it alone is compared. A person without
            // a bill gets an empty row and owes nothing.
            const ChargeRow last = latest.isNone() ? ChargeRow() : s.rows.value(s.billOf(p.id, latest));
            // An overpaid bill counts as 0 and not as a credit. With arrears of 150 zł open, 120
            // zł left to pay and 30 zł warned of, the check still passes; one grosz more fails.
            const qint64 owes = std::max<qint64>(0, last.total - last.paid);
            if (open > owes + m_slack.value(p.id))
                fail("R4a",
                     QStringLiteral("%1's open arrears add up to %2 zł, but %3 leaves %4 zł to pay "
                                    "(slack of warned units %5 zł)")
                         .arg(p.text(), money(open), latest.isNone() ? QStringLiteral("no bill") : bill(s, last.id),
                              money(owes), money(m_slack.value(p.id))));
        }
        if (!step.coverageTakenBack)
            for (const ArrearRec &a : b.arrears)
                if (a.settled >= a.amount && s.arrears.contains(a.id)
                    && s.arrears.value(a.id).settled < s.arrears.value(a.id).amount)
                    fail("R4b", QStringLiteral("%1's arrear %2 of %3 (%4 zł) was settled and is open again: %5 zł "
                                               "settled")
                                    .arg(who(a.person))
                                    .arg(a.id)
                                    .arg(day(a.arisen), money(a.amount), money(s.arrears.value(a.id).settled)));
        QHash<qint64, QDate> seen;
        // Keeps the date an arrear had when first seen, as closes move the current one. The map is
        // built anew each time, so arrears that are gone drop out of it.
        for (const ArrearRec &a : s.arrears)
            seen.insert(a.id, m_firstSeen.value(a.id, a.arisen));
        m_firstSeen = seen;
        // A close that counted an arrear's days to nothing wrote no row for it
        // and still moved its date: the date it arose can no longer be told.
        if (step.kind == StepKind::Close)
            for (const ArrearRec &a : s.arrears) {
                // New arrears and those whose date did not change have nothing to explain.
                if (!b.arrears.contains(a.id) || b.arrears.value(a.id).arisen == a.arisen)
                    continue;
                bool counted = false;
                for (const CloseRow &c : s.closeRows)
                    counted = counted || (c.arrear == a.id && !b.closeRows.contains(c.id));
                if (!counted)
                    m_untold.insert(a.id);
            }
        QHash<qint64, QMap<QDate, qint64>> byDate;
        for (const ArrearRec &a : s.arrears) {
            if (m_untold.contains(a.id))
                continue;
            const QDate d = seen.value(a.id);
            // The key of another arrear of the same person with the same first date, 0 if there is
            // none. Two of them mean that one debt was entered twice, even if closes have moved
            // their present dates apart.
            const qint64 other = byDate.value(a.person).value(d);
            if (other) {
                const ArrearRec o = s.arrears.value(other);
                fail("R4c", QStringLiteral("%1 has two arrears first seen dated %2: %3 (%4 zł, now dated %5) and "
                                           "%6 (%7 zł, now dated %8)")
                                .arg(who(a.person), day(d), QString::number(o.id), money(o.amount), day(o.arisen),
                                     QString::number(a.id), money(a.amount), day(a.arisen)));
            }
            byDate[a.person].insert(d, a.id);
        }
    }

    const Office &m_office;
    QStringList m_fail;
    QHash<qint64, qint64> m_own; // bill -> its own interest, as last computed
    QHash<qint64, qint64> m_slack; // person -> warned units' amounts
    QHash<qint64, qint64> m_rowPerson; // close row -> person
    QHash<qint64, QDate> m_firstSeen; // arrear -> its date when first seen
    QSet<qint64> m_untold; // arrears whose first date a close moved without a row
};

// ---------------------------------------------------------------------------
// A sequence: steps chosen by weight from a seed, the checks after each.

// The rows the checks read, after a step: what a failure is traced from.
void traceWorld(const World &w)
{
    for (const ArrearRec &a : w.arrears)
        qInfo().noquote() << QStringLiteral("   arrear %1 of person %2: %3, %4 settled, dated %5")
                                 .arg(a.id)
                                 .arg(a.person)
                                 .arg(money(a.amount), money(a.settled), day(a.arisen));
    for (const ChargeRow &r : w.rows)
        qInfo().noquote() << QStringLiteral("   charges row %1 of person %2, %3: %4 to pay, %5 paid, interest %6")
                                 .arg(r.id)
                                 .arg(r.person)
                                 .arg(ym(r.month), money(r.total), money(r.paid), money(r.interest));
    for (const PaymentRec &p : w.payments)
        qInfo().noquote() << QStringLiteral("   payment %1 on row %2: %3, interest %4, dated %5")
                                 .arg(p.id)
                                 .arg(p.row)
                                 .arg(money(p.amount), money(p.interest), day(p.date));
    for (const CloseRow &c : w.closeRows)
        qInfo().noquote() << QStringLiteral("   close row %1 of arrear %2: %3 for %4 days, %5")
                                 .arg(c.id)
                                 .arg(c.arrear)
                                 .arg(money(c.amount))
                                 .arg(c.days)
                                 .arg(!c.bill   ? QStringLiteral("NULL")
                                      : *c.bill ? QStringLiteral("on row %1").arg(*c.bill)
                                                : QStringLiteral("waiting"));
}

// A check that failed in a sequence, at the first step it failed.
struct Failure
{
    // The text before the first colon of a failed check. runSequence() goes by it to tell whether
    // the check already failed in this sequence.
    QString check; // "R1a" ... "R4c", or "harness"
    int seed = 0;
    int step = 0;
    QString report; // the seed, the steps so far and what failed
};

// Runs one sequence, checking after every step; a sequence goes on after a
// failed step, so that one run shows every kind of break it meets.

QList<Failure> runSequence(Office &office, int seed, int length, bool trace)
{
    const bool chargeLater = office.chargeLater();
    // The only source of chance in the sequence. All choices draw from it in a fixed order, which
    // is what makes the seed enough to repeat a failure.
    Rng rng(seed);
    Checker checker(office);
    const QList<Unit> all = units();
    QStringList steps;
    QList<Failure> failures;
    // Read from the office as it stands, so startSequence() must have run before this call; the
    // constructor does so for the first sequence.
    World before = office.world();
    int stepsSinceClose = 1000;
    int removals = 0;
    for (int n = 1; n <= length; ++n) {
        // Made anew for each step and bound to `before`, which is replaced only at the end of the
        // loop. The counters are copied in and taken back afterwards.
        Context c{before, office, stepsSinceClose, removals};
        QList<int> weights;
        int total = 0;
        for (const Unit &u : all) {
            weights << (!u.canRun(c) ? 0 : c.afterClose() ? u.weightAfterClose : u.weight);
            total += weights.last();
        }
        if (total == 0)
            break;
        // With weights 8, 0 and 3, a draw of 9 passes the first (9 - 8 = 1), passes the second (1
        // is more than 0) and stops at the third. As the draw is at least 1, a unit that can't run
        // is never hit.
        int chosen = pick(rng, 1, total);
        int i = 0;
        while (chosen > weights.at(i))
            chosen -= weights.at(i++);
        // Drops boxes shown between steps, so that what said() and the checker see belongs to this
        // step.
        office.takeBoxes();
        StepDone done = all.at(i).run(c, rng);
        // Asked only if the step itself had nothing to report, so that the first reason is kept.
        if (done.harness.isEmpty())
            done.harness = office.unusedDialogs();
        removals = c.removals;
        // A close counts by its kind, even if it wrote no rows.
        stepsSinceClose = done.kind == StepKind::Close ? 0 : stepsSinceClose + 1;
        const QList<OfficeBoxes::Box> boxes = office.takeBoxes();
        QString line = QStringLiteral("%1. [%2] %3").arg(n).arg(day(office.today()), done.text);
        // What the program warned of goes into the step's line, on one line of its own, as it may
        // explain the figures that follow.
        for (const OfficeBoxes::Box &box : boxes)
            if (!box.question && (box.icon == MsgIcon::Warning || box.icon == MsgIcon::Error))
                line += QStringLiteral("\n      the program said: ")
                        + QString(box.text).replace(QLatin1Char('\n'), QLatin1Char(' '));
        steps << line;
        if (trace)
            qInfo().noquote() << QStringLiteral("seed %1: ").arg(seed) + line;
        const World after = office.world();
        if (trace)
            traceWorld(after);
        QStringList failed = checker.check(before, after, done, boxes);
        // Put first, since a step that was not driven as meant may be the cause of the other
        // failures below it.
        if (!done.harness.isEmpty())
            failed.prepend(QStringLiteral("harness: ") + done.harness);
        if (trace)
            for (const QString &text : failed)
                qInfo().noquote() << QStringLiteral("seed %1: %2. FAILED %3").arg(seed).arg(n).arg(text);
        // Checks that did not fail earlier in this sequence. A broken state usually fails again
        // after each later step, and only its first appearance is worth a report.
        QStringList fresh;
        for (const QString &text : failed) {
            const QString check = text.section(QLatin1Char(':'), 0, 0);
            if (std::none_of(failures.cbegin(), failures.cend(), [&](const Failure &f) { return f.check == check; }))
                fresh << check;
        }
        // One check can fail for several persons in the same step; it still makes one entry, with
        // all its texts in the report.
        fresh.removeDuplicates();
        // One report of the step with what failed there for the first time.
        QStringList mine;
        for (const QString &text : failed)
            if (fresh.contains(text.section(QLatin1Char(':'), 0, 0)))
                mine << text;
        const QString report = QStringLiteral("seed %1 (%2), step %3:\n  %4\n  failed:\n    %5")
                                   .arg(seed)
                                   .arg(chargeLater ? QStringLiteral("Z dołu") : QStringLiteral("charged at opening"))
                                   .arg(n)
                                   .arg(steps.join(QStringLiteral("\n  ")), mine.join(QStringLiteral("\n    ")));
        // Checks that first fail in the same step share one report, which the summary uses to
        // print it only once.
        for (const QString &check : fresh)
            failures << Failure{check, seed, n, report};
        before = after;
    }
    return failures;
}

// The seeds to run: PV_OFFICE_SEEDS "N" (1 to N) or "A-B"; the CI's count otherwise.
QPair<int, int> seedRange()
{
    // "400" gives 1 to 400 and "1000-1999" gives just those. Unset, 0 or no number falls back to
    // kSeedsPerMode, as toInt() then returns 0.
    const QString text = qEnvironmentVariable("PV_OFFICE_SEEDS");
    if (text.contains(QLatin1Char('-')))
        return {text.section(QLatin1Char('-'), 0, 0).toInt(), text.section(QLatin1Char('-'), 1, 1).toInt()};
    const int count = text.toInt();
    return {1, count > 0 ? count : kSeedsPerMode};
}

} // namespace

// Both modes run the same seeds, each with an office and database state of its own.
class TestOfficeSequences : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this after each data row, also after a failed one, so a test date never
    // outlives its row.
    void cleanup() { setToday(QDate()); }

    void ruleHoldsAfterEveryStep_data()
    {
        QTest::addColumn<bool>("chargeLater");
        QTest::newRow("months charged at opening") << false;
        QTest::newRow("Z dołu") << true;
    }

    void ruleHoldsAfterEveryStep()
    {
        QFETCH(bool, chargeLater);
        const auto [first, last] = seedRange();
        const int steps =
            qEnvironmentVariableIsSet("PV_OFFICE_STEPS") ? qEnvironmentVariableIntValue("PV_OFFICE_STEPS") : kSteps;
        const bool trace = qEnvironmentVariableIntValue("PV_OFFICE_TRACE") != 0;
        QElapsedTimer timer;
        timer.start();
        QList<Failure> failures;
        // Made once for each mode and used for all its seeds, so the seeds have to run one after
        // the other on it.
        Office office(chargeLater);
        for (int seed = first; seed <= last; ++seed) {
            failures << runSequence(office, seed, steps, trace);
            // Cleans up after the sequence just run, so a changed table is blamed on the seed that
            // changed it and not on the next.
            const QString left = office.startSequence();
            if (!left.isEmpty())
                failures << Failure{QStringLiteral("harness"), seed, steps,
                                    QStringLiteral("seed %1: %2").arg(seed).arg(left)};
        }
        qInfo().noquote() << QStringLiteral("%1 sequences of up to %2 steps in %3 ms")
                                 .arg(last - first + 1)
                                 .arg(steps)
                                 .arg(timer.elapsed());
        if (failures.isEmpty())
            return;
        // Each check's first failure in full, its other sequences by seed.
        QMap<QString, QList<int>> seeds;
        QStringList shown, tally;
        for (const Failure &f : failures) {
            // A report is shown if it brings a check not met before. The second test keeps a
            // report shared by several checks from being printed again for each of them.
            if (!seeds.contains(f.check) && !shown.contains(f.report))
                shown << f.report;
            seeds[f.check] << f.seed;
        }
        for (auto it = seeds.cbegin(); it != seeds.cend(); ++it) {
            QStringList list;
            for (int seed : *it)
                list << QString::number(seed);
            // The number of entries equals the number of sequences, as runSequence() reports each
            // check at most once, unless a harness failure is joined by one from the clean-up.
            tally << QStringLiteral("%1 failed in %2 sequences: %3")
                         .arg(it.key())
                         .arg(it->size())
                         .arg(list.join(QLatin1Char(' ')));
        }
        qInfo().noquote() << shown.join(QStringLiteral("\n\n"));
        // The failure itself carries the short tally by check and seed; the full reports were
        // printed just before it.
        QFAIL(qPrintable(QStringLiteral("%1 sequences, the rule broken:\n").arg(last - first + 1)
                         + tally.join(QLatin1Char('\n'))));
    }
};

// Builds the application object and runs the slots. The moc file has to be included below because
// the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestOfficeSequences)
#include "test_officesequences.moc"
