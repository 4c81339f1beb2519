// "Płatności" > "Rejestracja" opens the payments window from the main window.
#include "app/tmain.h"
#include "app/windows.h"
#include "payments/taddplatnosc.h"
#include "payments/tplatnosci.h"
#include "scriptedmessages.h"
#include "tempdatabase.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

class TestPaymentsMenu : public QObject
{
    Q_OBJECT
private slots:
    void rejestracjaOpensThePaymentsWindow();
};

void TestPaymentsMenu::rejestracjaOpensThePaymentsWindow()
{
    ScriptedMessages boxes;
    TempDatabase tdb;
    DB->DataModuleCreate();
    auto main = std::make_unique<TMain>();
    AddPlatnosc = new TAddPlatnosc(main.get());
    registerCommands(main.get());
    main->show();

    auto *action = main->findChild<QAction *>(QStringLiteral("Rejestracja1"));
    QVERIFY(action);
    QVERIFY(action->isEnabled());
    // The review and the sums are not built: their commands stay disabled.
    QVERIFY(!main->findChild<QAction *>(QStringLiteral("Przegldanie1"))->isEnabled());
    QVERIFY(!main->findChild<QAction *>(QStringLiteral("Sumowanie1"))->isEnabled());

    action->trigger();
    QVERIFY(Platnosci);
    QCOMPARE(Platnosci->windowTitle(), QStringLiteral("Płatności"));
    QCOMPARE(main->mdiArea()->subWindowList().size(), 1);
    QCOMPARE(int(Main->dialogOpen), 1);
    // One list window at a time.
    action->trigger();
    QCOMPARE(main->mdiArea()->subWindowList().size(), 1);

    Platnosci->ZamknijBut->click();
    QApplication::processEvents();
    QCOMPARE(int(Main->dialogOpen), 0);
    main.reset();
    QVERIFY(!AddPlatnosc);
    QCOMPARE(boxes.texts(), QStringList());
}

QTEST_MAIN(TestPaymentsMenu)
#include "test_paymentsmenu.moc"
