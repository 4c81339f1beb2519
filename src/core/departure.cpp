/*
 * Turns one input into a settlement by pure calculation, with no state kept between calls.
 * settleDeparture runs the steps, and departureTotal joins the amounts to pay with the interest
 * and the shortfall or surplus. Products are formed in extended precision and narrowed to float
 * before rounding, so moving a cast or merging two roundings can change the last grosz.
 */
#include "departure.h"
#include "calendar.h"
#include "interest.h"
#include "money.h"

namespace {

float r2(long double x) { return float(roundMoney2(float(x))); }

} // namespace

float asShownMoney(float amount)
{
    // Stays 0 when the text cannot be read back, as with "NAN". The display rounds halves away
    // from zero, unlike r2: -0.125 gives -0.13 here, -0.12 there.
    long double shown = 0;
    parseNumber(formatMoney(amount), &shown);
    return float(shown);
}

QDate monthEnd(int year, int month) { return QDate(year, month, daysInMonth(year, month)); }

DepartureBalance departureBalance(const DepartureInput &in, const QDate &end)
{
    DepartureBalance b;
    b.due = in.due;
    for (const RegularPayment &p : in.payments) {
        b.paid = float(static_cast<long double>(b.paid) + p.KWOTA);
        b.daysLate += p.DNI;
        b.interest = float(static_cast<long double>(b.interest) + p.ODSETKI);
    }
    // Only a shortfall adds to the days and interest the payments already carry. With 300 due, 200
    // paid, 0.05 percent and 10 days it adds 100 * 0.05 * 0.01 * 10 = 0.50.
    if (b.due > b.paid) {
        int days = in.month.DATAPL.isValid() ? wholeDaysBetween(in.month.DATAPL, end) : 0;
        // Paid on time when the due date lies after the month's end: no negative
        // days lower the days late or the interest.
        if (days < 0)
            days = 0;
        b.daysLate += days;
        const long double late = (static_cast<long double>(b.due) - b.paid) * in.month.ODSETKI * 0.01L * days;
        b.interest = r2(static_cast<long double>(b.interest) + r2(late));
    }
    return b;
}

DepartureFee departureFixedFee(const DepartureInput &in)
{
    DepartureFee f;
    // A fee of 300 at 80 percent over 20 charged days, lowered for 5 days, loses 80 * 300 * 0.01 /
    // 20 * 5 = 60.
    const float fee = in.month.OPLATASTALA;
    // A month with no charged days has no day to deduct.
    if (in.month.DNI > 0)
        f.STALANB = r2(static_cast<long double>(in.PROCOPSTAL) * fee * 0.01L / in.month.DNI * in.DNINSA);
    f.STALAKOR = float(static_cast<long double>(fee) - f.STALANB);
    f.STALAPL = r2(static_cast<long double>(f.STALAKOR) - in.STALAINNE);
    f.STALAINNE = in.STALAINNE;
    return f;
}

DepartureMeals departureMeals(const DepartureInput &in)
{
    DepartureMeals m;
    const DepartureMonth &month = in.month;
    float daily = 0;
    for (int i = 0; i < 5; ++i) {
        if (!in.meals[i])
            continue;
        const float price = month.meals[i];
        if (i == 2) { // dinner, less its welfare exemption
            const long double exempt = static_cast<long double>(in.ZOBIAD) * price * 0.01L;
            daily = float(price - exempt + daily);
            m.dinnerExemption = r2(exempt);
        } else {
            daily = float(static_cast<long double>(daily) + price);
        }
    }
    daily = r2(daily);
    // The dinner exemption goes back in so that the whole-day percent applies to full prices; the
    // next statement takes it off for the month. Prices 5 and 10 (dinner), ZOBIAD 50, ZALL 20, 20
    // days: 10 + 5 = 15, less 20 percent is 12, and WYZYW is 240 - 100 = 140.
    m.dailyToPay = zwMopsAll(nullptr, in.ZALL, float(static_cast<long double>(daily) + m.dinnerExemption), 0);
    m.WYZYW = float(roundMoney2(float(static_cast<long double>(month.DNI) * m.dailyToPay)) -
                    roundMoney2(float(static_cast<long double>(month.DNI) * m.dinnerExemption)));
    m.WYZKOR = r2(static_cast<long double>(m.WYZYW) * in.PROCOPZYW * 0.01L - in.ZWOLWYZ);
    m.WYZNB = r2(static_cast<long double>(in.mealDeductedDays) * m.dailyToPay);
    // Each percent is rounded before the next applies, so the steps cannot be merged freely.
    m.WYZNB = r2(static_cast<long double>(month.ZWROTWYZ) * m.WYZNB * 0.01L);
    m.WYZNB = r2(static_cast<long double>(in.PROCOPZYW) * m.WYZNB * 0.01L);
    m.toPay = m.WYZKOR - m.WYZNB;
    return m;
}

float departureTotal(const DepartureFee &fee, const DepartureMeals &meals, const DepartureBalance &balance)
{
    float total = asShownMoney(meals.toPay) + asShownMoney(fee.STALAPL);
    total = r2(static_cast<long double>(total) + balance.interest);
    if (balance.due - balance.paid > 0)
        total = r2(static_cast<long double>(balance.due) - balance.paid + total);
    if (balance.paid - balance.due > 0)
        total = total - (balance.paid - balance.due);
    return total;
}

DepartureSettlement settleDeparture(const DepartureInput &in)
{
    DepartureSettlement s;
    s.monthEnd = monthEnd(in.ROK, in.MIESIAC);
    // Otherwise the balance stays all zero and leaves the total unchanged.
    if (in.month.NALICZANIE)
        s.balance = departureBalance(in, s.monthEnd);
    s.fee = departureFixedFee(in);
    s.meals = departureMeals(in);
    s.total = departureTotal(s.fee, s.meals, s.balance);
    return s;
}
