// The system ends the real program (log-out, shutdown, a session that is gone):
// it rolls back what was open, lets the database go and ends by itself, with the
// embedded engine and through a server.
#include "app/endrequest.h"
#include "db/connection.h"
#include "db/inifile.h"
#include "db/programfolder.h"
#include "db/query.h"
#include "db/schema.h"
#include "db/tdb.h"
#include "firebirdserver.h"
#include "tempdatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QtTest>
#include <memory>

#include <csignal>
#include <unistd.h>

namespace {

// Every transaction leaves a row of its own and counts itself in PV_START (a
// sequence: not undone by a rollback). A row that outlives the program is work
// the program committed.
const QStringList kMarker = {
    QStringLiteral("CREATE TABLE PV_ZNACZNIK (NR BIGINT)"),
    QStringLiteral("CREATE SEQUENCE PV_START"),
    QStringLiteral("CREATE TRIGGER PV_ZNACZNIK_START ACTIVE ON TRANSACTION START AS BEGIN "
                   "IF (GEN_ID(PV_START, 1) > 0) THEN INSERT INTO PV_ZNACZNIK (NR) VALUES (CURRENT_TRANSACTION); "
                   "END"),
};

// The program beside its own database, as it is installed: it finds both in
// the folder it runs from.
QString installProgram(const QString &folder)
{
    const QString target = QDir(folder).filePath(QStringLiteral("Paroventis"));
    QFile::remove(target);
    if (::link(PV_PAROVENTIS, QFile::encodeName(target).constData()) != 0
        && !QFile::copy(QStringLiteral(PV_PAROVENTIS), target))
        return QString();
    return target;
}

// The program holds the embedded database file open.
bool holdsFile(qint64 pid, const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (QFileInfo(fds.filePath(fd)).symLinkTarget() == canonical)
            return true;
    return false;
}

// The program has had nothing to do for a while: its start-up is over.
void waitIdle(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    auto cpu = [&stat] {
        if (!stat.open(QIODevice::ReadOnly))
            return QByteArray();
        const QByteArray line = stat.readAll();
        stat.close();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        return fields.size() > 12 ? fields.at(11) + ' ' + fields.at(12) : QByteArray(); // utime, stime
    };
    QByteArray last = cpu();
    for (int quiet = 0, rounds = 0; quiet < 3 && rounds < 300; ++rounds) {
        QThread::msleep(100);
        const QByteArray now = cpu();
        quiet = now == last ? quiet + 1 : 0;
        last = now;
    }
}

// Another attachment than the asking one has a transaction open.
bool otherTransactionOpen(Connection &c)
{
    Query q(&c, QStringLiteral("open"));
    q.setSql(QStringLiteral(
        "SELECT COUNT(*) FROM MON$TRANSACTIONS T JOIN MON$ATTACHMENTS A "
        "ON A.MON$ATTACHMENT_ID = T.MON$ATTACHMENT_ID "
        "WHERE A.MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND A.MON$SYSTEM_FLAG = 0"));
    q.open();
    const qint64 open = q.asInt(QStringLiteral("COUNT"));
    q.close();
    c.rollback(); // the next look is a new snapshot
    return open > 0;
}

// Sends the signal and waits for the program to end: the milliseconds it took,
// or -1 when it did not end (it is killed then).
qint64 endBySignal(QProcess &run, int signal, int waitMs = 30000)
{
    QElapsedTimer ending;
    ending.start();
    if (::kill(static_cast<pid_t>(run.processId()), signal) != 0)
        return -1;
    if (run.waitForFinished(waitMs))
        return ending.elapsed();
    run.kill();
    run.waitForFinished(5000);
    return -1;
}

} // namespace

class TestEndSignal : public QObject
{
    Q_OBJECT
private slots:
    void signalEndsProgramWithWorkRolledBack_data();
    void signalEndsProgramWithWorkRolledBack();
    void stuckEndIsCutShort_data();
    void stuckEndIsCutShort();
    void runTakesTheEndInBetweenItsReads();
};

void TestEndSignal::signalEndsProgramWithWorkRolledBack_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("server");
    QTest::addColumn<bool>("idle"); // else the signal comes while the database is being opened
    QTest::newRow("SIGTERM, embedded, opening") << int(SIGTERM) << false << false;
    QTest::newRow("SIGTERM, embedded") << int(SIGTERM) << false << true;
    QTest::newRow("SIGHUP, embedded") << int(SIGHUP) << false << true;
    QTest::newRow("SIGINT, embedded") << int(SIGINT) << false << true;
    QTest::newRow("SIGTERM, server") << int(SIGTERM) << true << true;
    QTest::newRow("SIGHUP, server") << int(SIGHUP) << true << true;
}

void TestEndSignal::signalEndsProgramWithWorkRolledBack()
{
    QFETCH(int, signal);
    QFETCH(bool, server);
    QFETCH(bool, idle);

    std::unique_ptr<TempDatabase> embedded;
    std::unique_ptr<FirebirdServer> fb;
    QString folder, database;
    if (server) {
        fb = std::make_unique<FirebirdServer>();
        if (!fb->start()) {
            if (fb->notInstalled())
                QSKIP(qPrintable(QStringLiteral("No Firebird server on this machine: ") + fb->failure()));
            QFAIL(qPrintable(fb->failure()));
        }
        folder = fb->dataFolder();
        setProgramFolder(folder);
        IniFile(TDB::settingsPath()).writeString(QStringLiteral("SERWER"), QStringLiteral("S"), fb->host());
        database = TDB::databaseNameFor(fb->host());
        Connection::createDatabase(database);
        Connection build;
        build.setDatabaseName(database);
        createSchema(build);
        build.detach();
    } else {
        embedded = std::make_unique<TempDatabase>();
        folder = embedded->folder();
        database = embedded->path();
    }
    {
        Connection setup;
        setup.setDatabaseName(database);
        for (const QString &sql : kMarker) {
            setup.executeImmediate(sql);
            setup.commit();
        }
        setup.detach();
    }
    const QString program = installProgram(folder);
    QVERIFY2(!program.isEmpty(), "cannot put the program into its folder");

    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.setWorkingDirectory(folder);
    run.start(program, {});
    QVERIFY2(run.waitForStarted(10000), qPrintable(run.errorString()));
    const qint64 pid = run.processId();

    // Wait until the program has the database (through a server: with its
    // start-up reads open).
    bool ready = false;
    Connection look;
    if (server)
        look.setDatabaseName(database);
    QElapsedTimer waited;
    waited.start();
    while (!ready && waited.elapsed() < 60000 && run.state() == QProcess::Running) {
        ready = server ? otherTransactionOpen(look) : holdsFile(pid, database);
        if (!ready)
            QThread::msleep(20);
    }
    if (server)
        look.detach();
    QVERIFY2(ready, run.readAll().constData());
    if (idle)
        waitIdle(pid);

    const qint64 took = endBySignal(run, signal);
    QVERIFY2(took >= 0, "the program did not end");
    qInfo("%s: the program ended %lld ms after the signal", QTest::currentDataTag(), took);
    // Ended by itself, not by the signal nor by its own watchdog.
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QVERIFY2(run.exitCode() == 0, run.readAll().constData());

    // The database opens, and what the program had open is gone.
    QCOMPARE(selectNumberFrom(database,
                              QStringLiteral("SELECT COUNT(*) FROM PV_ZNACZNIK WHERE NR <> CURRENT_TRANSACTION")),
             0);
    if (!server) // the program's transactions and the one of this look
        QVERIFY(selectNumberFrom(database, QStringLiteral("SELECT GEN_ID(PV_START, 0) FROM RDB$DATABASE")) >= 2);
    setProgramFolder(QString());
}

// A program that cannot finish its end (a statement that runs on, a server that
// does not answer) is ended all the same, also when it is stuck after its
// answer to the request has returned.
void TestEndSignal::stuckEndIsCutShort_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("in the answer") << QStringList();
    QTest::newRow("after the answer") << QStringList{QStringLiteral("unwind")};
}

void TestEndSignal::stuckEndIsCutShort()
{
    QFETCH(QStringList, arguments);
    QProcess run;
    run.start(QStringLiteral(PV_STUCKEND), arguments);
    QVERIFY(run.waitForReadyRead(10000));
    QCOMPARE(run.readLine().trimmed(), QByteArray("ready"));
    QVERIFY2(endBySignal(run, SIGTERM, 20000) >= 0, "the program did not end");
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), kForcedEndExitCode);
}

// The system ends the program at the start of a month's charge run whose reads
// take longer than the watchdog allows (each statement slowed down, as on a
// history far larger than the test's): the run takes the request in between
// its reads, the program ends by itself in time, and nothing of the month is
// left.
void TestEndSignal::runTakesTheEndInBetweenItsReads()
{
    TempDatabase embedded;
    {
        Connection setup;
        setup.setDatabaseName(embedded.path());
        QStringList sql = {
            QStringLiteral("UPDATE USTAW SET RODZAJ = 2 WHERE GR = 1"),
            QStringLiteral("INSERT INTO GRUPA (ID_GRUPA, NAZWA, OPIS, TYP, OPIEKUN, ARCH, US) "
                           "VALUES (10, 'Motylki', '', 1, '', 0, 0)")};
        for (int p = 100; p < 110; ++p)
            sql << QStringLiteral("INSERT INTO DZIECI (ID_DZIECI, ID_GRUPA, IMIE, NAZWISKO, ARCH, US) "
                                  "VALUES (%1, 10, 'Jan', 'Kowalski %1', 0, 0)").arg(p)
                << QStringLiteral(
                       "INSERT INTO DZIECIMG (ID_DZIECI, ZYWIENIE, ZYWIENIEOD, ZYWIENIEDO, ZYWIENIEDOB, S1, S2, O, P, "
                       "K, GODZINY, PROCOPSTAL, PROCOPZYW, ZWOLWYZ, ZOBIAD, ZALL, KWSTALEJD, ZD1, ZD2, ZD3, ZD4, ZD5, "
                       "ZD6, ZD7, ZD8, ZD9, ZD10, STAWKA1, STAWKA2, STAWKA3, STAWKA4, STAWKA5, STAWKA6, STAWKA7, "
                       "STAWKA8, SG1, SG2, SG3, SG4, SG5) VALUES (%1, 1, '2012-09-01', '2014-06-30', 1, 1, 0, 1, 1, "
                       "0, 8, 100, 100, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                       "0)").arg(p);
        for (const QString &s : sql)
            setup.executeImmediate(s);
        setup.commit();
        setup.detach();
    }

    QProcess run;
    run.start(QStringLiteral(PV_MONTHRUN), {embedded.folder(), QStringLiteral("1"), QStringLiteral("2013"),
                                            QStringLiteral("150")});
    QVERIFY2(run.waitForStarted(10000), qPrintable(run.errorString()));
    while (!run.canReadLine() && run.waitForReadyRead(30000)) {
    }
    QCOMPARE(run.readLine().trimmed(), QByteArray("start"));
    const qint64 took = endBySignal(run, SIGTERM);
    QVERIFY2(took >= 0, "the program did not end");
    qInfo("the program ended %lld ms after the signal", took);
    const QByteArray said = run.readAllStandardOutput();
    // Ended by itself, not by its watchdog: the request was taken in before
    // the run wrote its first charges row.
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QVERIFY2(run.exitCode() == 0, run.readAllStandardError().constData());
    QVERIFY2(said.contains("ending ") && !said.contains("reads "), said.constData());
    for (const char *table : {"MIESIACP", "DZIECIM", "NALEZNOSC"})
        QCOMPARE(selectNumberFrom(embedded.path(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))),
                 0);
}

QTEST_GUILESS_MAIN(TestEndSignal)
#include "test_endsignal.moc"
