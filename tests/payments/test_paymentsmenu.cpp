// "Płatności" > "Rejestracja" opens the payments window from the main window.
#include "app/tmain.h"
#include "app/windows.h"
#include "payments/taddplatnosc.h"
#include "payments/tmasowe.h"
#include "payments/tplatnosci.h"
#include "payments/tplatnoscisumow.h"
#include "payments/tprzplatnosci.h"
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
    void rejestracjaOpensThePaymentsWindow(); // Przeglądanie the review, Sumowanie the sums
    void masoweOpensTheBankImport();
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

    auto *review = main->findChild<QAction *>(QStringLiteral("Przegldanie1"));
    QVERIFY(review->isEnabled());
    review->trigger();
    QVERIFY(PrzPlatnosci);
    QCOMPARE(PrzPlatnosci->windowTitle(), QStringLiteral("Przeglądanie wpłat"));
    QCOMPARE(int(Main->dialogOpen), 1);
    PrzPlatnosci->ZamknijBut->click();
    QApplication::processEvents();
    QVERIFY(!PrzPlatnosci);
    QCOMPARE(int(Main->dialogOpen), 0);

    auto *sums = main->findChild<QAction *>(QStringLiteral("Sumowanie1"));
    QVERIFY(sums->isEnabled());
    sums->trigger();
    QVERIFY(PlatnosciSumow);
    QCOMPARE(PlatnosciSumow->windowTitle(), QStringLiteral("Sumowanie wpłat"));
    QCOMPARE(int(Main->dialogOpen), 1);
    QCOMPARE(main->mdiArea()->subWindowList().size(), 1);
    PlatnosciSumow->ZamknijBut->click();
    QApplication::processEvents();
    QVERIFY(!PlatnosciSumow);
    QCOMPARE(int(Main->dialogOpen), 0);

    main.reset();
    QVERIFY(!AddPlatnosc);
    QCOMPARE(boxes.texts(), QStringList());
}

// "Płatności masowe": a modeless window of its own, not an MDI child.
void TestPaymentsMenu::masoweOpensTheBankImport()
{
    ScriptedMessages boxes;
    TempDatabase tdb;
    DB->DataModuleCreate();
    auto main = std::make_unique<TMain>();
    registerCommands(main.get());
    main->show();
    auto *action = main->findChild<QAction *>(QStringLiteral("Masowe1"));
    QVERIFY(action->isEnabled());
    action->trigger();
    QVERIFY(Masowe);
    QVERIFY(Masowe->isVisible());
    QCOMPARE(Masowe->windowTitle(), QStringLiteral("Płatności masowe"));
    QVERIFY(main->mdiArea()->subWindowList().isEmpty());
    QCOMPARE(int(Main->dialogOpen), 1);
    Masowe->ZamknijBut->click();
    QVERIFY(!Masowe->isVisible());
    QCOMPARE(int(Main->dialogOpen), 0);
    main.reset();
    QCOMPARE(boxes.texts(), QStringList());
}

QTEST_MAIN(TestPaymentsMenu)
#include "test_paymentsmenu.moc"
