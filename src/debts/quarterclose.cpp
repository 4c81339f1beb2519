#include "quarterclose.h"
#include "odsetkiclass.h"
#include "core/modes.h"
#include "data/billinglock.h"
#include "data/datamodules.h"
#include "db/tdb.h"

#include <QMap>
#include <tuple>

void chargeQuarterInterest(int interestRounding, const QDate &today)
{
    DataModules &data = DB->data();
    // A month being opened or charged carries the balances on: the interest
    // waits for it, before anything is read, and so lands on the month that run
    // made the latest, never on one whose balance it has carried already.
    data.billing().holdEveryTypeOrRefuse(
        {code(GroupType::Kindergarten), code(GroupType::Nursery), code(GroupType::Employees)},
        QStringLiteral("Odsetki nie zostały naliczone"));
    odsetkiClass settlement(0, interestRounding, today);
    const QHash<qint64, QList<ArrearRow>> open = data.arrears().openArrearsByPerson();
    settlement.openArrears = &open;
    // The rows the interest goes to, read once for each latest month.
    QMap<std::tuple<int, int, bool>, QHash<qint64, qint64>> rowsOfMonth;
    for (const LatestMonthPerson &p : data.months().latestMonthPersons()) {
        settlement.rate = p.rate.toFloat();
        // Once per person, on the bill of his own type's latest month: an
        // employee's departing settlement beside the regular row takes none.
        const std::tuple<int, int, bool> month{p.month, p.year, p.groupType == code(GroupType::Employees)};
        auto rows = rowsOfMonth.find(month);
        if (rows == rowsOfMonth.end())
            rows = rowsOfMonth.insert(month, data.charges().balanceRowsOfMonth(p.month, p.year, std::get<2>(month)));
        // A month not charged for him yet leaves the interest waiting: his next
        // charge takes it.
        settlement.billId = rows->value(p.personId);
        settlement.settleInterest(static_cast<qint32>(p.personId), 0, true);
        // What the rows record is what the bill gets. A person charged nothing
        // keeps his charges row, so a second close on the same day leaves what
        // the first one charged.
        if (settlement.billId != 0 && Decimal(0, 2) < settlement.recordedInterest)
            data.charges().chargeInterest(settlement.billId, settlement.recordedInterest);
    }
}
