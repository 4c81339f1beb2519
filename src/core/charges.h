#pragma once
#include "calendar.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>

// One person's charges for a billing month, worked out from plain records that
// the charge window and the month's batch run read from the database. Both
// callers share the records; each has its own rule set where their rules
// differ (the window* and batch* functions below).
//
// Amounts are single-precision, as the charge rules were fixed with them.

// The settings of the general settings row and of the group type.
struct ChargeSettings
{
    int groupType = 1;              // 1, 2, or -1 for employees
    bool hourly = false;            // the type's fixed fee is charged by the hour
    bool hoursPerMonth = false;     // band hours are per month, else per day
    int feeRounding = 0;            // 0 none, 1 whole złoty, 2 one decimal
    int interestRounding = 0;       // 2 one decimal
    bool refundByHours = false;
    bool chargeCurrentMonth = false;
    bool interestCurrentMonth = false;
    bool interestFixedFeeOnly = false;
    bool employees() const { return groupType < 0; }
};

// A month row of the group type (MIESIACP).
struct MonthRow
{
    bool exists = false;
    int DNI = 0;
    int DODDNI = 0;
    float OPLATASTALA = 0;
    std::array<float, 8> STAWKA{};
    float MINH = 0;
    int ODLSTAL = 0;                // 0 in proportion, else a fixed amount per day
    float KWSTALEJ = 0;
    float KWSTALEJ2 = 0;
    float S1 = 0, S2 = 0, O = 0, P = 0, K = 0;
    float ZWROTWYZ = 0;             // refund percent; for employees a meal cost per day
    QString NALICZANIE;             // "TAK" when interest is charged
    QDate DATAPL;
};

// A person's plan for one month (DZIECIM).
struct PlanRow
{
    bool exists = false;
    int ZYWIENIE = 0;
    QDate ZYWIENIEOD;
    QDate ZYWIENIEDO;
    int ZYWIENIEDOB = 0;
    int S1 = 0, S2 = 0, O = 0, P = 0, K = 0;
    float GODZINY = 0;
    float PROCOPSTAL = 0;
    float PROCOPZYW = 0;
    float ZWOLWYZ = 0;
    float ZOBIAD = 0;               // dinner exemption percent
    float ZALL = 0;                 // whole-day exemption percent
    float WYZZW = 0;                // meal increase
    float STALZW = 0;               // fixed-fee increase
    std::array<int, 8> STAWKA{};
    int KWSTALEJD = 0;              // which per-day deduction: 1, 2, 0 none
    std::array<float, 5> SG{};      // hours in the hourly bands
    int ODPIS = 0;
    MealPeriod mealPeriod() const;
};

// A charges row of an earlier month (NALEZNOSC), as far as a charge reads it.
struct PriorCharge
{
    bool exists = false;
    float RAZEMPL = 0;
    float WYZPL = 0;
    float STALAPL = 0;
    float STALANB = 0;
    float STALAINNE = 0;
    float ZYWZAL = 0;
    float STALAZAL = 0;
    float ODSETKIPL = 0;
    QDate DATAPL;
};

// A payment on a charges row (WPLATY).
struct Payment
{
    float KWOTA = 0;
    float ODSETKI = 0;
    float WPLATASTALA = 0;
};

// An additional activity of the month (DODTEMP): its fee, the deduction carried
// from its previous month's copy, and its hours.
struct Activity
{
    float OPLATA = 0;
    float ODPIS = 0;
    int LGODZ = 0;
};

// An arrears record (ZALEGLOSC) to write for the month, before the person's
// open arrears are taken off.
struct ArrearsRecord
{
    float KWOTA = 0;
    QDate DATA_POWSTANIA = QDate(2000, 1, 1);
};

// Everything one person's charge for month C reads.
struct ChargeInput
{
    ChargeSettings settings;
    ChargeMonths months;
    MonthRow monthC, monthP, monthPP, monthK, monthInterest;
    PlanRow planC, planP, planK;
    QList<int> daysOffC;             // KALENDARZ days of C
    // The meal period whose days of C are meal days: the window's is the one
    // shown for C; the batch run passes the one it reads for the person.
    MealPeriod mealPeriod;
    // Batch run: the working days of C as the new-month window counted them,
    // and the Saturdays and Sundays worked. The window takes monthC.DNI and
    // monthC.DODDNI instead.
    int workingDays = 0;
    int weekendWorkDays = 0;
    std::array<float, 5> bandRates{}; // hourly band rates of C in band order
    bool writtenOff = false;         // the person left in P
    // Attendance of K.
    int DNINB = 0;
    int DNINZ = 0;
    int DNINSA = 0;
    std::array<float, 5> ODLICZONEGS{}; // hours deducted per band (monthly totals of K)
    QList<float> bandRatesK;         // band rates of K in band order
    // The charge window's own entries.
    float STALAINNE = 0;             // other fixed-fee exemptions
    float totalIncrease = 0;         // the increase of the arrears tab
    bool activitiesByHours = false;  // "Godzinowo"
    // Charges rows and payments.
    PriorCharge chargeP, chargePP, chargeK;
    QList<Payment> paymentsP, paymentsPP, paymentsC;
    QList<Activity> activities;
    // Interest a quarter close charged onto this charge (or that waits for
    // it): added to the month's own interest as it stands, already rounded.
    float quarterInterest = 0;
};

// The rate of C the plan asks for: the first of STAWKA1..8 flagged, else the standard fee.
float planRate(const MonthRow &month, const PlanRow &plan);

// The fee of the counted month before its deduction: STALAPL + STALANB +
// STALAINNE less the plan's increase; 0 without both rows.
float countedMonthFee(const PriorCharge &charge, const PlanRow &plan);

// Deduction by hour bands: hours deducted in band i times the rate of band i;
// a band without a rate counts 0.
float bandDeduction(const std::array<float, 5> &hours, const QList<float> &rates);

struct FixedFee
{
    float base = 0;       // the fee before the person's percent ("Opłata stała")
    float STALAKOR = 0;
    bool deducted = false; // whether a deduction was worked out (shown)
    float deduction = 0;  // the deduction as worked out, before its own rounding
    float STALANB = 0;
    float STALAINNE = 0;
    float STALAPL = 0;
    float deductionBase = 0; // batch: the fee the per-day deduction is taken from
};
FixedFee windowFixedFee(const ChargeInput &in);
FixedFee batchFixedFee(const ChargeInput &in);

struct Meals
{
    int DNIZYW = 0;       // meal days of C, weekend days worked included
    float BIEZ = 0;
    float WYZYW = 0;
    float WYZKOR = 0;
    float WYZNB = 0;
    float WYZPL = 0;
    float ZOBIAD = 0;
    float ZALL = 0;
    float ODPISOPS = 0;
};
Meals windowMeals(const ChargeInput &in);
Meals batchMeals(const ChargeInput &in);

// The meal refund percent: 100 for employees, else ZWROTWYZ of the interest
// month (window) or of the counted month (batch).
float windowRefundPercent(const ChargeInput &in);

struct Balance
{
    float previousTotal = 0;
    float paid = 0;
    float ZAL = 0;            // underpayment positive, overpayment negative
    float overpayment = 0;
    float ODSETKIPL = 0;
    QString underpaymentText; // "Niedopłata" as shown
    QString overpaymentText;  // "Nadpłata" as shown
    ArrearsRecord arrears;
};
Balance windowBalance(const ChargeInput &in);
Balance batchBalance(const ChargeInput &in);

// What an arrears record does once the person's open arrears (the sum of
// KWOTA - KWOTA_UREGULOWANA of all their rows) are known.
struct ArrearsDecision
{
    bool deleteMonthRows = false; // the amount was exactly 0
    float KWOTA = 0;              // the amount less the open arrears
    bool insert = false;          // write the record
};
ArrearsDecision settleOpenArrears(float amount, float openArrears);

float sumActivities(const QList<Activity> &activities, bool byHours);

// Total to pay. The window rounds the month's parts and the interest first,
// then adds the underpayment and rounds again, or takes the overpayment off
// unrounded; the batch run rounds the whole sum once.
float windowTotal(const FixedFee &fee, const Meals &meals, float DOD, float totalIncrease, const Balance &balance);
float batchTotal(const FixedFee &fee, const Meals &meals, float DOD, const Balance &balance);

// Which part of the previous month's total was meals and which the fixed fee.
struct Shares
{
    float meal = 0;
    float fee = 1;
};
Shares windowShares(const PriorCharge &previous);
Shares batchShares(const PriorCharge &previous);

// The balance and the interest split by the shares. ODSETSTAL is whatever
// ODSETKIPL leaves after the stored meal part, so the two always add up.
struct Split
{
    float ZYWZAL = 0;
    float STALAZAL = 0;
    float ODSETZYW = 0;
    float ODSETSTAL = 0;
};
Split splitBalance(float ZAL, float ODSETKIPL, const Shares &shares, bool interestFixedFeeOnly);

// The batch run's fix-up: a fixed-fee part that does not add up with the meal
// part to the balance becomes the balance less the meal part.
float fixedFeeBalancePart(float ZAL, float ZYWZAL, float STALAZAL);

// A NALEZNOSC row as the charge writes it.
struct ComputedCharge
{
    float DOD = 0;
    int DNIOB = 0;
    int DNINB = 0;
    int DNINZ = 0;
    int DNINSA = 0;
    float STALAKOR = 0;
    float STALANB = 0;
    float STALAINNE = 0;
    float STALAPL = 0;
    float WYZYW = 0;
    float WYZKOR = 0;
    float WYZNB = 0;
    float WYZPL = 0;
    float ODSETKIPL = 0;
    float ODSETZYW = 0;
    float ODSETSTAL = 0;
    float ZAL = 0;
    float ZYWZAL = 0;
    float STALAZAL = 0;
    float RAZEMPL = 0;
    QDate DATAPL;
    float WPLATA = 0;
    int ODCH = 0;
    float ZOBIAD = 0;
    float ZALL = 0;
    float BIEZ = 0;
    float ODPISOPS = 0;
    int DNIZYW = 0;
};

struct ChargeResult
{
    ComputedCharge row;
    FixedFee fee;
    Meals meals;
    Balance balance;
    Shares shares;
    ArrearsRecord arrears;
};

// The whole charge as the batch run computes it for a newly opened month.
ChargeResult batchCharge(const ChargeInput &in);

// The whole charge as the charge window computes and saves it. `sharesSource`
// is the previous month's row, or month C's own row when there is no previous
// month.
ChargeResult windowCharge(const ChargeInput &in, const PriorCharge &sharesSource);
