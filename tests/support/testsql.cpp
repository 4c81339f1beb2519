/*
 * Runs single statements through short-lived queries on DB's connection, so DB must be set first.
 */
#include "testsql.h"

void execSql(const QString &sql, const QList<QueryValue> &values)
{
    TestQuery q;
    DB->execQuery(&q, sql, values);
}

// A NULL in that column comes back as 0.
qint64 selectNumber(const QString &sql, const QList<QueryValue> &values)
{
    TestQuery q;
    DB->openQuery(&q, sql, values);
    if (q.isEmpty())
        throw DbError(QStringLiteral("No row: %1").arg(sql));
    return q.value(0, 0).toLongLong();
}
