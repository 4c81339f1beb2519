/*
 * Deletes a listed payment and reads the interest it settled. A deletion first takes the group's
 * billing hold, then compares the stored rows with the listed ones, undoes the settlements,
 * removes the payment, settles the later ones again and recomputes the charges row from what is
 * left. A step that finds its row changed throws StaleListRow with earlier changes already
 * written, so the caller has to roll its transaction back.
 */
#include "paymentreview.h"
#include "registration.h"
#include "core/modes.h"
#include "data/datamodules.h"
#include "debts/odsetkiclass.h"
#include "debts/zaleglosc.h"

namespace {

Decimal value(const OptDecimal &d) { return d.value_or(Decimal(0, 2)); }

} // namespace

StaleListRow::StaleListRow(const QString &what)
    : DbError(QStringLiteral("Ta płatność lub należność, na której stoi, została w międzyczasie zmieniona albo "
                             "usunięta na innym stanowisku. ")
              + what + QStringLiteral(" Lista została odświeżona; sprawdź płatność i spróbuj ponownie."))
{
}

void requireUnchanged(DataModules &data, const ListedPaymentRow &l, const QString &what)
{
    const std::optional<PaymentRow> p = data.payments().load(l.ID_WPLATY);
    const std::optional<ChargesRow> c = data.charges().load(l.ID_NALEZNOSC);
    // Both rows must still exist before they are compared. Statement numbers are trimmed on both
    // sides, so padding blanks alone do not count as a change.
    const bool same = p && c && p->ID_NALEZNOSC == l.ID_NALEZNOSC && p->KWOTA == l.WPLATYKW && p->DATA == l.WPLATYDAT
        && p->DNI == l.WPLATYDNI && p->ODSETKI == l.WPLATYODS && p->NRA == l.WPLATYNRA && p->NRWYC.trimmed() == l.NRWYC.trimmed()
        && c->WPLATA == l.WPLATA && c->RAZEMPL == l.RAZEMPL && c->DATAZAP == l.DATAZAP && c->GOTOWKA == l.GOTOWKA;
    if (!same)
        throw StaleListRow(what);
}

MonthRef deletePayment(DataModules &data, const ListedPaymentRow &l, const QSet<qint64> &laterSeen)
{
    const QString notDone = QStringLiteral("Płatność nie została usunięta");
    holdPaymentBilling(data, data.persons().groupTypeOf(l.ID_DZIECI), notDone);
    const QString what = QStringLiteral("Nic nie zostało usunięte.");
    requireUnchanged(data, l, what);
    const std::optional<ChargesRow> charges = data.charges().load(l.ID_NALEZNOSC);
    const MonthRef laterCharged =
        requireNoLaterCharge(data, l.ID_DZIECI, charges->MIESIAC.value_or(0), charges->ROK.value_or(0), laterSeen,
                             notDone, QStringLiteral("sprawdź rozliczenie za %1 i usuń ją ponownie"));

    takeBackPaymentSettlement(data, l.ID_WPLATY);
    deletePaymentArrears(static_cast<qint32>(l.ID_WPLATY));
    // What this payment covered is open again once it is gone, so the person's later payments are
    // released here and settled anew after the removal.
    const QList<PaymentRow> later = takeBackLaterPayments(data, l.ID_DZIECI, l.ID_WPLATY);
    if (!data.payments().remove(l.ID_WPLATY))
        throw StaleListRow(what);
    if (!settleAgain(data, l.ID_DZIECI, later, code(data.settings().current().interestRounding)))
        throw StaleListRow(what);
    data.bank().forgetPayment(l.ID_WPLATY); // its bank line may be imported again

    // The charges row as its remaining payments leave it.
    ChargesRow left = *charges;
    Decimal paid(0, 2);
    std::optional<PaymentRow> last;
    for (const PaymentRow &p : data.payments().forCharges(l.ID_NALEZNOSC)) {
        paid = paid + value(p.KWOTA);
        // With equal dates the payment read last wins, so its kind, too, goes to the charges row.
        if (!last || last->DATA <= p.DATA)
            last = p;
    }
    left.WPLATA = paid;
    left.DATAZAP = last ? last->DATA : QDate();
    // 1 for a payment with a receipt number, 2 for one without, null when no payment remains;
    // bookPayment writes the same 1 and 2.
    left.GOTOWKA = last ? OptInt(last->NRA.value_or(0) > 0 ? 1 : 2) : OptInt();
    if (!data.charges().update(*charges, left))
        throw StaleListRow(what);
    return laterCharged;
}

QVector<ConfirmationInterest> paymentInterest(DataModules &data, qint64 paymentId)
{
    QVector<ConfirmationInterest> rows;
    ArrearsData &arrears = data.arrears();
    for (const InterestRow &r : arrears.interestOfPayment(paymentId)) {
        if (!(Decimal(0, 2) < value(r.KWOTA)))
            continue; // a record of coverage only
        const auto a = arrears.loadArrear(r.ID_ZALEGLOSC.value_or(0));
        // An arrears row that can no longer be loaded gives no date and an amount of zero, but the
        // interest is still listed.
        rows.append({a ? a->DATA_POWSTANIA : QDate(), r.DNI_ZAL.value_or(0), a ? value(a->KWOTA) : Decimal(0, 2),
                     value(r.KWOTA_POKRYCIA), value(r.KWOTA)});
    }
    return rows;
}
