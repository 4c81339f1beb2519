/*
 * Works out one person's monthly charge in two parallel variants, one for the charge window and
 * one for the batch run, from a single ChargeInput that is read but not changed. windowCharge and
 * batchCharge drive the flow: the fixed fee, activities, meals and previous balance are computed
 * independently of each other, then the balance and interest are split by the previous month's
 * shares and copied into one row with its total. Products are held in long double and narrowed to
 * float at chosen points, so moving a cast or a rounding step can change an amount. The window
 * variant also passes several amounts through their displayed text.
 */
#include "charges.h"
#include "money.h"

namespace {

// The value is narrowed to float before it is rounded, so a result close to a rounding boundary is
// decided by its single-precision form, not by the wider one.
float r1(long double x) { return float(roundMoney1(float(x))); }
float r2(long double x) { return float(roundMoney2(float(x))); }

// Codes other than 1 and 2 return the amount untouched, including fractions below a grosz, so
// callers still apply r2 to what they store as the deduction.
float roundFee(float amount, int feeRounding)
{
    switch (feeRounding) {
    case 1: return float(roundMoney0(amount));
    case 2: return float(roundMoney1(amount));
    default: return amount;
    }
}

// The window shows an amount with two decimals and later reads the text back.
float viaText(long double value)
{
    long double back = 0;
    parseNumber(formatMoney(value), &back);
    return float(back);
}

float parsedText(const QString &text)
{
    long double v = 0;
    parseNumber(text, &v);
    return float(v);
}

struct MealLine
{
    int taken;
    float price;
    bool dinner;
};

std::array<MealLine, 5> mealLines(const PlanRow &plan, const MonthRow &month)
{
    // The order matters slightly: mealsOverDays narrows its running sum to float after each line.
    // Only the O line is marked as dinner, so the exemption touches no other meal.
    return {{{plan.S1, month.S1, false},
             {plan.S2, month.S2, false},
             {plan.O, month.O, true},
             {plan.P, month.P, false},
             {plan.K, month.K, false}}};
}

// The meals the plan takes over `days` days at the month's prices, rounded to
// the grosz, with dinner less the dinner exemption; `exemptDinner` gets the
// exempted part of dinner over those days.
float mealsOverDays(const PlanRow &plan, const MonthRow &month, int days, float *exemptDinner)
{
    float sum = 0;
    *exemptDinner = 0;
    for (const MealLine &line : mealLines(plan, month)) {
        if (line.taken != 1)
            continue;
        if (line.dinner && plan.ZOBIAD > 0) {
            // The exempt part is taken per day at full precision. At a price of 10, ZOBIAD 25 and
            // 20 days, exempt is 2.50, the sum grows by 150 and exemptDinner becomes 50; callers
            // add the two to get back the full price of 200.
            const long double exempt = static_cast<long double>(line.price) * plan.ZOBIAD * 0.01L;
            sum = float(sum + (line.price - exempt) * days);
            *exemptDinner = r2(exempt * days);
        } else {
            sum = float(sum + static_cast<long double>(line.price) * days);
        }
    }
    return r2(sum);
}

// When no month is counted, the three day helpers below return 0 whatever day numbers the input
// carries, so day-based deductions and meal refunds drop out together.
bool attendanceCounted(const ChargeInput &in) { return !in.months.K.isNone(); }
int absentDays(const ChargeInput &in) { return attendanceCounted(in) ? in.DNINB : 0; }
int mealDeductedDays(const ChargeInput &in) { return attendanceCounted(in) ? in.DNINZ : 0; }
int feeDeductedDays(const ChargeInput &in) { return attendanceCounted(in) ? in.DNINSA : 0; }

int mealDaysOfC(const ChargeInput &in)
{
    return countMealDays(in.months.C.ROK, in.months.C.MIESIAC, in.mealPeriod, in.daysOffC);
}

// A false `applies` differs from a deduction of 0: the callers then skip the whole deduction step
// and leave `deducted` unset. The choice and both amounts come from month C, although the days
// belong to the counted month.
float perDayDeduction(const ChargeInput &in, int days, bool *applies)
{
    *applies = true;
    switch (in.planC.KWSTALEJD) {
    case 1: return float(static_cast<long double>(days) * in.monthC.KWSTALEJ);
    case 2: return float(static_cast<long double>(days) * in.monthC.KWSTALEJ2);
    default:
        *applies = false;
        return 0;
    }
}

// The member pointer picks which payment amount is added up. An empty list gives 0.
float sumOf(const QList<Payment> &payments, float Payment::*field)
{
    float sum = 0;
    for (const Payment &p : payments)
        sum = float(static_cast<long double>(sum) + p.*field);
    return sum;
}

QDate validOr(const QDate &date, const QDate &fallback)
{
    return date.isValid() ? date : fallback;
}

// What the month before P (with "Z dołu" set) still owes.
float ppArrearsAmount(const ChargeInput &in)
{
    const bool feeOnly = in.settings.interestFixedFeeOnly;
    // Payments are looked at before the row's `exists` flag. The result is not held at zero, so
    // payments above the charge give a negative amount; settleOpenArrears inserts nothing for that
    // unless negative open arrears lift it above zero.
    if (!in.paymentsPP.isEmpty()) {
        return feeOnly ? float(static_cast<long double>(in.chargePP.STALAPL) - sumOf(in.paymentsPP, &Payment::WPLATASTALA))
                       : float(static_cast<long double>(in.chargePP.RAZEMPL) - sumOf(in.paymentsPP, &Payment::KWOTA));
    }
    if (!in.chargePP.exists)
        return 0;
    return feeOnly ? in.chargePP.STALAPL : in.chargePP.RAZEMPL;
}

float feeLeftUnpaid(const ChargeInput &in)
{
    return float(static_cast<long double>(in.chargeP.STALAPL) - sumOf(in.paymentsP, &Payment::WPLATASTALA));
}

// Makes the two shares add up to exactly 1, treating the meal share as the reliable one. Shares of
// 0.3 and 0.6 become 0.3 and 0.7; with a fee share of 0 the meal share becomes 1; with both at 0
// the fee takes everything.
void fixShares(Shares &s)
{
    if (static_cast<long double>(s.meal) + s.fee != 1.0L) {
        if (s.fee != 0)
            s.fee = float(1.0L - s.meal);
        else if (s.meal != 0)
            s.meal = float(1.0L - s.fee);
        else
            s.fee = 1;
    }
}

} // namespace

MealPeriod PlanRow::mealPeriod() const
{
    MealPeriod p;
    p.ZYWIENIEOD = ZYWIENIEOD;
    p.ZYWIENIEDO = ZYWIENIEDO;
    p.ZYWIENIEDOB = ZYWIENIEDOB == 1;
    return p;
}

float planRate(const MonthRow &month, const PlanRow &plan)
{
    // The lowest flagged index wins when several are set, and a flagged rate of 0 is returned as
    // it is, without falling back to the standard fee.
    for (int n = 0; n < 8; ++n)
        if (plan.STAWKA[n] == 1)
            return month.STAWKA[n];
    return month.OPLATASTALA;
}

// Undoes the steps by which windowFixedFee reaches STALAPL. A fee of 300 with 40 deducted, 10 of
// other exemptions and an increase of 5 was stored as 255, and 255 + 40 + 10 - 5 gives 300 again.
float countedMonthFee(const PriorCharge &charge, const PlanRow &plan)
{
    if (!charge.exists || !plan.exists)
        return 0;
    return r2(static_cast<long double>(charge.STALAPL) + charge.STALANB + charge.STALAINNE - plan.STALZW);
}

float bandDeduction(const std::array<float, 5> &hours, const QList<float> &rates)
{
    long double e = 0;
    for (int i = 0; i < 5; ++i)
        if (i < rates.size())
            e += static_cast<long double>(hours[i]) * rates[i];
    return float(e);
}

// Builds the fee in a fixed order: base, percent, fee rounding, deduction for the counted month,
// other exemptions, increase. Each later step works on the already rounded F. The deduction runs
// even when this month's fee is 0, and nothing holds the result at zero, so STALAPL can be
// negative.
FixedFee windowFixedFee(const ChargeInput &in)
{
    const ChargeSettings &s = in.settings;
    FixedFee r;
    float base = 0;
    if (s.hourly) {
        long double b = 0;
        for (int i = 0; i < 5; ++i)
            b += static_cast<long double>(in.planC.SG[i]) * in.bandRates[i];
        // Hours given per day are scaled to the month here: 2 hours at a rate of 1.50 over 20 days
        // give a base of 60. The batch run scales by workingDays instead.
        if (!s.hoursPerMonth)
            b *= in.monthC.DNI;
        base = float(b);
    } else {
        base = planRate(in.monthC, in.planC);
    }

    float F = 0;
    // An hourly fee has no minimum of hours in the window, whereas batchFixedFee applies MINH to
    // hourly fees too.
    const float minHoursC = s.hourly ? 0.f : in.monthC.MINH;
    if (!in.writtenOff && !(minHoursC > in.planC.GODZINY)) {
        F = r2(static_cast<long double>(in.planC.PROCOPSTAL) * base * 0.01L);
        F = roundFee(F, s.feeRounding);
        r.STALAKOR = F;
        r.base = base;
    }

    // The counted month's own minimum hours decide whether its absence is deducted.
    if (!(in.monthK.MINH > in.planK.GODZINY)) {
        const int days = feeDeductedDays(in);
        bool applies = true;
        float e = 0;
        if (days > 0 && in.monthK.DNI > 0 && !s.refundByHours) {
            // When the current month is charged, the deduction is a part of this month's fee as
            // the window displays it; otherwise the counted month's fee is rebuilt from its stored
            // row.
            const float M = s.chargeCurrentMonth ? viaText(r.STALAKOR) : countedMonthFee(in.chargeK, in.planK);
            if (in.monthC.ODLSTAL != 0)
                e = perDayDeduction(in, days, &applies);
            else
                e = float(static_cast<long double>(M) / in.monthK.DNI * days);
        } else {
            // This branch is reached not only with refundByHours set but also when there are no
            // deducted days or K has no working days, so any band hours present are still
            // deducted. The batch run uses band hours only when refundByHours is set.
            e = bandDeduction(in.ODLICZONEGS, in.bandRatesK);
        }
        if (applies) {
            e = roundFee(e, s.feeRounding);
            r.deducted = true;
            r.deduction = e;
            // STALANB stores the rounded deduction while F is reduced by the unrounded one and
            // rounded afterwards.
            r.STALANB = r2(e);
            F = r2(static_cast<long double>(F) - e);
        }
    }

    r.STALAINNE = in.STALAINNE;
    // Only a positive exemption lowers the fee, though the entered value is recorded either way.
    if (in.STALAINNE > 0)
        F = r2(static_cast<long double>(F) - in.STALAINNE);
    if (in.planC.STALZW > 0)
        F = r2(static_cast<long double>(F) + in.planC.STALZW);
    r.STALAPL = F;
    return r;
}

FixedFee batchFixedFee(const ChargeInput &in)
{
    const ChargeSettings &s = in.settings;
    FixedFee r;
    float F = 0;
    if (!in.writtenOff) {
        if (s.hourly) {
            long double b = 0;
            for (int i = 0; i < 5; ++i)
                b += static_cast<long double>(in.bandRates[i]) * in.planC.SG[i];
            if (!s.hoursPerMonth)
                b *= in.workingDays;
            r.base = float(b);
            F = r2(static_cast<long double>(in.planC.PROCOPSTAL) * b * 0.01L);
        }
        // This check has to follow the hourly calculation, because it cancels that result as well
        // as keeping the monthly rate from being applied.
        if (in.planC.GODZINY < in.monthC.MINH) {
            F = 0;
            r.base = 0;
        } else if (!s.hourly) {
            r.base = planRate(in.monthC, in.planC);
            F = r2(static_cast<long double>(in.planC.PROCOPSTAL) * r.base * 0.01L);
        }
    }
    F = roundFee(F, s.feeRounding);
    r.STALAKOR = F;
    // Set before the early return below, so a charge without a deduction still carries its full
    // fee.
    r.STALAPL = F;

    // A counted month whose fee was not charged for too few hours refunds nothing.
    if (in.monthK.MINH > in.planK.GODZINY)
        return r;
    const int days = feeDeductedDays(in);
    const int countedMonthDays = attendanceCounted(in) && in.monthK.exists ? in.monthK.DNI : 0;
    // Zero means absent on each working day, and the whole fee is then refunded. With 20 working
    // days, 20 absent and 18 deductible, the proportional formula would give back only 18/20 of
    // it.
    const int presentDays = countedMonthDays - absentDays(in);
    if (days > 0 && countedMonthDays > 0 && !s.refundByHours) {
        r.deductionBase = r2(s.chargeCurrentMonth ? F : countedMonthFee(in.chargeK, in.planK));
        bool applies = true;
        float e = 0;
        if (in.monthC.ODLSTAL != 0)
            e = perDayDeduction(in, days, &applies);
        else if (presentDays != 0)
            e = float(static_cast<long double>(r.deductionBase) / countedMonthDays * days);
        else
            e = r.deductionBase; // absent on every working day
        if (applies) {
            e = roundFee(e, s.feeRounding);
            r.deducted = true;
            r.deduction = e;
            r.STALANB = r2(e);
            r.STALAPL = r2(static_cast<long double>(F) - r.STALANB);
        }
    } else if (s.refundByHours) {
        const float e = roundFee(bandDeduction(in.ODLICZONEGS, in.bandRatesK), s.feeRounding);
        r.deducted = true;
        r.deduction = e;
        r.STALANB = r2(e);
        r.STALAPL = r2(static_cast<long double>(F) - e);
    }
    return r;
}

float windowRefundPercent(const ChargeInput &in)
{
    return in.settings.employees() ? 100.f : in.monthInterest.ZWROTWYZ;
}

// Charges month C's meals and takes off the refund for the counted month; either half can apply
// without the other, so a person with no meals now may still get a refund and end with a negative
// WYZPL.
Meals windowMeals(const ChargeInput &in)
{
    const ChargeSettings &s = in.settings;
    const PlanRow &c = in.planC;
    Meals m;
    float D = 0;
    float dinnerPart = 0;
    float other = 0;
    if (c.ZYWIENIE == 1) {
        m.DNIZYW = mealDaysOfC(in) + in.monthC.DODDNI;
        const int days = m.DNIZYW;
        D = mealsOverDays(c, in.monthC, days, &dinnerPart);
        // Taken before the employees' daily cost is added, so WYZYW holds the meal prices alone
        // while BIEZ below includes that cost.
        m.WYZYW = float(static_cast<long double>(D) + dinnerPart);
        if (s.employees())
            D = float(D + static_cast<long double>(in.monthC.ZWROTWYZ) * days);
        if (in.writtenOff) {
            // A person who left is charged no meals: nothing before the percent
            // either. WYZYW keeps what the meals were worth.
            D = 0;
            dinnerPart = 0;
        } else {
            m.BIEZ = viaText(static_cast<long double>(D) + dinnerPart);
        }
        other = c.ZWOLWYZ;
        const float q = c.PROCOPZYW;
        D = r2(static_cast<long double>(D) * q * 0.01L);
        m.WYZKOR = D;
        // The percent has been applied to D only; the dinner exemption joins at its full amount,
        // and the same full amount is taken off again in the final sum.
        const float withDinner = float(static_cast<long double>(D) + dinnerPart);
        m.ZALL = r2(zwMopsAll(nullptr, c.ZALL, withDinner, 1));
        D = zwMopsAll(nullptr, c.ZALL, withDinner, 0);
        m.ZOBIAD = float(static_cast<long double>(dinnerPart) * q * 0.01L);
        m.WYZKOR = m.WYZKOR - m.ZALL;
    }
    const float corrected = m.WYZYW > 0 ? viaText(m.WYZKOR) : 0.f;

    float refund = 0;
    const PlanRow &k = in.planK;
    if (k.ZYWIENIE == 1) {
        const int H = mealDeductedDays(in);
        float dinnerPartK = 0;
        float G = mealsOverDays(k, in.monthK, H, &dinnerPartK);
        if (s.employees())
            G = float(G + static_cast<long double>(in.monthP.ZWROTWYZ) * H);
        const float qK = k.PROCOPZYW;
        const float base = r2((static_cast<long double>(G) + dinnerPartK) * qK * 0.01L);
        const float wholeDayPart = r2(zwMopsAll(nullptr, k.ZALL, base, 1));
        G = zwMopsAll(nullptr, k.ZALL, base, 0);
        dinnerPartK = float(static_cast<long double>(dinnerPartK) * qK * 0.01L);
        // Replaces only the refunded amount; the whole-day and dinner parts keep the values worked
        // out from K's prices. A corrected charge of 200 for 20 meal days with 3 days deducted
        // gives 30, and the zero checks prevent a division by zero.
        if (s.chargeCurrentMonth) {
            // The refund follows this month's corrected charge per meal day.
            G = (H != 0 && corrected != 0 && m.DNIZYW != 0)
                    ? float(static_cast<long double>(corrected) / m.DNIZYW * H)
                    : 0.f;
        }
        refund = r2(static_cast<long double>(windowRefundPercent(in)) * G * 0.01L);
        m.WYZNB = refund;
        m.ZALL = r2(static_cast<long double>(m.ZALL) - wholeDayPart);
        m.ZOBIAD = r2(static_cast<long double>(m.ZOBIAD) - dinnerPartK);
        m.ODPISOPS = float(static_cast<long double>(dinnerPartK) + wholeDayPart);
    }

    // With D at 200 including a dinner part of 20, a refund of 15, an increase of 5 and ZWOLWYZ of
    // 10, the result is 200 - 20 - 15 + 5 - 10 = 160.
    const long double X = static_cast<long double>(D) - dinnerPart - refund + c.WYZZW - other;
    m.WYZPL = r2(viaText(X));
    return m;
}

namespace {

// Fills WYZNB and ODPISOPS and lowers the ZALL and ZOBIAD already in `m`, so the caller must set
// those two first. On an empty `m` they come out as zero or negative corrections. WYZPL is left
// for the caller to reduce.
void batchMealRefund(const ChargeInput &in, Meals &m)
{
    const PlanRow &k = in.planK;
    const int H = mealDeductedDays(in);
    const float perDay = in.settings.employees() ? in.monthK.ZWROTWYZ : 0.f;
    float dinnerPart = 0;
    float G = mealsOverDays(k, in.monthK, H, &dinnerPart);
    G = float(static_cast<long double>(H) * perDay + G);
    const float base = r2(static_cast<long double>(in.planC.PROCOPZYW) * (static_cast<long double>(G) + dinnerPart) * 0.01L);
    const float wholeDayPart = r2(zwMopsAll(nullptr, k.ZALL, base, 1));
    G = zwMopsAll(nullptr, k.ZALL, base, 0);
    dinnerPart = r2(static_cast<long double>(k.PROCOPZYW) * dinnerPart * 0.01L);
    m.ZALL = r2(static_cast<long double>(m.ZALL) - wholeDayPart);
    m.ZOBIAD = r2(static_cast<long double>(m.ZOBIAD) - dinnerPart);
    float R = r2(static_cast<long double>(r2(G)) - dinnerPart);
    // Group types above 0 refund only the counted month's percentage of R; employees keep R whole,
    // since for them ZWROTWYZ was already used as a daily cost above.
    if (in.settings.groupType > 0)
        R = float(static_cast<long double>(in.monthK.ZWROTWYZ) * R * 0.01L);
    m.WYZNB = r2(R);
    m.ODPISOPS = float(static_cast<long double>(dinnerPart) + wholeDayPart);
}

} // namespace

Meals batchMeals(const ChargeInput &in)
{
    const PlanRow &c = in.planC;
    Meals m;
    if (c.ZYWIENIE != 1) {
        // No meals this month: only the refund for last month's meals.
        if (in.planP.ZYWIENIE == 1)
            batchMealRefund(in, m);
        // WYZPL is still 0 here, so a refund of 45 gives -45 and a month without any refund gives
        // 0.
        m.WYZPL = r2(static_cast<long double>(m.WYZPL) - m.WYZNB);
        return m;
    }

    float q = 0;
    float dinnerPartPerDay = 0;
    float wholeDayPercent = 0;
    if (!in.writtenOff) {
        // The daily rate is rounded before it is multiplied by the days.
        wholeDayPercent = c.ZALL;
        // One day is asked for so that the rate comes back rounded. A dinner at 8.25 with a 15
        // percent exemption costs 7.0125, rounded to 7.01, and 20 days of it make 140.20 rather
        // than 140.25.
        q = mealsOverDays(c, in.monthC, 1, &dinnerPartPerDay);
        if (in.settings.employees())
            q = float(static_cast<long double>(q) + in.monthC.ZWROTWYZ);
    }
    m.DNIZYW = mealDaysOfC(in) + in.weekendWorkDays;
    const int days = m.DNIZYW;
    const float p = c.PROCOPZYW;
    const long double daily = static_cast<long double>(q) + dinnerPartPerDay;
    m.ZOBIAD = r2(p * (static_cast<long double>(days) * dinnerPartPerDay) * 0.01L);
    m.WYZYW = r2(daily * days);
    m.BIEZ = m.WYZYW;
    m.ZALL = r2(static_cast<long double>(zwMopsAll(nullptr, wholeDayPercent, r2(p * daily * 0.01L), 1)) * days);
    // Must be computed before batchMealRefund runs, because the refund lowers ZOBIAD and ZALL and
    // would otherwise change this month's corrected charge.
    m.WYZKOR = r2(static_cast<long double>(r2(static_cast<long double>(p) * m.WYZYW * 0.01L)) - m.ZOBIAD - m.ZALL);
    // Nothing is refunded for a month in which the person took no meals.
    if (mealDeductedDays(in) >= 1 && in.planK.ZYWIENIE == 1)
        batchMealRefund(in, m);
    m.WYZPL = r2(static_cast<long double>(m.WYZKOR) - m.WYZNB - c.ZWOLWYZ);
    return m;
}

Balance windowBalance(const ChargeInput &in)
{
    const ChargeSettings &s = in.settings;
    Balance b;
    b.previousTotal = in.chargeP.exists ? in.chargeP.RAZEMPL : 0.f;
    float interest = 0;
    for (const Payment &p : in.paymentsP) {
        b.paid = float(static_cast<long double>(b.paid) + p.KWOTA);
        if (!s.interestCurrentMonth)
            interest = float(static_cast<long double>(interest) + p.ODSETKI);
    }
    // Interest comes either from the payments on P or from those on C, never from both; the
    // setting decides which.
    if (s.interestCurrentMonth)
        for (const Payment &p : in.paymentsC)
            interest = float(static_cast<long double>(interest) + p.ODSETKI);

    const float under = float(static_cast<long double>(b.previousTotal) - b.paid);
    const float over = float(static_cast<long double>(b.paid) - b.previousTotal);
    b.underpaymentText = under > 0 ? formatMoney(under) : QStringLiteral("0,00");
    b.overpaymentText = over > 0 ? formatMoney(over) : QStringLiteral("0");
    // Only the payments' interest is rounded to one decimal; the quarter interest is added
    // afterwards and keeps its own grosze.
    if (s.interestRounding == 2)
        interest = r1(interest);
    b.ODSETKIPL = float(static_cast<long double>(interest) + in.quarterInterest);

    // The balance is what the two edits show.
    const float shownUnder = parsedText(b.underpaymentText);
    const float shownOver = parsedText(b.overpaymentText);
    b.overpayment = shownOver > 0 ? shownOver : 0.f;
    // The two differences are opposites, so at most one is positive. A previous total of 120 with
    // 150 paid shows an overpayment of 30 and gives ZAL = -30. Reading the texts back keeps ZAL
    // equal to the displayed amount.
    b.ZAL = shownUnder > 0 ? shownUnder : (shownOver > 0 ? -shownOver : 0.f);

    // When the current month is charged, the arrears record refers to the month before P, not to
    // P. An invalid due date leaves the record's default date in place.
    if (s.chargeCurrentMonth) {
        if (in.monthPP.exists)
            b.arrears.DATA_POWSTANIA = validOr(in.monthPP.DATAPL, b.arrears.DATA_POWSTANIA);
        b.arrears.KWOTA = ppArrearsAmount(in);
    } else if (in.monthP.exists) {
        b.arrears.DATA_POWSTANIA = validOr(in.monthP.DATAPL, b.arrears.DATA_POWSTANIA);
        if (s.interestFixedFeeOnly)
            b.arrears.KWOTA = in.paymentsP.isEmpty() ? (in.chargeP.exists ? in.chargeP.STALAPL : 0.f) : feeLeftUnpaid(in);
        else
            b.arrears.KWOTA = shownUnder;
    }
    return b;
}

Balance batchBalance(const ChargeInput &in)
{
    const ChargeSettings &s = in.settings;
    Balance b;
    b.ODSETKIPL = in.quarterInterest;
    // Without a previous month there is nothing to settle: the balance stays 0 and only the
    // quarter interest is carried.
    if (in.months.P.isNone())
        return b;
    const bool interestOn = in.monthP.NALICZANIE.trimmed() == QLatin1String("TAK");
    // The due date of P's month, else the one its charges row carries.
    const QDate due = validOr(in.monthP.DATAPL, validOr(in.chargeP.DATAPL, QDate(1899, 12, 30)));
    const float T = in.chargeP.exists ? in.chargeP.RAZEMPL : 0.f;
    b.previousTotal = T;
    b.paid = sumOf(in.paymentsP, &Payment::KWOTA);
    float interest = sumOf(in.paymentsP, &Payment::ODSETKI);
    if (T - static_cast<long double>(b.paid) > 0)
        b.ZAL = r2(static_cast<long double>(T) - b.paid);
    if (b.paid - static_cast<long double>(T) > 0) {
        b.overpayment = r2(static_cast<long double>(b.paid) - T);
        b.ZAL = -b.overpayment;
    }
    if (!s.interestCurrentMonth && interestOn) {
        // The payments' interest is rounded only while P is still underpaid; windowBalance rounds
        // it whatever the balance.
        if (T > b.paid && s.interestRounding == 2)
            interest = r1(interest);
        b.ODSETKIPL = float(static_cast<long double>(interest) + in.quarterInterest);
    }
    if (s.chargeCurrentMonth) {
        if (in.monthPP.exists)
            b.arrears.DATA_POWSTANIA = validOr(in.monthPP.DATAPL, b.arrears.DATA_POWSTANIA);
        b.arrears.KWOTA = ppArrearsAmount(in);
    } else {
        b.arrears.KWOTA = s.interestFixedFeeOnly ? feeLeftUnpaid(in) : b.ZAL;
        b.arrears.DATA_POWSTANIA = due;
    }
    return b;
}

// Only what exceeds the arrears already open is written. An amount of 100 against 60 open inserts
// 40, while 50 against 60 gives -10 and inserts nothing. Deletion depends on the original amount
// being exactly 0, not on the difference.
ArrearsDecision settleOpenArrears(float amount, float openArrears)
{
    ArrearsDecision d;
    d.deleteMonthRows = amount == 0;
    d.KWOTA = float(static_cast<long double>(amount) - openArrears);
    d.insert = d.KWOTA > 0;
    return d;
}

float sumActivities(const QList<Activity> &activities, bool byHours)
{
    long double sum = 0;
    for (const Activity &a : activities) {
        // An activity is charged at least once: no hours count as one.
        const int hours = byHours && a.LGODZ > 1 ? a.LGODZ : 1;
        // ODPIS is taken off once, not per hour: a fee of 30 for 4 hours with ODPIS 10 gives 110
        // by hours and 20 otherwise.
        sum += static_cast<long double>(a.OPLATA) * hours - a.ODPIS;
    }
    return float(sum);
}

float windowTotal(const FixedFee &fee, const Meals &meals, float DOD, float totalIncrease, const Balance &balance)
{
    // The fee and meals enter as the window displays them, while DOD and the increase enter as
    // they are.
    float T = float(static_cast<long double>(viaText(fee.STALAPL)) + viaText(meals.WYZPL) + DOD + totalIncrease);
    T = float(static_cast<long double>(T) + balance.ODSETKIPL);
    T = r2(T);
    const long double under = static_cast<long double>(balance.previousTotal) - balance.paid;
    if (under > 0)
        T = r2(under + T);
    const long double over = static_cast<long double>(balance.paid) - balance.previousTotal;
    if (over > 0)
        T = float(T - over);
    return T;
}

float batchTotal(const FixedFee &fee, const Meals &meals, float DOD, const Balance &balance)
{
    // ZAL carries its sign, so one addition covers both an underpayment and an overpayment.
    return r2(static_cast<long double>(fee.STALAPL) + DOD + meals.WYZPL + balance.ODSETKIPL + balance.ZAL);
}

namespace {

// A part's share of the previous total; the window counts a part whose own
// amount is 0 when its balance share is not, the batch run does not.
float shareOf(float amount, float balancePart, float total, bool balanceCounts)
{
    if (amount == 0 && !(balanceCounts && balancePart != 0))
        return 0;
    // An amount of 300 with a balance part of 20 in a total of 400 gives 0.8. The caller has
    // already excluded a total of 0.
    return float((static_cast<long double>(amount) + balancePart) / total);
}

Shares shares(const PriorCharge &previous, bool balanceCounts)
{
    Shares s;
    // A missing previous row has a total of 0 as well, so both cases keep the default shares,
    // which put the whole balance on the fixed fee.
    if (previous.RAZEMPL == 0)
        return s;
    s.meal = shareOf(previous.WYZPL, previous.ZYWZAL, previous.RAZEMPL, balanceCounts);
    s.fee = shareOf(previous.STALAPL, previous.STALAZAL, previous.RAZEMPL, balanceCounts);
    fixShares(s);
    return s;
}

} // namespace

Shares windowShares(const PriorCharge &previous) { return shares(previous, true); }
Shares batchShares(const PriorCharge &previous) { return shares(previous, false); }

Split splitBalance(float ZAL, float ODSETKIPL, const Shares &shares, bool interestFixedFeeOnly)
{
    Split sp;
    sp.ZYWZAL = r2(static_cast<long double>(ZAL) * shares.meal);
    // Both parts are rounded separately and may miss ZAL by a grosz: equal halves of 0.05 round to
    // the same value and cannot add up to it. The batch run repairs this with fixedFeeBalancePart;
    // the window keeps the parts as they are.
    sp.STALAZAL = r2(static_cast<long double>(ZAL) * shares.fee);
    sp.ODSETZYW = interestFixedFeeOnly ? 0.f : r2(static_cast<long double>(ODSETKIPL) * shares.meal);
    sp.ODSETSTAL = r2(static_cast<long double>(ODSETKIPL) - sp.ODSETZYW);
    return sp;
}

float fixedFeeBalancePart(float ZAL, float ZYWZAL, float STALAZAL)
{
    const float rest = r2(static_cast<long double>(ZAL) - ZYWZAL);
    // If a balance of 0.05 was split into 0.03 and 0.03, the rest is 0.02 and replaces the fee
    // part; a part that already matches is returned unchanged.
    return r2(STALAZAL) == rest ? STALAZAL : rest;
}

namespace {

// Copies what both variants store in the same way. DNIOB, DNINSA and RAZEMPL are left at 0 and
// must be set by the caller.
ComputedCharge commonRow(const ChargeInput &in, const FixedFee &fee, const Meals &meals, const Balance &b,
                    const Split &split, float DOD)
{
    ComputedCharge row;
    row.DOD = DOD;
    row.DNINB = absentDays(in);
    row.DNINZ = mealDeductedDays(in);
    row.STALAKOR = fee.STALAKOR;
    row.STALANB = fee.STALANB;
    row.STALAINNE = fee.STALAINNE;
    row.STALAPL = fee.STALAPL;
    row.WYZYW = meals.WYZYW;
    row.WYZKOR = meals.WYZKOR;
    row.WYZNB = meals.WYZNB;
    row.WYZPL = meals.WYZPL;
    row.BIEZ = meals.BIEZ;
    row.ZOBIAD = meals.ZOBIAD;
    row.ZALL = r2(meals.ZALL);
    row.ODPISOPS = meals.ODPISOPS;
    row.DNIZYW = meals.DNIZYW;
    row.ODSETKIPL = b.ODSETKIPL;
    row.ZAL = b.ZAL;
    row.ZYWZAL = split.ZYWZAL;
    row.STALAZAL = split.STALAZAL;
    row.ODSETZYW = split.ODSETZYW;
    row.ODSETSTAL = split.ODSETSTAL;
    row.DATAPL = in.monthC.DATAPL;
    return row;
}

} // namespace

// The balance and shares must exist before the split, and the fee part of the split is corrected
// before the row is filled, so the stored parts add up to ZAL. A person who left is charged no
// activities, but refunds and the previous balance still count.
ChargeResult batchCharge(const ChargeInput &in)
{
    ChargeResult r;
    r.fee = batchFixedFee(in);
    const float DOD = in.writtenOff ? 0.f : sumActivities(in.activities, false);
    r.meals = batchMeals(in);
    r.balance = batchBalance(in);
    r.shares = batchShares(in.chargeP);
    Split split = splitBalance(r.balance.ZAL, r.balance.ODSETKIPL, r.shares, in.settings.interestFixedFeeOnly);
    split.STALAZAL = fixedFeeBalancePart(r.balance.ZAL, split.ZYWZAL, split.STALAZAL);
    r.row = commonRow(in, r.fee, r.meals, r.balance, split, DOD);
    r.row.DNIOB = mealDaysOfC(in) + in.weekendWorkDays;
    r.row.DNINSA = feeDeductedDays(in);
    r.row.STALAINNE = 0;
    r.row.RAZEMPL = batchTotal(r.fee, r.meals, DOD, r.balance);
    r.arrears = r.balance.arrears;
    return r;
}

// `sharesSource` affects only how the balance and interest are divided; the balance itself still
// comes from chargeP, so passing another row does not change the total.
ChargeResult windowCharge(const ChargeInput &in, const PriorCharge &sharesSource)
{
    ChargeResult r;
    r.fee = windowFixedFee(in);
    const float DOD = in.writtenOff ? 0.f : sumActivities(in.activities, in.activitiesByHours);
    r.meals = windowMeals(in);
    r.balance = windowBalance(in);
    r.shares = windowShares(sharesSource);
    const Split split = splitBalance(r.balance.ZAL, r.balance.ODSETKIPL, r.shares, in.settings.interestFixedFeeOnly);
    r.row = commonRow(in, r.fee, r.meals, r.balance, split, DOD);
    // Counts the calendar meal days alone; the extra DODDNI days appear only in DNIZYW. In the
    // batch row both fields include the weekend days worked.
    r.row.DNIOB = mealDaysOfC(in);
    r.row.DNINSA = in.DNINSA;
    r.row.RAZEMPL = windowTotal(r.fee, r.meals, DOD, in.totalIncrease, r.balance);
    r.arrears = r.balance.arrears;
    return r;
}
