#include "app/tmain.h"
#include "app/windows.h"
#include "db/tdb.h"
#include "scriptedmessages.h"
#include "tempdatabase.h"

#include <QtTest>

// The upgrade as the main window runs it: at start-up when the newest column is
// missing, and from the menu item "Aktualizacja bazy".
class TestUpgradeStart : public QObject
{
    Q_OBJECT
private slots:
    void startUpAdaptsAnOlderDatabase();
};

void TestUpgradeStart::startUpAdaptsAnOlderDatabase()
{
    TempDatabase tdb;
    for (const char *sql : {"ALTER TABLE ODSETKI DROP KWART", "ALTER TABLE USTAW DROP ODSDOBIEZ",
                            "DELETE FROM USTAW WHERE GR = 0"}) {
        DB->IBD.executeImmediate(QString::fromLatin1(sql));
        DB->IBD.commit();
    }
    ScriptedMessages boxes;
    TMain main;
    registerCommands(&main);
    main.interestCurrentMonth = 7;
    main.FormShow();
    QCOMPARE(boxes.texts(), QStringList{"Program dostosował Twoją bazę danych do aktualnej wersji."});
    QCOMPARE(boxes.lastCaption(), QStringLiteral("Informacja"));
    QCOMPARE(main.upgradeSteps, 2); // step 28 and KWART
    // The settings that start-up reads after the upgrade come from the new general row.
    QCOMPARE(main.interestCurrentMonth, qint16(0));
    QCOMPARE(main.defaultGroupType, qint16(1));

    boxes.clear();
    main.Aktualizuj1Click();
    QCOMPARE(boxes.texts(), QStringList{"Nie ma nic do zrobienia, baza jest aktualna."});
    QCOMPARE(main.upgradeSteps, 0);
}

QTEST_MAIN(TestUpgradeStart)
#include "test_upgrade_start.moc"
