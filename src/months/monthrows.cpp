/*
 * Converts rows to records and back by value, with no shared mutable state and no database calls
 * of its own. On the way to the charge calculation, null numbers become zero and decimals become
 * floats; computed floats return to rows as two-decimal amounts. A standing plan becomes a month
 * plan through monthPlanFrom, after which remapActivitySlots and setActivityHours change that row
 * in place, and planRow and activitySlots turn such a row into what the calculation takes.
 */
#include "monthrows.h"
#include "core/modes.h"

namespace {

// Null and zero become the same here, so a record filled through this helper can no longer tell a
// column that was never set from one set to 0.
Decimal dec(const OptDecimal &d) { return d.value_or(Decimal(0, 2)); }
float num(const OptDecimal &d) { return d ? d->toFloat() : 0.f; }
// The way back from float arithmetic: the amount gets scale 2 again before it is stored.
OptDecimal money(float amount) { return Decimal::fromDouble(amount, 2); }

// Pointers to members let the ten separately named columns be looped over. Position n stands for
// ZD(n+1), and activitySlots hands out its array in this order, so the order must not change.
OptInt MonthPlanRow::*const kSlots[10] = {&MonthPlanRow::ZD1, &MonthPlanRow::ZD2, &MonthPlanRow::ZD3, &MonthPlanRow::ZD4,
                                          &MonthPlanRow::ZD5, &MonthPlanRow::ZD6, &MonthPlanRow::ZD7, &MonthPlanRow::ZD8,
                                          &MonthPlanRow::ZD9, &MonthPlanRow::ZD10};
// Kept in the same order as kSlots, so one index means the same activity in both tables.
OptInt MonthPlanRow::*const kHours[10] = {&MonthPlanRow::ZD1G, &MonthPlanRow::ZD2G, &MonthPlanRow::ZD3G, &MonthPlanRow::ZD4G,
                                          &MonthPlanRow::ZD5G, &MonthPlanRow::ZD6G, &MonthPlanRow::ZD7G, &MonthPlanRow::ZD8G,
                                          &MonthPlanRow::ZD9G, &MonthPlanRow::ZD10G};

} // namespace

// Null numbers come out as 0, so a row read here and written back through billingMonthRow holds
// zeros where it had nulls. DATAPL is passed on as it is, even when null.
MonthParams monthParams(const BillingMonthRow &r)
{
    MonthParams m;
    m.ID_MIESIACP = r.ID_MIESIACP;
    m.MIESIAC = r.MIESIAC.value_or(0);
    m.ROK = r.ROK.value_or(0);
    m.TYPG = r.TYPG.value_or(0);
    m.OPLATASTALA = dec(r.OPLATASTALA);
    m.MINH = dec(r.MINH);
    m.DODGKW = dec(r.DODGKW);
    m.PRZYGPOSILKI = dec(r.PRZYGPOSILKI);
    m.ZWROTWYZ = dec(r.ZWROTWYZ);
    m.S1 = dec(r.S1);
    m.S2 = dec(r.S2);
    m.O = dec(r.O);
    m.P = dec(r.P);
    m.K = dec(r.K);
    m.ODSETKI = dec(r.ODSETKI);
    // Blanks around the text would defeat a comparison with "TAK" or "NIE"; STALAGODZ is trimmed
    // for the same reason.
    m.NALICZANIE = r.NALICZANIE.trimmed();
    m.TYPODS = r.TYPODS.value_or(0);
    m.DATAPL = r.DATAPL;
    m.DNI = r.DNI.value_or(0);
    const OptDecimal rates[8] = {r.STAWKA1, r.STAWKA2, r.STAWKA3, r.STAWKA4, r.STAWKA5, r.STAWKA6, r.STAWKA7, r.STAWKA8};
    for (int n = 0; n < 8; ++n)
        m.STAWKA[n] = dec(rates[n]);
    m.ODLSTAL = r.ODLSTAL.value_or(0);
    m.KWSTALEJ = dec(r.KWSTALEJ);
    m.KWSTALEJ2 = dec(r.KWSTALEJ2);
    m.STALAGODZ = r.STALAGODZ.trimmed();
    m.DODDNI = r.DODDNI.value_or(0);
    return m;
}

// The reverse of monthParams. Most amounts are brought to scale 2, while MINH, ZWROTWYZ and
// ODSETKI keep the scale they arrive with. A key of 0 is copied as 0, not turned into null.
BillingMonthRow billingMonthRow(const MonthParams &m)
{
    BillingMonthRow r;
    r.ID_MIESIACP = m.ID_MIESIACP;
    r.MIESIAC = m.MIESIAC;
    r.ROK = m.ROK;
    r.TYPG = m.TYPG;
    r.OPLATASTALA = m.OPLATASTALA.rescaled(2);
    r.MINH = m.MINH;
    r.DODGKW = m.DODGKW.rescaled(2);
    r.PRZYGPOSILKI = m.PRZYGPOSILKI.rescaled(2);
    r.ZWROTWYZ = m.ZWROTWYZ;
    r.S1 = m.S1.rescaled(2);
    r.S2 = m.S2.rescaled(2);
    r.O = m.O.rescaled(2);
    r.P = m.P.rescaled(2);
    r.K = m.K.rescaled(2);
    r.ODSETKI = m.ODSETKI;
    r.NALICZANIE = m.NALICZANIE;
    r.TYPODS = m.TYPODS;
    r.DATAPL = m.DATAPL;
    r.DNI = m.DNI;
    // Pointers into the row, so that the loop fills its own columns: STAWKA[0] goes to STAWKA1,
    // STAWKA[7] to STAWKA8.
    OptDecimal *rates[8] = {&r.STAWKA1, &r.STAWKA2, &r.STAWKA3, &r.STAWKA4, &r.STAWKA5, &r.STAWKA6, &r.STAWKA7, &r.STAWKA8};
    for (int n = 0; n < 8; ++n)
        *rates[n] = m.STAWKA[n].rescaled(2);
    r.ODLSTAL = m.ODLSTAL;
    r.KWSTALEJ = m.KWSTALEJ.rescaled(2);
    r.KWSTALEJ2 = m.KWSTALEJ2.rescaled(2);
    r.STALAGODZ = m.STALAGODZ;
    r.DODDNI = m.DODDNI;
    return r;
}

// Carries only part of the month: its key, month, year and type, and also DODGKW, PRZYGPOSILKI,
// ODSETKI, TYPODS and STALAGODZ, are left behind. A rule needing one of these must get it another
// way. The exists flag is set without a check, so call this only for a month that is really there.
MonthRow chargeMonthRow(const MonthParams &m)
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

// An unset number counts as 0 in the calculation, but the period dates are copied unchanged and
// may be null.
PlanRow planRow(const MonthPlanRow &r)
{
    PlanRow p;
    p.exists = true;
    p.ZYWIENIE = r.ZYWIENIE.value_or(0);
    p.ZYWIENIEOD = r.ZYWIENIEOD;
    p.ZYWIENIEDO = r.ZYWIENIEDO;
    p.ZYWIENIEDOB = r.ZYWIENIEDOB.value_or(0);
    p.S1 = r.S1.value_or(0);
    p.S2 = r.S2.value_or(0);
    p.O = r.O.value_or(0);
    p.P = r.P.value_or(0);
    p.K = r.K.value_or(0);
    p.GODZINY = num(r.GODZINY);
    p.PROCOPSTAL = num(r.PROCOPSTAL);
    p.PROCOPZYW = num(r.PROCOPZYW);
    p.ZWOLWYZ = num(r.ZWOLWYZ);
    p.ZOBIAD = num(r.ZOBIAD);
    p.ZALL = num(r.ZALL);
    p.WYZZW = num(r.WYZZW);
    p.STALZW = num(r.STALZW);
    const OptInt rates[8] = {r.STAWKA1, r.STAWKA2, r.STAWKA3, r.STAWKA4, r.STAWKA5, r.STAWKA6, r.STAWKA7, r.STAWKA8};
    for (int n = 0; n < 8; ++n)
        p.STAWKA[n] = rates[n].value_or(0);
    p.KWSTALEJD = r.KWSTALEJD.value_or(0);
    const OptDecimal bands[5] = {r.SG1, r.SG2, r.SG3, r.SG4, r.SG5};
    for (int n = 0; n < 5; ++n)
        p.SG[n] = num(bands[n]);
    // The one field whose null does not become a literal zero: a plan without a write-off code is
    // treated as Regular.
    p.ODPIS = r.ODPIS.value_or(code(WriteOff::Regular));
    return p;
}

// Empty slots stay in place as 0 instead of being squeezed out: ZD1 = 7, ZD2 null, ZD3 = 12 gives
// 7, 0, 12 and then zeros if the rest are null.
std::array<qint64, 10> activitySlots(const MonthPlanRow &row)
{
    std::array<qint64, 10> out{};
    for (int n = 0; n < 10; ++n)
        out[n] = (row.*kSlots[n]).value_or(0);
    return out;
}

// Values are copied without putting 0 for null. The month's key, the activity hours, WYZZW, STALZW
// and ODPIS are not set here and keep the row's defaults. The slots still hold the standing plan's
// activity keys until remapActivitySlots replaces them.
MonthPlanRow monthPlanFrom(const StandingPlanRow &s)
{
    MonthPlanRow r;
    r.ID_DZIECI = s.ID_DZIECI;
    r.ZYWIENIE = s.ZYWIENIE;
    r.ZYWIENIEOD = s.ZYWIENIEOD;
    r.ZYWIENIEDO = s.ZYWIENIEDO;
    r.ZYWIENIEDOB = s.ZYWIENIEDOB;
    r.S1 = s.S1;
    r.S2 = s.S2;
    r.O = s.O;
    r.P = s.P;
    r.K = s.K;
    r.GODZINY = s.GODZINY;
    r.PROCOPSTAL = s.PROCOPSTAL;
    r.PROCOPZYW = s.PROCOPZYW;
    r.ZWOLWYZ = s.ZWOLWYZ;
    r.ZOBIAD = s.ZOBIAD;
    r.ZALL = s.ZALL;
    r.STAWKA1 = s.STAWKA1;
    r.STAWKA2 = s.STAWKA2;
    r.STAWKA3 = s.STAWKA3;
    r.STAWKA4 = s.STAWKA4;
    r.STAWKA5 = s.STAWKA5;
    r.STAWKA6 = s.STAWKA6;
    r.STAWKA7 = s.STAWKA7;
    r.STAWKA8 = s.STAWKA8;
    r.ZD1 = s.ZD1;
    r.ZD2 = s.ZD2;
    r.ZD3 = s.ZD3;
    r.ZD4 = s.ZD4;
    r.ZD5 = s.ZD5;
    r.ZD6 = s.ZD6;
    r.ZD7 = s.ZD7;
    r.ZD8 = s.ZD8;
    r.ZD9 = s.ZD9;
    r.ZD10 = s.ZD10;
    r.KWSTALEJD = s.KWSTALEJD;
    r.SG1 = s.SG1;
    r.SG2 = s.SG2;
    r.SG3 = s.SG3;
    r.SG4 = s.SG4;
    r.SG5 = s.SG5;
    return r;
}

MealPeriod mealPeriod(const StandingPlanRow &plan)
{
    MealPeriod p;
    p.ZYWIENIEOD = plan.ZYWIENIEOD;
    p.ZYWIENIEDO = plan.ZYWIENIEDO;
    // Only 1 switches the flag on; null and other numbers leave it off.
    p.ZYWIENIEDOB = plan.ZYWIENIEDOB.value_or(0) == 1;
    return p;
}

// The callback is also given empty slots, so it must accept a value that is not set; returning one
// clears the slot.
void remapActivitySlots(MonthPlanRow &row, const std::function<OptInt(const OptInt &)> &remap)
{
    for (OptInt MonthPlanRow::*slot : kSlots)
        row.*slot = remap(row.*slot);
}

// Writes all ten hours, also beside empty slots; passing no value clears them.
void setActivityHours(MonthPlanRow &row, const OptInt &hours)
{
    for (OptInt MonthPlanRow::*h : kHours)
        row.*h = hours;
}

PriorCharge priorCharge(const ChargesRow &r)
{
    PriorCharge p;
    p.exists = true;
    p.RAZEMPL = num(r.RAZEMPL);
    p.WYZPL = num(r.WYZPL);
    p.STALAPL = num(r.STALAPL);
    p.STALANB = num(r.STALANB);
    p.STALAINNE = num(r.STALAINNE);
    p.ZYWZAL = num(r.ZYWZAL);
    p.STALAZAL = num(r.STALAZAL);
    p.ODSETKIPL = num(r.ODSETKIPL);
    p.DATAPL = r.DATAPL;
    return p;
}

// Builds a complete new row for one person and month.
ChargesRow chargesRow(qint64 person, const MonthRef &month, const ComputedCharge &c)
{
    ChargesRow r;
    r.ID_DZIECI = person;
    r.MIESIAC = month.MIESIAC;
    r.ROK = month.ROK;
    r.DATAPL = c.DATAPL;
    r.WPLATA = money(0);
    // withCharge takes the row filled so far and its result replaces it, so the key fields must be
    // set before this call.
    r = withCharge(r, c);
    // Set after withCharge, so the new row carries Regular whatever that call returned.
    r.ODCH = code(WriteOff::Regular);
    return r;
}

Payment chargePayment(const PaymentRow &row)
{
    Payment p;
    p.KWOTA = num(row.KWOTA);
    p.ODSETKI = num(row.ODSETKI);
    p.WPLATASTALA = num(row.WPLATASTALA);
    return p;
}

// The outer trim drops the joining blank when one part is missing; with both blank the name is
// empty.
QString personName(const PersonRow &person)
{
    return (person.NAZWISKO.trimmed() + QLatin1Char(' ') + person.IMIE.trimmed()).trimmed();
}
