#include "zaleglosc.h"
#include "statements.h"
#include "db/tdb.h"

zaleglosc::zaleglosc(float amount, const QDate &arisenDate, qint32 personId, qint32 monthId,
                     qint32 paymentId)
    : amount(amount), arisenDate(arisenDate), personId(personId), monthId(monthId),
      paymentId(paymentId)
{
}

void zaleglosc::insertIfNew()
{
    openStatement(DB->Query17,
                  QStringLiteral("SELECT * FROM ZALEGLOSC WHERE DATA_POWSTANIA=:DP AND ID_DZIECI=:ID"),
                  {{QStringLiteral("DP"), arisenDate}, {QStringLiteral("ID"), personId}});
    if (!DB->Query17->isEmpty())
        return;
    if (amount == 0)
        return;
    execStatement(DB->Query19,
                  QStringLiteral("INSERT INTO ZALEGLOSC(KWOTA,KWOTA_UREGULOWANA,DATA_POWSTANIA,ID_DZIECI,"
                                 "ID_MIESIACP,ID_WPLATY) VALUES(:K,0,:DP,:ID,:ID_MP,:ID_W)"),
                  {{QStringLiteral("K"), amountParam(amount)},
                   {QStringLiteral("DP"), arisenDate},
                   {QStringLiteral("ID"), personId},
                   {QStringLiteral("ID_MP"), monthId},
                   {QStringLiteral("ID_W"), paymentId}});
}

void zaleglosc::adjustSettled(qint32 arrearsId, bool add)
{
    const QString sql = add ? QStringLiteral("UPDATE ZALEGLOSC SET KWOTA_UREGULOWANA=KWOTA_UREGULOWANA+:K "
                                             "WHERE ID_ZALEGLOSC=:ID_ZA")
                            : QStringLiteral("UPDATE ZALEGLOSC SET KWOTA_UREGULOWANA=KWOTA_UREGULOWANA-:K "
                                             "WHERE ID_ZALEGLOSC=:ID_ZA");
    execStatement(DB->Query19, sql,
                  {{QStringLiteral("K"), amountParam(coveredAmount)}, {QStringLiteral("ID_ZA"), arrearsId}});
}

void zaleglosc::subtractOpenArrears()
{
    openStatement(DB->Query18,
                  QStringLiteral("SELECT SUM(KWOTA-KWOTA_UREGULOWANA) AS DOTYCHCZASOWA_ZALEGLOSC "
                                 "FROM ZALEGLOSC WHERE ID_DZIECI=:ID"),
                  {{QStringLiteral("ID"), personId}});
    // Read before the delete below, so the rows it removes still count.
    const float open = DB->Query18->isEmpty() ? 0.f : DB->Query18->asFloat(QStringLiteral("DOTYCHCZASOWA_ZALEGLOSC"));
    if (amount == 0)
        deleteMonthArrears(monthId, personId);
    amount = amount - open;
}

void deleteMonthArrears(qint32 monthId, qint32 personId)
{
    if (personId == 0)
        execStatement(DB->Query19, QStringLiteral("DELETE FROM ZALEGLOSC WHERE ID_MIESIACP=:ID_MIESIACP"),
                      {{QStringLiteral("ID_MIESIACP"), monthId}});
    else
        execStatement(DB->Query19,
                      QStringLiteral("DELETE FROM ZALEGLOSC WHERE ID_MIESIACP=:ID_MIESIACP AND ID_DZIECI=:ID_DZIECI"),
                      {{QStringLiteral("ID_MIESIACP"), monthId}, {QStringLiteral("ID_DZIECI"), personId}});
}
