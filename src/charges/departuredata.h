#pragma once
#include "core/departure.h"
#include "core/modes.h"
#include "data/chargesdata.h"
#include "data/monthsdata.h"

#include <optional>

class DataModules;

// What the departing employees' settlement loaded of one person's month: the
// rows its save compares and writes, and the inputs of the settlement.
struct LoadedDeparture
{
    qint64 personId = 0;
    MonthPlanRow plan;                     // the month's plan as loaded
    std::optional<ChargesRow> departing;   // the departing row (ODCH 1), when there is one
    DepartureInput input;
};

// The settlement's reads and writes of the shared tables, through their data
// modules. Nothing here commits: the window commits each save as one unit.
class DepartureData
{
public:
    explicit DepartureData(DataModules &modules) : m_modules(modules) {}

    QList<int> years(GroupType groupType);
    int latestYear(GroupType groupType);
    int latestMonth(GroupType groupType, int year);
    bool monthExists(int month, int year, GroupType groupType);

    // The person's month: false when the month of the type or the person's plan
    // of it is missing. The office's entries start from the departing row.
    bool load(qint64 personId, int month, int year, GroupType groupType, LoadedDeparture *out);

    // The working list of the window: emptied and refilled from the month's departing flags.
    void rebuildList(int month, int year, GroupType groupType);
    bool onList(qint64 personId);
    bool addToList(qint64 personId);

    bool departingPaid(qint64 personId, int month, int year);
    // Takes the person off the month's departures: the working list, the
    // departing flag and the departing rows. False when a payment stands on a
    // departing row (booked meanwhile): the caller rolls the unit back. Holds
    // the employees' billing first (BillingBusy when another workstation keeps it).
    bool takeOff(qint64 personId, int month, int year);

    // Marks the month departing, writes the settlement as the departing row
    // (inserted, or updated over the loaded one with its payments kept) and
    // puts the person on the working list. Raises ConcurrentChange when another
    // workstation changed the plan or the row since they were loaded.
    void save(const LoadedDeparture &loaded, const DepartureSettlement &settlement);

private:
    DataModules &m_modules;
};
