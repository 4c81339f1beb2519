/*
 * Writes arrears, charges and payments through the shared seed and turns the resulting rows into
 * short strings that a test can compare in one go. The add methods pass on to the seed and return
 * the new row's key as an int; the delete methods go through the seed's data objects and commit
 * themselves. The readers run their own SQL on the same connection, so they show what is stored
 * rather than what an object holds in memory.
 */
#include "debtsfixture.h"
#include "db/query.h"

namespace {

// Keeps a NULL column apart from a zero: the first reads "null", the second "0,00".
QString money(const QVariant &v)
{
    return v.isValid() ? v.value<Decimal>().toMoney() : QStringLiteral("null");
}

} // namespace

// The default member initialisers do the work in declaration order: the date, the fixed today, the
// database, then the seed built on that database.
DebtsFixture::DebtsFixture() = default;
// Members go in reverse order, so the seed is gone before its database.
DebtsFixture::~DebtsFixture() = default;

// Commits at once, so a row or table change made here is settled before the code under test runs.
void DebtsFixture::exec(const QString &sql)
{
    Query q(&db.db().IBD, QStringLiteral("fixture"));
    q.setSql(sql);
    q.exec();
    db.db().IBD.commit();
}

int DebtsFixture::addGroup(int type)
{
    return int(seed.group(type));
}

// The seed takes the group first, so the arguments change places here.
int DebtsFixture::addPerson(const QString &firstName, const QString &surname, int groupId)
{
    return int(seed.person(groupId, firstName, surname));
}

// The rate is text, such as "0.05", which spares it a detour through binary floating point.
int DebtsFixture::addMonth(int type, int month, int year, const QString &rate)
{
    return int(seed.month(type, month, year, rate));
}

void DebtsFixture::addPersonMonth(int personId, int month, int year)
{
    seed.monthPlan(personId, month, year);
}

int DebtsFixture::addCharges(int personId, int month, int year, const QString &interest, const QString &total)
{
    return int(seed.charges(personId, month, year, interest, total));
}

int DebtsFixture::addChargedMonth(int personId, int month, int year, const QString &interest,
                                  const QString &total)
{
    return int(seed.chargedMonth(personId, month, year, interest, total));
}

int DebtsFixture::addArrears(int personId, int monthId, const QString &amountText, const QString &settled,
                             const QDate &arisen, int paymentId)
{
    return int(seed.arrear(personId, monthId, amountText, settled, arisen, paymentId));
}

int DebtsFixture::addPayment(int chargesId, const QString &amountText, const QDate &date)
{
    return int(seed.payment(chargesId, amountText, date));
}

void DebtsFixture::deleteArrears(int arrearsId)
{
    seed.data().arrears().removeArrear(arrearsId);
    db.db().IBD.commit();
}

void DebtsFixture::deletePayment(int paymentId)
{
    seed.data().payments().remove(paymentId);
    db.db().IBD.commit();
}

// A deleted or unknown key gives "none", so a test can tell a missing row from one with zero
// amounts.
QString DebtsFixture::arrears(int arrearsId)
{
    Query q(&db.db().IBD, QStringLiteral("fixture"));
    q.setSql(QStringLiteral("SELECT KWOTA, KWOTA_UREGULOWANA, DATA_POWSTANIA FROM ZALEGLOSC WHERE ID_ZALEGLOSC=:Z"));
    q.setParam(QStringLiteral("Z"), arrearsId);
    q.open();
    if (q.isEmpty())
        return QStringLiteral("none");
    return QStringLiteral("%1/%2/%3")
        .arg(money(q.value(QStringLiteral("KWOTA"))), money(q.value(QStringLiteral("KWOTA_UREGULOWANA"))),
             q.asDate(QStringLiteral("DATA_POWSTANIA")).toString(Qt::ISODate));
}

// A row reads like "z4 w17 0,50 0.0500 100,00 10d k-". Tests compare the whole list, so the order
// by key matters.
QStringList DebtsFixture::interestRows()
{
    Query q(&db.db().IBD, QStringLiteral("fixture"));
    q.setSql(QStringLiteral("SELECT * FROM ODSETKI ORDER BY ID_ODSETKI"));
    q.open();
    QStringList rows;
    for (q.first(); !q.eof(); q.next())
        rows << QStringLiteral("z%1 w%2 %3 %4 %5 %6d k%7")
                    .arg(q.asInt(QStringLiteral("ID_ZALEGLOSC")))
                    .arg(q.asInt(QStringLiteral("ID_WPLATY")))
                    .arg(money(q.value(QStringLiteral("KWOTA"))))
                    .arg(q.asDecimal(QStringLiteral("OPROCENTOWANIE")).toString())
                    .arg(money(q.value(QStringLiteral("KWOTA_POKRYCIA"))))
                    .arg(q.asInt(QStringLiteral("DNI_ZAL")))
                    .arg(q.isNull(QStringLiteral("KWART")) ? QStringLiteral("-") : q.asString(QStringLiteral("KWART")));
    // An empty table gives an empty list.
    return rows;
}

// Kept apart from interestRows so that the charges row can be checked without entering the longer
// strings.
QStringList DebtsFixture::interestBills()
{
    Query q(&db.db().IBD, QStringLiteral("fixture"));
    q.setSql(QStringLiteral("SELECT ID_ZALEGLOSC, ID_NALEZNOSC FROM ODSETKI ORDER BY ID_ODSETKI"));
    q.open();
    QStringList rows;
    for (q.first(); !q.eof(); q.next())
        rows << QStringLiteral("z%1→%2")
                    .arg(q.asInt(QStringLiteral("ID_ZALEGLOSC")))
                    .arg(q.isNull(QStringLiteral("ID_NALEZNOSC")) ? QStringLiteral("-")
                                                                  : q.asString(QStringLiteral("ID_NALEZNOSC")));
    return rows;
}

QString DebtsFixture::charges(int chargesId)
{
    Query q(&db.db().IBD, QStringLiteral("fixture"));
    q.setSql(QStringLiteral("SELECT ODSETKIPL, RAZEMPL FROM NALEZNOSC WHERE ID_NALEZNOSC=:N"));
    q.setParam(QStringLiteral("N"), chargesId);
    q.open();
    return QStringLiteral("%1/%2").arg(money(q.value(QStringLiteral("ODSETKIPL"))),
                                       money(q.value(QStringLiteral("RAZEMPL"))));
}
