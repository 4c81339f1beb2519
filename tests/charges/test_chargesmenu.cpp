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

// QTest carries table columns in QVariant, so `addColumn<ChargeMode>` and `QFETCH` need this type
// registered, at global scope and ahead of their first use.
Q_DECLARE_METATYPE(ChargeMode)

class TestChargesMenu : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDatabase> tdb;
    std::unique_ptr<ScriptedMessages> boxes;
    // A raw pointer owned by the test: `init` creates a new window for each data row and `cleanup`
    // deletes it.
    TMain *main = nullptr;

private slots:
    // Main windows come and go with each row, so closing the last one must not ask the application
    // to quit.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void init()
    {
        tdb = std::make_unique<TempDatabase>();
        boxes = std::make_unique<ScriptedMessages>();
        main = new TMain;
        registerCommands(main);
        main->updateCommands();
        // `isVisible` is true only when all ancestors are shown, so the type box check below needs
        // the main window on screen.
        main->show();
    }
    void cleanup()
    {
        // Teardown reverses `init`: the window goes first, while the message boxes and the
        // database it was built on still exist.
        delete main;
        boxes.reset();
        tdb.reset();
    }

    void commandsOpenTheirModes_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<ChargeMode>("mode");
        QTest::addColumn<bool>("typeBoxes");
        QTest::newRow("children") << "Dzieci4" << "Naliczanie należności dzieci" << ChargeMode::Children << true;
        QTest::newRow("employees") << "Pracownicy5" << "Naliczanie należności pracowników" << ChargeMode::Employees
                                   << false;
        // The caption equals that of "children", so only the mode tells these two rows apart.
        QTest::newRow("departing children") << "Dzieci5" << "Naliczanie należności dzieci"
                                            << ChargeMode::LeavingChildren << true;
    }
    void commandsOpenTheirModes()
    {
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(ChargeMode, mode);
        QFETCH(bool, typeBoxes);
        auto *action = main->findChild<QAction *>(item);
        QVERIFY(action && action->isEnabled());
        action->trigger();
        QPointer<TNaliczanie> w = main->findChild<TNaliczanie *>();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(int(w->form().mode), int(mode));
        // Both sides are booleans: for the two child modes the test passes as false == false.
        QCOMPARE(w->groupType() == GroupType::Employees, mode == ChargeMode::Employees);
        QCOMPARE(w->CheckPrzedsz->isVisible(), typeBoxes);
        QCOMPARE(int(main->dialogOpen), 1);
        // A second command waits while the window is open.
        main->Dzieci4->trigger();
        // Comparing the whole list with the first pointer rules out both a second window and a
        // replacement of the first.
        QCOMPARE(main->findChildren<TNaliczanie *>(), QList<TNaliczanie *>{w.data()});
        w->ZamknijBut->click();
        // The window may be destroyed only after control returns to the event loop, so this keeps
        // processing events until the QPointer clears.
        QTRY_VERIFY(w.isNull());
        QVERIFY(!main->findChild<TNaliczanie *>());
        QCOMPARE(int(main->dialogOpen), 0);
    }

    // "Odchodzące" > "Pracownicy" opens the departing employees' window, which
    // does not keep the program from closing.
    void departingEmployeesCommand()
    {
        QVERIFY(main->Pracownicy6->isEnabled());
        main->Pracownicy6->trigger();
        QPointer<TOdpisP> w = main->findChild<TOdpisP *>();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Pracownicy odchodzący - odpisywanie"));
        QCOMPARE(int(main->dialogOpen), 0);
        main->Dzieci4->trigger();
        // `dialogOpen` is 0 here, unlike with a charge window, yet the charge command still opens
        // nothing while this window is up.
        QVERIFY(!main->findChild<TNaliczanie *>());
        w->ZamknijBut->click();
        QTRY_VERIFY(w.isNull());
    }
};

QTEST_MAIN(TestChargesMenu)
#include "test_chargesmenu.moc"
