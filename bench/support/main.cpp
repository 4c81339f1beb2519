// Makes the kept ten-year databases now (the benchmarks would make them on
// first use) and prints their paths and row counts.
//   bench_history [sweep|large]...      (default: both)
#include "historyseed.h"

#include "db/connection.h"
#include "db/query.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

// Opens the database, prints its path, then one line for each listed table with its row count. The
// table name goes into the text with arg() because SQL takes no parameter in place of a table
// name; the names come from the fixed list.
void describe(const QString &path)
{
    Connection c;
    c.setDatabaseName(path);
    Query q(&c, QStringLiteral("count"));
    std::printf("%s\n", qPrintable(path));
    for (const char *table : {"DZIECI", "MIESIACP", "DZIECIM", "NALEZNOSC", "WPLATY", "OBECNOSC", "OBECNOSCR",
                              "ZALEGLOSC", "ODSETKI", "ZDODATKOWE"}) {
        q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM %1").arg(QLatin1String(table)));
        q.open();
        std::printf("  %-10s %9lld\n", table, static_cast<long long>(q.asInt(QStringLiteral("N"))));
        q.close();
    }
    c.detach();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList which = app.arguments().mid(1);
    if (which.isEmpty())
        which = {QStringLiteral("sweep"), QStringLiteral("large")};
    for (const QString &w : which) {
        // A shape of one's own: "custom:200,100,10,5" gives 200 kindergarten children, 100 nursery
        // children, 10 employees and 5 years from 2016. A number left out counts as 0.
        if (w.startsWith(QLatin1String("custom:"))) {
            const QStringList n = w.mid(7).split(QLatin1Char(','));
            describe(keptHistory(HistoryShape{n.value(0).toInt(), n.value(1).toInt(), n.value(2).toInt(), 2016, n.value(3).toInt()}));
            continue;
        }
        // Any word other than "large" gives the sweep history.
        describe(keptHistory(w == QLatin1String("large") ? largeHistory() : sweepHistory()));
    }
    return 0;
}
