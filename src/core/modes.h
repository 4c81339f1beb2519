#pragma once
// The codes the database stores for the system's modes, as named types. The
// integer values are what the columns hold and must not change.

// GRUPA.TYP, MIESIACP.TYPG, USTAW.GR and the other type columns.
enum class GroupType : int {
    All = 0, // the general settings row, or every type
    Kindergarten = 1,
    Nursery = 2, // "Żłobek", or "Szkoła" in the school variant
    Employees = -1,
};

// USTAW.RODZAJ: how absences of the type are entered.
enum class AbsenceMode : int {
    NotSet = 0,
    DailyMarks = 1,    // the daily journal (OBECNOSC)
    MonthlyTotals = 2, // monthly totals (OBECNOSCR)
};

// The fee rounding setting of the general settings row.
enum class FeeRounding : int {
    None = 0,
    WholeZloty = 1,
    OneDecimal = 2,
};

// The interest rounding setting: 2 rounds once more to 0.1 zł.
enum class InterestRounding : int {
    Grosz = 0,
    OneDecimal = 2,
};

// DZIECIM.ODPIS and NALEZNOSC.ODCH: a regular row or the departing (written-off) one.
enum class WriteOff : int {
    Regular = 0,
    Departing = 1,
};

template <class Mode>
constexpr int code(Mode mode)
{
    return static_cast<int>(mode);
}
