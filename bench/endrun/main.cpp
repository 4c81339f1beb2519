// Times the program's end when the system asks for it (SIGTERM, as at log-out)
// while the month's charge run is at work on ten years of history: the program
// (set up as at start-up, tests/app/monthrun.cpp) on a copy of the kept history
// opens January after the last year in its new-month window; the signal comes
// a given time after "Zapisz" is pressed. For each moment: how long the
// program took to take the request in, how long its answer took (the open unit
// rolled back, the database let go), how long the process took to end, its
// exit code (0 ended by itself, 2 cut short by its watchdog) and whether the
// month was left behind (the run had committed); first, the run left alone,
// with the time its reads take.
//   bench_endrun [sweep|large] [rounds] [ms,ms...]
// (default: large, 3 rounds, signals from the press to past the run's end)
#include "historyseed.h"

#include "db/connection.h"
#include "db/dberror.h"
#include "db/query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

#include <csignal>

namespace {

struct Outcome
{
    double endMs = -1;     // from the signal to the end of the process
    double takenInMs = -1; // from the signal to the program's answer
    double letGoMs = -1;   // the answer: the open unit rolled back, the database let go
    int exitCode = -1;
    bool monthLeft = false;
    double readsMs = -1;   // from the press to the first charges row
    double runMs = -1;     // from the press to the handler's return
};

// The program on a fresh copy of the history; the signal `delayMs` after the
// press, none when negative.
Outcome runOnce(const HistoryShape &shape, int month, int year, int delayMs)
{
    QTemporaryDir folder;
    const QString database = copyOfHistory(shape, folder.path());
    QProcess p;
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(QStringLiteral(PV_MONTHRUN), {folder.path(), QString::number(month), QString::number(year)});
    if (!p.waitForStarted(10000))
        throw DbError(QStringLiteral("the program did not start"));
    Outcome o;
    QElapsedTimer sincePress, sinceSignal;
    double signalMs = 0, endingMs = -1;
    const auto readLines = [&] {
        while (p.canReadLine()) {
            const QList<QByteArray> line = p.readLine().trimmed().split(' ');
            const double ms = line.value(1).toDouble();
            if (line.first() == "reads")
                o.readsMs = ms;
            else if (line.first() == "over")
                o.runMs = ms;
            else if (line.first() == "ending")
                endingMs = ms;
            else if (line.first() == "ended" && endingMs >= 0)
                o.letGoMs = ms - endingMs;
            else if (line.first() == "start" && delayMs >= 0) {
                sincePress.start();
                if (delayMs > 0)
                    QThread::msleep(static_cast<unsigned long>(delayMs));
                signalMs = sincePress.nsecsElapsed() / 1e6;
                sinceSignal.start();
                ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
            }
        }
    };
    while (p.state() == QProcess::Running) {
        p.waitForReadyRead(5);
        readLines();
    }
    p.waitForFinished(-1);
    readLines();
    if (sinceSignal.isValid())
        o.endMs = sinceSignal.nsecsElapsed() / 1e6;
    if (endingMs >= 0)
        o.takenInMs = endingMs - signalMs;
    o.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    Connection look;
    look.setDatabaseName(database);
    Query q(&look, QStringLiteral("month"));
    q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM MIESIACP WHERE MIESIAC = :M AND ROK = :R AND TYPG = 1"));
    q.setParam(QStringLiteral("M"), month);
    q.setParam(QStringLiteral("R"), year);
    q.open();
    o.monthLeft = q.asInt(QStringLiteral("N")) > 0;
    q.close();
    look.detach();
    return o;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    isolateBenchLocks();

    const HistoryShape shape = args.value(0) == QLatin1String("sweep") ? sweepHistory() : largeHistory();
    const int rounds = args.size() > 1 ? args.at(1).toInt() : 3;
    const int month = 1, year = shape.lastYear() + 1;
    keptHistory(shape);

    const Outcome alone = runOnce(shape, month, year, -1);
    std::printf("%s, January %d: the run alone takes %.0f ms, its reads %.0f ms (exit code %d, month %s)\n",
                qPrintable(shape.name()), year, alone.runMs, alone.readsMs, alone.exitCode,
                alone.monthLeft ? "opened" : "NOT opened");
    QList<int> delays;
    for (const QString &d : args.value(2).split(QLatin1Char(','), Qt::SkipEmptyParts))
        delays << d.toInt();
    if (delays.isEmpty()) {
        delays = {0, 250, 500, 1000, 1500};
        for (int d = 2000; d < alone.runMs; d += 1000)
            delays << d;
    }
    std::printf("  signal after | taken in after | database let go in | process ended after | exit codes | month "
                "left behind   (worst of %d rounds)\n", rounds);
    for (int d : delays) {
        double takenIn = -1, letGo = -1, end = -1;
        QStringList codes;
        int left = 0;
        for (int r = 0; r < rounds; ++r) {
            const Outcome o = runOnce(shape, month, year, d);
            takenIn = qMax(takenIn, o.takenInMs);
            letGo = qMax(letGo, o.letGoMs);
            end = qMax(end, o.endMs);
            codes << QString::number(o.exitCode);
            left += o.monthLeft ? 1 : 0;
        }
        // -1: not taken in, the watchdog ended the process first.
        std::printf("  %7d ms   | %11.0f ms | %15.0f ms | %16.0f ms | %-10s | %d of %d\n", d, takenIn, letGo, end,
                    qPrintable(codes.join(QLatin1Char(' '))), left, rounds);
        std::fflush(stdout);
    }
    return 0;
}
