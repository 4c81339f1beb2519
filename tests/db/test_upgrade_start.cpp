#include "app/tmain.h"
#include "app/windows.h"
#include "db/tdb.h"
#include "scriptedmessages.h"
#include "tempdatabase.h"
#include "testsql.h"

#include <QtTest>

namespace {

void commitEach(std::initializer_list<const char *> statements)
{
    for (const char *sql : statements) {
        DB->IBD.executeImmediate(QString::fromLatin1(sql));
        DB->IBD.commit();
    }
}

} // namespace

// The upgrade as the main window runs it: at start-up when the newest column is
// missing, and from the menu item "Aktualizacja bazy".
class TestUpgradeStart : public QObject
{
    Q_OBJECT
private slots:
    void startUpAdaptsAnOlderDatabase();
    void startUpFinishesAStoppedStep();
    void startUpAdaptsOnce_data();
    void startUpAdaptsOnce();
    void startUpNoticesEveryMissingObject_data();
    void startUpNoticesEveryMissingObject();
};

void TestUpgradeStart::startUpAdaptsAnOlderDatabase()
{
    TempDatabase tdb;
    commitEach({"ALTER TABLE ODSETKI DROP KWART", "ALTER TABLE USTAW DROP ODSDOBIEZ", "DELETE FROM USTAW WHERE GR = 0"});
    ScriptedMessages boxes;
    TMain main;
    registerCommands(&main);
    settingsInForce().interestCurrentMonth = true;
    main.FormShow();
    QCOMPARE(boxes.texts(), QStringList{"Program dostosował Twoją bazę danych do aktualnej wersji."});
    QCOMPARE(boxes.lastCaption(), QStringLiteral("Informacja"));
    QCOMPARE(main.lastUpgrade().steps, 2); // step 28 and KWART
    // The settings that start-up reads after the upgrade come from the new general row.
    QCOMPARE(settingsInForce().interestCurrentMonth, false);
    QCOMPARE(settingsInForce().defaultGroupType, GroupType::Kindergarten);

    boxes.clear();
    main.Aktualizuj1Click();
    QCOMPARE(boxes.texts(), QStringList{"Nie ma nic do zrobienia, baza jest aktualna."});
    QCOMPARE(main.lastUpgrade().steps, 0);
}

// What a run stopped between a step's new column and its values leaves: the
// column, empty, and the step's mark. Every probe of the schema succeeds.
void TestUpgradeStart::startUpFinishesAStoppedStep()
{
    TempDatabase tdb;
    commitEach({"UPDATE USTAW SET GODZINOWO = NULL", "INSERT INTO AKTUALIZACJA (KROK) VALUES ('USTAW.GODZINOWO')"});
    ScriptedMessages boxes;
    TMain main;
    registerCommands(&main);
    settingsInForce().hourlyType1 = false;
    main.FormShow();
    QCOMPARE(boxes.texts(), QStringList{"Program dostosował Twoją bazę danych do aktualnej wersji."});
    QCOMPARE(main.lastUpgrade().steps, 1);
    QCOMPARE(settingsInForce().hourlyType1, true); // read after the values were filled
    QCOMPARE(selectNumber(QStringLiteral("SELECT COUNT(*) AS N FROM AKTUALIZACJA")), 0);
}

// What start-up finds to do it does once; the next start finds nothing.
void TestUpgradeStart::startUpAdaptsOnce_data()
{
    QTest::addColumn<QStringList>("older");
    QTest::addColumn<QString>("check");
    QTest::addColumn<qint64>("expected");
    // Every column is there but an index of the look-ups over years of history
    // is not (a database of the version before).
    QTest::newRow("missing index")
        << QStringList{"DROP INDEX IX_WPLATY_DATA"}
        << QStringLiteral("SELECT COUNT(*) AS N FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_WPLATY_DATA'") << qint64(1);
    // The interest rows' charges-row column is there, but a row an earlier
    // version's quarter close wrote names no bill: it gets the one it was added to.
    QTest::newRow("earlier quarter interest")
        << QStringList{"INSERT INTO DZIECI (ID_DZIECI, ID_GRUPA, IMIE, NAZWISKO, ARCH, US) "
                       "VALUES (5, 1, 'Ewa', 'Lis', 0, 0)",
                       "INSERT INTO NALEZNOSC (ID_NALEZNOSC, ID_DZIECI, MIESIAC, ROK, ODCH) VALUES (7, 5, 3, 2024, 0)",
                       "INSERT INTO ZALEGLOSC (ID_ZALEGLOSC, ID_DZIECI, KWOTA, KWOTA_UREGULOWANA, DATA_POWSTANIA) "
                       "VALUES (8, 5, 100, 0, '2024-03-31')",
                       "INSERT INTO ODSETKI (ID_ODSETKI, ID_ZALEGLOSC, ID_WPLATY, KWOTA, DNI_ZAL, KWART) "
                       "VALUES (9, 8, 0, 4, 91, 1)"}
        << QStringLiteral("SELECT ID_NALEZNOSC AS N FROM ODSETKI WHERE ID_ODSETKI = 9") << qint64(7);
}

void TestUpgradeStart::startUpAdaptsOnce()
{
    QFETCH(QStringList, older);
    QFETCH(QString, check);
    QFETCH(qint64, expected);
    TempDatabase tdb;
    for (const QString &sql : older) {
        DB->IBD.executeImmediate(sql);
        DB->IBD.commit();
    }
    ScriptedMessages boxes;
    {
        TMain main;
        registerCommands(&main);
        main.FormShow();
        QCOMPARE(boxes.texts(), QStringList{"Program dostosował Twoją bazę danych do aktualnej wersji."});
        QCOMPARE(main.lastUpgrade().steps, 1);
    }
    QCOMPARE(selectNumber(check), expected);

    boxes.clear();
    TMain again;
    registerCommands(&again);
    again.FormShow();
    QCOMPARE(boxes.texts(), QStringList{});
}

// A database of the last release lacks only the newest objects, none of them
// the one the start-up once probed: each alone must bring the upgrade.
void TestUpgradeStart::startUpNoticesEveryMissingObject_data()
{
    QTest::addColumn<QStringList>("older");
    QTest::addColumn<QString>("check");
    QTest::newRow("payment description")
        << QStringList{"ALTER TABLE WPLATY DROP OPIS"}
        << QStringLiteral("SELECT COUNT(*) AS N FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'WPLATY' "
                          "AND RDB$FIELD_NAME = 'OPIS'");
    QTest::newRow("slip's charges row")
        << QStringList{"ALTER TABLE KWIT DROP ID_NALEZNOSC"}
        << QStringLiteral("SELECT COUNT(*) AS N FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'KWIT' "
                          "AND RDB$FIELD_NAME = 'ID_NALEZNOSC'");
    QTest::newRow("month opened once")
        << QStringList{"DROP INDEX UQ_MIESIACP_MIESIAC"}
        << QStringLiteral("SELECT COUNT(*) AS N FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'UQ_MIESIACP_MIESIAC'");
    QTest::newRow("person's month charged once")
        << QStringList{"DROP INDEX UQ_NALEZNOSC_OSOBA"}
        << QStringLiteral("SELECT COUNT(*) AS N FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'UQ_NALEZNOSC_OSOBA'");
}

void TestUpgradeStart::startUpNoticesEveryMissingObject()
{
    QFETCH(QStringList, older);
    QFETCH(QString, check);
    TempDatabase tdb;
    for (const QString &sql : older) {
        DB->IBD.executeImmediate(sql);
        DB->IBD.commit();
    }
    ScriptedMessages boxes;
    TMain main;
    registerCommands(&main);
    main.FormShow();
    QCOMPARE(boxes.texts(), QStringList{"Program dostosował Twoją bazę danych do aktualnej wersji."});
    QCOMPARE(selectNumber(check), 1);
}

QTEST_MAIN(TestUpgradeStart)
#include "test_upgrade_start.moc"
