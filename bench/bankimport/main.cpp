// Times a bank statement import of 10,000 lines for 1,000 persons (ten months
// each, paid late so that interest is worked out), each run in a process of its
// own, against its same-work floor: the statements the import sent, with the
// same values (its reads of open charges and every write), replayed through
// Firebird's own interface (bench/support/replay.h). Medians of three runs.
//   bench_bankimport [persons] [months]
#include "payments/bankimport.h"
#include "replay.h"
#include "historyseed.h"

#include "core/messages.h"
#include "db/programfolder.h"
#include "db/query.h"
#include "tempdatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

const int kYear = 2024;

void seed(TDB &db, int persons, int months)
{
    Connection &c = db.IBD;
    Query group(&c, QStringLiteral("g"));
    group.setSql(QStringLiteral("INSERT INTO GRUPA (NAZWA, OPIS, TYP, OPIEKUN, ARCH, US) "
                                "VALUES ('A', '', 1, '', 0, 0) RETURNING ID_GRUPA"));
    group.exec();
    const qint64 groupId = group.asInt(QStringLiteral("ID_GRUPA"));
    Query month(&c, QStringLiteral("m"));
    month.setSql(QStringLiteral("INSERT INTO MIESIACP (MIESIAC, ROK, TYPG, NALICZANIE, ODSETKI, DATAPL) "
                                "VALUES (:M, :R, 1, 'TAK', 0.05, :D)"));
    for (int m = 1; m <= months; ++m) {
        month.setParam(QStringLiteral("M"), m);
        month.setParam(QStringLiteral("R"), kYear);
        month.setParam(QStringLiteral("D"), QDate(kYear, m, 15));
        month.exec();
    }
    Query person(&c, QStringLiteral("p"));
    person.setSql(QStringLiteral("INSERT INTO DZIECI (ID_GRUPA, IMIE, NAZWISKO, ARCH, US, ID_DLUZNIKA) "
                                 "VALUES (:G, 'Jan', :N, 0, 0, :ID) RETURNING ID_DZIECI"));
    Query plan(&c, QStringLiteral("dm"));
    plan.setSql(QStringLiteral("INSERT INTO DZIECIM (ID_DZIECI, MIESIAC, ROK, ODPIS) VALUES (:P, :M, :R, 0)"));
    Query charge(&c, QStringLiteral("n"));
    charge.setSql(QStringLiteral("INSERT INTO NALEZNOSC (ID_DZIECI, MIESIAC, ROK, ODCH, RAZEMPL, WPLATA, DATAPL) "
                                 "VALUES (:P, :M, :R, 0, 500, 0, :D)"));
    for (int p = 0; p < persons; ++p) {
        person.setParam(QStringLiteral("G"), groupId);
        person.setParam(QStringLiteral("N"), QStringLiteral("Kowalski %1").arg(p));
        person.setParam(QStringLiteral("ID"), QStringLiteral("D%1").arg(p, 6, 10, QLatin1Char('0')));
        person.exec();
        const qint64 id = person.asInt(QStringLiteral("ID_DZIECI"));
        for (int m = 1; m <= months; ++m) {
            for (Query *q : {&plan, &charge}) {
                q->setParam(QStringLiteral("P"), id);
                q->setParam(QStringLiteral("M"), m);
                q->setParam(QStringLiteral("R"), kYear);
            }
            charge.setParam(QStringLiteral("D"), QDate(kYear, m, 15));
            plan.exec();
            charge.exec();
        }
    }
    c.commit();
}

QStringList bankFile(int persons, int months)
{
    QStringList lines{QStringLiteral("\"h\"|\"h\"|\"h\"|\"h\"|\"h\"|\"h\"|\"h\"|\"h\"|\"h\"|\"h\"|\"h\"|\"h\"")};
    int n = 0;
    for (int m = 1; m <= months; ++m)
        for (int p = 0; p < persons; ++p)
            lines << QStringLiteral("\"1\"|\"PL\"|\"%1\"|\"%2\"|\"a\"|\"12345\"|\"D%3\"|\"b\"|\"c\"|\"d\"|\"%4/%5\"|\"e\"")
                         .arg(++n)
                         .arg(QDate(kYear, m, 20).toString(QStringLiteral("yyyy-MM-dd")))
                         .arg(p, 6, 10, QLatin1Char('0'))
                         .arg(m)
                         .arg(kYear);
    return lines;
}

} // namespace

namespace {

const int kRounds = 3;

// In a process of its own, on a copy of the seeded database: the import, or
// its replay.
int child(const QString &kind, const QString &start, int persons, int months, const QString &logPath)
{
    QTemporaryDir folder;
    const QString path = workingCopy(start, folder.path());
    setProgramFolder(folder.path());
    if (kind == QLatin1String("floor")) {
        Connection c;
        c.setDatabaseName(path);
        c.attach();
        StatementLog log;
        log.load(logPath);
        const ReplayFigures f = replayRaw(c, std::move(log));
        printFigures({{QStringLiteral("ms"), f.ms}, {QStringLiteral("mb"), f.peakMb},
                      {QStringLiteral("statements"), double(f.statements)}, {QStringLiteral("rows"), double(f.rowsRead)}});
        c.detach();
        return 0;
    }
    const QStringList file = bankFile(persons, months);
    TDB db;
    DB = &db;
    db.DataModuleCreate();
    db.IBD.attach();
    StatementLog log;
    if (kind == QLatin1String("trace"))
        log.start(db.IBD);
    resetPeakMemory();
    QElapsedTimer t;
    t.start();
    BankImport import(db, 1);
    const BankImportOutcome out = import.run(file, QStringLiteral("000000"));
    const double ms = t.nsecsElapsed() / 1e6;
    const double mb = peakMemoryMb();
    if (kind == QLatin1String("trace")) {
        log.stop(db.IBD);
        log.save(logPath);
    }
    if (!out.committed || out.booked != file.size() - 1) {
        std::fprintf(stderr, "import booked %d of %lld lines\n", out.booked, static_cast<long long>(file.size() - 1));
        return 1;
    }
    printFigures({{QStringLiteral("ms"), ms}, {QStringLiteral("mb"), mb}, {QStringLiteral("booked"), double(out.booked)},
                  {QStringLiteral("statements"), double(log.size())}});
    db.IBD.detach();
    DB = nullptr;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    isolateBenchLocks();
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("--child"))
        return child(args.value(1), args.value(2), args.value(3).toInt(), args.value(4).toInt(), args.value(5));
    const int persons = args.size() > 0 ? args.at(0).toInt() : 1000;
    const int months = args.size() > 1 ? args.at(1).toInt() : 10;

    QTemporaryDir work;
    const QString start = QDir(work.path()).filePath(QStringLiteral("START.GDB"));
    {
        TempDatabase tdb;
        seed(tdb.db(), persons, months);
        tdb.db().IBD.detach();
        if (!QFile::copy(tdb.path(), start))
            return 2;
    }
    const QString logPath = QDir(work.path()).filePath(QStringLiteral("import.log"));
    const QStringList common{start, QString::number(persons), QString::number(months), logPath};
    const QHash<QString, double> traced = runChild(QStringList{QStringLiteral("--child"), QStringLiteral("trace")} + common);
    QList<double> runMs, runMb, floorMs, floorMb;
    double rows = 0;
    for (int r = 0; r < kRounds; ++r) {
        const QHash<QString, double> run = runChild(QStringList{QStringLiteral("--child"), QStringLiteral("run")} + common);
        const QHash<QString, double> floor =
            runChild(QStringList{QStringLiteral("--child"), QStringLiteral("floor")} + common);
        runMs << run.value(QStringLiteral("ms"));
        runMb << run.value(QStringLiteral("mb"));
        floorMs << floor.value(QStringLiteral("ms"));
        floorMb << floor.value(QStringLiteral("mb"));
        rows = floor.value(QStringLiteral("rows"));
    }
    std::printf("bank import: %.0f lines for %d persons, %.0f statements, %.0f rows read\n",
                traced.value(QStringLiteral("booked")), persons, traced.value(QStringLiteral("statements")), rows);
    std::printf("  time    import %9.1f ms | same-work floor %9.1f ms | %.2fx\n", median(runMs), median(floorMs),
                median(runMs) / median(floorMs));
    std::printf("  memory  import %9.1f MB | same-work floor %9.1f MB | %.2fx\n", median(runMb), median(floorMb),
                median(runMb) / median(floorMb));
    return 0;
}
