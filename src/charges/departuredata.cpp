/*
 * Collects what a person's departure settlement needs from the month, plan, charge, attendance and
 * payment data, and writes the settled result back. load() turns nullable columns into plain
 * numbers and also keeps the plan and departing rows as read. save() hands those same rows back as
 * the expected old state, so a LoadedDeparture must go from one to the other with its rows
 * unchanged. save() and takeOff() take the billing hold before their first write. The working list
 * lives in the months module, and both of them keep it in step with the departing flag.
 */
#include "departuredata.h"
#include "core/modes.h"
#include "data/billinglock.h"
#include "core/money.h"
#include "data/datamodules.h"
#include "db/concurrentchange.h"
#include "debts/quarterbills.h"

namespace {

// A missing decimal becomes 0, so after load() an empty column and a stored zero look the same to
// the settlement.
float f(const OptDecimal &d) { return d ? d->toFloat() : 0.f; }
int i(const OptInt &v) { return v ? *v : 0; }
OptDecimal amount(float v) { return Decimal::fromDouble(v, 2); }

// Copies the month's row into the settlement's own type, with its five meal prices in the order
// S1, S2, O, P, K. The meal flags in load() follow the same order, so the two lists must change
// together.
DepartureMonth toMonth(const BillingMonthRow &r)
{
    DepartureMonth m;
    m.OPLATASTALA = f(r.OPLATASTALA);
    m.ZWROTWYZ = f(r.ZWROTWYZ);
    m.meals = {f(r.S1), f(r.S2), f(r.O), f(r.P), f(r.K)};
    m.ODSETKI = f(r.ODSETKI);
    m.DNI = i(r.DNI);
    // Surrounding spaces and letter case are ignored: " tak " counts as true, while an empty text
    // or any other word gives false.
    m.NALICZANIE = r.NALICZANIE.trimmed().compare(QLatin1String("TAK"), Qt::CaseInsensitive) == 0;
    m.DATAPL = r.DATAPL;
    return m;
}

// The settlement's columns over `base`; everything else of the row stays as it is.
ChargesRow withSettlement(ChargesRow base, const DepartureInput &in, const DepartureSettlement &s)
{
    // Days attended are the month's days less the absences: 21 days with 3 absences store 18 here
    // and 3 in DNINB.
    base.DNIOB = in.month.DNI - in.absentDays;
    base.DNINB = in.absentDays;
    base.DNINZ = in.mealDeductedDays;
    base.DNINSA = in.DNINSA;
    base.STALAKOR = amount(s.fee.STALAKOR);
    base.STALANB = amount(s.fee.STALANB);
    base.STALAINNE = amount(s.fee.STALAINNE);
    base.STALAPL = amount(s.fee.STALAPL);
    base.WYZYW = amount(s.meals.WYZYW);
    base.WYZKOR = amount(s.meals.WYZKOR);
    base.WYZNB = amount(s.meals.WYZNB);
    // The meals to pay pass through asShownMoney and then roundMoney2 before they are stored,
    // unlike the other amounts here.
    base.WYZPL = amount(float(roundMoney2(asShownMoney(s.meals.toPay))));
    base.ZAL = amount(asShownMoney(s.balance.shortfall()));
    base.ODSETKIPL = amount(s.balance.interest);
    base.RAZEMPL = amount(s.total);
    base.DATAPL = s.monthEnd;
    return base;
}

} // namespace

QList<int> DepartureData::years(GroupType groupType) { return m_modules.months().yearsOfType(groupType); }

int DepartureData::latestYear(GroupType groupType) { return m_modules.months().latestYear(groupType); }

int DepartureData::latestMonth(GroupType groupType, int year)
{
    return m_modules.months().latestMonthOfType(groupType, year);
}

bool DepartureData::monthExists(int month, int year, GroupType groupType)
{
    return m_modules.months().findMonth(month, year, groupType).has_value();
}

bool DepartureData::load(qint64 personId, int month, int year, GroupType groupType, LoadedDeparture *out)
{
    MonthsData &months = m_modules.months();
    const auto monthRow = months.findMonth(month, year, groupType);
    const auto plan = months.findMonthPlan(personId, month, year);
    // Both rows are checked before the output is touched, so on false the caller's structure still
    // holds its earlier content.
    if (!monthRow || !plan)
        return false;
    LoadedDeparture &l = *out;
    // Starts from defaults, because the absence counters below are only incremented and a reused
    // structure would carry the previous person's counts along.
    l = LoadedDeparture();
    l.personId = personId;
    l.plan = *plan;
    DepartureInput &in = l.input;
    in.MIESIAC = month;
    in.ROK = year;
    in.month = toMonth(*monthRow);
    // A meal counts as taken only when its flag is 1; an empty flag reads as 0 and so as not
    // taken.
    in.meals = {i(plan->S1) == 1, i(plan->S2) == 1, i(plan->O) == 1, i(plan->P) == 1, i(plan->K) == 1};
    in.PROCOPSTAL = f(plan->PROCOPSTAL);
    in.PROCOPZYW = f(plan->PROCOPZYW);
    in.ZWOLWYZ = f(plan->ZWOLWYZ);
    in.ZOBIAD = f(plan->ZOBIAD);
    in.ZALL = f(plan->ZALL);

    ChargesData &charges = m_modules.charges();
    l.departing = charges.findKind(personId, month, year, 1);
    // Without a departing row DNINSA and STALAINNE keep their defaults, and save() will insert a
    // row instead of updating one.
    if (l.departing) {
        in.DNINSA = i(l.departing->DNINSA);
        in.STALAINNE = f(l.departing->STALAINNE);
    }
    // The two flags are counted separately, so one mark can add to both. Three marks with
    // NIEOBECNOSC 1, two of them also with ODLICZENIE 1, give 3 absent days and 2 deducted ones.
    for (const DailyMarkRow &mark : m_modules.attendance().marks(personId, month, year)) {
        if (i(mark.NIEOBECNOSC) == 1)
            ++in.absentDays;
        if (i(mark.ODLICZENIE) == 1)
            ++in.mealDeductedDays;
    }
    // The amount due and its payments are loaded only when the month has NALICZANIE set and a
    // regular charge exists; otherwise both stay at their defaults.
    if (in.month.NALICZANIE) {
        if (const auto regular = charges.findKind(personId, month, year, code(WriteOff::Regular))) {
            in.due = f(regular->RAZEMPL);
            for (const PaymentRow &p : m_modules.payments().forCharges(regular->ID_NALEZNOSC))
                if (i(p.ODCH) == code(WriteOff::Regular))
                    in.payments.append({f(p.KWOTA), i(p.DNI), f(p.ODSETKI)});
        }
    }
    return true;
}

void DepartureData::rebuildList(int month, int year, GroupType groupType)
{
    MonthsData &months = m_modules.months();
    // Emptied first, so people of another month, and those put on through addToList(), do not
    // remain on the list.
    months.clearDepartureList();
    months.addDepartingToList(month, year, groupType);
}

bool DepartureData::onList(qint64 personId) { return m_modules.months().onDepartureList(personId); }

bool DepartureData::addToList(qint64 personId) { return m_modules.months().addToDepartureList(personId); }

bool DepartureData::departingPaid(qint64 personId, int month, int year)
{
    return m_modules.payments().departingPaid(personId, month, year);
}

bool DepartureData::takeOff(qint64 personId, int month, int year)
{
    // Not while a charge run of the employees reads the month and writes its rows.
    m_modules.billing().holdOrRefuse(code(GroupType::Employees), QStringLiteral("Dane nie zostały zapisane"));
    MonthsData &months = m_modules.months();
    months.removeFromDepartureList(personId);
    months.setDeparting(personId, month, year, false);
    m_modules.charges().removeUnpaidDepartures(personId, month, year);
    settleWaitingInterest(m_modules, personId);
    // Asked after the removals above, so a false result arrives with those writes already made in
    // the open unit.
    return !departingPaid(personId, month, year);
}

void DepartureData::save(const LoadedDeparture &loaded, const DepartureSettlement &settlement)
{
    const DepartureInput &in = loaded.input;
    MonthsData &months = m_modules.months();
    ChargesData &charges = m_modules.charges();

    m_modules.billing().holdOrRefuse(code(GroupType::Employees), QStringLiteral("Dane nie zostały zapisane"));
    MonthPlanRow plan = loaded.plan;
    plan.ODPIS = code(WriteOff::Departing);
    // The loaded plan is the expected old state and the copy, differing in ODPIS alone, is the new
    // one. A refusal throws before any charge row is written.
    if (!months.updateMonthPlan(loaded.plan, plan))
        throw ConcurrentChange();

    if (loaded.departing) {
        // An update keeps what was paid on the row.
        if (!charges.update(*loaded.departing, withSettlement(*loaded.departing, in, settlement)))
            throw ConcurrentChange();
    } else {
        // Nobody may have settled the person meanwhile.
        if (charges.findKind(loaded.personId, in.MIESIAC, in.ROK, code(WriteOff::Departing)))
            throw ConcurrentChange();
        // withSettlement() sets neither the keys, the kind nor the paid amount, so a new row needs
        // them filled in here, with nothing paid yet.
        ChargesRow fresh;
        fresh.ID_DZIECI = loaded.personId;
        fresh.MIESIAC = in.MIESIAC;
        fresh.ROK = in.ROK;
        fresh.ODCH = code(WriteOff::Departing);
        fresh.WPLATA = Decimal(0, 2);
        charges.insert(withSettlement(fresh, in, settlement));
    }
    months.addToDepartureList(loaded.personId);
}
