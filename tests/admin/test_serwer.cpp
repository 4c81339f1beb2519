// The server address dialog: the local name and address, the empty-name check,
// and an unreachable server, which is explained and leaves the program usable.
#include "admin/tserwer.h"
#include "db/tdb.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "tempdatabase.h"

#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TestSerwer : public QObject
{
    Q_OBJECT
private slots:
    void openingShowsComputerAndStoredServer();
    void emptyNameIsRefused();
    void unreachableServerIsExplained();
};

void TestSerwer::openingShowsComputerAndStoredServer()
{
    TempDatabase db(false);
    TestMain main;
    IniFile(TDB::settingsPath()).writeString(QStringLiteral("SERWER"), QStringLiteral("S"), QStringLiteral("sekretariat"));
    TSerwer dlg;
    dlg.show();
    QCOMPARE(Main->dialogOpen, 1);
    QCOMPARE(dlg.NazwaKompa->text(), QHostInfo::localHostName());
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
    dlg.ZapiszBut->click();
    QCOMPARE(boxes.shown.size(), 1);
    QVERIFY(boxes.lastText().startsWith(QStringLiteral("Uwaga to pole nie może pozostać puste.")));
    QCOMPARE(boxes.lastCaption(), QStringLiteral("Błąd"));
    QVERIFY(dlg.isVisible());
    QVERIFY(!QFile::exists(TDB::settingsPath()));
    QCOMPARE(DB->serverName, QString());
}

void TestSerwer::unreachableServerIsExplained()
{
    TempDatabase db(false);
    TestMain main;
    ScriptedMessages boxes;
    DB->openQuery(DB->Query1, QStringLiteral("SELECT 1 AS N FROM RDB$DATABASE"));
    QVERIFY(DB->IBD.isAttached());
    TSerwer dlg;
    dlg.show();
    // Port 1 of this computer: nothing listens there, the refusal is immediate.
    const QString name = QStringLiteral("127.0.0.1/1");
    dlg.EdServer->setText(name);
    for (int attempt = 1; attempt <= 2; ++attempt) {
        QVERIFY(!dlg.ZapiszButClick());
        QCOMPARE(boxes.shown.size(), attempt);
        QVERIFY2(boxes.lastText().startsWith(QStringLiteral("Nie można połączyć się z serwerem \"127.0.0.1/1\".")),
                 qPrintable(boxes.lastText()));
        // The client's own reason follows.
        QVERIFY(boxes.lastText().section(QLatin1Char('\n'), 2).size() > 5);
        QCOMPARE(IniFile(TDB::settingsPath()).readString(QStringLiteral("SERWER"), QStringLiteral("S"), QString()), name);
        QCOMPARE(DB->serverName, name);
        QVERIFY(!DB->IBD.isAttached());
        QVERIFY(DB->IBD.databaseName().startsWith(name + QLatin1Char(':')));
        QVERIFY(dlg.isVisible()); // another name can be typed
        QCOMPARE(Main->dialogOpen, 0);
    }
    dlg.ZamknijBut->click();
    QCOMPARE(Main->dialogOpen, 0);

    // Back to this computer's own file: the program works again.
    DB->IBD.setDatabaseName(db.path());
    DB->openQuery(DB->Query1, QStringLiteral("SELECT 1 AS N FROM RDB$DATABASE"));
    QCOMPARE(DB->Query1->asInt(QStringLiteral("N")), 1);
}

QTEST_MAIN(TestSerwer)
#include "test_serwer.moc"
