/*
 * Settles open arrears with interest and can undo and replay those settlements. settleInterest
 * reads a person's open rows, has settleArrears work out the whole plan, then writes interest rows
 * and updates the arrears. Those interest rows are also the record for undoing:
 * takeBackPaymentSettlement reads the coverage from them before deleting them. To change a
 * payment, callers run takeBackLaterPayments, then change or settle the payment itself, then pass
 * the returned list to settleAgain.
 */
#include "odsetkiclass.h"
#include "wplataclass.h"
#include "core/clock.h"
#include "core/interest.h"
#include "core/modes.h"
#include "data/datamodules.h"
#include "db/tdb.h"

namespace {

ArrearsData &arrearsData() { return DB->data().arrears(); }

qint32 key32(const OptKey &key) { return static_cast<qint32>(key.value_or(0)); }

float single(const OptDecimal &d) { return d.value_or(Decimal(0, 2)).toFloat(); }

} // namespace

odsetkiClass::odsetkiClass(float rate, int interestRounding, const QDate &today)
    : rate(rate), interestRounding(interestRounding), today(today), arrears(std::make_unique<zaleglosc>())
{
}

float odsetkiClass::settleInterest(qint32 personId, qint32 paymentId, bool quarterClose,
                                   float paymentAmount, const QDate &paymentDate)
{
    totalInterest = 0;
    recordedInterest = Decimal(0, 2);
    ArrearsData &data = arrearsData();
    // A person absent from the preset hash gets an empty list, so a close settles nothing for him.
    const QList<ArrearRow> rows = openArrears ? openArrears->value(personId) : data.openArrears(personId);
    QVector<OpenArrears> arithmetic;
    QVector<float> open;
    // Both lists get one entry per row in the same order, since the plan's results are matched to
    // rows by index below. A KWOTA of 100 with 30 settled enters as 70.
    for (const ArrearRow &r : rows) {
        const Decimal amount = r.KWOTA.value_or(Decimal(0, 2)) - r.KWOTA_UREGULOWANA.value_or(Decimal(0, 2));
        open.append(amount.toFloat());
        arithmetic.append({open.constLast(), r.DATA_POWSTANIA});
    }

    wplataClass payment(quarterClose ? 0.f : paymentAmount, quarterClose ? today : paymentDate);
    const SettlementOutcome plan = settleArrears(arithmetic, quarterClose, payment.amount,
                                                 payment.paymentDate, today, rate, interestRounding);

    for (int i = 0; i < rows.size(); ++i) {
        const ArrearRow &row = rows.at(i);
        const ArrearsOutcome &out = plan.rows.at(i);
        const auto arrearsId = static_cast<qint32>(row.ID_ZALEGLOSC);
        arrears->amount = open.at(i);
        arrears->arisenDate = row.DATA_POWSTANIA;
        arrears->personId = key32(row.ID_DZIECI);
        arrears->monthId = key32(row.ID_MIESIACP);
        arrears->daysOverdue = out.days;
        arrears->coveredAmount = out.covered;
        // A row that earns nothing leaves the previous value of interest in place.
        if (out.earns)
            interest = out.interest;
        if (out.writesRow) {
            addInterestRow(arrearsId, paymentId, out.interest, rate, out.covered, out.days, quarterClose);
        } else if (!quarterClose && out.covered > 0) {
            // Coverage that earned no interest (paid on time, rate 0) is recorded
            // too, so that correcting or deleting the payment takes all of it back.
            addInterestRow(arrearsId, paymentId, 0.f, rate, out.covered, out.days);
        }
        // A close marks the row and moves its date but covers nothing; without the new date the
        // next close would count the same days again. A payment leaves the date alone and raises
        // the settled part by arrears->coveredAmount, which must therefore be set before this
        // point.
        if (quarterClose) {
            data.markQuarterInterest(arrearsId);
            // The interest restarts from the day it was counted to.
            data.restartArrear(arrearsId, today);
        } else {
            arrears->adjustSettled(arrearsId, true);
        }
        payment.amount = out.left;
    }
    // A payment that found nothing open still leaves a row, of no arrear: it
    // settled, so an earlier payment deleted or corrected lets it settle again.
    if (!quarterClose && rows.isEmpty() && paymentId != 0)
        addInterestRow(0, paymentId, 0.f, rate, 0.f, 0);
    // This is the plan's total; recordedInterest instead adds up the two-decimal amounts actually
    // stored, and the quarter close bills that one.
    totalInterest = plan.total;
    return totalInterest;
}

void odsetkiClass::addInterestRow(qint32 arrearsId, qint32 paymentId, float interest, float rate, float coveredAmount,
                                  qint32 days, bool quarterClose)
{
    InterestRow row;
    // Only a close names a bill, even when billId is 0; a payment's row leaves the field empty.
    if (quarterClose)
        row.ID_NALEZNOSC = billId;
    // Left empty for a payment that found nothing open, so taking it back adjusts no arrear.
    if (arrearsId != 0)
        row.ID_ZALEGLOSC = arrearsId;
    row.ID_WPLATY = paymentId;
    row.KWOTA = Decimal::fromDouble(interest, 2);
    row.OPROCENTOWANIE = Decimal::fromDouble(rate, 4);
    row.KWOTA_POKRYCIA = Decimal::fromDouble(coveredAmount, 2);
    row.DNI_ZAL = days;
    arrearsData().insertInterest(row);
    recordedInterest = recordedInterest + *row.KWOTA;
}

bool takeBackPaymentSettlement(DataModules &data, qint64 paymentId)
{
    // Read before the removal, because the amounts to give back exist only in these rows. Rows
    // covering 40 and 25 lower the settled parts of their arrears by 40 and 25.
    const QList<InterestRow> rows = data.arrears().interestOfPayment(paymentId);
    for (const InterestRow &row : rows)
        if (row.ID_ZALEGLOSC && row.KWOTA_POKRYCIA)
            data.arrears().addSettled(*row.ID_ZALEGLOSC, Decimal(0, 2) - *row.KWOTA_POKRYCIA);
    data.arrears().removePaymentInterest(paymentId);
    // True even if the only row names no arrear, which is how a payment that found nothing open
    // still gets replayed.
    return !rows.isEmpty();
}

QList<PaymentRow> takeBackLaterPayments(DataModules &data, qint64 personId, qint64 paymentId)
{
    // Only those that settled: a payment booked without settling (bank files,
    // "Nie naliczaj odsetek") left no interest rows and stays as booked.
    QList<PaymentRow> later;
    for (const PaymentRow &p : data.payments().laterOfPerson(personId, paymentId))
        if (takeBackPaymentSettlement(data, p.ID_WPLATY))
            later << p;
    return later;
}

bool settleAgain(DataModules &data, qint64 personId, const QList<PaymentRow> &payments, int interestRounding)
{
    if (payments.isEmpty())
        return true;
    const GroupType type = data.persons().groupTypeOf(personId);
    // The rate is set for each payment below. openArrears stays null, so each settlement reads the
    // open rows anew and sees what the payments before it covered.
    odsetkiClass settlement(0.f, interestRounding, today());
    QHash<qint64, float> rates; // by charges row
    for (const PaymentRow &p : payments) {
        const qint64 chargesId = p.ID_NALEZNOSC.value_or(0);
        // Payments on the same charges row share one lookup; a missing charges row gives rate 0.
        if (!rates.contains(chargesId)) {
            const std::optional<ChargesRow> charges = data.charges().load(chargesId);
            rates.insert(chargesId,
                         charges ? paymentInterestRate(data.months().findMonth(charges->MIESIAC.value_or(0),
                                                                               charges->ROK.value_or(0), type))
                                 : 0.f);
        }
        // A payment flagged "1" here still covers arrears, but earns no interest.
        settlement.rate = p.TYLKOODS.trimmed() == QLatin1String("1") ? 0.f : rates.value(chargesId);
        const float interest = settlement.settleInterest(
            static_cast<qint32>(personId), static_cast<qint32>(p.ID_WPLATY), false, single(p.KWOTA), p.DATA);
        PaymentRow settled = p;
        settled.DNI = settlement.arrears->daysOverdue;
        settled.ODSETKI = Decimal::fromDouble(interest, 2);
        // The payments before a refused one are already rewritten and nothing here undoes them, so
        // a false must not be followed by a commit.
        if (!data.payments().update(p, settled))
            return false;
    }
    return true;
}

float paymentInterestRate(const std::optional<BillingMonthRow> &month)
{
    // Any value but "TAK", a missing month or an empty rate gives 0.
    return month && month->NALICZANIE.trimmed() == QLatin1String("TAK") ? single(month->ODSETKI) : 0.f;
}

void deletePaymentInterest(qint32 paymentId)
{
    if (paymentId != 0)
        arrearsData().removePaymentInterest(paymentId);
    else
        arrearsData().removeOrphanInterest();
}
