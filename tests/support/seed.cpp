/*
 * Writes test rows and commits them one call at a time, so that other connections can see them as
 * soon as a call returns. Groups go in by a direct INSERT, the other rows through the data
 * modules. The keys returned feed the later calls: a group's key goes into a person, a person's
 * into month plans and charges, and a charges key into payments.
 */
#include "seed.h"
#include "db/tdb.h"

#include <QTest>

// The failure is recorded without leaving this function, so after a bad text the caller still gets
// a default Decimal.
Decimal amount(const QString &text)
{
    Decimal d;
    if (!Decimal::parse(text, &d))
        QTest::qFail(qPrintable(QStringLiteral("not an amount: ") + text), __FILE__, __LINE__);
    return d;
}

Seed::Seed(TDB &db) : m_db(db) {}

DataModules &Seed::data() { return m_db.data(); }

// The write must return a value, since its result is held across the commit; that is why dayOff
// returns a 0 nobody reads. If the write throws, the commit is not reached.
template <class F>
auto Seed::committed(F write)
{
    auto result = write();
    m_db.IBD.commit();
    return result;
}

qint64 Seed::group(int type, const QString &name)
{
    return committed([&] {
        Query q(&m_db.IBD, QStringLiteral("seed"));
        // RETURNING hands back the new key as a field of the same statement, so no second query is
        // needed.
        q.setSql(QStringLiteral("INSERT INTO GRUPA (NAZWA, OPIS, TYP, OPIEKUN, ARCH, US) "
                                "VALUES (:NAZWA, '', :TYP, '', 0, 0) RETURNING ID_GRUPA"));
        q.setParam(QStringLiteral("NAZWA"), name);
        q.setParam(QStringLiteral("TYP"), type);
        q.exec();
        return q.asInt(QStringLiteral("ID_GRUPA"));
    });
}

qint64 Seed::person(qint64 groupId, const QString &firstName, const QString &surname,
                    const std::optional<StandingPlanRow> &plan, PersonRow row)
{
    return committed([&] {
        row.ID_GRUPA = groupId;
        row.IMIE = firstName;
        row.NAZWISKO = surname;
        // Defaults go only into fields left unset: an ARCH of 1 passed in the row stands.
        if (!row.ARCH)
            row.ARCH = 0;
        if (!row.US)
            row.US = 0;
        const qint64 id = data().persons().insertPerson(row);
        if (plan) {
            // The plan needs the new person's key. It is set on a copy, so one plan can serve
            // several persons, and both rows share one commit.
            StandingPlanRow p = *plan;
            p.ID_DZIECI = id;
            data().persons().insertPlan(p);
        }
        return id;
    });
}

qint64 Seed::month(int groupType, int month, int year, const QString &rate, BillingMonthRow row)
{
    return committed([&] {
        row.MIESIAC = month;
        row.ROK = year;
        row.TYPG = groupType;
        row.ODSETKI = amount(rate);
        if (!row.TYPODS)
            row.TYPODS = 1;
        // Only a null text takes the default; an empty one that is not null stays as given.
        if (row.NALICZANIE.isNull())
            row.NALICZANIE = QStringLiteral("TAK");
        return data().months().insertMonth(row);
    });
}

void Seed::dayOff(int groupType, int month, int year, int day)
{
    committed([&] {
        data().months().insertDayOff({day, month, year, groupType});
        return 0;
    });
}

qint64 Seed::monthPlan(qint64 personId, int month, int year, MonthPlanRow row)
{
    return committed([&] {
        row.ID_DZIECI = personId;
        row.MIESIAC = month;
        row.ROK = year;
        if (!row.ODPIS)
            row.ODPIS = 0;
        return data().months().insertMonthPlan(row);
    });
}

qint64 Seed::charges(qint64 personId, int month, int year, const QString &interest, const QString &total,
                     ChargesRow row)
{
    return committed([&] {
        row.ID_DZIECI = personId;
        row.MIESIAC = month;
        row.ROK = year;
        if (!row.ODCH)
            row.ODCH = 0;
        // Zero with two decimals, 0.00.
        if (!row.WPLATA)
            row.WPLATA = Decimal(0, 2);
        row.ODSETKIPL = amount(interest);
        row.RAZEMPL = amount(total);
        return data().charges().insert(row);
    });
}

// This makes two commits, so if the charges row fails, the month plan stays in the database.
qint64 Seed::chargedMonth(qint64 personId, int month, int year, const QString &interest, const QString &total)
{
    monthPlan(personId, month, year);
    return charges(personId, month, year, interest, total);
}

qint64 Seed::payment(qint64 chargesId, const QString &amountText, const QDate &date, PaymentRow row)
{
    return committed([&] {
        row.ID_NALEZNOSC = chargesId;
        row.KWOTA = amount(amountText);
        row.DATA = date;
        // The loop goes over pointers so that the zeros land in the row itself, not in copies.
        for (OptInt *f : {&row.DNI, &row.ODCH, &row.NRA, &row.ROKW})
            if (!*f)
                *f = 0;
        if (!row.ODSETKI)
            row.ODSETKI = Decimal(0, 2);
        return data().payments().insert(row);
    });
}

qint64 Seed::arrear(qint64 personId, qint64 monthId, const QString &amountText, const QString &settled,
                    const QDate &arisen, qint64 paymentId)
{
    return committed([&] {
        ArrearRow row;
        row.ID_DZIECI = personId;
        row.ID_MIESIACP = monthId;
        row.ID_WPLATY = paymentId;
        row.KWOTA = amount(amountText);
        row.KWOTA_UREGULOWANA = amount(settled);
        row.DATA_POWSTANIA = arisen;
        return data().arrears().insertArrear(row);
    });
}

// Nothing is filled in here: the row is written just as the caller made it.
qint64 Seed::interest(InterestRow row)
{
    return committed([&] { return data().arrears().insertInterest(row); });
}
