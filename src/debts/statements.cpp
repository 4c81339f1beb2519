/*
 * Runs parameterised SQL on a Query the caller owns; both entry points share one preparation step,
 * which closes any earlier result before replacing the statement text.
 */
#include "statements.h"
#include "db/query.h"

namespace {

void prepareStatement(Query *q, const QString &sql, const Bindings &params)
{
    q->close();
    q->setSql(sql);
    for (const auto &p : params)
        q->setParam(p.first, p.second);
    q->prepare();
}

} // namespace

void openStatement(Query *q, const QString &sql, const Bindings &params)
{
    prepareStatement(q, sql, params);
    q->open();
}

void execStatement(Query *q, const QString &sql, const Bindings &params)
{
    prepareStatement(q, sql, params);
    q->exec();
    q->unprepare();
}
