#pragma once
// "Osobogodziny": how many children of a billing month spend 1 … 15 hours a
// day in the hourly fee bands, counting the paid bands, the free bands, and
// all five.

#include "core/modes.h"
#include "data/monthsdata.h"
#include "ui/report.h"

#include <array>

constexpr int kMaxDailyHours = 15;
constexpr int kBandCount = 5;

// Children per whole number of hours: index 1 … 15 (0 unused).
using HourRowCounts = std::array<int, kMaxDailyHours + 1>;

struct HourCounts
{
    HourRowCounts paid{};
    HourRowCounts free{};
    HourRowCounts all{};
};

// Band n of the month is its n-th rate row (in key order) and stands for the
// plan's SGn: paid when its rate is above 0, free when it is 0. A child's hours
// of a kind are the sum of his hours in the bands of that kind; he is counted
// in the row of that sum when it is a whole number of 1 to 15 (no band of the
// kind, a missing value, fractions, 0 or more than 15: no row).
HourCounts countChildrenByHours(const QList<HourlyRateRow> &bands, const QList<MonthPlanRow> &plans);

// The children whose plans count for a group type (1 or 2) and a group (0:
// every group of the type), in key order.
QList<MonthPlanRow> plansOfTypeAndGroup(const QList<PlanInGroupRow> &plans, GroupType groupType, qint64 groupId);

// "Zestawienie osobogodzin" as the window fills it.
struct HourCountsPrintout
{
    QString monthYear; // "MARZEC 2013r."
    QString typeName;  // "Przedszkole", "Żłobek" or "Szkoła"
    QString groupCaption; // "Grupa:" when one group is chosen, else empty
    QString groupName;
    HourCounts counts;
};

// A4 portrait, 10 mm margins, no footer: the title lines and a framed, centred
// table of the hours 1 … 15 with the paid, free and all-band counts.
ReportDocument buildHourCountsReport(const HourCountsPrintout &printout);

// The month's name in capitals followed by the year and "r.": "MARZEC 2013r."
// (the name is empty for month 0).
QString hourCountsMonthYear(int month, int year);
