// "Zestawienia" > "Do księgowości" and "Opłaty dodatkowe" open their windows
// from the main window.
#include "app/tmain.h"
#include "app/windows.h"
#include "scriptedmessages.h"
#include "summaries/tksiegowosc.h"
#include "summaries/tzestdodatkowe.h"
#include "tempdatabase.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

// Goes through the real main window and its registered commands, where the other summary tests
// create the windows themselves.
class TestAccountingMenu : public QObject
{
    Q_OBJECT
private slots:
    void commandsOpenTheirWindows_data();
    void commandsOpenTheirWindows();
};

void TestAccountingMenu::commandsOpenTheirWindows_data()
{
    // The item is the object name of the menu action, by which the test finds it; the caption is
    // the title expected on the window it opens.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Do księgowości") << "Doksigowo1" << "Zestawienie do księgowości";
    QTest::newRow("Opłaty dodatkowe") << "Opatyd1" << "Opłaty dodatkowe";
}

void TestAccountingMenu::commandsOpenTheirWindows()
{
    QFETCH(QString, item);
    QFETCH(QString, caption);
    ScriptedMessages boxes;
    TempDatabase tdb;
    // The data module is created after the temporary database and before the main window, whose
    // commands open windows that use it.
    DB->DataModuleCreate();
    auto main = std::make_unique<TMain>();
    registerCommands(main.get());
    main->show();

    auto *action = main->findChild<QAction *>(item);
    QVERIFY(action);
    QVERIFY(action->isEnabled());
    action->trigger();
    QApplication::processEvents();
    QCOMPARE(main->mdiArea()->subWindowList().size(), 1);
    QWidget *window = main->mdiArea()->subWindowList().first()->widget();
    QCOMPARE(window->windowTitle(), caption);
    // The caption alone would not prove which class was opened, so the type is checked as well.
    QVERIFY(item == "Doksigowo1" ? bool(qobject_cast<TKsiegowosc *>(window))
                                 : bool(qobject_cast<TZestDodatkowe *>(window)));
    QCOMPARE(int(Main->dialogOpen), 1);
    // One list window at a time.
    action->trigger();
    QCOMPARE(main->mdiArea()->subWindowList().size(), 1);

    // The close button is looked up by name because both window classes have one under the same
    // name.
    window->findChild<QPushButton *>(QStringLiteral("ZamknijBut"))->click();
    QApplication::processEvents();
    QCOMPARE(int(Main->dialogOpen), 0);
    // The main window is destroyed before the messages are checked, so one shown while closing
    // down would be noticed too.
    main.reset();
    QCOMPARE(boxes.texts(), QStringList());
}

QTEST_MAIN(TestAccountingMenu)
#include "test_accounting_menu.moc"
