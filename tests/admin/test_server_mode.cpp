// Server mode against a real Firebird server on 127.0.0.1 that the test starts:
// the server dialog connects to it, the archive copy reads the database through
// it, and a restore rebuilds the database through it.
#include "admin/tsave.h"
#include "admin/tserwer.h"
#include "db/inifile.h"
#include "db/programfolder.h"
#include "db/tdb.h"
#include "firebirdserver.h"
#include "restore/tform1.h"
#include "fixedtoday.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "testsql.h"

#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QtTest>

// Takes one database on a real server through its whole life in a single test: created remotely,
// chosen in the server dialog, filled, archived, changed, and restored twice by two different
// forms. The steps build on each other, so their order matters: the rows read before archiving are
// what both restores must bring back. The message list is cleared before each restore, so that its
// check sees only that step's messages.
class TestServerMode : public QObject
{
    Q_OBJECT
private slots:
    void connectArchiveAndRestore();
};

namespace {

// Gives each row as "ID|NAZWISKO", for example "1|Ścibor 1"; sorting by ID lets two lists be
// compared directly.
QStringList rows()
{
    TestQuery q;
    DB->openQuery(&q, QStringLiteral("SELECT ID, NAZWISKO FROM PROBA ORDER BY ID"));
    QStringList out;
    for (; !q.eof(); q.next())
        out << q.asString(QStringLiteral("ID")) + QLatin1Char('|') + q.asString(QStringLiteral("NAZWISKO"));
    return out;
}

// Adds the IDs from up to from + count - 1, so fill(100, 2) adds 100 and 101.
void fill(int from, int count)
{
    for (int i = from; i < from + count; ++i)
        execSql(QStringLiteral("INSERT INTO PROBA (ID, NAZWISKO) VALUES (:ID, :N)"),
                {{QStringLiteral("ID"), i}, {QStringLiteral("N"), QStringLiteral("Ścibor %1").arg(i)}});
    // A backup reads in a transaction of its own and sees only committed rows.
    QVERIFY(DB->commitWork());
}

// Mode 1 archives and mode 2 restores. A null path leaves the field as the dialog filled it. The
// dialog has to close after a refused file as well as after a success.
void runSave(TSave &dlg, int mode, const QString &path = QString())
{
    dlg.setMode(SaveMode(mode));
    dlg.show();
    if (!path.isNull())
        dlg.Katalog->setText(path);
    dlg.ZatwierdzBut->click();
    QVERIFY(!dlg.isVisible());
}

} // namespace

void TestServerMode::connectArchiveAndRestore()
{
    FirebirdServer server;
    if (!server.start()) {
        if (server.notInstalled())
            QSKIP(qPrintable(QStringLiteral("No Firebird server on this machine: ") + server.failure()));
        QFAIL(qPrintable(server.failure()));
    }
    QTemporaryDir archive;
    // The program folder comes first, because the remote database name built below points into it.
    setProgramFolder(server.dataFolder());
    // Key A names the folder where the archive copy is looked for later; no server name is stored
    // yet.
    IniFile(TDB::settingsPath()).writeString(QStringLiteral("SERWER"), QStringLiteral("A"), archive.path());
    const QString remote = TDB::databaseNameFor(server.host());
    try {
        Connection::createDatabase(remote); // the server owns the file it creates
    } catch (const DbError &e) {
        QFAIL(qPrintable(QStringLiteral("create: ") + e.text()));
    }

    TestMain main;
    ScriptedMessages boxes;
    {
        TDB db;
        // The helpers and dialogs reach the database through this global pointer, which is cleared
        // again before db goes out of scope.
        DB = &db;
        db.DataModuleCreate();
        QVERIFY(!db.IBD.databaseName().startsWith(server.host())); // local at first

        // The server dialog points the program at the server.
        TSerwer serwer;
        serwer.show();
        serwer.EdServer->setText(server.host());
        QVERIFY(serwer.ZapiszButClick());
        QVERIFY(boxes.shown.isEmpty());
        QVERIFY(db.IBD.isAttached());
        QCOMPARE(db.IBD.databaseName(), remote);
        QCOMPARE(IniFile(TDB::settingsPath()).readString(QStringLiteral("SERWER"), QStringLiteral("S"), QString()),
                 server.host());
        db.IBD.executeImmediate(QStringLiteral("CREATE TABLE PROBA (ID INTEGER NOT NULL PRIMARY KEY, "
                                               "NAZWISKO VARCHAR(40))"));
        db.IBD.commit();
        fill(1, 40);
        const QStringList archived = rows();

        // Saving the same name again reconnects.
        serwer.show();
        QCOMPARE(serwer.EdServer->text(), server.host());
        QVERIFY(serwer.ZapiszButClick());
        QCOMPARE(rows(), archived);

        // Archive copy through the server.
        const QDate day(2026, 3, 31);
        // Pins today's date while the archive is made, so the file name can be worked out from the
        // same day.
        FixedToday fixed(day);
        TSave save(SaveMode::Copy);
        runSave(save, 1);
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Poprawnie zakończono archiwizację")});
        const QString backup = QDir(archive.path()).filePath(archiveFileName(day));
        // size() is 0 for a missing file too, so this also proves that the archive exists.
        QVERIFY(QFileInfo(backup).size() > 0);

        // IDs 1 to 5 stay and 100 and 101 are added: 7 rows against the 40 archived, so the two
        // states cannot be confused.
        execSql(QStringLiteral("DELETE FROM PROBA WHERE ID > 5"));
        QVERIFY(DB->commitWork());
        fill(100, 2);

        // A bad file changes nothing.
        const QString bad = QDir(archive.path()).filePath(QStringLiteral("zla.GBK"));
        {
            QFile f(bad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("to nie jest kopia zapasowa");
        }
        const QStringList live = rows();
        // Compared after each restore, so a working file left in the server's folder would be
        // noticed.
        const QStringList filesBefore = QDir(server.dataFolder()).entryList(QDir::Files, QDir::Name);
        boxes.clear();
        runSave(save, 2, bad);
        QCOMPARE(boxes.shown.size(), 1);
        QVERIFY2(boxes.lastText().startsWith(QStringLiteral("Nie skopiowano")), qPrintable(boxes.lastText()));
        QCOMPARE(QDir(server.dataFolder()).entryList(QDir::Files, QDir::Name), filesBefore);
        QCOMPARE(DB->IBD.databaseName(), remote);
        QCOMPARE(rows(), live);

        // The archive restores through the server.
        boxes.clear();
        runSave(save, 2, backup);
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Poprawnie zakończono przywracanie danych")});
        QCOMPARE(DB->IBD.databaseName(), remote);
        QCOMPARE(rows(), archived);
        QCOMPARE(QDir(server.dataFolder()).entryList(QDir::Files, QDir::Name), filesBefore);

        // Dearchiwizacja goes through the server that stale.ini names, so the
        // server can open what it restored.
        fill(200, 1);
        DB->IBD.detach();
        QVERIFY(QDir(server.dataFolder()).mkpath(QStringLiteral("KOPIA")));
        // The form is given no path, so the archive is put in place under this name; copy() would
        // fail if the file already existed.
        QVERIFY(QFile::copy(backup, QDir(server.dataFolder()).filePath(QStringLiteral("KOPIA/PAROVENTIS.GBK"))));
        QCOMPARE(TForm1::databaseName(), remote);
        boxes.clear();
        {
            TForm1 form;
            form.show();
            QTest::mouseClick(form.LMDSpeedButton1, Qt::LeftButton);
        }
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Poprawnie zakończono przywracanie danych")});
        QCOMPARE(rows(), archived);
        // QDir::Files leaves out directories, so the new KOPIA folder does not upset the
        // comparison.
        QCOMPARE(QDir(server.dataFolder()).entryList(QDir::Files, QDir::Name), filesBefore);
        DB->IBD.detach();
        DB = nullptr;
    }
    setProgramFolder(QString());
}

QTEST_MAIN(TestServerMode)
#include "test_server_mode.moc"
