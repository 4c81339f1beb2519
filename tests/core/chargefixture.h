#pragma once
#include "core/charges.h"

#include <QMetaType>

Q_DECLARE_METATYPE(ChargeInput)

// A kindergarten child charged for March 2013 (21 working days) with February
// 2013 (20 working days) as the previous and counted month: a standard fee of
// 250.00, 100 percent, 8 daily hours against a minimum of 5, no meals.
inline ChargeInput kindergartenChild()
{
    ChargeInput in;
    in.settings.groupType = 1;
    in.months = chargeMonths({3, 2013}, {{2, 2013}, {3, 2013}}, false, false);

    MonthRow march;
    march.exists = true;
    march.DNI = 21;
    march.OPLATASTALA = 250.f;
    march.MINH = 5;
    march.S1 = 2.f;
    march.S2 = 1.5f;
    march.O = 5.f;
    march.P = 1.5f;
    march.K = 4.f;
    march.ZWROTWYZ = 100;
    march.NALICZANIE = QStringLiteral("TAK");
    march.DATAPL = QDate(2013, 3, 10);
    MonthRow february = march;
    february.DNI = 20;
    february.DATAPL = QDate(2013, 2, 10);
    in.monthC = march;
    in.monthP = february;
    in.monthK = february;
    in.monthInterest = february;
    in.monthPP.exists = true;
    in.monthPP.DATAPL = QDate(2013, 1, 10);

    PlanRow plan;
    plan.exists = true;
    plan.GODZINY = 8;
    plan.PROCOPSTAL = 100;
    plan.PROCOPZYW = 100;
    plan.ZYWIENIEOD = QDate(2012, 9, 1);
    plan.ZYWIENIEDOB = 1;
    in.planC = plan;
    in.planP = plan;
    in.planK = plan;
    in.mealPeriod = plan.mealPeriod();
    in.workingDays = 21;

    PriorCharge february250;
    february250.exists = true;
    february250.STALAPL = 250.f;
    february250.RAZEMPL = 250.f;
    february250.DATAPL = QDate(2013, 2, 10);
    in.chargeP = february250;
    in.chargeK = february250;
    return in;
}

// The same child taking first breakfast, dinner and afternoon tea (8.50 a day)
// all month.
inline ChargeInput childWithMeals()
{
    ChargeInput in = kindergartenChild();
    for (PlanRow *p : {&in.planC, &in.planP, &in.planK}) {
        p->ZYWIENIE = 1;
        p->S1 = 1;
        p->O = 1;
        p->P = 1;
    }
    return in;
}
