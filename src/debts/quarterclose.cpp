#include "quarterclose.h"
#include "odsetkiclass.h"
#include "core/modes.h"
#include "data/datamodules.h"
#include "db/tdb.h"

void chargeQuarterInterest(int interestRounding, const QDate &today)
{
    DataModules &data = DB->data();
    odsetkiClass settlement(0, interestRounding, today);
    const QHash<qint64, QList<ArrearRow>> open = data.arrears().openArrearsByPerson();
    settlement.openArrears = &open;
    for (const LatestMonthPerson &p : data.months().latestMonthPersons()) {
        settlement.rate = p.rate.toFloat();
        const float total = settlement.settleInterest(static_cast<qint32>(p.personId), 0, true);
        // A person charged nothing keeps his charges row, so a second close on
        // the same day leaves what the first one charged.
        if (total <= 0)
            continue;
        // Once per person: an employee's departing settlement beside the
        // regular row takes none of it.
        const bool employee = p.groupType == code(GroupType::Employees);
        if (const auto row = data.charges().findBalanceRow(p.personId, p.month, p.year, employee))
            data.charges().chargeInterest(row->ID_NALEZNOSC, Decimal::fromDouble(total, 2));
    }
}
