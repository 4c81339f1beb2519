// The data module: stale.ini, the database name, openQuery/execQuery with their
// type letters, and commitWork's rollback and message.
#include "db/inifile.h"
#include "db/programfolder.h"
#include "db/tdb.h"
#include "scriptedmessages.h"
#include "tempdatabase.h"
#include "testsql.h"

#include <QFile>
#include <QtTest>

class TestDataModule : public QObject
{
    Q_OBJECT
private slots:
    void iniDefaultsWithoutFile();
    void iniReadsWindowsFormat();
    void iniWritesKeepOtherLines();
    void databaseName_data();
    void databaseName();
    void openQueryWithoutParameters();
    void execQueryDoesNotCommit();
    void failedCommitRollsBackTheStep();
};

// Opened without the Text flag, so the bytes are written as given and the tests decide between
// \r\n and \n. An existing file is truncated. The file is closed on return, so an IniFile made
// afterwards sees the whole content.
static void writeFile(const QString &path, const QByteArray &text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

void TestDataModule::iniDefaultsWithoutFile()
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("stale.ini")));
    QCOMPARE(ini.readString(QStringLiteral("SERWER"), QStringLiteral("S"), QString()), QString());
    // The defaults for the bool and the integer are true and 1, so a reader that ignored them and
    // returned false or 0 would fail.
    QCOMPARE(ini.readBool(QStringLiteral("USTAW"), QStringLiteral("AUTOSAVEDOD"), true), true);
    QCOMPARE(ini.readInteger(QStringLiteral("USTAW"), QStringLiteral("STARTPIERWWOL"), 1), 1);
    QVERIFY(!QFile::exists(ini.path())); // reading never creates the file
}

void TestDataModule::iniReadsWindowsFormat()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stale.ini"));
    // Section and key names differ in case from those asked for below, there are blanks around a
    // value, and one value has a backslash, which must be taken literally and not as an escape.
    writeFile(path, "[Serwer]\r\ns = 192.168.1.5 \r\nA=C:\\Arch\r\n\r\n[USTAW]\r\nautosavedod=0\r\n"
                    "ROZDZODS=1\r\nPOTW=x\r\n");
    IniFile ini(path);
    QCOMPARE(ini.readString(QStringLiteral("SERWER"), QStringLiteral("S"), QString()), QStringLiteral("192.168.1.5"));
    QCOMPARE(ini.readString(QStringLiteral("SERWER"), QStringLiteral("A"), QString()), QStringLiteral("C:\\Arch"));
    QCOMPARE(ini.readBool(QStringLiteral("USTAW"), QStringLiteral("AUTOSAVEDOD"), true), false);
    QCOMPARE(ini.readBool(QStringLiteral("USTAW"), QStringLiteral("ROZDZODS"), false), true);
    QCOMPARE(ini.readInteger(QStringLiteral("USTAW"), QStringLiteral("POTW"), 0), 0); // not a number
    // S exists, but in the other section, so the default comes back: a key is looked up only in
    // its own section.
    QCOMPARE(ini.readString(QStringLiteral("USTAW"), QStringLiteral("S"), QStringLiteral("d")), QStringLiteral("d"));
}

void TestDataModule::iniWritesKeepOtherLines()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stale.ini"));
    writeFile(path, "; local options\n[SERWER]\nS=serwer1\n[USTAW]\nPOTW=2\n");
    IniFile ini(path);
    // A key the section lacks is added after its last line, and a bool is stored as 0 or 1.
    QVERIFY(ini.writeBool(QStringLiteral("USTAW"), QStringLiteral("AUTOSAVEDOD"), false));
    // The lower-case name finds [USTAW], so no second section appears.
    QVERIFY(ini.writeBool(QStringLiteral("ustaw"), QStringLiteral("ROZDZODS"), true));
    // The line is replaced where it stands but takes the spelling of the key passed in: S=serwer1
    // becomes s=serwer2.
    QVERIFY(ini.writeString(QStringLiteral("SERWER"), QStringLiteral("s"), QStringLiteral("serwer2")));
    // A missing section goes to the end of the file, set off by a blank line.
    QVERIFY(ini.writeString(QStringLiteral("NOWA"), QStringLiteral("K"), QStringLiteral("v")));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // Compares the whole file, so the comment line, the order and the untouched POTW are checked
    // along with the writes.
    QCOMPARE(text, QStringLiteral("; local options\n[SERWER]\ns=serwer2\n[USTAW]\nPOTW=2\nAUTOSAVEDOD=0\n"
                                  "ROZDZODS=1\n\n[NOWA]\nK=v\n"));
}

void TestDataModule::databaseName_data()
{
    // Empty bytes mean that no stale.ini is written at all, which differs from a file with an
    // empty S.
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("embedded");
    QTest::newRow("no file") << QByteArray() << true;
    QTest::newRow("empty server") << QByteArray("[SERWER]\nS=\n") << true;
    // The local version: this computer's file with the embedded engine, no server.
    QTest::newRow("localhost") << QByteArray("[SERWER]\nS=localhost\n") << true;
    QTest::newRow("LocalHost") << QByteArray("[SERWER]\nS=LocalHost\n") << true;
    // Also sets A, which the test expects in archiveFolder.
    QTest::newRow("server") << QByteArray("[SERWER]\nS=biuro\nA=/kopie\n") << false;
}

void TestDataModule::databaseName()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, embedded);
    QTemporaryDir dir;
    // Has to come before DataModuleCreate, which takes both stale.ini and the database path from
    // this folder.
    setProgramFolder(dir.path());
    if (!ini.isEmpty())
        writeFile(dir.filePath(QStringLiteral("stale.ini")), ini);
    TDB db;
    db.DataModuleCreate();
    const QString file = QDir::toNativeSeparators(dir.filePath(QStringLiteral("PAROVENTIS.GDB")));
    if (embedded) {
        QCOMPARE(db.IBD.databaseName(), file);
        // The name may stay as written in the file, LocalHost included. What counts is that it
        // puts no server prefix on the database name.
        QVERIFY(db.serverName.isEmpty() || db.serverName.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0);
    } else {
        // Firebird's form for a remote database, host:path. The path is still built from the
        // program folder.
        QCOMPARE(db.IBD.databaseName(), QStringLiteral("biuro:") + file);
        QCOMPARE(db.serverName, QStringLiteral("biuro"));
        QCOMPARE(db.archiveFolder, QStringLiteral("/kopie"));
    }
    QVERIFY(!db.IBD.isAttached()); // nothing connects before the first query
    // The folder is global state, and the temporary directory is deleted on return, so later tests
    // must not be left pointing at it.
    setProgramFolder(QString());
}

void TestDataModule::openQueryWithoutParameters()
{
    TempDatabase tmp(false);
    TDB &db = tmp.db();
    TestQuery q1(db), q2(db);
    db.openQuery(&q1, QStringLiteral("SELECT 1 AS X FROM RDB$DATABASE"));
    QCOMPARE(q1.asInt(QStringLiteral("X")), 1);
    // The condition is never true, so the statement runs without changing the system row.
    db.execQuery(&q2, QStringLiteral("UPDATE RDB$DATABASE SET RDB$DESCRIPTION = RDB$DESCRIPTION WHERE 1 = 0"));
    // Neither call ends the transaction it works in; that is left to the caller.
    QVERIFY(db.IBD.inTransaction());
}

void TestDataModule::execQueryDoesNotCommit()
{
    TempDatabase tmp(false);
    TDB &db = tmp.db();
    db.IBD.executeImmediate(QStringLiteral("CREATE TABLE T (ID INTEGER)"));
    // The table has to be committed before use, and it must also survive the rollback below.
    db.IBD.commit();
    TestQuery q1(db), q2(db);
    db.execQuery(&q1, QStringLiteral("INSERT INTO T VALUES (:ID)"), {{QStringLiteral("ID"), 1}});
    db.openQuery(&q2, QStringLiteral("SELECT COUNT(*) AS N FROM T"));
    // The second query sees the uncommitted row because both work in the same transaction.
    QCOMPARE(q2.asInt(QStringLiteral("N")), 1);
    db.IBD.rollback();
    db.openQuery(&q2, QStringLiteral("SELECT COUNT(*) AS N FROM T"));
    // Had execQuery committed, the row would have outlived the rollback and the count would be 1.
    QCOMPARE(q2.asInt(QStringLiteral("N")), 0);
}

void TestDataModule::failedCommitRollsBackTheStep()
{
    // Collects the messages, so the test can read their text and count them.
    ScriptedMessages boxes;
    TempDatabase tmp(false);
    TDB &db = tmp.db();
    // A commit trigger refuses a marked row, so the commit itself fails.
    db.IBD.executeImmediate(QStringLiteral("CREATE TABLE T (ID INTEGER, TXT VARCHAR(10))"));
    db.IBD.executeImmediate(QStringLiteral("CREATE EXCEPTION E_NO 'refused'"));
    db.IBD.commit();
    // Firebird fires this trigger inside the transaction being committed, so it sees rows not yet
    // committed, and its exception stops the commit. It runs on every later commit of this
    // database, which is why the harmless row is tried first.
    db.IBD.executeImmediate(QStringLiteral(
        "CREATE TRIGGER T_COMMIT ON TRANSACTION COMMIT AS BEGIN "
        "IF (EXISTS (SELECT 1 FROM T WHERE TXT = 'fail')) THEN EXCEPTION E_NO; END"));
    db.IBD.commit();

    TestQuery q1(db), q2(db);
    db.execQuery(&q1, QStringLiteral("INSERT INTO T VALUES (1, 'ok')"));
    QVERIFY(db.commitWork());
    QVERIFY(boxes.shown.isEmpty());

    // This row would pass on its own. It is here to show that the whole step is undone, not just
    // the row that was refused.
    db.execQuery(&q1, QStringLiteral("INSERT INTO T VALUES (2, 'a')"));
    db.execQuery(&q1, QStringLiteral("INSERT INTO T VALUES (3, 'fail')"));
    // Left open on purpose: the failed commit must close it, as checked below.
    db.openQuery(&q2, QStringLiteral("SELECT * FROM T"));
    QVERIFY(!db.commitWork());
    // The system's message first, then the cause in Polish and the engine's text.
    QCOMPARE(boxes.shown.size(), 1);
    QVERIFY2(boxes.lastText().startsWith(QStringLiteral("Błąd zapisu danych do bazy.\n\nBaza danych zgłosiła błąd.\n")),
             qPrintable(boxes.lastText()));
    QVERIFY(boxes.lastText().contains(QStringLiteral("Komunikat bazy danych:\nexception")));
    // The exception's own text comes on a further line of the engine's message, marked with a
    // dash.
    QVERIFY2(boxes.lastText().contains(QStringLiteral("\n-refused")), qPrintable(boxes.lastText()));
    QCOMPARE(boxes.lastCaption(), QStringLiteral("Błąd"));
    QVERIFY(!q2.isOpen());

    // LIST joins the values with commas, so a surviving row 2 would give 1,2 instead of 1.
    db.openQuery(&q2, QStringLiteral("SELECT LIST(ID) AS IDS FROM T"));
    QCOMPARE(q2.asString(QStringLiteral("IDS")), QStringLiteral("1")); // both rows of the step are gone
    // With the marked row rolled back, the trigger finds nothing to refuse. The next commit
    // succeeds and adds no message.
    QVERIFY(db.commitWork());
    QCOMPARE(boxes.shown.size(), 1);
}

QTEST_GUILESS_MAIN(TestDataModule)
#include "test_datamodule.moc"
