/*
 * Checks, on a running Firebird server, that a missing database raises an error and leaves no
 * local file, and that an older schema is brought up to the current one. The server is started
 * once in initTestCase, and both tests build host-prefixed database names from it. The first goes
 * through the settings file and DataModuleCreate; the second sets the name itself, takes pieces
 * out of a fresh schema, upgrades it and compares the columns with those noted beforehand.
 */
#include "firebirdserver.h"
#include "db/programfolder.h"
#include "db/schema.h"
#include "db/tdb.h"
#include "db/upgrade.h"
#include "scriptedmessages.h"
#include "tempdatabase.h"
#include "testsql.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// The upgrade and the fresh-installation rule on a database served by a
// Firebird server rather than opened by the embedded engine.
class TestUpgradeServer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void missingDatabaseIsAnError();
    void upgradeOnServer();

private:
    // Shared by the test slots, so the started server lives as long as the test object.
    FirebirdServer m_server;
};

void TestUpgradeServer::initTestCase()
{
    // Qt Test runs no other slot after a skip or failure here, so the tests can count on a started
    // server.
    if (!m_server.start()) {
        if (m_server.notInstalled())
            QSKIP(qPrintable(m_server.failure()));
        QFAIL(qPrintable(m_server.failure()));
    }
}

void TestUpgradeServer::missingDatabaseIsAnError()
{
    // The program folder names the server in stale.ini, as the server dialog writes it.
    QTemporaryDir folder;
    setProgramFolder(folder.path());
    QFile ini(folder.filePath(QStringLiteral("stale.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[SERWER]\r\nS=" + m_server.host().toLatin1() + "\r\n");
    ini.close();
    {
        // The block ends the query and the data module before the file check below.
        TDB db;
        db.DataModuleCreate();
        QVERIFY(db.IBD.databaseName().startsWith(m_server.host() + QLatin1Char(':')));
        TestQuery q(db);
        QVERIFY_THROWS_EXCEPTION(DbError, db.openQuery(&q, QStringLiteral("SELECT * FROM MIESIAC")));
    }
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("PAROVENTIS.GDB"))));
    setProgramFolder(QString());
}

void TestUpgradeServer::upgradeOnServer()
{
    const QString name = m_server.host() + QLatin1Char(':')
        + QDir(m_server.dataFolder()).filePath(QStringLiteral("PAROVENTIS.GDB"));
    Connection::createDatabase(name);
    TDB db;
    db.IBD.setDatabaseName(name);
    createSchema(db.IBD);
    // Sorted table.column names, taken before anything is dropped; column types and indexes are
    // not compared.
    const QStringList fresh = selectRows(QStringLiteral(
        "SELECT TRIM(RDB$RELATION_NAME) || '.' || TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
        "WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1"));
    // Each statement is committed by itself, so the next one and the upgrade meet finished
    // metadata changes.
    for (const char *sql : {"INSERT INTO DZIECI (ID_GRUPA, NAZWISKO) VALUES (1, 'Nowak')",
                            "INSERT INTO DZIECIM (ID_DZIECI, MIESIAC, ROK, ZYWIENIEOD) VALUES (1, 9, 2024, '2024-09-01')",
                            "ALTER TABLE DZIECIM DROP ZD7G", "ALTER TABLE PLACOWKA DROP NRBD",
                            "ALTER TABLE ODSETKI DROP KWART", "DROP TABLE GRUPAMIES",
                            "DROP GENERATOR GEN_GRUPAMIES_ID_GRUPAMIES", "DELETE FROM MIESIAC WHERE ID_MIESIAC = 13"}) {
        db.IBD.executeImmediate(QString::fromLatin1(sql));
        db.IBD.commit();
    }

    ScriptedMessages boxes;
    UpgradeOutcome outcome;
    upgradeDatabase(db, outcome);
    QCOMPARE(boxes.texts(), QStringList{"Program dostosował Twoją bazę danych do aktualnej wersji."});
    QCOMPARE(outcome.steps, 5); // steps 48, 61, 65, 87 and KWART
    QCOMPARE(selectRows(QStringLiteral(
                 "SELECT TRIM(RDB$RELATION_NAME) || '.' || TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                 "WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1")),
             fresh);
    // One child and one month row make the join a single line; its 1 shows that the restored
    // column was filled for a row older than itself.
    QCOMPARE(selectRows(QStringLiteral("SELECT NAZWISKO, ZD7G FROM DZIECI, DZIECIM")), QStringList{"Nowak|1"});

    boxes.clear();
    upgradeDatabase(db, outcome);
    QCOMPARE(boxes.texts(), QStringList{"Nie ma nic do zrobienia, baza jest aktualna."});
}

QTEST_GUILESS_MAIN(TestUpgradeServer)
#include "test_upgrade_server.moc"
