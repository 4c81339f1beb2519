/*
 * Keeps quarter-close interest attached to the right bill when a person's bills are removed.
 * handOnQuarterInterest has to run while the month's rows still exist, since it finds the interest
 * through their keys.
 */
#include "quarterbills.h"
#include "core/modes.h"
#include "data/datamodules.h"

#include <algorithm>

namespace {

bool isEmployee(DataModules &data, qint64 personId)
{
    return data.persons().groupTypeOf(personId) == GroupType::Employees;
}

} // namespace

qint64 handOnQuarterInterest(DataModules &data, qint64 personId, int month, int year)
{
    const std::optional<ChargesRow> later =
        data.charges().laterBalanceRow(personId, month, year, isEmployee(data, personId));
    if (!later)
        return 0;
    Decimal moved(0, 2);
    // The interest rows move bill by bill, while the later bill takes the sum once: rows holding
    // 1.20 and 0.80 move separately and it takes over 2.00.
    for (const ChargesRow &row : data.charges().personMonth(personId, month, year)) {
        const Decimal interest = data.arrears().quarterInterestOn(row.ID_NALEZNOSC);
        if (interest == Decimal(0, 2))
            continue;
        data.arrears().moveQuarterInterest(row.ID_NALEZNOSC, later->ID_NALEZNOSC);
        moved = moved + interest;
    }
    if (moved != Decimal(0, 2))
        data.charges().takeOverQuarterInterest(later->ID_NALEZNOSC, moved);
    return later->ID_NALEZNOSC;
}

void settleWaitingInterest(DataModules &data, qint64 personId)
{
    MonthRef latest;
    for (const auto &m : data.months().planMonthsOf(personId))
        latest = std::max(latest, MonthRef{m.first, m.second});
    // Interest goes on waiting only if a latest plan month exists and has no balance row; with no
    // plan month at all the search is skipped and the interest is taken back.
    if (!latest.isNone()
        && !data.charges().findBalanceRow(personId, latest.MIESIAC, latest.ROK, isEmployee(data, personId)))
        return; // his next charge takes it
    data.arrears().takeBackWaitingInterest(personId);
}
