#include "paymentreview.h"
#include "registration.h"
#include "data/datamodules.h"
#include "debts/odsetkiclass.h"
#include "debts/zaleglosc.h"

namespace {

OptDecimal optDecimal(const Query &q, const QString &f)
{
    return q.isNull(f) ? OptDecimal() : OptDecimal(q.asDecimal(f));
}

OptInt optInt(const Query &q, const QString &f)
{
    return q.isNull(f) ? OptInt() : OptInt(static_cast<int>(q.asInt(f)));
}

Decimal value(const OptDecimal &d) { return d.value_or(Decimal(0, 2)); }

} // namespace

ListedPayment ListedPayment::fromRow(const Query &q)
{
    ListedPayment p;
    if (!q.isOpen() || q.eof())
        return p;
    p.personId = q.asInt(QStringLiteral("ID_DZIECI"));
    p.paymentId = q.asInt(QStringLiteral("ID_WPLATY"));
    p.chargesId = q.asInt(QStringLiteral("ID_NALEZNOSC"));
    p.firstName = q.asString(QStringLiteral("IMIE")).trimmed();
    p.surname = q.asString(QStringLiteral("NAZWISKO")).trimmed();
    p.KWOTA = optDecimal(q, QStringLiteral("WPLATYKW"));
    p.DATA = q.asDate(QStringLiteral("WPLATYDAT"));
    p.DNI = optInt(q, QStringLiteral("WPLATYDNI"));
    p.ODSETKI = optDecimal(q, QStringLiteral("WPLATYODS"));
    p.NRA = optInt(q, QStringLiteral("WPLATYNRA"));
    p.NRWYC = q.asString(QStringLiteral("NRWYC"));
    p.WPLATA = optDecimal(q, QStringLiteral("WPLATA"));
    p.RAZEMPL = optDecimal(q, QStringLiteral("RAZEMPL"));
    p.DATAZAP = q.asDate(QStringLiteral("DATAZAP"));
    p.GOTOWKA = optInt(q, QStringLiteral("GOTOWKA"));
    return p;
}

QString ListedPayment::personName() const { return firstName + QLatin1Char(' ') + surname; }

StaleListRow::StaleListRow(const QString &what)
    : DbError(QStringLiteral("Ta płatność lub należność, na której stoi, została w międzyczasie zmieniona albo "
                             "usunięta na innym stanowisku. ")
              + what + QStringLiteral(" Lista została odświeżona; sprawdź płatność i spróbuj ponownie."))
{
}

void requireUnchanged(DataModules &data, const ListedPayment &l, const QString &what)
{
    const std::optional<PaymentRow> p = data.payments().load(l.paymentId);
    const std::optional<ChargesRow> c = data.charges().load(l.chargesId);
    const bool same = p && c && p->ID_NALEZNOSC == l.chargesId && p->KWOTA == l.KWOTA && p->DATA == l.DATA
        && p->DNI == l.DNI && p->ODSETKI == l.ODSETKI && p->NRA == l.NRA && p->NRWYC.trimmed() == l.NRWYC.trimmed()
        && c->WPLATA == l.WPLATA && c->RAZEMPL == l.RAZEMPL && c->DATAZAP == l.DATAZAP && c->GOTOWKA == l.GOTOWKA;
    if (!same)
        throw StaleListRow(what);
}

void deletePayment(DataModules &data, const ListedPayment &l)
{
    holdPaymentBilling(data, data.persons().groupTypeOf(l.personId), QStringLiteral("Płatność nie została usunięta"));
    const QString what = QStringLiteral("Nic nie zostało usunięte.");
    requireUnchanged(data, l, what);
    const std::optional<ChargesRow> charges = data.charges().load(l.chargesId);

    const auto paymentId = static_cast<qint32>(l.paymentId);
    zaleglosc undo;
    for (const InterestRow &row : data.arrears().interestOfPayment(l.paymentId)) {
        undo.coveredAmount = value(row.KWOTA_POKRYCIA).toFloat();
        undo.adjustSettled(static_cast<qint32>(row.ID_ZALEGLOSC.value_or(0)), false);
    }
    deletePaymentInterest(paymentId);
    deletePaymentArrears(paymentId);
    if (!data.payments().remove(l.paymentId))
        throw StaleListRow(what);
    data.bank().forgetPayment(l.paymentId); // its bank line may be imported again

    // The charges row as its remaining payments leave it.
    ChargesRow left = *charges;
    Decimal paid(0, 2);
    std::optional<PaymentRow> last;
    for (const PaymentRow &p : data.payments().forCharges(l.chargesId)) {
        paid = paid + value(p.KWOTA);
        if (!last || last->DATA <= p.DATA)
            last = p;
    }
    left.WPLATA = paid;
    left.DATAZAP = last ? last->DATA : QDate();
    left.GOTOWKA = last ? OptInt(last->NRA.value_or(0) > 0 ? 1 : 2) : OptInt();
    if (!data.charges().update(*charges, left))
        throw StaleListRow(what);
}

QVector<ConfirmationInterest> paymentInterest(DataModules &data, qint64 paymentId)
{
    QVector<ConfirmationInterest> rows;
    ArrearsData &arrears = data.arrears();
    for (const InterestRow &r : arrears.interestOfPayment(paymentId)) {
        if (!(Decimal(0, 2) < value(r.KWOTA)))
            continue; // a record of coverage only
        const auto a = arrears.loadArrear(r.ID_ZALEGLOSC.value_or(0));
        rows.append({a ? a->DATA_POWSTANIA : QDate(), r.DNI_ZAL.value_or(0), a ? value(a->KWOTA) : Decimal(0, 2),
                     value(r.KWOTA_POKRYCIA), value(r.KWOTA)});
    }
    return rows;
}
