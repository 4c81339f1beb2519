#pragma once
#include "core/calendar.h"
#include "core/charges.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <array>

// What a month's batch charge run reads, gathered in a few set-based reads, and
// the assembly of one person's charge input from it. Months are keyed by
// MonthRef; only the months a charge looks back to are ever needed.

// A person of the month being charged, with the plan of that month.
struct BatchPerson
{
    qint64 id = 0;
    QString name;                     // "Nazwisko Imię", for progress and errors
    PlanRow plan;                     // the month's plan (DZIECIM)
    std::array<qint64, 10> ZD{};      // the plan's activity slots
};

// Absences of one person in one month.
struct BatchAbsence
{
    // Monthly totals (OBECNOSCR).
    bool totals = false;
    int N = 0, O = 0, OS = 0;
    std::array<float, 5> GS{};
    // Daily marks (OBECNOSC): days absent and days with the meal deduction.
    QList<int> absentDays;
    QList<int> deductedDays;
};

// An activity of the month being charged, with the deduction recorded on its
// copy of the month before.
struct BatchActivity
{
    float OPLATA = 0;
    float previousODPIS = 0;
};

struct BatchInputs
{
    ChargeSettings settings;
    int absenceMode = 1;                                // 1 daily marks, 2 monthly totals
    MonthRef C;
    qint64 monthId = 0;
    QMap<MonthRef, MonthRow> months;                    // the type's month rows
    QMap<MonthRef, QList<float>> bands;                 // the type's band rates, in band order
    QList<int> daysOffC;
    QList<BatchPerson> persons;
    QHash<qint64, QMap<MonthRef, PlanRow>> plans;       // earlier plans of each person
    QHash<qint64, MealPeriod> standingMealPeriods;      // DZIECIMG
    QHash<qint64, QMap<MonthRef, PriorCharge>> charges; // the row that stands for each month
    QHash<qint64, QMap<MonthRef, QList<Payment>>> payments; // on those rows
    QHash<qint64, QMap<MonthRef, BatchAbsence>> absences;
    QHash<qint64, BatchActivity> activities;            // of month C, by key
    QHash<qint64, float> openArrears;                   // SUM(KWOTA - KWOTA_UREGULOWANA) per person
    QHash<qint64, QSet<QDate>> arrearsDates;            // DATA_POWSTANIA of each person's rows

    // The type's latest month before C, in C's year or the year before.
    MonthRef typePrevious() const;
};

// One person's charge input for month C.
ChargeInput batchChargeInput(const BatchInputs &in, const BatchPerson &person);

// What to do with the person's arrears after the charge: the record of the
// charge less the person's open arrears.
struct BatchArrears
{
    bool deleteMonthRows = false;
    bool insert = false;
    float KWOTA = 0;
    QDate DATA_POWSTANIA;
};
BatchArrears batchArrears(const BatchInputs &in, const BatchPerson &person, const ChargeInput &charge,
                          const ChargeResult &result);
