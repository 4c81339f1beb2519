#include "batchinputs.h"
#include "core/modes.h"

namespace {

template <typename T>
T at(const QMap<MonthRef, T> &map, const MonthRef &m)
{
    return m.isNone() ? T() : map.value(m);
}

int countIn(const QList<int> &days) { return int(QSet<int>(days.cbegin(), days.cend()).size()); }

} // namespace

MonthRef BatchInputs::typePrevious() const
{
    return previousPlanMonth(C, months.keys());
}

ChargeInput batchChargeInput(const BatchInputs &in, const BatchPerson &person)
{
    const ChargeSettings &s = in.settings;
    const QMap<MonthRef, PlanRow> plans = in.plans.value(person.id);
    QList<MonthRef> planMonths = plans.keys();
    planMonths << in.C;

    ChargeInput c;
    c.settings = s;
    c.months = chargeMonths(in.C, planMonths, s.chargeCurrentMonth, s.interestCurrentMonth);
    const ChargeMonths &m = c.months;
    // The type's previous month, in its own year, decides the written-off state,
    // the fee the absence is deducted from, the band rates of that deduction
    // and the meal period.
    const MonthRef typeP = in.typePrevious();

    c.monthC = at(in.months, m.C);
    c.monthP = at(in.months, m.P);
    c.monthPP = at(in.months, m.PP);
    c.monthK = at(in.months, m.K);
    c.monthInterest = at(in.months, m.interest);
    c.planC = person.plan;
    c.planP = at(plans, m.P);
    c.planK = m.K == m.C ? person.plan : at(plans, m.K);
    c.daysOffC = in.daysOffC;
    const PlanRow typePPlan = at(plans, typeP);
    c.writtenOff = typePPlan.exists && typePPlan.ODPIS == code(WriteOff::Departing);
    c.mealPeriod = typePPlan.exists ? typePPlan.mealPeriod() : in.standingMealPeriods.value(person.id);
    // The month's own stored days, also in a second pass.
    c.workingDays = c.monthC.DNI;
    c.weekendWorkDays = c.monthC.DODDNI;
    const QList<float> bandsC = in.bands.value(m.C);
    for (int i = 0; i < 5 && i < bandsC.size(); ++i)
        c.bandRates[i] = bandsC.at(i);

    if (!m.K.isNone()) {
        const BatchAbsence a = in.absences.value(person.id).value(m.K);
        if (in.absenceMode == code(AbsenceMode::DailyMarks)) {
            c.DNINB = countIn(a.absentDays);
            c.DNINZ = countMealDeductedDays(m.K.ROK, m.K.MIESIAC, a.deductedDays, person.plan.mealPeriod());
        } else if (in.absenceMode == code(AbsenceMode::MonthlyTotals)) {
            c.DNINB = a.N;
            c.DNINZ = a.O;
            c.DNINSA = a.OS;
        }
    }
    const MonthRef byHours = s.chargeCurrentMonth ? m.C : typeP;
    if (s.refundByHours && !byHours.isNone()) {
        c.ODLICZONEGS = in.absences.value(person.id).value(byHours).GS;
        c.bandRatesK = in.bands.value(byHours);
    }

    const QMap<MonthRef, PriorCharge> charges = in.charges.value(person.id);
    const QMap<MonthRef, QList<Payment>> payments = in.payments.value(person.id);
    c.chargeP = at(charges, m.P);
    c.chargePP = at(charges, m.PP);
    if (!s.chargeCurrentMonth && m.K == typeP)
        c.chargeK = at(charges, m.K);
    c.paymentsP = at(payments, m.P);
    c.paymentsPP = at(payments, m.PP);

    if (!c.writtenOff)
        for (qint64 key : person.ZD) {
            const auto it = in.activities.constFind(key);
            if (key == 0 || it == in.activities.cend())
                continue; // an empty slot, or an activity of another month
            Activity a;
            a.OPLATA = it->OPLATA;
            a.ODPIS = it->previousODPIS;
            c.activities << a;
        }
    return c;
}

BatchArrears batchArrears(const BatchInputs &in, const BatchPerson &person, const ChargeInput &charge,
                          const ChargeResult &result)
{
    BatchArrears a;
    if (charge.months.P.isNone())
        return a; // a person new this month carries nothing
    const float open = in.openArrears.value(person.id);
    ArrearsDecision d = settleOpenArrears(result.arrears.KWOTA, open);
    // No more than the bill being written leaves to pay: an older month's debt
    // carried on and paid on a later row is no debt any more.
    const float room = float(static_cast<long double>(result.row.RAZEMPL) - result.row.WPLATA - open);
    if (d.KWOTA > room) {
        d.KWOTA = room;
        d.insert = d.KWOTA > 0;
    }
    a.deleteMonthRows = d.deleteMonthRows;
    a.KWOTA = d.KWOTA;
    a.DATA_POWSTANIA = result.arrears.DATA_POWSTANIA;
    // One record per person and date.
    a.insert = d.insert && !in.arrearsDates.value(person.id).contains(a.DATA_POWSTANIA);
    return a;
}
