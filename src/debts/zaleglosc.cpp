#include "zaleglosc.h"
#include "data/datamodules.h"
#include "db/concurrentchange.h"
#include "db/tdb.h"

#include <algorithm>

namespace {

ArrearsData &arrearsData() { return DB->data().arrears(); }

Decimal openPart(const ArrearRow &r)
{
    return r.KWOTA.value_or(Decimal(0, 2)) - r.KWOTA_UREGULOWANA.value_or(Decimal(0, 2));
}

// The open parts of rows not settled in full.
Decimal openSum(const QList<ArrearRow> &openRows)
{
    Decimal open(0, 2);
    for (const ArrearRow &r : openRows)
        open = open + openPart(r);
    return open;
}

} // namespace

zaleglosc::zaleglosc(float amount, const QDate &arisenDate, qint32 personId, qint32 monthId,
                     qint32 paymentId)
    : amount(amount), arisenDate(arisenDate), personId(personId), monthId(monthId),
      paymentId(paymentId)
{
}

void zaleglosc::insertIfNew()
{
    if (arrearsData().hasArrearOn(personId, arisenDate))
        return;
    if (amount == 0)
        return;
    ArrearRow row;
    row.ID_DZIECI = personId;
    row.ID_MIESIACP = monthId;
    row.ID_WPLATY = paymentId;
    row.KWOTA = Decimal::fromDouble(amount, 2);
    row.KWOTA_UREGULOWANA = Decimal(0, 2);
    row.DATA_POWSTANIA = arisenDate;
    arrearsData().insertArrear(row);
}

void zaleglosc::adjustSettled(qint32 arrearsId, bool add)
{
    const Decimal covered = Decimal::fromDouble(coveredAmount, 2);
    arrearsData().addSettled(arrearsId, add ? covered : Decimal(0, 2) - covered);
}

void zaleglosc::subtractOpenArrears()
{
    // Read before the delete below, so the rows it removes still count.
    const float open = arrearsData().openTotal(personId).toFloat();
    // Rows a payment covered or a close charged interest on stay: their
    // settlement and their interest are history, not a debt recorded anew.
    if (amount == 0)
        arrearsData().removeUnchargedMonthArrears(monthId, personId);
    amount = amount - open;
}

void zaleglosc::keepWithin(const Decimal &owed)
{
    // A row covered beyond its amount leaves nothing open and is no credit.
    amount = std::min(amount, (owed - openSum(arrearsData().openArrears(personId))).toFloat());
}

void deleteMonthArrears(qint32 monthId, qint32 personId)
{
    arrearsData().removeMonthArrears(monthId, personId);
}

void deletePaymentArrears(qint32 paymentId)
{
    arrearsData().removePaymentArrears(paymentId);
}

namespace {

// The payments' coverage of an arrears row shrinks by `less`, newest first, as
// the row's settled part does: taking a payment's coverage back then gives back
// only what it still covers.
void lowerCoverage(qint64 arrearId, const Decimal &less)
{
    const Decimal zero(0, 2);
    Decimal left = less;
    const QList<InterestRow> rows = arrearsData().interestOf(arrearId);
    for (auto it = rows.crbegin(); it != rows.crend() && zero < left; ++it) {
        if (it->ID_WPLATY.value_or(0) == 0)
            continue; // a quarter close covers nothing
        const Decimal covered = it->KWOTA_POKRYCIA.value_or(zero);
        if (!(zero < covered))
            continue;
        const Decimal cut = left < covered ? left : covered;
        InterestRow lowered = *it;
        lowered.KWOTA_POKRYCIA = covered - cut;
        if (!arrearsData().updateInterest(*it, lowered))
            throw ConcurrentChange();
        left = left - cut;
    }
}

} // namespace

void trimPaymentArrears(qint32 monthId, qint32 personId, const Decimal &less)
{
    const Decimal zero(0, 2);
    Decimal left = less;
    // Open parts first; then what payments covered of the debt that no longer
    // is, their coverage with it.
    for (const bool covered : {false, true}) {
        for (const ArrearRow &row : arrearsData().paymentArrearsOfMonth(monthId, personId)) {
            if (!(zero < left))
                return;
            const Decimal amount = row.KWOTA.value_or(zero);
            const Decimal settled = row.KWOTA_UREGULOWANA.value_or(zero);
            const Decimal room = covered ? (settled < amount ? settled : amount) : openPart(row);
            if (!(zero < room))
                continue;
            const Decimal cut = left < room ? left : room;
            ArrearRow lowered = row;
            lowered.KWOTA = amount - cut;
            if (covered) {
                lowered.KWOTA_UREGULOWANA = settled - cut;
                lowerCoverage(row.ID_ZALEGLOSC, cut);
            }
            if (!arrearsData().updateArrear(row, lowered))
                throw ConcurrentChange();
            left = left - cut;
        }
    }
}

void trimOpenArrears(qint32 personId, const Decimal &owed)
{
    const Decimal zero(0, 2);
    const QList<ArrearRow> rows = arrearsData().openArrears(personId);
    Decimal excess = openSum(rows) - (zero < owed ? owed : zero);
    for (auto it = rows.crbegin(); it != rows.crend() && zero < excess; ++it) {
        const Decimal open = openPart(*it);
        const Decimal cut = excess < open ? excess : open;
        ArrearRow lowered = *it;
        lowered.KWOTA = it->KWOTA.value_or(zero) - cut;
        if (!arrearsData().updateArrear(*it, lowered))
            throw ConcurrentChange();
        excess = excess - cut;
    }
}
