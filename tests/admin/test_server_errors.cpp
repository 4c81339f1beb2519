// A server that refuses the program, through a real Firebird server on
// 127.0.0.1: the server dialog explains in Polish what happened and what to
// check, stores nothing and keeps the database in use.
#include "admin/tserwer.h"
#include "db/inifile.h"
#include "db/programfolder.h"
#include "db/tdb.h"
#include "firebirdserver.h"
#include "scriptedmessages.h"
#include "tempdatabase.h"
#include "testmain.h"
#include "testsql.h"

#include <QDir>
#include <QLineEdit>
#include <QtTest>

// Drives the server dialog through four kinds of refusal, one data row each, against a single
// Firebird server that initTestCase starts and the rows share. A row arranges its fault, saves,
// puts folder and password back, and then checks the message, the settings file and the database
// in use. Rows run in the order they are added, and the last one stops the shared server, so a new
// row has to go before it.
class TestServerErrors : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void refused_data();
    void refused();

private:
    FirebirdServer m_server;
};

namespace {

enum Case { WrongPassword, NoDatabase, UnknownHost, ServerStopped };

const char *const kServerSetting =
    "nazwę serwera w pliku stale.ini, którą zmienia okno „Adres serwera” w menu „Administracja”.";

} // namespace

void TestServerErrors::initTestCase()
{
    if (!m_server.start()) {
        // Without an installed server the whole class is skipped; an installed server that does
        // not start is a failure.
        if (m_server.notInstalled())
            QSKIP(qPrintable(QStringLiteral("No Firebird server on this machine: ") + m_server.failure()));
        QFAIL(qPrintable(m_server.failure()));
    }
}

void TestServerErrors::refused_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name"); // %1: the test server
    QTest::addColumn<QString>("explanation");

    QTest::newRow("wrong password")
        << int(WrongPassword) << "%1"
        << "Serwer bazy danych odrzucił nazwę użytkownika lub hasło.\n"
           "Sprawdź konto bazy danych w zmiennych środowiskowych ISC_USER i ISC_PASSWORD tego komputera "
           "(użytkownik i jego hasło na serwerze Firebird).";
    // The + binds tighter than <<, so the text and the shared ending become one QString before
    // they reach the column.
    QTest::newRow("no database on the server")
        << int(NoDatabase) << "%1"
        << "Na serwerze „%1” nie można otworzyć pliku bazy danych.\n"
           "Sprawdź, czy plik PAROVENTIS.GDB jest na serwerze w tym samym folderze co program na tym komputerze, "
           "oraz " + QString::fromUtf8(kServerSetting);
    QTest::newRow("unknown host")
        << int(UnknownHost) << "nieistniejacy-serwer.invalid"
        << "Nie znaleziono w sieci komputera „nieistniejacy-serwer.invalid”.\n"
           "Sprawdź " + QString::fromUtf8(kServerSetting);
    // Last: the server goes down.
    QTest::newRow("server stopped")
        << int(ServerStopped) << "%1"
        << "Nie można połączyć się z serwerem bazy danych „%1”.\n"
           "Sprawdź, czy ten komputer jest włączony i działa na nim serwer Firebird, oraz "
           + QString::fromUtf8(kServerSetting);
}

void TestServerErrors::refused()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QString, explanation);
    // Plain replace leaves rows without a marker as they are, where arg() would warn about a
    // missing one.
    name.replace(QStringLiteral("%1"), m_server.host());
    explanation.replace(QStringLiteral("%1"), m_server.host());

    TempDatabase db;
    TestMain main;
    ScriptedMessages boxes;
    const QString local = db.path();
    selectNumber(QStringLiteral("SELECT COUNT(*) AS N FROM TYPG")); // the database is in use
    // The environment belongs to the whole process, so the real password is kept here for the rows
    // that follow.
    const QByteArray password = qgetenv("ISC_PASSWORD");
    if (kind == WrongPassword)
        qputenv("ISC_PASSWORD", "niepoprawne");
    if (kind == ServerStopped)
        m_server.stop();

    TSerwer dlg;
    dlg.show();
    dlg.EdServer->setText(name);
    // The file is looked for on the server in this program's folder: a folder
    // the server can read, without the file.
    if (kind == NoDatabase)
        setProgramFolder(m_server.dataFolder());
    // The result is only kept for now: a failing QVERIFY returns at once and would skip the two
    // lines that restore the folder and the password.
    const bool saved = dlg.ZapiszButClick();
    setProgramFolder(db.folder());
    qputenv("ISC_PASSWORD", password);

    QVERIFY(!saved);
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.lastCaption(), QStringLiteral("Błąd"));
    const QString text = boxes.lastText();
    QVERIFY2(text.startsWith(explanation + QStringLiteral("\n\nKomunikat bazy danych:\n")), qPrintable(text));
    // The heading with its line breaks takes 25 characters, so at least 6 more must come from the
    // engine.
    QVERIFY(text.size() > explanation.size() + 30); // the engine's own text follows

    QVERIFY(dlg.isVisible());
    QCOMPARE(DB->serverName, QString());
    QVERIFY(!QFile::exists(TDB::settingsPath()));
    // In the no-database row the save ran with this folder as the program folder, so a settings
    // file could have landed here instead.
    QVERIFY(!QFile::exists(QDir(m_server.dataFolder()).filePath(QStringLiteral("stale.ini"))));
    QCOMPARE(DB->IBD.databaseName(), QDir::toNativeSeparators(local));
    QVERIFY(selectNumber(QStringLiteral("SELECT COUNT(*) AS N FROM TYPG")) > 0);
}

QTEST_MAIN(TestServerErrors)
#include "test_server_errors.moc"
