#pragma once
#include <QDate>
#include <QList>
#include <array>

// The final settlement of an employee who leaves, for one billing month: the
// month's fixed fee less the deduction for absence, the meals of all the
// month's days less the refund for days deducted from meals, and, in a month
// that charges interest, what the month's regular charges row still lacks with
// interest up to the month's end. Every amount is rounded to 0.01, whatever the
// rounding settings say; amounts are single-precision as in the charge rules.

// The month's row of the employees' type (MIESIACP).
struct DepartureMonth
{
    float OPLATASTALA = 0;
    float ZWROTWYZ = 0;            // percent of the day's meals refunded per deducted day
    std::array<float, 5> meals{};  // prices of S1, S2, O, P, K for one day
    float ODSETKI = 0;             // percent per day of delay
    int DNI = 0;                   // the month's charged days
    bool NALICZANIE = false;       // "TAK": interest accrues
    QDate DATAPL;
};

// A payment on the month's regular row.
struct RegularPayment
{
    float KWOTA = 0;
    int DNI = 0;
    float ODSETKI = 0;
};

// Everything one settlement reads: the month, the plan, the attendance, the
// regular row and what the office typed.
struct DepartureInput
{
    int MIESIAC = 0;
    int ROK = 0;
    DepartureMonth month;
    // The plan of the month (DZIECIM).
    std::array<bool, 5> meals{};   // S1, S2, O, P, K taken
    float PROCOPSTAL = 0;
    float PROCOPZYW = 0;
    float ZWOLWYZ = 0;
    // Attendance of the month (daily journal).
    int absentDays = 0;
    int mealDeductedDays = 0;
    // The regular row: its total and payments (only read in "TAK" months).
    float due = 0;
    QList<RegularPayment> payments;
    // The office's entries.
    int DNINSA = 0;                // days lowering the fixed fee
    float STALAINNE = 0;           // other exemptions from the fixed fee
    float ZOBIAD = 0;              // dinner exemption percent
    float ZALL = 0;                // whole-day exemption percent
};

struct DepartureBalance
{
    float due = 0;
    float paid = 0;
    int daysLate = 0;
    float interest = 0;
    float shortfall() const { return due - paid > 0 ? due - paid : 0.f; }
    float surplus() const { return paid - due > 0 ? paid - due : 0.f; }
};

struct DepartureFee
{
    float STALANB = 0;
    float STALAKOR = 0;
    float STALAINNE = 0;
    float STALAPL = 0;
};

struct DepartureMeals
{
    float dinnerExemption = 0;     // per day
    float dailyToPay = 0;
    float WYZYW = 0;
    float WYZKOR = 0;
    float WYZNB = 0;
    float toPay = 0;               // WYZKOR - WYZNB
};

struct DepartureSettlement
{
    QDate monthEnd;
    DepartureBalance balance;
    DepartureFee fee;
    DepartureMeals meals;
    float total = 0;
};

// The month's last day.
QDate monthEnd(int year, int month);

// The regular row's balance. Days past the due date count up to the month's
// end; a due date after the month's end counts no days (never negative ones).
DepartureBalance departureBalance(const DepartureInput &in, const QDate &end);

// The fixed fee: the plan's percent scales only the deduction, taken per day of
// the month's charged days; a month that counts no days deducts nothing.
DepartureFee departureFixedFee(const DepartureInput &in);

DepartureMeals departureMeals(const DepartureInput &in);

// The total from the fixed fee and the meals as shown (two decimals), the
// interest, and the regular row's shortfall or surplus.
float departureTotal(const DepartureFee &fee, const DepartureMeals &meals, const DepartureBalance &balance);

// The whole settlement; the balance only in a month that charges interest.
DepartureSettlement settleDeparture(const DepartureInput &in);

// An amount as the "0.00" display shows it, read back.
float asShownMoney(float amount);
