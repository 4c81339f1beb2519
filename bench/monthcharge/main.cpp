// Times opening and charging a month of the kindergarten through the new-month
// window ("Zapisz"), each run in a process of its own, against its same-work
// floor: the statements the run sent, with the same values, replayed through
// Firebird's own interface (bench/support/replay.h), streamed, after the
// statements the run sent opening its windows, so that both start as warm.
// Time and peak memory of each, medians of three runs taken in turns, with the
// machine's load.
//   bench_monthcharge [case...]      (default: 300 10000 history:300 history)
// A number: a fresh database of that many children (meals, absences, an
// activity, under- and overpayments of February), March opened. "history:N":
// the kept ten years of N kindergarten children (bench/support), the month
// after them opened; "history" is history:10000.
#include "monthsfixture.h"
#include "historyseed.h"
#include "replay.h"
#include "../sizes.h"

#include "app/tmain.h"
#include "app/windows.h"
#include "db/programfolder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <cstdio>

namespace {

const int kRounds = 3;

// Persons of one kindergarten group with meals and an activity in their plans.
void seed(MonthsFixture &fx, int persons)
{
    Connection &c = DB->IBD;
    const qint64 group = fx.group(QStringLiteral("Motylki"), 1);
    const qint64 activity = fx.insert(QStringLiteral(
        "INSERT INTO ZDODATKOWE (NAZWA, OPLATA, ARCH, US, TYPG, ID_MIESIACP, ODPIS) VALUES ('Rytmika', 40, 0, 0, 1, 0, 0) "
        "RETURNING ID_ZDODATKOWE"));
    Query person(&c, QStringLiteral("p"));
    person.setSql(QStringLiteral("INSERT INTO DZIECI (ID_GRUPA, IMIE, NAZWISKO, ARCH, US) VALUES (:G, 'Jan', :N, 0, 0) "
                                 "RETURNING ID_DZIECI"));
    Query plan(&c, QStringLiteral("pl"));
    plan.setSql(QStringLiteral(
        "INSERT INTO DZIECIMG (ID_DZIECI, ZYWIENIE, ZYWIENIEOD, ZYWIENIEDO, ZYWIENIEDOB, S1, S2, O, P, K, GODZINY, "
        "PROCOPSTAL, PROCOPZYW, ZWOLWYZ, ZOBIAD, ZALL, KWSTALEJD, ZD1, ZD2, ZD3, ZD4, ZD5, ZD6, ZD7, ZD8, ZD9, ZD10, "
        "STAWKA1, STAWKA2, STAWKA3, STAWKA4, STAWKA5, STAWKA6, STAWKA7, STAWKA8, SG1, SG2, SG3, SG4, SG5) VALUES "
        "(:P, 1, '2012-09-01', '2014-06-30', 1, 1, 0, 1, 1, 0, 8, 100, 100, 0, :ZOBIAD, 0, 1, :ZD1, 0, 0, 0, 0, 0, 0, "
        "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"));
    for (int p = 0; p < persons; ++p) {
        person.setParam(QStringLiteral("G"), group);
        person.setParam(QStringLiteral("N"), QStringLiteral("Kowalski %1").arg(p, 5, 10, QLatin1Char('0')));
        person.exec();
        plan.setParam(QStringLiteral("P"), person.asInt(QStringLiteral("ID_DZIECI")));
        plan.setParam(QStringLiteral("ZOBIAD"), p % 10 == 0 ? 50 : 0);
        plan.setParam(QStringLiteral("ZD1"), p % 2 == 0 ? activity : 0);
        plan.exec();
    }
    c.commit();
}

// February's absences (monthly totals) and payments: a third underpaid by
// 20,00, a third overpaid by 10,00, the rest paid exactly.
void februaryActivity(MonthsFixture &fx)
{
    fx.exec({QStringLiteral("INSERT INTO OBECNOSCR (ID_DZIECI, MIESIAC, ROK, NIEOBECNOSC, ODLICZENIE, ODLICZENIES) "
                            "SELECT ID_DZIECI, 2, 2013, 3, 2, 2 FROM DZIECIM WHERE MIESIAC=2 AND MOD(ID_DZIECI, 4)=0"),
             QStringLiteral("INSERT INTO WPLATY (ID_NALEZNOSC, KWOTA, DATA, DNI, ODSETKI, WPLATASTALA) "
                            "SELECT ID_NALEZNOSC, RAZEMPL + CASE MOD(ID_DZIECI, 3) WHEN 0 THEN -20 WHEN 1 THEN 10 ELSE 0 END, "
                            "'2013-02-04', 0, 0, STALAPL FROM NALEZNOSC WHERE MIESIAC=2"),
             QStringLiteral("UPDATE NALEZNOSC N SET WPLATA=(SELECT SUM(KWOTA) FROM WPLATY W "
                            "WHERE W.ID_NALEZNOSC=N.ID_NALEZNOSC) WHERE MIESIAC=2")});
}

// A database of `persons` children with February charged and paid, kept in `folder`.
QString freshStart(int persons, const QString &folder)
{
    MonthsFixture fx;
    seed(fx, persons);
    fx.openMonth(1, 2, 2013, [](TNowyMiesiac *w) { MonthsFixture::typePrices(w); });
    if (fx.boxes->lastText() != QStringLiteral("Zakończono naliczanie."))
        throw DbError(QStringLiteral("February was not charged: ") + fx.boxes->lastText());
    februaryActivity(fx);
    DB->IBD.detach();
    const QString path = QDir(folder).filePath(QStringLiteral("START-%1.GDB").arg(persons));
    if (!QFile::copy(fx.tdb->path(), path))
        throw DbError(QStringLiteral("Cannot copy the start database"));
    return path;
}

struct Case
{
    QString name;
    QString start; // the database the month is opened on
    int month = 0, year = 0;
    QDate today;
};

// In a process of its own: the program on a copy of the start database opens
// the month in its window; with a log path the statements are recorded.
QString warmLogPath(const QString &logPath) { return logPath + QStringLiteral(".warm"); }

int childRun(const Case &c, const QString &logPath)
{
    QTemporaryDir folder;
    workingCopy(c.start, folder.path());
    setProgramFolder(folder.path());
    setToday(c.today);
    ScriptedMessages boxes;
    createStartupWindows();
    StatementLog warm;
    if (!logPath.isEmpty())
        warm.start(DB->IBD);
    Main->show();
    mainWindow()->FormShow();
    Main->findChild<QAction *>(QStringLiteral("Przedszkole2"))->trigger();
    auto *w = qobject_cast<TNowyMiesiac *>(Main->mdiArea()->subWindowList().last()->widget());
    w->EdRok->setCurrentText(QString::number(c.year));
    w->EdMiesiac->setCurrentIndex(c.month - 1);
    QCoreApplication::processEvents();

    StatementLog log;
    if (!logPath.isEmpty()) {
        warm.stop(DB->IBD);
        warm.save(warmLogPath(logPath));
        log.start(DB->IBD);
    }
    boxes.clear();
    boxes.answer(MsgYes);
    resetPeakMemory();
    QElapsedTimer t;
    t.start();
    w->ZapiszBut->click();
    const double ms = t.nsecsElapsed() / 1e6;
    const double mb = peakMemoryMb();
    if (!logPath.isEmpty()) {
        log.stop(DB->IBD);
        log.save(logPath);
    }
    if (!boxes.lastText().startsWith(QStringLiteral("Zakończono naliczanie"))) {
        std::fprintf(stderr, "%s: the month was not charged: %s\n", qPrintable(c.name),
                     qPrintable(boxes.texts().join(QStringLiteral(" / "))));
        return 1;
    }
    Query q(&DB->IBD, QStringLiteral("count"));
    q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM NALEZNOSC WHERE MIESIAC = :M AND ROK = :R"));
    q.setParam(QStringLiteral("M"), c.month);
    q.setParam(QStringLiteral("R"), c.year);
    q.open();
    printFigures({{QStringLiteral("ms"), ms},
                  {QStringLiteral("mb"), mb},
                  {QStringLiteral("charges"), double(q.asInt(QStringLiteral("N")))},
                  {QStringLiteral("statements"), double(log.size())}});
    q.close();
    destroyStartupWindows();
    return 0;
}

int childFloor(const Case &c, const QString &logPath)
{
    QTemporaryDir folder;
    const QString path = workingCopy(c.start, folder.path());
    Connection conn;
    conn.setDatabaseName(path);
    conn.attach();
    const ReplayFigures f = replayRawStreaming(conn, warmLogPath(logPath), logPath);
    printFigures({{QStringLiteral("ms"), f.ms},
                  {QStringLiteral("mb"), f.peakMb},
                  {QStringLiteral("statements"), double(f.statements)},
                  {QStringLiteral("rows"), double(f.rowsRead)}});
    conn.detach();
    return 0;
}

QStringList caseArgs(const Case &c)
{
    return {c.name, c.start, QString::number(c.month), QString::number(c.year), c.today.toString(Qt::ISODate)};
}

Case caseFrom(const QStringList &a)
{
    return {a.at(0), a.at(1), a.at(2).toInt(), a.at(3).toInt(), QDate::fromString(a.at(4), Qt::ISODate)};
}

void measure(const Case &c, const QString &work)
{
    const QString logPath = QDir(work).filePath(c.name + QStringLiteral(".log"));
    const QHash<QString, double> traced = runChild(QStringList{QStringLiteral("--child"), QStringLiteral("trace")}
                                                   + caseArgs(c) + QStringList{logPath});
    const QString loadBefore = machineLoad();
    QList<double> runMs, runMb, floorMs, floorMb;
    double rows = 0;
    for (int r = 0; r < kRounds; ++r) {
        const QHash<QString, double> run =
            runChild(QStringList{QStringLiteral("--child"), QStringLiteral("run")} + caseArgs(c) + QStringList{QString()});
        const QHash<QString, double> floor = runChild(QStringList{QStringLiteral("--child"), QStringLiteral("floor")}
                                                      + caseArgs(c) + QStringList{logPath});
        runMs << run.value(QStringLiteral("ms"));
        runMb << run.value(QStringLiteral("mb"));
        floorMs << floor.value(QStringLiteral("ms"));
        floorMb << floor.value(QStringLiteral("mb"));
        rows = floor.value(QStringLiteral("rows"));
    }
    std::printf("opening and charging a month, %s: %.0f charges, %.0f statements, %.0f rows read\n", qPrintable(c.name),
                traced.value(QStringLiteral("charges")), traced.value(QStringLiteral("statements")), rows);
    std::printf("  time    run %9.1f ms | same-work floor %9.1f ms | %.2fx\n", median(runMs), median(floorMs),
                median(runMs) / median(floorMs));
    std::printf("  memory  run %9.1f MB | same-work floor %9.1f MB | %.2fx\n", median(runMb), median(floorMb),
                median(runMb) / median(floorMb));
    std::printf("  load    %s before, %s after\n", qPrintable(loadBefore), qPrintable(machineLoad()));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    benchOffscreen();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = app.arguments().mid(1);
    isolateBenchLocks();
    if (args.value(0) == QLatin1String("--child")) {
        const Case c = caseFrom(args.mid(2));
        const QString log = args.value(7);
        return args.value(1) == QLatin1String("floor") ? childFloor(c, log) : childRun(c, log);
    }
    const QStringList cases = args.isEmpty() ? QStringList{QStringLiteral("300"), QStringLiteral("10000"),
                                                           QStringLiteral("history:300"), QStringLiteral("history")}
                                             : args;
    QTemporaryDir work;
    for (const QString &name : cases) {
        Case c;
        if (name.startsWith(QLatin1String("history"))) {
            HistoryShape shape = largeHistory();
            if (name.startsWith(QLatin1String("history:")))
                shape.kindergarten = name.mid(8).toInt();
            const int year = shape.lastYear() + 1;
            c = {QStringLiteral("ten years of %1 children").arg(shape.kindergarten), keptHistory(shape), 1, year,
                 QDate(year, 1, 20)};
        } else {
            const int persons = name.toInt();
            c = {QStringLiteral("%1 children").arg(persons), freshStart(persons, work.path()), 3, 2013,
                 QDate(2013, 3, 20)};
        }
        measure(c, work.path());
    }
    return 0;
}
