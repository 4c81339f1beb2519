// The main menu opens the register windows of this folder.
#include "scriptedmessages.h"
#include "tempdatabase.h"
#include "app/tmain.h"
#include "app/windows.h"
#include "registers/tdaneplac.h"
#include "registers/tgrupy.h"
#include "registers/tstawkiopstal.h"
#include "registers/tzdodatkowe.h"
#include "ui/modal.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

// Runs the real main window with its registered commands. Modal dialogs go through a replaced
// runner that notes their names and returns at once, so trigger() does not block waiting for a
// user.
class TestRegistersMenu : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDatabase> tdb;
    std::unique_ptr<ScriptedMessages> boxes;
    // Owned by hand: created in init() and deleted in cleanup().
    TMain *main = nullptr;
    QStringList shown; // the dialogs shown, by name; the catalogue with its type

private slots:
    // Otherwise closing the last visible window between tests could make the application quit.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void init()
    {
        tdb = std::make_unique<TempDatabase>();
        boxes = std::make_unique<ScriptedMessages>();
        main = new TMain;
        registerCommands(main);
        main->show();
        shown.clear();
        // The dialog is really shown, then hidden and reported as rejected. The catalogue's type
        // is recorded because two commands open the same class.
        setModalRunner([this](QDialog *d) {
            d->show();
            if (auto *catalogue = qobject_cast<TZDodatkowe *>(d))
                shown << QStringLiteral("%1 %2").arg(d->objectName()).arg(code(catalogue->groupType()));
            else
                shown << d->objectName();
            d->hide();
            return int(QDialog::Rejected);
        });
    }
    void cleanup()
    {
        // The runner captures this test object and is removed before the window goes.
        setModalRunner({});
        delete main;
        boxes.reset();
        tdb.reset();
    }

    void commandsOpenTheirWindows()
    {
        for (QAction *a : {main->Grupy1, main->obek1, main->Przedszkole1, main->Daneplacwki1, main->Stawkigodzinowe1})
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
        QVERIFY(main->SpeedButton2->isEnabled());

        main->Przedszkole1->trigger();
        main->obek1->trigger();
        QCOMPARE(shown, QStringList({"ZDodatkowe 1", "ZDodatkowe 2"}));
        // The runner only hides dialogs, so the flag stays set, and the commands below must open
        // their windows regardless.
        QCOMPARE(int(main->dialogOpen), 1); // "Zamknij" was not pressed

        main->Daneplacwki1->trigger();
        QCOMPARE(shown.last(), QString("DanePlac"));

        main->Stawkigodzinowe1->trigger();
        QPointer<TStawkiOpStal> rates = main->findChild<TStawkiOpStal *>();
        QVERIFY(rates && rates->isVisible());
        rates->ZamknijBut->click();
        // The window is deleted later, from the event loop, which this macro keeps running while
        // it waits.
        QTRY_VERIFY(rates.isNull());

        main->Grupy1->trigger();
        QCOMPARE(main->mdiArea()->subWindowList().size(), 1);
        QVERIFY(qobject_cast<TGrupy *>(main->mdiArea()->subWindowList().first()->widget()));
        QVERIFY(main->mdiArea()->subWindowList().first()->isMaximized());
        // A list window is open: the guarded commands do nothing, the catalogue still opens.
        const int before = shown.size();
        main->Daneplacwki1->trigger();
        main->Grupy1->trigger();
        QCOMPARE(main->mdiArea()->subWindowList().size(), 1);
        QCOMPARE(shown.size(), before);
        main->Przedszkole1->trigger();
        QCOMPARE(shown.size(), before + 1);
        // The guarded commands were ignored silently, without a message.
        QVERIFY(boxes->shown.isEmpty());
    }
};

QTEST_MAIN(TestRegistersMenu)
#include "test_registersmenu.moc"
