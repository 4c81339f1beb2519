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
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {
// The list window a menu command has opened: the MDI child in front.
template <class Window>
Window *shownWindow(TMain &main)
{
    // Null comes back in two cases: no child window is current, or the current one is of another
    // class, because qobject_cast then yields null. One QVERIFY on the result therefore covers
    // both.
    QMdiSubWindow *child = main.mdiArea()->currentSubWindow();
    return child ? qobject_cast<Window *>(child->widget()) : nullptr;
}
} // namespace

class TestPaymentsMenu : public QObject
{
    Q_OBJECT
private slots:
    void rejestracjaOpensThePaymentsWindow(); // Przeglądanie the review, Sumowanie the sums
    void masoweOpensTheBankImport();
};

void TestPaymentsMenu::rejestracjaOpensThePaymentsWindow()
{
    // Collects the message boxes of the whole run, closing included: its texts are compared only
    // after the main window is gone.
    ScriptedMessages boxes;
    TempDatabase tdb;
    DB->DataModuleCreate();
    auto main = std::make_unique<TMain>();
    // The main window is passed as the parent, and the global pointer is expected to be empty once
    // main.reset() has run.
    AddPlatnosc = new TAddPlatnosc(main.get());
    registerCommands(main.get());
    main->show();

    auto *action = main->findChild<QAction *>(QStringLiteral("Rejestracja1"));
    QVERIFY(action);
    QVERIFY(action->isEnabled());

    action->trigger();
    // A QPointer turns null when its window is deleted, so the later checks can tell a deleted
    // window from one that is merely hidden.
    QPointer<TPlatnosci> payments = shownWindow<TPlatnosci>(*main);
    QVERIFY(payments);
    QCOMPARE(payments->windowTitle(), QStringLiteral("Płatności"));
    QCOMPARE(main->mdiArea()->subWindowList().size(), 1);
    QCOMPARE(int(Main->dialogOpen), 1);
    // One list window at a time.
    action->trigger();
    QCOMPARE(main->mdiArea()->subWindowList().size(), 1);

    payments->ZamknijBut->click();
    // Pending events are handled before the count is read, since closing the child window may
    // finish only in the event loop. The count must be back at 0 before the next command is tried,
    // as each block below expects it to rise to exactly 1.
    QApplication::processEvents();
    QCOMPARE(int(Main->dialogOpen), 0);

    auto *review = main->findChild<QAction *>(QStringLiteral("Przegldanie1"));
    QVERIFY(review->isEnabled());
    review->trigger();
    QPointer<TPrzPlatnosci> reviewWindow = shownWindow<TPrzPlatnosci>(*main);
    QVERIFY(reviewWindow);
    QCOMPARE(reviewWindow->windowTitle(), QStringLiteral("Przeglądanie wpłat"));
    QCOMPARE(int(Main->dialogOpen), 1);
    reviewWindow->ZamknijBut->click();
    QApplication::processEvents();
    QVERIFY(!reviewWindow);
    QCOMPARE(int(Main->dialogOpen), 0);

    auto *sums = main->findChild<QAction *>(QStringLiteral("Sumowanie1"));
    QVERIFY(sums->isEnabled());
    sums->trigger();
    QPointer<TPlatnosciSumow> sumsWindow = shownWindow<TPlatnosciSumow>(*main);
    QVERIFY(sumsWindow);
    QCOMPARE(sumsWindow->windowTitle(), QStringLiteral("Sumowanie wpłat"));
    QCOMPARE(int(Main->dialogOpen), 1);
    QCOMPARE(main->mdiArea()->subWindowList().size(), 1);
    sumsWindow->ZamknijBut->click();
    QApplication::processEvents();
    QVERIFY(!sumsWindow);
    QCOMPARE(int(Main->dialogOpen), 0);

    // Destroyed by hand, not at the end of the scope, so that the two checks below see the state
    // after the main window's destruction.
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
    auto *bankImport = main->findChild<TMasowe *>();
    QVERIFY(bankImport);
    QVERIFY(bankImport->isVisible());
    QCOMPARE(bankImport->windowTitle(), QStringLiteral("Płatności masowe"));
    QVERIFY(main->mdiArea()->subWindowList().isEmpty());
    // The counter rises for this window too, although the MDI area stays empty.
    QCOMPARE(int(Main->dialogOpen), 1);
    // Taken before the click, because the raw pointer may not be used once the window is freed.
    // Between the click and the QTRY_VERIFY no events are processed here, and the visibility check
    // in between still reads the raw pointer.
    const QPointer<TMasowe> kept(bankImport);
    bankImport->ZamknijBut->click();
    QVERIFY(!bankImport->isVisible());
    QCOMPARE(int(Main->dialogOpen), 0);
    QTRY_VERIFY(kept.isNull()); // each command makes a new one: the closed one is freed
    main.reset();
    QCOMPARE(boxes.texts(), QStringList());
}

QTEST_MAIN(TestPaymentsMenu)
#include "test_paymentsmenu.moc"
