#include "monthopening.h"
#include "batchinputs.h"
#include "monthstore.h"
#include "db/dberror.h"
#include "db/tdb.h"
#include "debts/odsetkiclass.h"

namespace {

MonthRef refOf(const MonthParams &m) { return {m.MIESIAC, m.ROK}; }

MonthRow monthRow(const MonthParams &m)
{
    MonthRow r;
    r.exists = true;
    r.DNI = m.DNI;
    r.DODDNI = m.DODDNI;
    r.OPLATASTALA = m.OPLATASTALA.toFloat();
    for (int n = 0; n < 8; ++n)
        r.STAWKA[n] = m.STAWKA[n].toFloat();
    r.MINH = m.MINH.toFloat();
    r.ODLSTAL = m.ODLSTAL;
    r.KWSTALEJ = m.KWSTALEJ.toFloat();
    r.KWSTALEJ2 = m.KWSTALEJ2.toFloat();
    r.S1 = m.S1.toFloat();
    r.S2 = m.S2.toFloat();
    r.O = m.O.toFloat();
    r.P = m.P.toFloat();
    r.K = m.K.toFloat();
    r.ZWROTWYZ = m.ZWROTWYZ.toFloat();
    r.NALICZANIE = m.NALICZANIE;
    r.DATAPL = m.DATAPL;
    return r;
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

// An activity slot of a plan carried into the new month: the month's copy of
// the activity, or the activity itself when it already belongs to the month;
// 0 when the month has neither.
QVariant remapSlot(const QVariant &key, const QHash<qint64, qint64> &copies, const QSet<qint64> &monthKeys)
{
    const qint64 k = key.toLongLong();
    if (k == 0)
        return key.isValid() ? QVariant(qint64(0)) : key;
    if (copies.contains(k))
        return copies.value(k);
    return monthKeys.contains(k) ? QVariant(k) : QVariant(qint64(0));
}

void remapSlots(PlanValues &plan, const QHash<qint64, qint64> &copies, const QSet<qint64> &monthKeys)
{
    for (int n = 1; n <= 10; ++n) {
        const QString slot = QStringLiteral("ZD%1").arg(n);
        plan.columns[slot] = remapSlot(plan.columns.value(slot), copies, monthKeys);
    }
}

const QString kStepMonth = QStringLiteral("Zapis parametrów i dni wolnych miesiąca.");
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
        throw OpeningError(what, person, e.text());
    }
}

void carryPersons(MonthStore &st, const OpeningRequest &r, const QList<MonthParams> &months, qint64 id)
{
    const MonthParams &m = r.month;
    const int type = m.TYPG;
    const MonthRef prev = typePrevious(months, refOf(m));
    QList<PlanValues> source;
    QHash<qint64, int> departures;
    QSet<qint64> withRows;
    QList<PlanValues> standing;
    step(kStepCarry, QString(), [&] {
        if (!prev.isNone())
            source = st.monthPlans(prev.MIESIAC, prev.ROK, type, true);
        const MonthRef before = monthBefore(prev);
        if (!before.isNone())
            departures = st.departures(before.MIESIAC, before.ROK, type);
        standing = st.standingPlans(type, true);
        withRows = st.personsWithMonthRows();
    });
    const QHash<qint64, qint64> copies = st.activityCopies(id);
    const QSet<qint64> monthKeys = st.activityKeys(id);
    QHash<qint64, PlanValues> standingById;
    for (const PlanValues &p : standing)
        standingById.insert(p.ID_DZIECI, p);

    const bool fromPrevious = !source.isEmpty();
    // A type that now charges by the hour takes the standing plans' bands.
    const std::optional<MonthParams> prevRow = find(months, prev);
    const bool newlyHourly = fromPrevious && r.settings.hourly && prevRow && prevRow->STALAGODZ != QLatin1String("1");
    if (!fromPrevious)
        source = standing;

    std::array<QVariant, 10> carriedHours;
    carriedHours.fill(QVariant(qint64(1)));
    QSet<qint64> carried;
    for (PlanValues plan : source) {
        // A person who left in the month before the previous one is not carried.
        if (departures.value(plan.ID_DZIECI, 0) != 0)
            continue;
        if (newlyHourly && standingById.contains(plan.ID_DZIECI)) {
            plan = standingById.value(plan.ID_DZIECI);
            plan.columns[QStringLiteral("ZWOLWYZ")] = QVariant::fromValue(Decimal(0, 2));
        }
        remapSlots(plan, copies, monthKeys);
        step(kStepCarry, plan.name, [&] { st.insertMonthPlan(plan, m.MIESIAC, m.ROK, carriedHours); });
        carried.insert(plan.ID_DZIECI);
    }
    if (!fromPrevious)
        return;
    // Persons who have never had a month start from their standing plan.
    const std::array<QVariant, 10> noHours{};
    for (PlanValues plan : standing) {
        if (withRows.contains(plan.ID_DZIECI) || carried.contains(plan.ID_DZIECI))
            continue;
        remapSlots(plan, copies, monthKeys);
        step(kStepCarry, plan.name, [&] { st.insertMonthPlan(plan, m.MIESIAC, m.ROK, noHours); });
    }
}

void chargeMonth(MonthStore &st, const OpeningRequest &r, qint64 id, RunProgress *progress)
{
    const int type = r.month.TYPG;
    BatchInputs in;
    in.settings = r.settings;
    in.absenceMode = r.absenceMode;
    in.C = refOf(r.month);
    in.monthId = id;
    step(kStepCharge, QString(), [&] {
        if (st.hasCharges(in.C.MIESIAC, in.C.ROK, type))
            throw DbError(QStringLiteral("Ten miesiąc jest już naliczony (na innym stanowisku)."));
        const QList<MonthParams> months = st.monthsOfType(type);
        for (const MonthParams &m : months)
            in.months.insert(refOf(m), monthRow(m));
        in.bands.insert(in.C, st.bandRates(id));
        const MonthRef prev = in.typePrevious();
        if (!prev.isNone() && r.settings.refundByHours)
            in.bands.insert(prev, st.bandRates(find(months, prev)->ID_MIESIACP));
        in.daysOffC = st.daysOff(in.C.MIESIAC, in.C.ROK, type);
        in.persons = st.personsToCharge(in.C.MIESIAC, in.C.ROK, type);
        in.plans = st.earlierPlans(in.C, type);
        in.standingMealPeriods = st.standingMealPeriods(type);
        in.charges = st.earlierCharges(in.C);
        in.payments = st.earlierPayments(in.C);
        in.absences = st.absences(in.C);
        in.activities = st.monthActivities(id);
        in.openArrears = st.openArrears();
        in.arrearsDates = st.arrearsDates();
    });

    if (progress)
        progress->start(int(in.persons.size()));
    int done = 0;
    for (const BatchPerson &p : in.persons) {
        step(kStepCharge, p.name, [&] {
            const ChargeInput charge = batchChargeInput(in, p);
            const ChargeResult result = batchCharge(charge);
            st.insertCharge(p.id, in.C, result.row);
            const BatchArrears a = batchArrears(in, p, charge, result);
            if (a.deleteMonthRows)
                st.deleteMonthArrearsOf(id, p.id);
            if (a.insert)
                st.insertArrears(p.id, id, a.KWOTA, a.DATA_POWSTANIA);
        });
        if (progress)
            progress->person(++done, p.name);
    }
}

} // namespace

MonthLoad readMonthLoad(int month, int year, int type)
{
    MonthStore st(DB->IBD);
    const QList<MonthParams> months = st.monthsOfType(type);
    const MonthRef c{month, year};
    MonthLoad load;
    load.typeHasMonths = !months.isEmpty();
    load.previous = typePrevious(months, c);
    load.own = find(months, c);
    load.rowExists = load.own.has_value();
    if (load.rowExists) {
        load.charged = st.hasCharges(month, year, type);
        load.source = load.own;
        load.daysOff = st.daysOff(month, year, type);
        load.bands = st.bands(load.own->ID_MIESIACP, type);
        return load;
    }
    if (!load.previous.isNone())
        load.source = find(months, load.previous);
    // A new month shows the previous month's bands when it was charged by the
    // hour, otherwise the standing rates of the type.
    const bool previousHourly = load.source && load.source->STALAGODZ == QLatin1String("1");
    load.bands = st.bands(previousHourly ? load.source->ID_MIESIACP : 0, type);
    return load;
}

const QStringList &monthNames()
{
    static const QStringList names = {
        QStringLiteral("Styczeń"),  QStringLiteral("Luty"),        QStringLiteral("Marzec"),   QStringLiteral("Kwiecień"),
        QStringLiteral("Maj"),      QStringLiteral("Czerwiec"),    QStringLiteral("Lipiec"),   QStringLiteral("Sierpień"),
        QStringLiteral("Wrzesień"), QStringLiteral("Październik"), QStringLiteral("Listopad"), QStringLiteral("Grudzień")};
    return names;
}

QList<int> monthYears(int type)
{
    MonthStore st(DB->IBD);
    QList<int> years;
    for (const MonthParams &m : st.monthsOfType(type))
        if (!years.contains(m.ROK))
            years << m.ROK;
    std::sort(years.begin(), years.end());
    return years;
}

int readAbsenceMode(int type)
{
    MonthStore st(DB->IBD);
    return st.absenceMode(type);
}

qint64 openMonth(const OpeningRequest &r, RunProgress *progress)
{
    MonthStore st(DB->IBD);
    const MonthParams &m = r.month;
    const int type = m.TYPG;
    qint64 id = m.ID_MIESIACP;
    if (r.create) {
        QList<MonthParams> months;
        step(kStepMonth, QString(), [&] {
            months = st.monthsOfType(type);
            if (find(months, refOf(m)))
                throw DbError(QStringLiteral("Ten miesiąc został już utworzony (na innym stanowisku)."));
            id = st.insertMonth(m);
            for (int day : r.daysOff) {
                st.insertDayOff(day, m.MIESIAC, m.ROK, type);
                if (r.absenceMode == 1)
                    st.deleteTypeMarksOfDay(day, m.MIESIAC, m.ROK, type);
            }
        });
        step(kStepActivities, QString(), [&] {
            const MonthRef prev = typePrevious(months, refOf(m));
            if (r.copyActivities && !prev.isNone())
                st.copyActivities(find(months, prev)->ID_MIESIACP, id, type);
            st.adoptActivities(id, type);
        });
        carryPersons(st, r, months, id);
        if (r.settings.hourly)
            step(kStepBands, QString(), [&] {
                for (const BandRow &b : r.bands)
                    st.insertBand(id, b, type);
            });
    }
    if (r.charge)
        chargeMonth(st, r, id, progress);
    return id;
}

LatestMonth readLatestMonth(int type)
{
    MonthStore st(DB->IBD);
    return st.latestMonth(type);
}

void deleteMonth(const LatestMonth &month, int type)
{
    MonthStore st(DB->IBD);
    const QList<qint64> persons = st.personsOfMonth(month, type);
    for (qint64 person : persons) {
        st.takeBackPaymentsCoverage(person, month);
        st.deletePersonCharges(person, month);
        st.deletePersonMonth(person, month);
    }
    st.deleteMonthOwnRows(month, type);
    // Interest rows left without their arrears row or payment.
    deletePaymentInterest(0);
}
