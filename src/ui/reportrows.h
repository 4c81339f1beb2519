#pragma once
// Reading the rows of a query into the plain rows a printout is built from.

#include "db/query.h"

#include <QSignalBlocker>
#include <QVector>

// Calls `read` on the query standing on each of its rows in turn and gathers
// the results. The query ends on the row it stood on, and grids that show it
// never see it move.
template <typename Row, typename Read>
QVector<Row> readReportRows(Query &query, Read read)
{
    const QSignalBlocker block(&query);
    const int keep = query.row();
    QVector<Row> rows;
    rows.reserve(query.recordCount());
    for (int i = 0; i < query.recordCount(); ++i) {
        query.setRow(i);
        rows.append(read(static_cast<const Query &>(query)));
    }
    query.setRow(keep);
    return rows;
}
