/*
 * Books a new or corrected payment and words the messages around it. bookPayment takes the billing
 * hold, checks that the rows are as the dialog saw them, works out the debts and the split, writes
 * the charges row and the payment, records arrears, settles interest and writes days and interest
 * back into the payment. Order matters: debts are read before the payment is written, and the
 * older month's arrears are recorded before the current month's are reduced by what is open. It
 * does not commit itself, and a throw leaves earlier writes for the caller to roll back.
 */
#include "registration.h"
#include "receiptnumbers.h"
#include "core/clock.h"
#include "core/money.h"
#include "core/receiptnumber.h"
#include "data/datamodules.h"
#include "db/dberrortext.h"
#include "debts/odsetkiclass.h"
#include "debts/zaleglosc.h"

namespace {

Decimal value(const OptDecimal &d) { return d.value_or(Decimal(0, 2)); }
float single(const OptDecimal &d) { return value(d).toFloat(); }
Decimal exact(long double amount) { return Decimal::fromDouble(amount, 2); }

SplitCharges splitInput(const ChargesRow &r)
{
    SplitCharges s;
    s.STALAPL = single(r.STALAPL);
    s.WYZPL = single(r.WYZPL);
    s.DOD = single(r.DOD);
    s.ODSETKIPL = single(r.ODSETKIPL);
    s.ODSETSTAL = single(r.ODSETSTAL);
    s.ODSETZYW = single(r.ODSETZYW);
    s.ZAL = single(r.ZAL);
    s.STALAZAL = single(r.STALAZAL);
    s.ZYWZAL = single(r.ZYWZAL);
    s.WPLATA = single(r.WPLATA);
    return s;
}

// What remained unpaid of the month before the payment month (kept only when
// months are charged after they end).
float previousMonthUnpaid(DataModules &data, qint64 personId, int month, int year, bool fixedFeeOnly)
{
    const std::optional<ChargesRow> row = data.charges().find(personId, month, year);
    if (!row)
        return 0;
    Decimal paid(0, 2);
    for (const PaymentRow &p : data.payments().forPersonMonth(personId, month, year))
        paid = paid + value(fixedFeeOnly ? p.WPLATASTALA : p.KWOTA);
    // Negative when more was paid than charged; bookPayment records arrears for amounts above zero
    // only. STALAPL 200 with WPLATASTALA of 150 leaves 50.
    return (value(fixedFeeOnly ? row->STALAPL : row->RAZEMPL) - paid).toFloat();
}

// What was still owed on the charges row before this payment. RAZEMPL already
// holds the carried arrears ZAL, so they are not added again. A corrected
// payment does not count as paid before itself.
float owedBefore(DataModules &data, const ChargesRow &row, const std::optional<PaymentRow> &corrected,
                 bool fixedFeeOnly)
{
    if (fixedFeeOnly) {
        Decimal paid(0, 2);
        for (const PaymentRow &p : data.payments().forCharges(row.ID_NALEZNOSC))
            if (!corrected || p.ID_WPLATY != corrected->ID_WPLATY)
                paid = paid + value(p.WPLATASTALA);
        // The carried fixed fee arrears are a figure of their own and are added: STALAPL 200 and
        // STALAZAL 50 with 100 paid leave 150.
        return (value(row.STALAPL) + value(row.STALAZAL) - paid).toFloat();
    }
    // WPLATA still holds a corrected payment's old amount: with RAZEMPL 400, WPLATA 300 and 100
    // being corrected, 200 was owed before it.
    Decimal paid = value(row.WPLATA);
    if (corrected)
        paid = paid - value(corrected->KWOTA);
    return (value(row.RAZEMPL) - paid).toFloat();
}

// Of the person's latest bill (his row that stands for the latest month
// charged), what it leaves to pay before the payment; none when the payment is
// on another row of that month.
std::optional<Decimal> owedOnLatestBill(DataModules &data, const PaymentEntry &e, const MonthRef &laterCharged,
                                        const Decimal &paidBefore)
{
    const MonthRef latest = laterCharged.isNone() ? MonthRef{e.month, e.year} : laterCharged;
    const std::optional<ChargesRow> bill =
        data.charges().findBalanceRow(e.personId, latest.MIESIAC, latest.ROK, e.groupType == GroupType::Employees);
    if (!bill)
        return std::nullopt;
    // bookPayment has already written the new sum into this row, so its own WPLATA would count the
    // payment; paidBefore does not.
    if (bill->ID_NALEZNOSC == e.chargesId)
        return value(bill->RAZEMPL) - paidBefore;
    if (laterCharged.isNone())
        return std::nullopt;
    // The later month's row was not touched by this booking, so its stored WPLATA can be used as
    // it is.
    return value(bill->RAZEMPL) - value(bill->WPLATA);
}

void setParts(PaymentRow &p, const PaymentParts &parts)
{
    p.WPLATASTALA = exact(parts.fixedFee);
    p.WPLATAZYW = exact(parts.meals);
    p.WPLATADOD = exact(parts.additional);
}

// No description is kept as NULL, not as blanks.
QString storedDescription(const QString &typed)
{
    const QString text = typed.trimmed();
    return text.isEmpty() ? QString() : text;
}

} // namespace

StaleEntry::StaleEntry()
    : DbError(QStringLiteral("Dane tej płatności zostały w międzyczasie zmienione na innym stanowisku. "
                             "Płatność nie została zapisana; zamknij okno, odśwież listę i wprowadź ją ponownie."))
{
}

QString laterMonthWithoutPaymentText(const MonthRef &later, const Decimal &amount)
{
    return QStringLiteral("Miesiąc %1 tej osoby był już naliczony: przeniesione do niego saldo nie obejmuje tej "
                          "wpłaty (%2 zł).")
        .arg(monthText(later), amount.toMoney());
}

QString laterMonthWithoutCorrectionText(const MonthRef &later, const Decimal &before, const Decimal &after)
{
    return QStringLiteral("Miesiąc %1 tej osoby był już naliczony: przeniesione do niego saldo nie obejmuje tej "
                          "poprawki (kwota wpłaty zmieniona z %2 zł na %3 zł).")
        .arg(monthText(later), before.toMoney(), after.toMoney());
}

QString laterMonthWithDeletedText(const MonthRef &later, const Decimal &amount)
{
    return QStringLiteral("Miesiąc %1 tej osoby był już naliczony: przeniesione do niego saldo nadal obejmuje "
                          "usuniętą wpłatę (%2 zł).")
        .arg(monthText(later), amount.toMoney());
}

void holdPaymentBilling(DataModules &data, GroupType groupType, const QString &notDone)
{
    if (!data.billing().hold(code(groupType)))
        throw BillingBusy(QStringLiteral("Na innym stanowisku trwa właśnie naliczanie miesiąca, naliczanie odsetek "
                                         "(„Nalicz wszystkim”) albo zapis płatności dla grupy tej osoby. %1; "
                                         "spróbuj ponownie po zakończeniu naliczania.")
                              .arg(notDone));
}

QString paymentFailureText(const DbError &e, const QString &notDone)
{
    // An error the program raised itself already carries its full message; database errors get
    // notDone and a hint added.
    if (!e.fromEngine())
        return e.text();
    if (e.heldByAnotherTransaction())
        return QStringLiteral("Na innym stanowisku trwa właśnie zapis płatności lub należności tej osoby. %1; "
                              "spróbuj ponownie za chwilę.\n\nKomunikat bazy danych:\n%2")
            .arg(notDone, e.text());
    return dbErrorMessage(e, notDone + QLatin1Char('.'));
}

BookedPayment bookPayment(DataModules &data, const PaymentEntry &e, const PaymentRules &rules)
{
    const bool correction = e.mode == PaymentMode::Correction;
    holdPaymentBilling(data, e.groupType, QStringLiteral("Płatność nie została zapisana"));
    const int previousMonth = e.month == 1 ? 12 : e.month - 1;
    const int previousYear = e.month == 1 ? e.year - 1 : e.year;

    // The rows the dialog was opened on, as they stand now.
    const std::optional<ChargesRow> charges = data.charges().load(e.chargesId);
    // Without loadedCharges the row only has to exist; a new payment is then still held to
    // previousPaid below.
    if (!charges || (e.loadedCharges && !chargesRowMap().differences(*charges, *e.loadedCharges).isEmpty()))
        throw StaleEntry();
    std::optional<PaymentRow> old;
    if (correction) {
        old = e.loaded ? data.payments().load(e.loaded->ID_WPLATY) : std::nullopt;
        // A correction without e.loaded leaves old empty, so the comparison, which reads
        // *e.loaded, is not reached.
        if (!old || paymentRowMap().differences(*old, *e.loaded).size() > 0)
            throw StaleEntry();
    } else if (value(charges->WPLATA) != e.previousPaid) {
        throw StaleEntry();
    }
    // The later month given back is kept: it goes into the result and decides which bill limits
    // the arrears.
    const MonthRef laterCharged = requireNoLaterCharge(
        data, e.personId, e.month, e.year, e.laterSeen, QStringLiteral("Płatność nie została zapisana"),
        correction ? QStringLiteral("sprawdź rozliczenie za %1 i popraw ją ponownie")
                   : QStringLiteral("zarejestruj ją za %1"));

    // Arrears records; their dates stay unset until a billing month gives one,
    // and a record without a date is never written.
    zaleglosc previous(0, QDate(), static_cast<qint32>(e.personId));
    zaleglosc current(0, QDate(), static_cast<qint32>(e.personId));
    if (rules.chargeCurrentMonth) {
        if (const auto month = data.months().findMonth(previousMonth, previousYear, e.groupType))
            previous.arisenDate = month->DATAPL;
        previous.amount = previousMonthUnpaid(data, e.personId, previousMonth, previousYear,
                                              rules.interestFixedFeeOnly);
    }
    // Has to run before the payment is inserted: with the fixed fee rule owedBefore adds up the
    // stored payments and would count the new one. With noInterest the amount stays 0 and no
    // record is made for this month.
    if (!e.noInterest)
        current.amount = owedBefore(data, *charges, old, rules.interestFixedFeeOnly);

    const Decimal amount = exact(roundMoney2(e.amount));
    // A correction replaces the old amount: WPLATA 300 with 100 changed to 120 gives 200 here and
    // a new sum of 320.
    const Decimal paidBefore = correction ? value(charges->WPLATA) - value(old->KWOTA) : value(charges->WPLATA);

    SplitSettings split;
    split.splitInterest = rules.splitInterest;
    split.interestFixedFeeOnly = rules.interestFixedFeeOnly;
    split.interestOnly = e.interestOnly;
    // A correction is split by the rules again; a manual split is taken for new payments only.
    const PaymentParts parts = splitPayment(e.amount, splitInput(*charges), split,
                                            correction ? std::nullopt : e.manualSplit);

    ChargesRow paid = *charges;
    paid.WPLATA = paidBefore + amount;
    paid.DATAZAP = e.date;
    paid.GOTOWKA = e.cash ? 1 : 2;
    if (!data.charges().update(*charges, paid))
        throw StaleEntry();

    // Stays 0 for a payment of interest only, and when the month has no record for the group; in
    // that case the current month's arrears get no date and are not written.
    float rate = 0;
    if (const auto month = data.months().findMonth(e.month, e.year, e.groupType)) {
        current.arisenDate = month->DATAPL;
        previous.monthId = current.monthId = static_cast<qint32>(month->ID_MIESIACP);
        if (!e.interestOnly)
            rate = paymentInterestRate(month);
    }

    // Numbers run by the year of the payment's date, not of the billing month: paid on 3 January
    // 2014 for 12/2013, the number comes from 2014.
    const int numberingYear = e.date.year();
    BookedPayment booked;
    QList<PaymentRow> laterPayments;
    booked.laterCharged = laterCharged;
    if (!correction) {
        booked.receiptNumber = e.cash ? drawReceiptNumber(data.payments(), numberingYear, e.firstFree,
                                                          rules.firstFreeStart)
                                      : 0;
        PaymentRow p;
        p.ID_NALEZNOSC = e.chargesId;
        p.KWOTA = amount;
        p.DATA = e.date;
        // Days and interest are known only after the settlement below, which needs the payment's
        // id; they are filled in at the end.
        p.DNI = 0;
        p.ODSETKI = Decimal(0, 2);
        p.ODCH = e.departing;
        p.NRA = booked.receiptNumber;
        p.ROKW = numberingYear;
        p.TYLKOODS = e.interestOnly ? QStringLiteral("1") : QStringLiteral("0");
        setParts(p, parts);
        p.NRWYC = e.statementNumber;
        p.OPIS = storedDescription(e.description);
        booked.paymentId = data.payments().insert(p);
    } else {
        // Starts from the stored row, so fields not set below, such as ID_NALEZNOSC and ODCH, keep
        // their values.
        PaymentRow p = *old;
        switch (correctionReceipt(old->NRA.value_or(0), old->ROKW.value_or(0), e.cash, numberingYear)) {
        case ReceiptChange::Keep:
            break;
        case ReceiptChange::Clear:
            p.NRA = 0;
            break;
        case ReceiptChange::DrawNext:
            // false: a correction takes the next number, even when the entry asks for the first
            // free one.
            p.NRA = drawReceiptNumber(data.payments(), numberingYear, false, rules.firstFreeStart);
            break;
        }
        p.KWOTA = amount;
        p.DATA = e.date;
        p.DNI = 0;
        p.ODSETKI = Decimal(0, 2);
        p.ROKW = numberingYear;
        p.TYLKOODS = e.interestOnly ? QStringLiteral("1") : QStringLiteral("0");
        p.NRWYC = e.statementNumber;
        p.OPIS = storedDescription(e.description);
        setParts(p, parts);
        if (!data.payments().update(*old, p))
            throw StaleEntry();
        booked.paymentId = old->ID_WPLATY;
        booked.receiptNumber = p.NRA.value_or(0);
        // Undo what the payment settled before, so the settlement below starts over;
        // the row's later payments settle again after it, in their order.
        takeBackPaymentSettlement(data, booked.paymentId);
        laterPayments = takeBackLaterPayments(data, e.personId, booked.paymentId);
    }
    // The id exists only after the insert above, so the arrears records get it here.
    previous.paymentId = current.paymentId = static_cast<qint32>(booked.paymentId);

    // What the person's latest bill leaves to pay before this payment: his
    // open arrears never come to more.
    const std::optional<Decimal> owed = owedOnLatestBill(data, e, laterCharged, paidBefore);
    if (rules.chargeCurrentMonth)
        previous.subtractOpenArrears();
    if (owed)
        previous.keepWithin(*owed);
    // Written before openTotal is read below, so that this record is taken off the current month's
    // debt: 300 owed with 100 recorded here and nothing else open leaves 200.
    if (previous.amount > 0 && previous.arisenDate.isValid())
        previous.insertIfNew();
    // The row's debt carries the older months' in: what the person's open
    // arrears record already is not recorded a second time.
    current.amount -= data.arrears().openTotal(e.personId).toFloat();
    if (owed)
        current.keepWithin(*owed);
    // A payment made on or before the date in DATAPL makes no arrears record for its month.
    if (current.amount > 0 && current.arisenDate.isValid() && e.date > current.arisenDate)
        current.insertIfNew();

    // noInterest skips the settlement, but the older month's arrears may still have been recorded
    // above.
    if (!e.noInterest) {
        odsetkiClass settlement(rate, rules.interestRounding, today());
        booked.interest = settlement.settleInterest(current.personId, current.paymentId, false,
                                                    amount.toFloat(), e.date);
        booked.days = settlement.arrears->daysOverdue;
    }

    // Read again so that the update compares against the row as it is stored after the settlement,
    // not the one built above.
    const std::optional<PaymentRow> written = data.payments().load(booked.paymentId);
    if (!written)
        throw StaleEntry();
    PaymentRow settled = *written;
    settled.DNI = booked.days;
    settled.ODSETKI = exact(booked.interest);
    if (!data.payments().update(*written, settled))
        throw StaleEntry();
    // The list is empty for a new payment; after a correction the released payments are settled on
    // top of the corrected one.
    if (!settleAgain(data, e.personId, laterPayments, rules.interestRounding))
        throw StaleEntry();
    return booked;
}
