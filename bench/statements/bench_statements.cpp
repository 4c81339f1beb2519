// Times one statement through our layer against Firebird's own interface with
// the statement prepared once: an INSERT into NALEZNOSC (key trigger, two
// indexes) and a SELECT by key, embedded.
// Our layer is timed two ways: a Query whose SQL is set once (the data modules'
// way) and openQuery/execQuery with the SQL and typed values on every call.
//   bench_statements [statements per pass]
#include "../rawstatement.h"
#include "db/schema.h"
#include "db/tdb.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

const char *const kInsert = "INSERT INTO NALEZNOSC (ID_DZIECI, MIESIAC, ROK, ODCH, STALAPL, RAZEMPL) "
                            "VALUES (:P, :M, :R, 0, :S, :RA)";
const char *const kSelect = "SELECT ID_DZIECI, MIESIAC, ROK, RAZEMPL, WPLATA FROM NALEZNOSC "
                            "WHERE ID_NALEZNOSC = :ID";
const char *const kSelectAll = "SELECT * FROM NALEZNOSC WHERE ID_NALEZNOSC = :ID";

// Microseconds per statement of each way, timed in turns (ten rounds of n/10
// statements each, a commit after every round), so that all ways meet the same
// table sizes and the same load on the machine.
QVector<double> timeInTurns(int n, const QVector<std::function<void(int)>> &ways, Connection &c)
{
    QVector<qint64> ns(ways.size(), 0);
    const int rounds = 10;
    const int perRound = qMax(1, n / rounds);
    for (int round = 0; round < rounds; ++round) {
        for (int w = 0; w < ways.size(); ++w) {
            c.transaction();
            QElapsedTimer t;
            t.start();
            for (int i = round * perRound; i < (round + 1) * perRound; ++i)
                ways[w](i);
            ns[w] += t.nsecsElapsed();
            c.commit();
        }
    }
    QVector<double> us;
    for (const qint64 v : ns)
        us << double(v) / 1000.0 / (rounds * perRound);
    return us;
}

void report(const char *what, double raw, double module, double windows)
{
    std::printf("%-34s raw %6.1f us | Query, SQL set once %6.1f us (%.2fx) | openQuery/execQuery %6.1f us (%.2fx)\n",
                what, raw, module, module / raw, windows, windows / raw);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    prepareFirebirdEnvironment();
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("BENCH.GDB"));
    createFreshDatabase(path);
    TDB db;
    Connection &c = db.IBD;
    c.setDatabaseName(path);

    // INSERT: values as the program has them (person, month, year, two amounts).
    const Decimal fee(25000, 2), total(37050, 2);
    RawStatement rawInsert(c, kInsert);
    Query insert(&c, QStringLiteral("insert"));
    insert.setSql(QString::fromLatin1(kInsert));
    const QString insertSql = QString::fromLatin1(kInsert);
    Query viaModule(&c, QStringLiteral("module")); // what openQuery and execQuery run on
    const QVector<double> ins = timeInTurns(n, {
        [&](int i) {
            rawInsert.set(0, i); // each way its own persons: no way meets another's index keys
            rawInsert.set(1, 1 + i % 12);
            rawInsert.set(2, 2024);
            rawInsert.set(3, fee.units());
            rawInsert.set(4, total.units());
            rawInsert.execute();
        },
        [&](int i) {
            insert.setParam(QStringLiteral("P"), 1000000 + i);
            insert.setParam(QStringLiteral("M"), 1 + i % 12);
            insert.setParam(QStringLiteral("R"), 2024);
            insert.setParam(QStringLiteral("S"), QVariant::fromValue(fee));
            insert.setParam(QStringLiteral("RA"), QVariant::fromValue(total));
            insert.exec();
        },
        [&](int i) {
            db.execQuery(&viaModule, insertSql,
                         {{QStringLiteral("P"), 2000000 + i}, {QStringLiteral("M"), 1 + i % 12},
                          {QStringLiteral("R"), 2024}, {QStringLiteral("S"), QVariant::fromValue(fee)},
                          {QStringLiteral("RA"), QVariant::fromValue(total)}});
        }}, c);
    report("INSERT INTO NALEZNOSC", ins[0], ins[1], ins[2]);

    for (const char *sql : {kSelect, kSelectAll}) {
        RawStatement rawSelect(c, sql);
        Query select(&c, QStringLiteral("select"));
        select.setSql(QString::fromLatin1(sql));
        qint64 rows = 0;
        const int keys = 3 * n;
        const QString selectSql = QString::fromLatin1(sql);
        const QVector<double> sel = timeInTurns(n, {
            [&](int i) {
                rawSelect.set(0, 1 + (i * 7) % keys);
                rows += rawSelect.fetch();
            },
            [&](int i) {
                select.setParam(QStringLiteral("ID"), 1 + (i * 7) % keys);
                select.open();
                rows += select.recordCount();
            },
            [&](int i) {
                db.openQuery(&viaModule, selectSql, {{QStringLiteral("ID"), 1 + (i * 7) % keys}});
                rows += viaModule.recordCount();
            }}, c);
        if (rows != 3LL * n)
            std::printf("unexpected row count %lld\n", static_cast<long long>(rows));
        report(sql == kSelect ? "SELECT 5 columns by key" : "SELECT * (38 columns) by key", sel[0], sel[1], sel[2]);
    }
    std::printf("goal: at most 1.30x\n");
    return 0;
}
