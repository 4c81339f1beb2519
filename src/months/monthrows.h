#pragma once
#include "batchinputs.h"
#include "monthopening.h"
#include "data/chargesdata.h"
#include "data/monthsdata.h"
#include "data/paymentsdata.h"
#include "data/personsdata.h"

// Between the rows of the data modules and the records the opening, the
// window and the charge rules work with.

MonthParams monthParams(const BillingMonthRow &row);
BillingMonthRow billingMonthRow(const MonthParams &month);
MonthRow chargeMonthRow(const MonthParams &month);

PlanRow planRow(const MonthPlanRow &row);
std::array<qint64, 10> activitySlots(const MonthPlanRow &row);
// The person's month plan as the standing plan gives it (not yet in a month).
MonthPlanRow monthPlanFrom(const StandingPlanRow &plan);
MealPeriod mealPeriod(const StandingPlanRow &plan);
// Points every activity slot through `remap`.
void remapActivitySlots(MonthPlanRow &row, const std::function<OptInt(const OptInt &)> &remap);
// Sets the hours of every activity slot.
void setActivityHours(MonthPlanRow &row, const OptInt &hours);

PriorCharge priorCharge(const ChargesRow &row);
ChargesRow chargesRow(qint64 person, const MonthRef &month, const ComputedCharge &charge);
Payment chargePayment(const PaymentRow &row);

QString personName(const PersonRow &person);
