#include "debtsfixture.h"
#include "db/query.h"

namespace {

QVariant amount(const QString &text)
{
    Decimal d;
    Decimal::parse(text, &d);
    return QVariant::fromValue(d);
}

QString money(const QVariant &v)
{
    return v.isValid() ? v.value<Decimal>().toMoney() : QStringLiteral("null");
}

} // namespace

DebtsFixture::DebtsFixture() = default;
DebtsFixture::~DebtsFixture() = default;

int DebtsFixture::insertReturning(const QString &sql, const QList<QPair<QString, QVariant>> &params)
{
    Query q(&db.db().IBD, QStringLiteral("fixture"));
    q.setSql(sql);
    for (const auto &p : params)
        q.setParam(p.first, p.second);
    q.exec();
    const int key = q.isEmpty() ? 0 : static_cast<int>(q.asInt(q.fieldNames().value(0)));
    db.db().IBD.commit();
    return key;
}

void DebtsFixture::exec(const QString &sql)
{
    insertReturning(sql, {});
}

int DebtsFixture::addGroup(int type)
{
    return insertReturning(QStringLiteral("INSERT INTO GRUPA(NAZWA,OPIS,TYP,ARCH,US) VALUES('G','',:T,0,0) "
                                          "RETURNING ID_GRUPA"),
                           {{QStringLiteral("T"), type}});
}

int DebtsFixture::addPerson(const QString &firstName, const QString &surname, int groupId)
{
    return insertReturning(QStringLiteral("INSERT INTO DZIECI(ID_GRUPA,IMIE,NAZWISKO,ARCH,US) "
                                          "VALUES(:G,:I,:N,0,0) RETURNING ID_DZIECI"),
                           {{QStringLiteral("G"), groupId}, {QStringLiteral("I"), firstName},
                            {QStringLiteral("N"), surname}});
}

int DebtsFixture::addMonth(int type, int month, int year, const QString &rate)
{
    return insertReturning(QStringLiteral("INSERT INTO MIESIACP(MIESIAC,ROK,TYPG,ODSETKI,TYPODS,NALICZANIE) "
                                          "VALUES(:M,:R,:T,:O,1,'TAK') RETURNING ID_MIESIACP"),
                           {{QStringLiteral("M"), month}, {QStringLiteral("R"), year},
                            {QStringLiteral("T"), type}, {QStringLiteral("O"), amount(rate)}});
}

void DebtsFixture::addPersonMonth(int personId, int month, int year)
{
    insertReturning(QStringLiteral("INSERT INTO DZIECIM(ID_DZIECI,MIESIAC,ROK,ODPIS) VALUES(:D,:M,:R,0)"),
                    {{QStringLiteral("D"), personId}, {QStringLiteral("M"), month}, {QStringLiteral("R"), year}});
}

int DebtsFixture::addCharges(int personId, int month, int year, const QString &interest, const QString &total)
{
    return insertReturning(QStringLiteral("INSERT INTO NALEZNOSC(ID_DZIECI,MIESIAC,ROK,ODCH,ODSETKIPL,RAZEMPL,WPLATA) "
                                          "VALUES(:D,:M,:R,0,:O,:RP,0) RETURNING ID_NALEZNOSC"),
                           {{QStringLiteral("D"), personId}, {QStringLiteral("M"), month},
                            {QStringLiteral("R"), year}, {QStringLiteral("O"), amount(interest)},
                            {QStringLiteral("RP"), amount(total)}});
}

int DebtsFixture::addChargedMonth(int personId, int month, int year, const QString &interest,
                                  const QString &total)
{
    addPersonMonth(personId, month, year);
    return addCharges(personId, month, year, interest, total);
}

int DebtsFixture::addArrears(int personId, int monthId, const QString &amountText, const QString &settled,
                             const QDate &arisen, int paymentId)
{
    return insertReturning(QStringLiteral("INSERT INTO ZALEGLOSC(ID_DZIECI,ID_MIESIACP,ID_WPLATY,KWOTA,"
                                          "KWOTA_UREGULOWANA,DATA_POWSTANIA) VALUES(:D,:M,:W,:K,:U,:DP) "
                                          "RETURNING ID_ZALEGLOSC"),
                           {{QStringLiteral("D"), personId}, {QStringLiteral("M"), monthId},
                            {QStringLiteral("W"), paymentId}, {QStringLiteral("K"), amount(amountText)},
                            {QStringLiteral("U"), amount(settled)}, {QStringLiteral("DP"), arisen}});
}

int DebtsFixture::addPayment(int chargesId, const QString &amountText, const QDate &date)
{
    return insertReturning(QStringLiteral("INSERT INTO WPLATY(ID_NALEZNOSC,KWOTA,DATA,DNI,ODSETKI,ODCH,NRA,ROKW) "
                                          "VALUES(:N,:K,:D,0,0,0,0,0) RETURNING ID_WPLATY"),
                           {{QStringLiteral("N"), chargesId}, {QStringLiteral("K"), amount(amountText)},
                            {QStringLiteral("D"), date}});
}

void DebtsFixture::deleteArrears(int arrearsId)
{
    insertReturning(QStringLiteral("DELETE FROM ZALEGLOSC WHERE ID_ZALEGLOSC=:Z"), {{QStringLiteral("Z"), arrearsId}});
}

void DebtsFixture::deletePayment(int paymentId)
{
    insertReturning(QStringLiteral("DELETE FROM WPLATY WHERE ID_WPLATY=:W"), {{QStringLiteral("W"), paymentId}});
}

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
