// The three "Naliczanie płatności" commands open the charge window in their modes.
#include "scriptedmessages.h"
#include "tempdatabase.h"
#include "app/tmain.h"
#include "app/windows.h"
#include "charges/tnaliczanie.h"
#include "charges/todpisp.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

class TestChargesMenu : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDatabase> tdb;
    std::unique_ptr<ScriptedMessages> boxes;
    TMain *main = nullptr;

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void init()
    {
        tdb = std::make_unique<TempDatabase>();
        boxes = std::make_unique<ScriptedMessages>();
        main = new TMain;
        registerCommands(main);
        main->updateCommands();
        main->show();
    }
    void cleanup()
    {
        delete main;
        boxes.reset();
        tdb.reset();
    }

    void commandsOpenTheirModes_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("employeeRun");
        QTest::addColumn<int>("leavingRun");
        QTest::addColumn<bool>("typeBoxes");
        QTest::newRow("children") << "Dzieci4" << "Naliczanie należności dzieci" << 0 << 0 << true;
        QTest::newRow("employees") << "Pracownicy5" << "Naliczanie należności pracowników" << 1 << 0 << false;
        QTest::newRow("departing children") << "Dzieci5" << "Naliczanie należności dzieci" << 0 << 1 << true;
    }
    void commandsOpenTheirModes()
    {
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(int, employeeRun);
        QFETCH(int, leavingRun);
        QFETCH(bool, typeBoxes);
        auto *action = main->findChild<QAction *>(item);
        QVERIFY(action && action->isEnabled());
        action->trigger();
        QPointer<TNaliczanie> w = Naliczanie;
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(int(main->employeeRun), employeeRun);
        QCOMPARE(int(main->leavingRun), leavingRun);
        QCOMPARE(w->CheckPrzedsz->isVisible(), typeBoxes);
        QCOMPARE(int(main->dialogOpen), 1);
        // A second command waits while the window is open.
        main->Dzieci4->trigger();
        QCOMPARE(Naliczanie, w.data());
        w->ZamknijBut->click();
        QTRY_VERIFY(w.isNull());
        QVERIFY(Naliczanie == nullptr);
        QCOMPARE(int(main->employeeRun), 0);
        QCOMPARE(int(main->leavingRun), 0);
        QCOMPARE(int(main->dialogOpen), 0);
    }

    // "Odchodzące" > "Pracownicy" opens the departing employees' window, which
    // does not keep the program from closing.
    void departingEmployeesCommand()
    {
        QVERIFY(main->Pracownicy6->isEnabled());
        main->groupType = 1;
        main->Pracownicy6->trigger();
        QPointer<TOdpisP> w = OdpisP;
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Pracownicy odchodzący - odpisywanie"));
        QCOMPARE(main->groupType, -1);
        QCOMPARE(int(main->dialogOpen), 0);
        main->Dzieci4->trigger();
        QVERIFY(Naliczanie == nullptr);
        w->ZamknijBut->click();
        QTRY_VERIFY(w.isNull());
        QVERIFY(OdpisP == nullptr);
    }
};

QTEST_MAIN(TestChargesMenu)
#include "test_chargesmenu.moc"
