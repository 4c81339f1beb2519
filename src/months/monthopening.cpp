#include "monthopening.h"
#include "debts/odsetkiclass.h"
#include "debts/quarterbills.h"
#include "core/modes.h"
#include "batchinputs.h"
#include "lookback.h"
#include "monthstore.h"
#include "db/concurrentchange.h"
#include "db/dberror.h"
#include "monthrows.h"
#include "data/billinglock.h"
#include "data/datamodules.h"
#include "db/tdb.h"

#include <ibase.h>

#include <algorithm>

namespace {

MonthRef refOf(const MonthParams &m) { return {m.MIESIAC, m.ROK}; }

QList<MonthParams> typeMonths(int type)
{
    QList<MonthParams> out;
    for (const BillingMonthRow &r : DB->data().months().monthsOfType(GroupType(type)))
        out << monthParams(r);
    return out;
}

std::optional<MonthParams> find(const QList<MonthParams> &months, const MonthRef &ref)
{
    for (const MonthParams &m : months)
        if (refOf(m) == ref)
            return m;
    return std::nullopt;
}

MonthRef typePrevious(const QList<MonthParams> &months, const MonthRef &c)
{
    QList<MonthRef> refs;
    for (const MonthParams &m : months)
        refs << refOf(m);
    return previousPlanMonth(c, refs);
}

// Of a person of the type, what the run uses: its name for progress and
// errors, and whether it is neither archived nor removed.
struct TypePerson
{
    QString name;
    bool active = false;
};

// A person of the type by key (no name, not active, for a key not among them).
const TypePerson &personOf(const QHash<qint64, TypePerson> &persons, qint64 id)
{
    static const TypePerson none{personName(PersonRow()), false};
    const auto it = persons.constFind(id);
    return it != persons.cend() ? *it : none;
}

// What the opening and the charge of a month both read, read once per run when
// first needed: the run writes none of it. Of each row it keeps what the run
// goes on to use, and a read goes once its last user is done with it.
class TypeReads
{
public:
    explicit TypeReads(int type) : m_type(type) {}

    // The persons whose present group is of the type.
    const QHash<qint64, TypePerson> &persons()
    {
        if (!m_persons) {
            QHash<qint64, TypePerson> byKey;
            DB->data().persons().personsOfType(m_type, [&byKey](const PersonRow &p) {
                byKey.insert(p.ID_DZIECI, TypePerson{personName(p), p.ARCH.value_or(0) == 0 && p.US.value_or(0) == 0});
            });
            m_persons = std::move(byKey);
        }
        return *m_persons;
    }
    QSet<qint64> personKeys()
    {
        const QHash<qint64, TypePerson> &all = persons();
        return QSet<qint64>(all.keyBegin(), all.keyEnd());
    }
    const QList<StandingPlanRow> &standingPlans()
    {
        if (!m_standing)
            m_standing = DB->data().persons().plansOfType(m_type);
        return *m_standing;
    }
    // The meal periods of the standing plans, all the charge wants of them,
    // after which the plans are read no more.
    QHash<qint64, MealPeriod> standingMealPeriods()
    {
        QHash<qint64, MealPeriod> out;
        for (const StandingPlanRow &p : standingPlans())
            out.insert(p.ID_DZIECI, mealPeriod(p));
        m_standing.reset();
        return out;
    }
    // The plans of an earlier month, in key order, read once: the carrying and
    // the charge both look at the type's previous months.
    const QList<MonthPlanRow> &plansOf(const MonthRef &month)
    {
        auto it = m_plans.find(month);
        if (it == m_plans.end())
            it = m_plans.insert(month, DB->data().months().monthPlans(month.MIESIAC, month.ROK));
        return *it;
    }
    void forgetPlans() { m_plans.clear(); }

private:
    int m_type;
    std::optional<QHash<qint64, TypePerson>> m_persons;
    std::optional<QList<StandingPlanRow>> m_standing;
    QMap<MonthRef, QList<MonthPlanRow>> m_plans;
};

QList<BandRow> bandsOf(qint64 monthId, int type)
{
    QList<BandRow> out;
    for (const HourlyRateRow &r : DB->data().months().hourlyRates(monthId))
        if (r.TYPG.value_or(0) == type)
            out << BandRow{r.KWOTA.value_or(Decimal(0, 2)), r.OD_GODZ, r.DO_GODZ};
    return out;
}

QList<float> bandRatesOf(qint64 monthId)
{
    QList<float> out;
    for (const HourlyRateRow &r : DB->data().months().hourlyRates(monthId))
        out << (r.KWOTA ? r.KWOTA->toFloat() : 0.f);
    return out;
}

QList<int> daysOffOf(int month, int year, int type)
{
    QList<int> out;
    for (const CalendarDayRow &d : DB->data().months().daysOff(month, year, GroupType(type)))
        out << d.DZIEN.value_or(0);
    return out;
}

const QString kStepMonth = QStringLiteral("Zapis parametrów i dni wolnych miesiąca.");
const QString kStepHold = QStringLiteral("Oczekiwanie na inne stanowiska.");
const QString kStepActivities = QStringLiteral("Przeniesienie zajęć dodatkowych.");
const QString kStepCarry = QStringLiteral("Przeniesienie osób do nowego miesiąca.");
const QString kStepBands = QStringLiteral("Zapis stawek godzinowych.");
const QString kStepCharge = QStringLiteral("Naliczanie należności.");

template <typename F>
void step(const QString &what, const QString &person, F &&work)
{
    try {
        work();
    } catch (const DbError &e) {
        throw OpeningError(what, person, e);
    }
}

const QString kOpenedElsewhere = QStringLiteral(
    "Ten miesiąc został otwarty na innym stanowisku. Zamknij okno i otwórz je ponownie, aby zobaczyć jego dane.");
const QString kChargedElsewhere = QStringLiteral("Ten miesiąc został już naliczony na innym stanowisku.");

// Writes the month row, which the unique key of month, year and type makes the
// first step of the opening that another workstation's opening of the same
// month stops at, even before that one has committed.
qint64 insertMonthRow(MonthsData &months, const MonthParams &m)
{
    try {
        return months.insertMonth(billingMonthRow(m));
    } catch (const DbError &e) {
        if (e.hasGdscode(isc_no_dup))
            throw DbError(kOpenedElsewhere);
        throw;
    }
}

// From here to the caller's commit or rollback the billing of the type is this
// unit's: no payment of a person of the type is written meanwhile, so nothing
// the run reads below changes before its rows are committed.
void holdBilling(DataModules &data, int type)
{
    bool held = false;
    step(kStepHold, QString(), [&] { held = data.billing().hold(type); });
    if (!held)
        throw OpeningError(kStepHold, QString(),
                           BillingBusy(QStringLiteral("Na innym stanowisku trwa właśnie otwieranie lub naliczanie "
                                                      "miesiąca, naliczanie odsetek („Nalicz wszystkim”) albo zapis "
                                                      "płatności osoby z tej grupy. Spróbuj ponownie za chwilę.")));
}

void pauseRun(RunProgress *progress)
{
    if (progress)
        progress->pause();
}

const QString kStandingPlan = QStringLiteral("w karcie");

// Stops the opening at a plan whose meal period lacks a date.
void requireMealDates(const QString &person, const QString &plan, const QDate &from, const QDate &to)
{
    const QString missing = missingMealDatesText(person, plan, from, to);
    if (missing.isEmpty())
        return;
    throw OpeningError(QString(), person,
                       DbError(missing + QLatin1Char('\n')
                               + (plan == kStandingPlan
                                      ? QStringLiteral("Uzupełnij daty żywienia w karcie tej osoby i spróbuj ponownie.")
                                      : QStringLiteral("Bez tej daty nie można policzyć posiłków tej osoby."))));
}

// An activity slot carried into the new month: the month's copy of the
// activity, or the activity itself when it already belongs to the month; 0
// when the month has neither, so that no slot names another month's activity.
std::function<OptInt(const OptInt &)> slotRemap(const QHash<qint64, qint64> &copies, const QSet<qint64> &monthKeys)
{
    return [&copies, &monthKeys](const OptInt &slot) -> OptInt {
        const qint64 k = slot.value_or(0);
        if (k == 0)
            return slot;
        if (copies.contains(k))
            return int(copies.value(k));
        return monthKeys.contains(k) ? slot : OptInt(0);
    };
}

MonthPlanRow newMonthRow(MonthPlanRow row, const MonthParams &m)
{
    row.ID_DZIECIM = 0;
    row.MIESIAC = m.MIESIAC;
    row.ROK = m.ROK;
    row.ODPIS = code(WriteOff::Regular);
    row.WYZZW = Decimal(0, 2);
    // Set by the charge window when it saves the person's month.
    row.STALZW.reset();
    row.DODGODZINY.reset();
    return row;
}

void carryPersons(MonthStore &st, const OpeningRequest &r, const QList<MonthParams> &months, qint64 id,
                  TypeReads &reads, RunProgress *progress)
{
    MonthsData &data = DB->data().months();
    const MonthParams &m = r.month;
    const MonthRef prev = typePrevious(months, refOf(m));
    const QHash<qint64, TypePerson> *persons = nullptr;
    // The rows stay in the lists they were read into (shared, not copied); the
    // carrying points into them.
    QList<MonthPlanRow> prevPlans;
    QList<StandingPlanRow> standingPlans;
    QList<const MonthPlanRow *> source;
    QHash<qint64, int> departures;
    QList<const StandingPlanRow *> standing;
    QHash<qint64, qint64> copies;
    QSet<qint64> monthKeys;
    step(kStepCarry, QString(), [&] {
        persons = &reads.persons();
        pauseRun(progress);
        // Archived persons and persons removed from the register are not carried.
        if (!prev.isNone()) {
            prevPlans = reads.plansOf(prev);
            for (const MonthPlanRow &p : std::as_const(prevPlans))
                if (personOf(*persons, p.ID_DZIECI.value_or(0)).active)
                    source << &p;
        }
        pauseRun(progress);
        const MonthRef before = monthBefore(prev);
        if (!before.isNone())
            for (const MonthPlanRow &p : reads.plansOf(before))
                departures.insert(p.ID_DZIECI.value_or(0), p.ODPIS.value_or(0));
        pauseRun(progress);
        standingPlans = reads.standingPlans();
        for (const StandingPlanRow &p : std::as_const(standingPlans))
            if (personOf(*persons, p.ID_DZIECI).active)
                standing << &p;
        pauseRun(progress);
        copies = st.activityCopies(id);
        monthKeys = st.activityKeys(id);
    });
    const auto remap = slotRemap(copies, monthKeys);
    QHash<qint64, const StandingPlanRow *> standingById;
    for (const StandingPlanRow *p : std::as_const(standing))
        standingById.insert(p->ID_DZIECI, p);

    const bool fromPrevious = !source.isEmpty();
    // A type that now charges by the hour takes the standing plans' bands.
    const std::optional<MonthParams> prevRow = find(months, prev);
    const bool newlyHourly = fromPrevious && r.settings.hourly && prevRow && prevRow->STALAGODZ != QLatin1String("1");

    QSet<qint64> carried;
    const auto carry = [&](const MonthPlanRow &plan) {
        const qint64 person = plan.ID_DZIECI.value_or(0);
        // A person who left in the month before the previous one is not carried.
        if (departures.value(person, 0) != 0)
            return;
        MonthPlanRow row = plan;
        bool fromStanding = !fromPrevious;
        if (newlyHourly && standingById.contains(person)) {
            row = monthPlanFrom(*standingById.value(person));
            row.ZWOLWYZ = Decimal(0, 2);
            fromStanding = true;
        }
        const QString &name = personOf(*persons, person).name;
        requireMealDates(name, fromStanding ? kStandingPlan : monthPlanText(prev), row.ZYWIENIEOD, row.ZYWIENIEDO);
        row = newMonthRow(row, m);
        remapActivitySlots(row, remap);
        setActivityHours(row, 1);
        pauseRun(progress);
        step(kStepCarry, name, [&] { data.insertMonthPlan(row); });
        carried.insert(person);
    };
    if (!fromPrevious) {
        for (const StandingPlanRow *p : std::as_const(standing))
            carry(monthPlanFrom(*p));
        return;
    }
    for (const MonthPlanRow *p : std::as_const(source))
        carry(*p);
    // Persons who have never had a month start from their standing plan.
    for (const StandingPlanRow *p : std::as_const(standing)) {
        const StandingPlanRow &plan = *p;
        if (carried.contains(plan.ID_DZIECI))
            continue;
        pauseRun(progress);
        const QString &name = personOf(*persons, plan.ID_DZIECI).name;
        bool first = false;
        step(kStepCarry, name, [&] { first = !data.hasMonthPlans(plan.ID_DZIECI); });
        if (!first)
            continue;
        requireMealDates(name, kStandingPlan, plan.ZYWIENIEOD, plan.ZYWIENIEDO);
        step(kStepCarry, name, [&] {
            MonthPlanRow row = newMonthRow(monthPlanFrom(plan), m);
            remapActivitySlots(row, remap);
            data.insertMonthPlan(row);
        });
    }
}

// The meal periods a person's charge reads must carry both dates: the one that
// counts the meal days (the plan of the type's previous month, else the
// standing plan) and, with daily marks, the one of the month being charged.
void requireChargeableMeals(const BatchInputs &in, const BatchPerson &p)
{
    const MonthRef typeP = in.typePrevious();
    const PlanRow planP = typeP.isNone() ? PlanRow() : in.plans.value(p.id).value(typeP);
    if (planP.exists) {
        requireMealDates(p.name, monthPlanText(typeP), planP.ZYWIENIEOD, planP.ZYWIENIEDO);
    } else if (in.standingMealPeriods.contains(p.id)) {
        const MealPeriod standing = in.standingMealPeriods.value(p.id);
        requireMealDates(p.name, kStandingPlan, standing.ZYWIENIEOD, standing.ZYWIENIEDO);
    }
    if (in.absenceMode == code(AbsenceMode::DailyMarks))
        requireMealDates(p.name, monthPlanText(in.C), p.plan.ZYWIENIEOD, p.plan.ZYWIENIEDO);
}

// A second regular row of the person's month would be refused by its unique
// key: the month was charged meanwhile on another workstation.
qint64 insertCharges(ChargesData &charges, const ChargesRow &row)
{
    try {
        return charges.insert(row);
    } catch (const DbError &e) {
        if (e.hasGdscode(isc_no_dup))
            throw DbError(kChargedElsewhere);
        throw;
    }
}

void chargeMonth(MonthStore &st, const OpeningRequest &r, qint64 id, TypeReads &reads, RunProgress *progress)
{
    DataModules &data = DB->data();
    const int type = r.month.TYPG;
    BatchInputs in;
    in.settings = r.settings;
    in.absenceMode = r.absenceMode;
    in.C = refOf(r.month);
    in.monthId = id;
    QHash<qint64, QList<WaitingInterestRow>> waitingInterest;
    step(kStepCharge, QString(), [&] {
        pauseRun(progress);
        if (data.charges().monthHasCharges(in.C.MIESIAC, in.C.ROK, type))
            throw DbError(kChargedElsewhere);
        pauseRun(progress);
        in.standingMealPeriods = reads.standingMealPeriods();
        const QList<MonthParams> months = typeMonths(type);
        for (const MonthParams &m : months)
            in.months.insert(refOf(m), chargeMonthRow(m));
        in.bands.insert(in.C, bandRatesOf(id));
        const MonthRef prev = in.typePrevious();
        if (!prev.isNone() && r.settings.refundByHours)
            in.bands.insert(prev, bandRatesOf(find(months, prev)->ID_MIESIACP));
        in.daysOffC = daysOffOf(in.C.MIESIAC, in.C.ROK, type);

        pauseRun(progress);
        const QHash<qint64, TypePerson> &persons = reads.persons();
        pauseRun(progress);
        data.months().monthPlans(in.C.MIESIAC, in.C.ROK, [&](const MonthPlanRow &p) {
            const qint64 person = p.ID_DZIECI.value_or(0);
            if (!persons.contains(person) || p.ODPIS.value_or(0) != code(WriteOff::Regular))
                return;
            BatchPerson b;
            b.id = person;
            b.name = personOf(persons, person).name;
            b.plan = planRow(p);
            b.ZD = activitySlots(p);
            in.persons << b;
        });
        pauseRun(progress);
        readLookBack(in, reads.personKeys(), [&reads](const MonthRef &m) { return reads.plansOf(m); }, st,
                     [progress] { pauseRun(progress); });
        reads.forgetPlans();
        pauseRun(progress);
        in.activities = st.monthActivities(id);
        pauseRun(progress);
        // A quarter close's interest that found no charge of its person waits
        // for this one.
        waitingInterest = data.arrears().waitingQuarterInterestByPerson();
    });

    for (const BatchPerson &p : in.persons)
        requireChargeableMeals(in, p);

    if (progress)
        progress->start(int(in.persons.size()));
    int done = 0;
    for (const BatchPerson &p : in.persons) {
        step(kStepCharge, p.name, [&] {
            ChargeInput charge = batchChargeInput(in, p);
            const QList<WaitingInterestRow> waiting = waitingInterest.value(p.id);
            charge.quarterInterest = waitingTotal(waiting).toFloat();
            const ChargeResult result = batchCharge(charge);
            const qint64 bill = insertCharges(data.charges(), chargesRow(p.id, in.C, result.row));
            // The run holds the billing of the type, which a close needs too:
            // nobody takes these rows meanwhile.
            for (const WaitingInterestRow &w : waiting)
                data.arrears().billQuarterInterest(w.ID_ODSETKI, bill);
            const BatchArrears a = batchArrears(in, p, charge, result);
            if (a.deleteMonthRows)
                data.arrears().removeUnchargedMonthArrears(id, p.id);
            if (a.insert) {
                ArrearRow row;
                row.ID_DZIECI = p.id;
                row.ID_MIESIACP = id;
                row.ID_WPLATY = 0;
                row.KWOTA = Decimal::fromDouble(a.KWOTA, 2);
                row.KWOTA_UREGULOWANA = Decimal(0, 2);
                row.DATA_POWSTANIA = a.DATA_POWSTANIA;
                data.arrears().insertArrear(row);
            }
        });
        if (progress)
            progress->person(++done, p.name);
    }
}

} // namespace

MonthLoad readMonthLoad(int month, int year, GroupType groupType)
{
    const int type = code(groupType);
    const QList<MonthParams> months = typeMonths(type);
    const MonthRef c{month, year};
    MonthLoad load;
    load.typeHasMonths = !months.isEmpty();
    load.previous = typePrevious(months, c);
    load.own = find(months, c);
    load.rowExists = load.own.has_value();
    if (load.rowExists) {
        load.charged = DB->data().charges().monthHasCharges(month, year, type);
        load.source = load.own;
        load.daysOff = daysOffOf(month, year, type);
        load.bands = bandsOf(load.own->ID_MIESIACP, type);
        return load;
    }
    if (!load.previous.isNone())
        load.source = find(months, load.previous);
    // A new month shows the previous month's bands when it was charged by the
    // hour, otherwise the standing rates of the type.
    const bool previousHourly = load.source && load.source->STALAGODZ == QLatin1String("1");
    load.bands = bandsOf(previousHourly ? load.source->ID_MIESIACP : 0, type);
    return load;
}

const QStringList &billingMonthNames()
{
    static const QStringList names = {
        QStringLiteral("Styczeń"),  QStringLiteral("Luty"),        QStringLiteral("Marzec"),   QStringLiteral("Kwiecień"),
        QStringLiteral("Maj"),      QStringLiteral("Czerwiec"),    QStringLiteral("Lipiec"),   QStringLiteral("Sierpień"),
        QStringLiteral("Wrzesień"), QStringLiteral("Październik"), QStringLiteral("Listopad"), QStringLiteral("Grudzień")};
    return names;
}

QList<int> monthYears(GroupType type)
{
    QList<int> years;
    for (const MonthParams &m : typeMonths(code(type)))
        if (!years.contains(m.ROK))
            years << m.ROK;
    std::sort(years.begin(), years.end());
    return years;
}

int readAbsenceMode(GroupType type)
{
    MonthStore st(DB->data());
    return st.absenceMode(code(type));
}

qint64 openMonth(const OpeningRequest &r, RunProgress *progress)
{
    MonthStore st(DB->data());
    MonthsData &data = DB->data().months();
    const MonthParams &m = r.month;
    const int type = m.TYPG;
    qint64 id = m.ID_MIESIACP;
    if (r.create)
        step(kStepMonth, QString(), [&] { id = insertMonthRow(data, m); });
    holdBilling(DB->data(), type);
    TypeReads reads(type);
    if (r.create) {
        QList<MonthParams> months;
        step(kStepMonth, QString(), [&] {
            pauseRun(progress);
            months = typeMonths(type);
            // A database that has no unique key yet: the other opening committed first.
            if (std::count_if(months.cbegin(), months.cend(), [&](const MonthParams &o) { return refOf(o) == refOf(m); })
                > 1)
                throw DbError(kOpenedElsewhere);
            for (int day : r.daysOff) {
                pauseRun(progress);
                CalendarDayRow d;
                d.DZIEN = day;
                d.MIESIAC = m.MIESIAC;
                d.ROK = m.ROK;
                d.TYPG = type;
                data.insertDayOff(d);
                // Daily marks of the type's persons on a day made free go.
                if (r.absenceMode == code(AbsenceMode::DailyMarks))
                    for (qint64 person : st.markedOn(day, m.MIESIAC, m.ROK))
                        if (reads.persons().contains(person))
                            st.deleteMarksOn(person, day, m.MIESIAC, m.ROK);
            }
        });
        step(kStepActivities, QString(), [&] {
            pauseRun(progress);
            const MonthRef prev = typePrevious(months, refOf(m));
            if (r.copyActivities && !prev.isNone())
                st.copyActivities(find(months, prev)->ID_MIESIACP, id, type);
            st.adoptActivities(id, type);
        });
        carryPersons(st, r, months, id, reads, progress);
        if (r.settings.hourly)
            step(kStepBands, QString(), [&] {
                for (const BandRow &b : r.bands) {
                    HourlyRateRow row;
                    row.ID_MIESIACP = id;
                    row.KWOTA = b.KWOTA.rescaled(2);
                    row.OD_GODZ = b.OD_GODZ;
                    row.DO_GODZ = b.DO_GODZ;
                    row.TYPG = type;
                    data.insertHourlyRate(row);
                }
            });
    }
    if (r.charge)
        chargeMonth(st, r, id, reads, progress);
    return id;
}

LatestMonth readLatestMonth(GroupType type)
{
    const QList<MonthParams> months = typeMonths(code(type));
    LatestMonth latest;
    if (!months.isEmpty()) {
        latest.month = months.last().MIESIAC;
        latest.year = months.last().ROK;
        latest.id = months.last().ID_MIESIACP;
    }
    return latest;
}

void deleteMonth(const LatestMonth &month, GroupType groupType)
{
    const int type = code(groupType);
    MonthStore st(DB->data());
    DataModules &data = DB->data();
    data.billing().holdOrRefuse(type, QStringLiteral("Miesiąc nie został skasowany"));
    const QHash<qint64, int> groupTypes = st.groupTypes();
    // A person's month row belongs to the month of the person's present type, or
    // to this one when the person's type has no such month (the person moved).
    QSet<qint64> persons;
    for (const MonthPlanRow &p : data.months().monthPlans(month.month, month.year)) {
        const qint64 person = p.ID_DZIECI.value_or(0);
        const std::optional<PersonRow> row = data.persons().loadPerson(person);
        const int personType = row ? groupTypes.value(row->ID_GRUPA.value_or(0), 0) : 0;
        if (personType != type && data.months().findMonth(month.month, month.year, GroupType(personType)))
            continue;
        persons.insert(person);
        data.months().removeMonthPlan(p.ID_DZIECIM);
        st.deleteAbsences(person, month.month, month.year);
    }
    // A person charged in a later month already (of another type) keeps the
    // month on in that bill: his quarter's interest goes over to it and his
    // arrears of the month stay.
    QSet<qint64> carriedOn;
    for (qint64 person : std::as_const(persons))
        if (handOnQuarterInterest(data, person, month.month, month.year) != 0)
            carriedOn.insert(person);
    // Every payment on every charges row of the month gives back what it
    // covered of earlier arrears, then goes with its interest rows; the
    // person's payments registered after the first of them settle again.
    QHash<qint64, qint64> firstGone; // person -> his first payment deleted
    for (const ChargesRow &c : data.charges().forMonth(month.month, month.year)) {
        const qint64 person = c.ID_DZIECI.value_or(0);
        if (!persons.contains(person))
            continue;
        for (const PaymentRow &p : data.payments().forCharges(c.ID_NALEZNOSC)) {
            takeBackPaymentSettlement(data, p.ID_WPLATY);
            data.payments().remove(p.ID_WPLATY);
            if (!firstGone.contains(person) || p.ID_WPLATY < firstGone.value(person))
                firstGone.insert(person, p.ID_WPLATY);
        }
        data.charges().remove(c.ID_NALEZNOSC);
    }
    QHash<qint64, QList<PaymentRow>> settleLater;
    for (auto it = firstGone.cbegin(); it != firstGone.cend(); ++it)
        settleLater.insert(it.key(), takeBackLaterPayments(data, it.key(), it.value()));
    for (const HourlyRateRow &r : data.months().hourlyRates(month.id))
        data.months().removeHourlyRate(r.ID_STAWKI);
    data.arrears().removeMonthArrears(month.id, 0, carriedOn);
    // Only the copies go: what the office entered in the catalogue for the
    // month waits again for the month to be opened anew, which adopts it.
    st.removeMonthActivities(month.id);
    data.months().removeMonth(month.id);
    data.months().removeDaysOff(month.month, month.year, groupType);
    // Interest rows left without their arrears row or payment.
    data.arrears().removeOrphanInterest();
    // The quarter's interest of the month's bills waits for its persons' next
    // bill only while a month of theirs is left to charge; otherwise the close
    // is taken back for them and the next one counts those days again.
    for (qint64 person : std::as_const(persons))
        settleWaitingInterest(data, person);
    // On the arrears as the deletion leaves them.
    const int rounding = code(data.settings().current().interestRounding);
    for (auto it = settleLater.cbegin(); it != settleLater.cend(); ++it)
        if (!settleAgain(data, it.key(), it.value(), rounding))
            throw ConcurrentChange();
    // The deleted bank payments' lines may be imported again.
    data.bank().forgetDeletedPayments();
}
