// The administration commands of the main window open the three dialogs in the
// right mode, and closing the program with "Tak" writes the archive copy.
#include "admin/tsave.h"
#include "admin/tustawienia.h"
#include "app/tmain.h"
#include "app/windows.h"
#include "db/inifile.h"
#include "db/tdb.h"
#include "fixedtoday.h"
#include "scriptedmessages.h"
#include "tempdatabase.h"
#include "ui/modal.h"

#include <QDate>
#include <QDir>
#include <QPushButton>
#include <QtTest>

// Each data row gets a fresh message script, database, archive folder and main window from init(),
// so no row sees what another left behind.
class TestAdminMenu : public QObject
{
    Q_OBJECT
private slots:
    // The tests close the main window, often the last one open; without this Qt would then ask the
    // application to quit.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void init();
    void cleanup();
    void commandsOpenTheDialogs_data();
    void commandsOpenTheDialogs();
    void closingOffersTheArchiveCopy_data();
    void closingOffersTheArchiveCopy();

private:
    std::unique_ptr<ScriptedMessages> boxes;
    std::unique_ptr<TempDatabase> tdb;
    std::unique_ptr<QTemporaryDir> archive;
    std::unique_ptr<TMain> main;
};

// The order matters: the temporary database comes before the settings are written, and the archive
// folder stands in them before DataModuleCreate() reads them. The main window is built on the
// finished data module.
void TestAdminMenu::init()
{
    boxes = std::make_unique<ScriptedMessages>();
    tdb = std::make_unique<TempDatabase>();
    archive = std::make_unique<QTemporaryDir>();
    IniFile(TDB::settingsPath()).writeString(QStringLiteral("SERWER"), QStringLiteral("A"), archive->path());
    DB->DataModuleCreate();
    main = std::make_unique<TMain>();
    registerCommands(main.get());
}

void TestAdminMenu::cleanup()
{
    // The runner captured local variables of the finished test by reference, so it must not
    // outlive the test.
    setModalRunner({});
    // The window goes before the database it works on.
    main.reset();
    tdb.reset();
    archive.reset();
    boxes.reset();
}

// `mode` holds one number for different dialogs: for TSave its own mode (1 copies, 2 restores),
// for TUstawienia 1 for children and -1 for employees.
void TestAdminMenu::commandsOpenTheDialogs_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("mode");
    QTest::newRow("Ustawienia > Dzieci") << "Przedszkole3" << "Ustawienia" << 1;
    QTest::newRow("Ustawienia > Pracownicy") << "Pracownicy7" << "Ustawienia" << -1;
    QTest::newRow("Kopiuj dane") << "Kopiujdane1" << "Kopiuj dane - szybka kopia" << 1;
    QTest::newRow("Wczytaj dane") << "Wczytajdane1" << "Wczytaj dane" << 2;
    QTest::newRow("Adres serwera") << "Adresserwera1" << "Serwer" << 0;
}

void TestAdminMenu::commandsOpenTheDialogs()
{
    QFETCH(QString, item);
    QFETCH(QString, caption);
    QFETCH(int, mode);
    QStringList shown;
    // Starts at -1, a value that shows the runner was never called.
    int busyWhileShown = -1;
    int shownMode = 0; // what the dialog was told to do: as the data's `mode`
    // Stands in for the modal loop, which would wait for a user: it shows the dialog, notes its
    // state and rejects it at once.
    setModalRunner([&](QDialog *dialog) {
        dialog->show();
        shown << dialog->windowTitle();
        busyWhileShown = Main->dialogOpen;
        // A dialog of neither type leaves shownMode at 0.
        if (auto *save = qobject_cast<TSave *>(dialog))
            shownMode = int(save->mode());
        if (auto *settings = qobject_cast<TUstawienia *>(dialog))
            shownMode = settings->scope() == SettingsScope::Children ? 1 : -1;
        dialog->reject(); // Esc / "Zamknij" / "Wyjdź"
        return int(QDialog::Rejected);
    });
    // The menu items are found by object name, not by their visible text.
    auto *action = main->findChild<QAction *>(item);
    QVERIFY(action);
    QVERIFY(action->isEnabled());
    action->trigger();
    // Comparing whole lists also proves that just one dialog opened.
    QCOMPARE(shown, QStringList{caption});
    QCOMPARE(busyWhileShown, 1);
    // The counter has to fall back after a rejected dialog too.
    QCOMPARE(int(Main->dialogOpen), 0);
    QCOMPARE(shownMode, mode);
}

void TestAdminMenu::closingOffersTheArchiveCopy_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Tak") << int(MsgYes);
    QTest::newRow("Nie") << int(MsgNo);
}

void TestAdminMenu::closingOffersTheArchiveCopy()
{
    QFETCH(int, answer);
    const QDate day(2026, 3, 31);
    // Fixes the date in the copy's name, so the test can work out the expected path.
    FixedToday fixed(day);
    main->show();
    // Queued beforehand, because close() asks its question before it returns.
    boxes->answer(answer);
    // True means the window accepted closing, whichever answer was given.
    QVERIFY(main->close());
    const QString copy = QDir(archive->path()).filePath(archiveFileName(day));
    if (answer == MsgYes) {
        QCOMPARE(boxes->texts(), (QStringList{QStringLiteral("Czy chcesz wykonać archiwizację?"),
                                              QStringLiteral("Poprawnie zakończono archiwizację")}));
        QVERIFY(QFileInfo(copy).size() > 0); // written before the window closed
    } else {
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("Czy chcesz wykonać archiwizację?")});
        QVERIFY(!QFileInfo::exists(copy));
    }
}

QTEST_MAIN(TestAdminMenu)
#include "test_admin_menu.moc"
