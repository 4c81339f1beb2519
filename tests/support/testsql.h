#pragma once
#include "data/datamodules.h"
#include "db/tdb.h"

// What a test sets up and checks in the database goes through queries of its
// own on the data module's connection (DB->IBD): no window's query is touched.

// A query of the test's own on the connection of `db`; freed before the data module.
class TestQuery : public Query
{
public:
    explicit TestQuery(TDB &db = *DB) : Query(&db.IBD, QStringLiteral("test")) {}
};

// Runs a statement without rows on DB's connection with the values bound; no commit.
void execSql(const QString &sql, const QList<QueryValue> &values = {});

// The first column of a select's first row, as a number; DbError when it gives no row.
qint64 selectNumber(const QString &sql, const QList<QueryValue> &values = {});

// The settings in force of DB: what start-up reads and the windows read back.
inline Settings &settingsInForce()
{
    return DB->data().settings().current();
}
