/*
 * Exercises backup and restore on real files: a backup is made, the live rows are changed, and the
 * restore is judged by its status and the rows and files it leaves. Each test starts from init(),
 * which builds one database in a new folder and makes that the program folder. A gbak placed there
 * is preferred to an installed one, which lets one test use a script instead of the tool. The last
 * test repeats the cycle through a server and is skipped unless the environment names one.
 */
#include "restorefixture.h"
#include "db/connection.h"
#include "db/gbak.h"
#include "db/programfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace restorefixture;

class TestGbak : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void restoreBringsBackTheRows();
    void restoreCreatesAMissingDatabase();
    void strayFileOfAnEarlierRunDoesNotBlock();
    void badBackupLeavesDatabaseIntact_data();
    void badBackupLeavesDatabaseIntact();
    void databaseHeldByAnotherProcess();
    void databaseHeldByAnotherAttachmentOfThisProcess();
    void accountGoesThroughTheEnvironment();
    void throughAServer();

private:
    // A folder with blanks and Polish letters, as an office folder may have.
    QString folder() const { return m_dir->filePath(QStringLiteral("Kopie przedszkola Żółć")); }
    QString live() const { return QDir(folder()).filePath(QStringLiteral("PAROVENTIS.GDB")); }
    QString backup() const { return QDir(folder()).filePath(QStringLiteral("PAROVENTIS.GBK")); }

    std::unique_ptr<QTemporaryDir> m_dir;
    // The names are not in alphabetical order and hold Polish letters, so a lost key order or a
    // wrong character set would show.
    const QStringList m_archived{QStringLiteral("Kowalska"), QStringLiteral("Źdźbło"),
                                 QStringLiteral("Nowak")};
};

void TestGbak::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir().mkpath(folder()));
    setProgramFolder(folder());
    createDatabase(live(), m_archived);
}

void TestGbak::cleanup()
{
    setProgramFolder(QString());
    m_dir.reset();
}

void TestGbak::restoreBringsBackTheRows()
{
    const GbakResult b = gbakBackup(live(), backup());
    QVERIFY2(b.ok(), qPrintable(b.output));
    setNames(live(), {QStringLiteral("Zmieniona")});

    // The backup comes first here and the database second, the reverse of gbakBackup().
    const RestoreResult r = safeRestore(backup(), live());
    QVERIFY2(r.ok(), qPrintable(r.detail));
    QCOMPARE(names(live()), m_archived);
    // Nothing of the swap stays behind.
    QCOMPARE(files(folder()), QStringList({QStringLiteral("PAROVENTIS.GBK"), QStringLiteral("PAROVENTIS.GDB")}));
}

void TestGbak::restoreCreatesAMissingDatabase()
{
    QVERIFY(gbakBackup(live(), backup()).ok());
    QVERIFY(QFile::remove(live()));
    const RestoreResult r = safeRestore(backup(), live());
    QVERIFY2(r.ok(), qPrintable(r.detail));
    QCOMPARE(names(live()), m_archived);
}

void TestGbak::strayFileOfAnEarlierRunDoesNotBlock()
{
    QVERIFY(gbakBackup(live(), backup()).ok());
    // Emptied after the backup, so the three names found at the end can only come from it.
    setNames(live(), {});
    QFile stray(live() + QStringLiteral(".new"));
    QVERIFY(stray.open(QIODevice::WriteOnly));
    stray.write("left by a power cut");
    stray.close();

    const RestoreResult r = safeRestore(backup(), live());
    QVERIFY2(r.ok(), qPrintable(r.detail));
    QCOMPARE(names(live()), m_archived);
    // The restore's own working name: what a killed run left there is no database.
    QVERIFY(!QFileInfo::exists(stray.fileName()));
}

void TestGbak::badBackupLeavesDatabaseIntact_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("status");
    QTest::newRow("missing") << "missing" << int(RestoreStatus::BackupMissing);
    QTest::newRow("empty") << "empty" << int(RestoreStatus::RestoreFailed);
    QTest::newRow("not a backup") << "text" << int(RestoreStatus::RestoreFailed);
    QTest::newRow("a database, not its backup") << "database" << int(RestoreStatus::RestoreFailed);
    // gbak builds part of the database before it finds the end missing.
    QTest::newRow("cut short") << "truncated" << int(RestoreStatus::RestoreFailed);
}

// Puts an unusable file, or none, at the backup path and checks that the restore reports the row's
// status and changes nothing. The snapshot is taken after this preparation, so it includes the bad
// backup itself.
void TestGbak::badBackupLeavesDatabaseIntact()
{
    QFETCH(QString, kind);
    QFETCH(int, status);

    if (kind == QLatin1String("truncated")) {
        // Enough rows that the backup is large and its head holds whole records.
        QStringList many;
        for (int i = 0; i < 3000; ++i)
            many << QStringLiteral("Dziecko %1").arg(i);
        setNames(live(), many);
        QVERIFY(gbakBackup(live(), backup()).ok());
        QFile f(backup());
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Half of more than 40000 bytes leaves over 20000: enough to pass as the start of a
        // backup, with the end gone.
        QVERIFY(f.size() > 40000);
        QVERIFY(f.resize(f.size() / 2));
        f.close();
        // Put back once the large backup is taken, so the last check finds m_archived in this row
        // as in the others.
        setNames(live(), m_archived);
    } else if (kind != QLatin1String("missing")) {
        QFile f(backup());
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (kind == QLatin1String("text"))
            f.write("To nie jest kopia zapasowa.\n");
        if (kind == QLatin1String("database")) {
            QFile db(live());
            QVERIFY(db.open(QIODevice::ReadOnly));
            f.write(db.readAll());
        }
        f.close();
    }
    const QStringList before = files(folder());
    const qint64 size = QFileInfo(live()).size();

    const RestoreResult r = safeRestore(backup(), live());
    QCOMPARE(int(r.status), status);
    if (status == int(RestoreStatus::RestoreFailed))
        QVERIFY2(r.detail.contains(QLatin1String("gbak")), qPrintable(r.detail));
    if (kind == QLatin1String("truncated"))
        QVERIFY2(r.detail.contains(QLatin1String("incomplete")), qPrintable(r.detail));
    QCOMPARE(QFileInfo(live()).size(), size);
    QCOMPARE(files(folder()), before);
    QCOMPARE(names(live()), m_archived);
}

// Tries the same restore twice: refused while the holder process is attached, accepted once the
// block ends and the destructor has let go. The second run shows that the backup was good and the
// hold alone caused the refusal.
void TestGbak::databaseHeldByAnotherProcess()
{
    QVERIFY(gbakBackup(live(), backup()).ok());
    setNames(live(), {QStringLiteral("Bieżąca")});
    const qint64 size = QFileInfo(live()).size();
    {
        Holder holder(live());
        QVERIFY(holder.holding());
        QVERIFY(databaseInUse(live()));
        const RestoreResult r = safeRestore(backup(), live());
        QCOMPARE(int(r.status), int(RestoreStatus::InUse));
        QCOMPARE(QFileInfo(live()).size(), size);
        QCOMPARE(files(folder()), QStringList({QStringLiteral("PAROVENTIS.GBK"), QStringLiteral("PAROVENTIS.GDB")}));
    }
    QVERIFY(!databaseInUse(live()));
    QCOMPARE(names(live()), QStringList{QStringLiteral("Bieżąca")});
    QVERIFY(safeRestore(backup(), live()).ok());
    QCOMPARE(names(live()), m_archived);
}

// A check that noticed only other processes would pass the test above and fail this one, where the
// attachment belongs to the test itself.
void TestGbak::databaseHeldByAnotherAttachmentOfThisProcess()
{
    QVERIFY(gbakBackup(live(), backup()).ok());
    setNames(live(), {QStringLiteral("Bieżąca")});
    Connection other;
    other.setDatabaseName(live());
    other.attach();
    QVERIFY(databaseInUse(live()));
    QCOMPARE(int(safeRestore(backup(), live()).status), int(RestoreStatus::InUse));
    other.detach();
    QVERIFY(!databaseInUse(live()));
    QCOMPARE(names(live()), QStringList{QStringLiteral("Bieżąca")});
}

// Replaces gbak by a script that records its arguments and the two account variables. The whole
// argument line is compared, so an account passed on the command line would fail the test.
void TestGbak::accountGoesThroughTheEnvironment()
{
#ifdef Q_OS_WIN
    QSKIP("needs a shell script standing in for gbak");
#endif
    // A gbak beside the program is the one used; this one writes down what it got.
    const QString record = QDir(folder()).filePath(QStringLiteral("gbak-call.txt"));
    QFile fake(QDir(folder()).filePath(QStringLiteral("gbak")));
    QVERIFY(fake.open(QIODevice::WriteOnly));
    fake.write(QStringLiteral("#!/bin/sh\n"
                              "printf 'args=%s\\n' \"$*\" > '%1'\n"
                              "printf 'user=%s\\npassword=%s\\n' \"$ISC_USER\" \"$ISC_PASSWORD\" >> '%1'\n"
                              "echo 'gbak: ERROR:test'\n"
                              "exit 1\n").arg(record).toUtf8());
    fake.close();
    QVERIFY(fake.setPermissions(fake.permissions() | QFileDevice::ExeOwner));
    // Confirms the script is the one chosen; otherwise the calls below would run an installed
    // gbak.
    QCOMPARE(findGbak(), fake.fileName());

    const GbakResult r = gbakBackup(QStringLiteral("localhost:") + live(), backup(),
                                    {QStringLiteral("SYSDBA"), QStringLiteral("tajne-hasło")});
    QVERIFY(r.started);
    QCOMPARE(r.exitCode, 1);
    // echo ends its line with a newline, so this also shows that the output comes back trimmed.
    QCOMPARE(r.output, QStringLiteral("gbak: ERROR:test"));

    // Reads the file anew at each use. If it cannot be opened the list is empty, and value() then
    // gives an empty string.
    auto recorded = [&record] {
        QFile f(record);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))
                                           : QStringList();
    };
    QStringList lines = recorded();
    QCOMPARE(lines.value(0), QStringLiteral("args=-b localhost:%1 %2").arg(live(), backup()));
    QCOMPARE(lines.value(1), QStringLiteral("user=SYSDBA"));
    QCOMPARE(lines.value(2), QStringLiteral("password=tajne-hasło"));

    // With no account anywhere gbak logs in as SYSDBA, like the connection.
    const QByteArray user = qgetenv("ISC_USER"), password = qgetenv("ISC_PASSWORD");
    // A child process inherits these variables, so an account set on the test machine would hide
    // the default.
    qunsetenv("ISC_USER");
    qunsetenv("ISC_PASSWORD");
    gbakCreate(backup(), live() + QStringLiteral(".x"));
    // A variable that was unset stays unset; writing back a null value would leave it set but
    // empty.
    if (!user.isNull())
        qputenv("ISC_USER", user);
    if (!password.isNull())
        qputenv("ISC_PASSWORD", password);
    lines = recorded();
    QCOMPARE(lines.value(0), QStringLiteral("args=-c %1 %2.x").arg(backup(), live()));
    QCOMPARE(lines.value(1), QStringLiteral("user=SYSDBA"));
    QCOMPARE(lines.value(2), QStringLiteral("password="));
}

// Runs against a Firebird server on this computer when one is named:
// PV_TEST_SERVER ("127.0.0.1/3057"), PV_TEST_SERVER_DIR (a folder the server can
// write and this user can rename in) and the account in ISC_USER/ISC_PASSWORD.
void TestGbak::throughAServer()
{
    const QString server = qEnvironmentVariable("PV_TEST_SERVER");
    const QString dir = qEnvironmentVariable("PV_TEST_SERVER_DIR");
    if (server.isEmpty() || dir.isEmpty())
        QSKIP("no test server named in PV_TEST_SERVER and PV_TEST_SERVER_DIR");
    const QString path = QDir(dir).filePath(QStringLiteral("PAROVENTIS.GDB"));
    // The server name, a colon and the path, as in server/3057:/srv/fb/PAROVENTIS.GDB;
    // databaseFilePath() must give back just the path.
    const QString database = server + QLatin1Char(':') + path;
    // This folder outlives the test, so a run that stopped at a failed check leaves its database
    // here.
    QFile::remove(path);
    createDatabase(database, m_archived);
    QCOMPARE(databaseFilePath(database), path);

    const GbakResult b = gbakBackup(database, backup());
    QVERIFY2(b.ok(), qPrintable(b.output));
    setNames(database, {QStringLiteral("Bieżąca")});
    {
        Connection other;
        other.setDatabaseName(database);
        other.attach();
        QVERIFY(databaseInUse(database));
        QCOMPARE(int(safeRestore(backup(), database).status), int(RestoreStatus::InUse));
        // The restore program opens the file itself; the server's hold stops it too.
        QCOMPARE(int(safeRestore(backup(), path).status), int(RestoreStatus::InUse));
    }
    QVERIFY(!databaseInUse(database));
    const RestoreResult r = safeRestore(backup(), database);
    QVERIFY2(r.ok(), qPrintable(r.detail));
    QCOMPARE(names(database), m_archived);
    // The folder must hold no other files, or this check fails on them.
    QCOMPARE(files(dir), QStringList{QStringLiteral("PAROVENTIS.GDB")});
    QFile::remove(path);
}

QTEST_GUILESS_MAIN(TestGbak)
#include "test_gbak.moc"
