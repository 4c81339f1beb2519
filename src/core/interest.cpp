#include "interest.h"
#include "money.h"

#include <algorithm>

int wholeDaysBetween(const QDate &from, const QDate &to)
{
    return static_cast<int>(from.daysTo(to));
}

float interestAmount(float rate, float base, int days, int interestRounding)
{
    const long double exact = static_cast<long double>(rate) * base * days * 0.01L;
    float interest = static_cast<float>(roundMoney2(static_cast<float>(exact)));
    if (interestRounding == 2)
        interest = static_cast<float>(roundMoney1(interest));
    return interest;
}

ArrearsOutcome settleArrearsRow(const OpenArrears &row, float available, const QDate &date,
                                float rate, int interestRounding)
{
    ArrearsOutcome out;
    out.days = wholeDaysBetween(row.arisen, date);
    const bool coversAll = available >= row.openAmount;
    // A refund (or a payment spent on earlier rows) covers nothing: taking it
    // from the arrears would leave no row that could give it back.
    out.covered = coversAll ? row.openAmount : std::max(available, 0.f);
    float base = 0;
    if (coversAll) {
        base = row.openAmount;
        out.earns = true;
    } else if (available > 0) {
        base = available;
        out.earns = true;
    }
    if (out.earns) {
        out.interest = interestAmount(rate, base, out.days, interestRounding);
        out.writesRow = out.interest > 0;
    }
    out.left = available - out.covered;
    return out;
}

SettlementOutcome settleArrears(const QVector<OpenArrears> &rows, bool quarterClose,
                                float paymentAmount, const QDate &paymentDate,
                                const QDate &today, float rate, int interestRounding)
{
    SettlementOutcome result;
    float left = paymentAmount;
    for (const OpenArrears &row : rows) {
        const float available = quarterClose ? row.openAmount : left;
        const QDate date = quarterClose ? today : paymentDate;
        const ArrearsOutcome out = settleArrearsRow(row, available, date, rate, interestRounding);
        if (out.earns)
            result.total += out.interest;
        if (!quarterClose)
            left = out.left;
        result.rows.append(out);
    }
    // Interest of payments dated before the arrears arose lowers the total; a
    // settlement never gives money back.
    if (result.total < 0)
        result.total = 0;
    return result;
}
