#pragma once
#include "db/decimal.h"

#include <QList>
#include <QPair>
#include <QVariant>

class Query;

// Binding for the arrears and interest statements: values go to the database in
// their own types (amounts as exact decimals), never as text.
using Bindings = QList<QPair<QString, QVariant>>;

// An amount worked out in single precision, as the NUMERIC column stores it.
inline QVariant amountParam(float amount, int scale = 2)
{
    return QVariant::fromValue(Decimal::fromDouble(amount, scale));
}

// Closes the query, sets the statement, binds and opens it (first row current).
void openStatement(Query *q, const QString &sql, const Bindings &params = {});
// The same for a statement without rows: bind, prepare, execute, unprepare.
void execStatement(Query *q, const QString &sql, const Bindings &params = {});
