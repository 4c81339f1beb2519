// The server address dialog: the local name and address, the empty-name check,
// "localhost" as this computer's own database, and an unreachable server, which
// is explained in Polish and neither stored nor put in use.
#include "admin/tserwer.h"
#include "db/tdb.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "tempdatabase.h"
#include "testsql.h"

#include <QDir>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Checks the server dialog without needing a Firebird server: what it shows on opening, and what a
// save does with an empty, a local and an unreachable name. Each test builds its own database,
// main window and message recorder as needed, then compares three places that must agree: the
// dialog, stale.ini and the connection in DB. The dialogOpen counter in Main has to be 1 while the
// dialog is shown and 0 once it is closed.
class TestSerwer : public QObject
{
    Q_OBJECT
private slots:
    void openingShowsComputerAndStoredServer();
    void emptyNameIsRefused();
    void localhostIsThisComputersDatabase();
    void unreachableServerIsNotSaved();
};

void TestSerwer::openingShowsComputerAndStoredServer()
{
    TempDatabase db(false);
    TestMain main;
    // Stored before the dialog opens, so the name in the edit field can only have come from the
    // file.
    IniFile(TDB::settingsPath()).writeString(QStringLiteral("SERWER"), QStringLiteral("S"), QStringLiteral("sekretariat"));
    TSerwer dlg;
    dlg.show();
    QCOMPARE(Main->dialogOpen, 1);
    QCOMPARE(dlg.NazwaKompa->text(), QHostInfo::localHostName());
    // QHostAddress is null for text that is not an IP address, so this accepts whichever address
    // the computer has.
    QVERIFY(!QHostAddress(dlg.Label20->text()).isNull());
    QCOMPARE(dlg.EdServer->text(), QStringLiteral("sekretariat"));
    dlg.ZamknijBut->click();
    QCOMPARE(Main->dialogOpen, 0);
    QVERIFY(!dlg.isVisible());
}

void TestSerwer::emptyNameIsRefused()
{
    TempDatabase db(false);
    TestMain main;
    ScriptedMessages boxes;
    TSerwer dlg;
    dlg.show();
    dlg.EdServer->clear();
    // Goes through the button, so the connection from the click to the save is tested too.
    dlg.ZapiszBut->click();
    QCOMPARE(boxes.shown.size(), 1);
    QVERIFY(boxes.lastText().startsWith(QStringLiteral("Uwaga to pole nie może pozostać puste.")));
    QCOMPARE(boxes.lastCaption(), QStringLiteral("Błąd"));
    QVERIFY(dlg.isVisible());
    QVERIFY(!QFile::exists(TDB::settingsPath()));
    QCOMPARE(DB->serverName, QString());
}

void TestSerwer::localhostIsThisComputersDatabase()
{
    TempDatabase db(false);
    TestMain main;
    ScriptedMessages boxes;
    // An unreachable address is stored first, so the check below shows that the save replaced it
    // and did not merely leave the file alone.
    IniFile(TDB::settingsPath()).writeString(QStringLiteral("SERWER"), QStringLiteral("S"), QStringLiteral("127.0.0.1/1"));
    TSerwer dlg;
    dlg.show();
    dlg.EdServer->setText(QStringLiteral("localhost"));
    QVERIFY(dlg.ZapiszButClick());
    QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.lastText()));
    QVERIFY(!dlg.isVisible());
    QCOMPARE(Main->dialogOpen, 0);
    QCOMPARE(IniFile(TDB::settingsPath()).readString(QStringLiteral("SERWER"), QStringLiteral("S"), QString()),
             QStringLiteral("localhost"));
    // The name is a plain path with no host in front, so the file is opened without a server.
    QCOMPARE(DB->IBD.databaseName(), QDir::toNativeSeparators(db.path()));
    QVERIFY(DB->IBD.isAttached());

    // The next start opens the same file with no server running.
    TDB next;
    next.DataModuleCreate();
    QCOMPARE(next.IBD.databaseName(), QDir::toNativeSeparators(db.path()));
}

void TestSerwer::unreachableServerIsNotSaved()
{
    TempDatabase db(false);
    TestMain main;
    ScriptedMessages boxes;
    // RDB$DATABASE has exactly one row in any Firebird database, so this attaches the connection
    // without relying on the program's tables.
    selectNumber(QStringLiteral("SELECT 1 AS N FROM RDB$DATABASE"));
    QVERIFY(DB->IBD.isAttached());
    TSerwer dlg;
    dlg.show();
    // Port 1 of this computer: nothing listens there, the refusal is immediate.
    const QString name = QStringLiteral("127.0.0.1/1");
    dlg.EdServer->setText(name);
    // The second round shows that a failed attempt leaves the dialog able to try again. The
    // messages are not cleared, so their number equals the attempt.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        QVERIFY(!dlg.ZapiszButClick());
        QCOMPARE(boxes.shown.size(), attempt);
        QVERIFY2(boxes.lastText().startsWith(QStringLiteral(
                     "Nie można połączyć się z serwerem bazy danych „127.0.0.1/1”.\n"
                     "Sprawdź, czy ten komputer jest włączony i działa na nim serwer Firebird, oraz nazwę serwera "
                     "w pliku stale.ini, którą zmienia okno „Adres serwera” w menu „Administracja”.\n\n"
                     "Komunikat bazy danych:\n")),
                 qPrintable(boxes.lastText()));
        QCOMPARE(boxes.lastCaption(), QStringLiteral("Błąd"));
        // Nothing is stored; the database in use stays in use.
        QVERIFY(!QFile::exists(TDB::settingsPath()));
        QCOMPARE(DB->serverName, QString());
        QCOMPARE(DB->IBD.databaseName(), QDir::toNativeSeparators(db.path()));
        QVERIFY(dlg.isVisible()); // another name can be typed
        QCOMPARE(Main->dialogOpen, 1);
    }
    // The old connection still answers after both failures, not only its name is unchanged.
    QCOMPARE(selectNumber(QStringLiteral("SELECT 1 AS N FROM RDB$DATABASE")), 1);
    dlg.ZamknijBut->click();
    QCOMPARE(Main->dialogOpen, 0);
}

QTEST_MAIN(TestSerwer)
#include "test_serwer.moc"
