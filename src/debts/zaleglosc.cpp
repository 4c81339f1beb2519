#include "zaleglosc.h"
#include "data/datamodules.h"
#include "db/concurrentchange.h"
#include "db/tdb.h"

namespace {

ArrearsData &arrearsData() { return DB->data().arrears(); }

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

void deleteMonthArrears(qint32 monthId, qint32 personId)
{
    arrearsData().removeMonthArrears(monthId, personId);
}

void deletePaymentArrears(qint32 paymentId)
{
    arrearsData().removePaymentArrears(paymentId);
}

void trimPaymentArrears(qint32 monthId, qint32 personId, const Decimal &less)
{
    const Decimal zero(0, 2);
    Decimal left = less;
    for (const ArrearRow &row : arrearsData().paymentArrearsOfMonth(monthId, personId)) {
        if (!(zero < left))
            return;
        const Decimal open = row.KWOTA.value_or(zero) - row.KWOTA_UREGULOWANA.value_or(zero);
        if (!(zero < open))
            continue;
        const Decimal cut = left < open ? left : open;
        ArrearRow lowered = row;
        lowered.KWOTA = row.KWOTA.value_or(zero) - cut;
        if (!arrearsData().updateArrear(row, lowered))
            throw ConcurrentChange();
        left = left - cut;
    }
}
