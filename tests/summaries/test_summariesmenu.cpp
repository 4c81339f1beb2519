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
#include <QMdiSubWindow>
#include <QPointer>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

// Works through the real menu actions, looked up by object name, so a renamed action breaks this
// test.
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
    registerCommands(main.get());
    main->show();
    auto action = [&main](const char *name) { return main->findChild<QAction *>(QLatin1String(name)); };

    // Every window of the program is built: no command of any menu stays disabled.
    QList<QMenu *> menus;
    for (QAction *top : main->menuBar()->actions())
        menus << top->menu();
    // Submenus join the end of the queue and are walked in turn, so items at any depth are
    // reached. An item that opens a submenu is not checked itself, only its contents are.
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
    QCOMPARE(main->mdiArea()->subWindowList().size(), 1);
    auto *statement = qobject_cast<TBiezacyM *>(main->mdiArea()->subWindowList().first()->widget());
    QVERIFY(statement);
    QCOMPARE(statement->windowTitle(), QStringLiteral("Zestawienie miesięczne"));
    QCOMPARE(int(Main->dialogOpen), 1);
    // One list window at a time: the picker is not shown meanwhile.
    QStringList shown;
    QPointer<QDialog> picker;
    // Takes the place of the dialog's own event loop, which would wait for a user. It notes the
    // class name and answers Rejected at once, as if the dialog had been cancelled.
    setModalRunner([&shown, &picker](QDialog *d) {
        shown << QString::fromLatin1(d->metaObject()->className());
        picker = d;
        return int(QDialog::Rejected);
    });
    action("Rozliczeniedziecka1")->trigger();
    QCOMPARE(shown, QStringList());
    statement->ZamknijBut->click();
    // dialogOpen has to be back at 0 before the next trigger, or the picker would be held back
    // again.
    QApplication::processEvents();
    QCOMPARE(int(Main->dialogOpen), 0);

    action("Rozliczeniedziecka1")->trigger();
    QCOMPARE(shown, QStringList{"TWybDzieci"});
    QVERIFY(picker.isNull()); // made for each use and gone with it
    // The runner holds references to shown and picker, so it is removed before these locals go out
    // of scope.
    setModalRunner({});
    // The main window goes before the last check, so a message raised while it closes is caught
    // too.
    main.reset();
    QCOMPARE(boxes.texts(), QStringList());
}

QTEST_MAIN(TestSummariesMenu)
#include "test_summariesmenu.moc"
