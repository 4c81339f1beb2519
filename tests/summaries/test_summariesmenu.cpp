// "Zestawienia" > "Płatności" and "Rozliczenie pojedyńcze" from the main window.
#include "app/tmain.h"
#include "app/windows.h"
#include "scriptedmessages.h"
#include "tempdatabase.h"
#include "summaries/tbiezacym.h"
#include "summaries/trozliczenied.h"
#include "summaries/twybdzieci.h"
#include "ui/modal.h"

#include <QAction>
#include <QDialog>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

class TestSummariesMenu : public QObject
{
    Q_OBJECT
private slots:
    void commands();
};

void TestSummariesMenu::commands()
{
    ScriptedMessages boxes;
    TempDatabase tdb;
    DB->DataModuleCreate();
    auto main = std::make_unique<TMain>();
    WybDzieci = new TWybDzieci(main.get());
    registerCommands(main.get());
    main->show();
    auto action = [&main](const char *name) { return main->findChild<QAction *>(QLatin1String(name)); };

    // Every window of the program is built: no command of any menu stays disabled.
    QList<QMenu *> menus;
    for (QAction *top : main->menuBar()->actions())
        menus << top->menu();
    while (!menus.isEmpty()) {
        QMenu *menu = menus.takeFirst();
        for (QAction *item : menu->actions()) {
            if (item->isSeparator())
                continue;
            if (item->menu())
                menus << item->menu();
            else
                QVERIFY2(item->isEnabled(), qPrintable(item->objectName()));
        }
    }

    action("Biezacymiesiac1")->trigger();
    QVERIFY(BiezacyM);
    QCOMPARE(BiezacyM->windowTitle(), QStringLiteral("Zestawienie miesięczne"));
    QCOMPARE(int(Main->dialogOpen), 1);
    // One list window at a time: the picker is not shown meanwhile.
    int shown = 0;
    setModalRunner([&shown](QDialog *) { ++shown; return int(QDialog::Rejected); });
    action("Rozliczeniedziecka1")->trigger();
    QCOMPARE(shown, 0);
    BiezacyM->ZamknijBut->click();
    QApplication::processEvents();
    QCOMPARE(int(Main->dialogOpen), 0);

    action("Rozliczeniedziecka1")->trigger();
    QCOMPARE(shown, 1);
    setModalRunner({});
    main.reset();
    QVERIFY(!WybDzieci);
    QCOMPARE(boxes.texts(), QStringList());
}

QTEST_MAIN(TestSummariesMenu)
#include "test_summariesmenu.moc"
