/*
 * Holds the steps the sweep's modes share: it prepares a database copy, starts and stops the
 * program on it, measures floors in a child process and prints the result table. runFloors and
 * floorChild are two ends of one exchange: arguments go out by position, figures come back keyed
 * by row number. The row number also names the log file, so whoever saves the logs must count rows
 * in the same order as the reader of the floors.
 */
#include "sweep.h"
#include "replay.h"
#include "scriptedmessages.h"

#include "app/tmain.h"
#include "app/windows.h"
#include "core/clock.h"
#include "db/connection.h"
#include "db/programfolder.h"
#include "db/query.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

// The program's date follows the history, not the machine's calendar, so December of the last year
// is the current month in every run.
QDate sweepToday()
{
    return QDate(sweepHistory().lastYear(), 12, 15);
}

void settle()
{
    // processEvents alone leaves deleteLater objects waiting when no event loop is running, so
    // they are sent explicitly. Handling them may post further events, hence the repeats.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

void startProgram(const QString &folder)
{
    setProgramFolder(folder);
    setToday(sweepToday());
    ScriptedMessages startup;
    createStartupWindows();
    Main->show();
    mainWindow()->FormShow();
    settle();
    if (!startup.texts().isEmpty())
        std::fprintf(stderr, "start-up said: %s\n", qPrintable(startup.texts().join(QStringLiteral(" / "))));
}

void stopProgram()
{
    destroyStartupWindows();
}

namespace {

void execute(Connection &c, const QString &sql, const QList<QPair<QString, QVariant>> &params = {})
{
    Query q(&c, QStringLiteral("prepare"));
    q.setSql(sql);
    for (const auto &p : params)
        q.setParam(p.first, p.second);
    q.exec();
}

} // namespace

void prepareCopy(const QString &path, const QString &how)
{
    if (how.isEmpty())
        return;
    Connection c;
    c.setDatabaseName(path);
    if (how == QLatin1String("group")) {
        // With groups 3, 5 and 8 of TYP 1, their children all move to 3, then 5 and 8 are deleted.
        // The children go first so that none is left pointing at a deleted group. The lowest group
        // is never deleted, so the subquery gives the same id in both statements.
        const QString first = QStringLiteral("(SELECT MIN(ID_GRUPA) FROM GRUPA WHERE TYP = 1)");
        execute(c, QStringLiteral("UPDATE DZIECI SET ID_GRUPA = %1 WHERE ID_GRUPA IN (SELECT ID_GRUPA FROM GRUPA "
                                  "WHERE TYP = 1)")
                       .arg(first));
        execute(c, QStringLiteral("DELETE FROM GRUPA WHERE TYP = 1 AND ID_GRUPA <> %1").arg(first));
    } else if (how == QLatin1String("december")) {
        // The history pays each month's charges within that month.
        const int year = sweepToday().year();
        execute(c,
                QStringLiteral("DELETE FROM WPLATY W WHERE W.DATA >= :OD AND EXISTS (SELECT 1 FROM NALEZNOSC N "
                               "WHERE N.ID_NALEZNOSC = W.ID_NALEZNOSC AND N.MIESIAC = 12 AND N.ROK = :R)"),
                {{QStringLiteral("OD"), QDate(year, 12, 1)}, {QStringLiteral("R"), year}});
        // The charges themselves stay. Their payment rows are gone by now, so the paid amount and
        // date are cleared to agree, which leaves December unpaid.
        execute(c,
                QStringLiteral("UPDATE NALEZNOSC SET WPLATA = 0, DATAZAP = NULL, GOTOWKA = NULL "
                               "WHERE MIESIAC = 12 AND ROK = :R"),
                {{QStringLiteral("R"), year}});
    } else {
        // A misspelt `how` stops here rather than letting an unprepared copy be measured.
        throw DbError(QStringLiteral("No way to prepare a copy: %1").arg(how));
    }
    c.commit();
    c.detach();
}

QString logPath(const QString &folder, int row)
{
    return QDir(folder).filePath(QStringLiteral("row%1.log").arg(row));
}

int floorChild(const QStringList &args)
{
    // --floor <kept> <how> <statistics> <folder> <count>
    QTemporaryDir work;
    const QString path = workingCopy(args.value(1), work.path());
    prepareCopy(path, args.value(2));
    if (args.value(3) == QLatin1String("1"))
        computeIndexStatistics(path);
    Connection c;
    c.setDatabaseName(path);
    c.attach();
    QHash<QString, double> figures;
    const int count = args.value(5).toInt();
    for (int i = 0; i < count; ++i) {
        StatementLog log;
        log.load(logPath(args.value(4), i));
        // Read before the log is moved into the replay. A row without statements reports -1, which
        // the sweep leaves out of its floors.
        const bool empty = log.size() == 0;
        const ReplayFigures f = replayRaw(c, std::move(log));
        figures.insert(QString::number(i), empty ? -1 : f.ms);
        const double instructions = endCountedPart();
        if (instructions >= 0 && !empty)
            figures.insert(QStringLiteral("instructions_%1").arg(i), instructions);
    }
    c.detach();
    printFigures(figures);
    return 0;
}

QList<Floor> runFloors(const QString &kept, const QString &how, bool statistics, const QString &folder, int count)
{
    const QHash<QString, double> figures =
        runChild({QStringLiteral("--floor"), kept, how, statistics ? QStringLiteral("1") : QStringLiteral("0"), folder,
                  QString::number(count)});
    // A figure the child did not report becomes -1, so the list has `count` entries and can be
    // indexed by row.
    QList<Floor> out;
    for (int i = 0; i < count; ++i)
        out << Floor{figures.value(QString::number(i), -1),
                     figures.value(QStringLiteral("instructions_%1").arg(i), -1)};
    return out;
}

double loadNow()
{
    // The first field is the 1-minute average: "0.52 0.40 0.31 ..." gives 0.52. Where the file
    // can't be opened, the load is -1.
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toDouble() : -1;
}

namespace {
const int kCaptionWidth = 78;
}

int printTable(const QString &title, const QString &extraTitle, const QList<TableRow> &rows)
{
    // One row with instructions is enough to add the two columns. Heading and rows test the same
    // flag, so they stay aligned.
    bool counted = false;
    for (const TableRow &r : rows)
        counted = counted || !r.instructions.isEmpty();
    std::printf("\n%s %9s %9s %9s %7s %9s %5s", qPrintable(title.leftJustified(kCaptionWidth)), "median ms", "worst ms",
                "floor ms", "x floor", qPrintable(extraTitle), "load");
    if (counted)
        std::printf(" %9s %7s", "instr. M", "x floor");
    std::printf("  note\n");
    int over = 0;
    // Median over median: a run of 450 ms on a floor of 180 ms gives 2.50. Without runs, without
    // floors or with a floor of zero it gives "-", so nothing is divided by zero.
    const auto ratio = [](const QList<double> &run, const QList<double> &floor) {
        const double f = median(floor);
        return run.isEmpty() || floor.isEmpty() || f <= 0 ? QStringLiteral("-")
                                                          : QString::number(median(run) / f, 'f', 2);
    };
    for (const TableRow &r : rows) {
        const double m = median(r.ms);
        const double worst = r.ms.isEmpty() ? 0 : *std::max_element(r.ms.begin(), r.ms.end());
        const QString floor = r.floorMs.isEmpty() ? QStringLiteral("-") : QString::number(median(r.floorMs), 'f', 0);
        std::printf("%s %9.0f %9.0f %9s %7s %9s %5.1f", qPrintable(r.caption.leftJustified(kCaptionWidth)), m, worst,
                    qPrintable(floor), qPrintable(ratio(r.ms, r.floorMs)), qPrintable(r.extra), median(r.load));
        if (counted)
            std::printf(" %9s %7s",
                        r.instructions.isEmpty() ? "-"
                                                 : qPrintable(QString::number(median(r.instructions) / 1e6, 'f', 1)),
                        qPrintable(ratio(r.instructions, r.floorInstructions)));
        // Tests the unrounded median: 999.6 is printed as 1000 but is not marked as over.
        const bool isOver = m >= 1000;
        std::printf("  %s%s\n", isOver ? "OVER 1 s; " : "", qPrintable(r.note));
        over += isOver ? 1 : 0;
    }
    return over;
}
