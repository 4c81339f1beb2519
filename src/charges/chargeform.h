#pragma once
#include "core/charges.h"
#include "core/modes.h"
#include "data/chargesdata.h"
#include "data/monthsdata.h"

#include <QList>
#include <QSet>
#include <QString>

// The three ways the charge window is opened from the menu.
enum class ChargeMode { Children = 0, Employees = 1, LeavingChildren = 2 };

// One row of the person's working list of activities (DODTEMP).
struct ActivityLine
{
    qint64 ID_DODTEMP = 0;
    qint64 ID_ZDODATKOWE = 0;
    QString NAZWA;
    float OPLATA = 0;
    float ODPIS = 0;   // deduction carried from the activity's previous-month copy
    int LGODZ = 0;     // hours; 0 counts as one
};

// The person's charges row of a month as it was loaded: the row the save
// writes, with every column's value kept so that the save can tell whether
// another workstation changed it meanwhile.
struct StoredCharge
{
    bool exists = false;
    qint64 ID_NALEZNOSC = 0;
    int ODCH = 0;
    PriorCharge prior;
    int DNINSA = 0;
    std::optional<ChargesRow> row;
};

// Everything the charge window knows about the person's month: what was loaded
// (read-only), what the tabs have put in, and the figures worked out from them.
// The tabs read from and write into this one record; the window recalculates
// it with the charge rules of src/core.
struct ChargeForm
{
    ChargeMode mode = ChargeMode::Children;
    qint32 personId = 0;
    qint32 monthId = 0;          // ID_MIESIACP of C and the type
    AbsenceMode absenceMode = AbsenceMode::NotSet;
    bool loaded = false;         // a person's month is on screen

    ChargeInput in;              // the inputs of the charge rules
    QList<ActivityLine> activities;
    StoredCharge chargeC;        // the row the save writes
    PriorCharge sharesSource;    // P's row, or C's own without a previous month
    std::optional<MonthPlanRow> planRowC; // the plan of C as loaded, for its update
    // What quarter closes had put on the loaded row: a close since grows it.
    Decimal closedOnLoad{0, 2};
    // The person's charges rows of later months when loaded: a later month
    // charged since carries on a balance this save would no longer reach.
    QSet<qint64> laterSeen;

    // Results.
    FixedFee fee;
    Meals meals;
    Balance balance;
    float DOD = 0;
    float total = 0;

    bool writtenOff() const { return in.writtenOff; }
    bool employees() const { return mode == ChargeMode::Employees; }
    bool leaving() const { return mode == ChargeMode::LeavingChildren; }
};
