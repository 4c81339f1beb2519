/*
 * Drives the main window through start-up, settings, menu commands, journal choice, closing and
 * help, and checks the windows, message boxes and database state that result. init builds a fresh
 * TMain per data row over either a temporary database or an empty folder, and message boxes go to
 * a scripted recorder. registerAll replaces the real commands with recorders, so a test calls a
 * handler, directly or by slot name, and then compares what ran and what it was told. Tests that
 * call FormShow put their rows, ini file and preset fields in place first, because that call is
 * what reads them. cleanup takes the window down before the database and folder it worked on.
 */
#include "app/endrequest.h"
#include "app/startup.h"
#include "app/tabout.h"
#include "app/tmain.h"
#include "app/windows.h"
#include "fixedtoday.h"
#include "scriptedmessages.h"
#include "tempdatabase.h"
#include "testsql.h"

#include "core/clock.h"
#include "db/programfolder.h"
#include "ui/modal.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QLockFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include <csignal>
#include <unistd.h>

namespace {

// Runs one statement and commits it at once, so the prepared rows do not hang on an open
// transaction. QVERIFY returns only from this helper: a failed commit marks the test as failed,
// but the caller still carries on with its next line.
void exec(const QString &sql)
{
    execSql(sql);
    QVERIFY(DB->commitWork());
}

// As exec, but binds the value to a parameter, so the SQL text must call it :V. A null QVariant
// passes through the same way, which is how rows with unset flags are prepared.
void setParam(const QString &sql, const QVariant &value)
{
    execSql(sql, {{QStringLiteral("V"), value}});
    QVERIFY(DB->commitWork());
}

// Replaces the whole ini file: Truncate drops the earlier content, so keys left out of the text
// are really missing afterwards. The file is closed when f leaves scope, so the text is on disk
// before the caller goes on.
void writeIni(const QString &text)
{
    QFile f(QDir(programFolder()).filePath(QStringLiteral("stale.ini")));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

// A plain window shown as an MDI child, as a list window would be.
QMdiSubWindow *openListWindow(TMain &main, bool busy)
{
    // Created without a parent and handed to the main window, which shows it inside the MDI area.
    // The flag below is asked for only after the widget is shown.
    auto *list = new QWidget;
    list->setWindowTitle(QStringLiteral("Lista"));
    main.showAsMdiChild(list);
    if (busy)
        main.holdBusyFlag(list);
    // subWindowList() lists windows in creation order by default, so the last entry is the one
    // just added, even when others are open.
    return main.mdiArea()->subWindowList().last();
}

// Every command that opens a window or runs a routine of another subsystem.
const QStringList kCommands = {
    "Grupy1", "Dzieci1", "Pracownicy1", "obek2", "Przedszkole2", "Pracownicy2", "Dzeinnik",
    "KalendarzR", "Dzieci4", "Pracownicy5", "Dzieci5", "Pracownicy6", "Naliczwszystkim1",
    "Pokawydruk1", "Biezacymiesiac1", "Doksigowo1", "Rozliczeniedziecka1", "Osobodni1",
    "Opatyd1", "Osobogodziny1", "Rejestracja1", "Przegldanie1", "Sumowanie1", "Masowe1",
    "Przedszkole3", "Pracownicy7", "obek1", "Przedszkole1", "Daneplacwki1", "Stawkigodzinowe1",
    "Kopiujdane1", "Wczytajdane1", "Adresserwera1", "Kasowaniemiesica1", "archiveDatabase",
};

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot named with _data fills the
// table for the test of the same name, and init and cleanup run around each row of that table, so
// rows share no window, database or recorded calls.
class TestMain : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startupWindows();
    void mainWindowPaintedBeforeDatabaseOpens_data();
    void mainWindowPaintedBeforeDatabaseOpens();
    void menuCaptions_data();
    void menuCaptions();
    void commandsDisabledUntilBuilt();

    void settings_data();
    void settings();
    void generalFlags();
    void failedReadEndsDatabaseSteps();
    void failedHourlyReadRunsUpgrade();
    void schoolVariant_data();
    void schoolVariant();

    void secondCopyRefused();
    void lockReleasedWithWindow();
    void endRequestRollsBackAndLetsGo();
    void leftoverArchivePartsRemovedAtStart();

    void commands_data();
    void commands();
    void guardRefusesWhileChildOpen();
    void unguardedWorkWhileChildOpen();
    void journalDispatch_data();
    void journalDispatch();

    void closeRefusedWhileBusy();
    void busyFlagClearedHoweverClosed();
    void leftoverBusyFlagDoesNotBlock();
    void archiveQuestion_data();
    void archiveQuestion();

    void contactBox();
    void remoteHelp();

private:
    // Records the message boxes and supplies the answers queued for them. It is made before the
    // window and dropped after it, so boxes shown while the window is built or destroyed are
    // caught too.
    std::unique_ptr<ScriptedMessages> boxes;
    // Set only for the tests named in init; for the others it stays null and folder is set
    // instead. A test that uses tdb must therefore be in that list.
    std::unique_ptr<TempDatabase> tdb;
    std::unique_ptr<QTemporaryDir> folder;
    // The window under test. Tests of the start-up functions and of the lock reset it early, so it
    // can be null by the time cleanup runs; resetting it again does no harm.
    std::unique_ptr<TMain> main;
    // Names of the recorded commands in the order they ran. Entry n here belongs to entry n of
    // given as long as both are filled by registerAll; a test that registers its own recorder may
    // fill only this one.
    QStringList ran;
    QList<CommandInput> given; // what each command ran was told
    void registerAll();
};

void TestMain::initTestCase()
{
    // Many tests close windows. By default Qt asks the application to quit when the last visible
    // window closes, which must not happen between tests.
    QApplication::setQuitOnLastWindowClosed(false);
}

// Builds the surroundings from the outside in: message recorder, then database or folder, then the
// window, so the window already finds the other two in place.
void TestMain::init()
{
    boxes = std::make_unique<ScriptedMessages>();
    // Only the tests that read the database pay for a fresh one.
    static const QSet<QByteArray> withDatabase = {
        "settings", "generalFlags", "failedReadEndsDatabaseSteps", "failedHourlyReadRunsUpgrade",
        "schoolVariant", "secondCopyRefused", "lockReleasedWithWindow", "journalDispatch",
        "guardRefusesWhileChildOpen", "unguardedWorkWhileChildOpen", "endRequestRollsBackAndLetsGo",
        "leftoverArchivePartsRemovedAtStart", "mainWindowPaintedBeforeDatabaseOpens",
    };
    // currentTestFunction() gives the bare function name without the data row, so one entry covers
    // all rows of a test. A new test that reads the database must be added to the set, or it gets
    // only an empty folder.
    if (withDatabase.contains(QTest::currentTestFunction())) {
        tdb = std::make_unique<TempDatabase>();
    } else {
        folder = std::make_unique<QTemporaryDir>();
        setProgramFolder(folder->path());
    }
    main = std::make_unique<TMain>();
    ran.clear();
    given.clear();
}

// Runs after failed tests as well, so it has to cope with whatever state a test stopped in. The
// order matters: the window goes while its database or folder still exists, and the message
// recorder goes last.
void TestMain::cleanup()
{
    // A test's modal runner may refer to that test's local variables, which are gone by now. An
    // empty runner keeps a later dialog from calling into them.
    setModalRunner({});
    main.reset();
    tdb.reset();
    folder.reset();
    setProgramFolder(QString());
    boxes.reset();
}

void TestMain::registerAll()
{
    // Each lambda holds its own copy of the name, so it stays valid after the loop and reports its
    // own command. The two lists are filled together, which keeps them in step.
    for (const QString &name : kCommands)
        main->setCommand(name, [this, name](const CommandInput &input) {
            ran << name;
            given << input;
        });
}

// ---------------------------------------------------------------- menu

// The start-up windows are built before anything reads the database: the data
// module names the file and connects nothing.
void TestMain::startupWindows()
{
    // The window made by init has to go first, since the start-up functions build a main window of
    // their own.
    main.reset();
    // Written before the windows are created, because the archive folder is expected to be set
    // from this entry as soon as the data module exists.
    writeIni(QStringLiteral("[SERWER]\nA=/kopie\n"));
    createStartupWindows();
    QVERIFY(Main);
    QCOMPARE(Main->windowTitle(), QStringLiteral("Paroventis 2.1.039"));
    QVERIFY(DB);
    QCOMPARE(DB->archiveFolder, QStringLiteral("/kopie"));
    QVERIFY(!DB->IBD.isAttached());
    // At a first start, opening the database creates its file, so a missing file shows that
    // nothing was opened here, beyond the flag checked above.
    QVERIFY(!QFile::exists(QDir(programFolder()).filePath(QStringLiteral("PAROVENTIS.GDB"))));
    destroyStartupWindows();
    // Both globals must read as null after the teardown, so that code testing them does not meet a
    // destroyed object.
    QVERIFY(!Main);
    QVERIFY(!DB);
}

namespace {

// Records what the database was like when the window was first painted, whether
// the other start-up windows were built yet and whether its commands waited.
class FirstPaint : public QObject
{
public:
    // Takes the database path and the data module that existed before start-up; a change from that
    // pointer later shows that the start-up windows were built.
    FirstPaint(QString path, const TDB *before) : m_path(std::move(path)), m_before(before) {}
    // These fields stay false until the first paint. The test checks painted first, because a
    // false value in the others means nothing if no paint was seen.
    bool painted = false;
    bool fileExisted = false;
    bool attached = false;
    bool dialogsBuilt = false;
    bool commandsWaited = false;

protected:
    // An event filter runs before the window handles the event, so the state is taken at the
    // moment painting begins. Only the first paint counts; later ones must not overwrite it, since
    // the database is open by then. Returning false lets the window paint as usual.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            fileExisted = QFile::exists(m_path);
            attached = DB && DB->IBD.isAttached();
            dialogsBuilt = DB != m_before; // the start-up's data module comes with them
            TMain *main = mainWindow();
            // Checks both sides: three commands must still be disabled, while the contact item,
            // which needs no database, must already work. A window with everything disabled would
            // not pass.
            commandsWaited = !main->Grupy1->isEnabled() && !main->SpeedButton2->isEnabled()
                             && !main->Aktualizuj1->isEnabled() && main->Kontakt1->isEnabled();
        }
        return false;
    }

private:
    QString m_path;
    // Only compared, never dereferenced, so it does not matter whether that object still exists.
    const TDB *m_before;
};

} // namespace

// The main window reaches the screen first; the other start-up windows are
// built and the database is opened (or, at a first start, created) right
// after, and the commands wait for it.
void TestMain::mainWindowPaintedBeforeDatabaseOpens_data()
{
    QTest::addColumn<bool>("firstStart");
    QTest::newRow("database present") << false;
    QTest::newRow("first start creates it") << true;
}

// Replaces the fixture's window with one made by the start-up functions, watches its first paint,
// lets start-up finish and then compares the state at the paint with the state after it. For a
// first start the database file is removed beforehand, so the paint must find no file and the end
// must find one.
void TestMain::mainWindowPaintedBeforeDatabaseOpens()
{
    QFETCH(bool, firstStart);
    main.reset();
    const QString path = tdb->path();
    if (firstStart)
        QVERIFY(QFile::remove(path));
    createMainWindow();
    TMain *window = mainWindow();
    // An item without a registered command is disabled anyway. With the command registered, only
    // the unfinished start-up can explain why the item is still disabled at the first paint.
    window->setCommand(QStringLiteral("Grupy1"), [] {}); // registered, yet waits
    const TDB *before = DB;
    FirstPaint paint(path, before);
    window->installEventFilter(&paint);
    showMainWindow();
    // showMainWindow() has to return with the start-up still pending. The rest is done from the
    // event loop, which QTRY_VERIFY keeps running while it waits.
    QVERIFY(window->starting());
    QTRY_VERIFY(!window->starting());
    window->removeEventFilter(&paint);
    QVERIFY(paint.painted);
    QVERIFY(!paint.attached);
    QVERIFY(!paint.dialogsBuilt);
    // The start-up must have put a new data module in place of the earlier one, and the
    // application object must own it.
    QVERIFY(DB != before && DB->parent() == QCoreApplication::instance());
    QCOMPARE(paint.fileExisted, !firstStart);
    QVERIFY(paint.commandsWaited);
    QVERIFY(DB->IBD.isAttached());
    QVERIFY(QFile::exists(path));
    QVERIFY(window->Grupy1->isEnabled());
    QVERIFY(window->SpeedButton2->isEnabled());
    QVERIFY(window->Aktualizuj1->isEnabled());
    destroyStartupWindows();
}

void TestMain::menuCaptions_data()
{
    // The path holds the captions from the menu bar down, separated by slashes; the item is the
    // action's object name, which also serves as the row name.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("item");
    const QList<QPair<const char *, const char *>> rows = {
        {"Kartoteki/Grupy", "Grupy1"},
        {"Kartoteki/Dzieci", "Dzieci1"},
        {"Kartoteki/Pracownicy", "Pracownicy1"},
        {"Dziennik/Otwórz nowy miesiąc/Szkoła", "obek2"},
        {"Dziennik/Otwórz nowy miesiąc/Przedszkole", "Przedszkole2"},
        {"Dziennik/Otwórz nowy miesiąc/Pracownicy", "Pracownicy2"},
        {"Dziennik/Aktualny/Dzieci", "Dzieci2"},
        {"Dziennik/Aktualny/Pracownicy", "Pracownicy3"},
        {"Dziennik/Poprzednie/Dzieci", "Dzieci3"},
        {"Dziennik/Poprzednie/Pracownicy", "Pracownicy4"},
        {"Naliczanie/Naliczanie płatności/Dzieci", "Dzieci4"},
        {"Naliczanie/Naliczanie płatności/Pracownicy", "Pracownicy5"},
        {"Naliczanie/Odchodzące/Dzieci", "Dzieci5"},
        {"Naliczanie/Odchodzące/Pracownicy", "Pracownicy6"},
        {"Naliczanie/Odsetki/Nalicz wszystkim", "Naliczwszystkim1"},
        {"Naliczanie/Odsetki/Pokaż wydruk", "Pokawydruk1"},
        {"Zestawienia/Płatności", "Biezacymiesiac1"},
        {"Zestawienia/Do księgowości", "Doksigowo1"},
        {"Zestawienia/Rozliczenie pojedyńcze", "Rozliczeniedziecka1"},
        {"Zestawienia/Osobodni", "Osobodni1"},
        {"Zestawienia/Opłaty dodatkowe", "Opatyd1"},
        {"Zestawienia/Osobogodziny", "Osobogodziny1"},
        {"Płatności/Rejestracja", "Rejestracja1"},
        {"Płatności/Przeglądanie", "Przegldanie1"},
        {"Płatności/Sumowanie", "Sumowanie1"},
        {"Płatności/Płatności masowe", "Masowe1"},
        {"Parametry/Ustawienia/Dzieci", "Przedszkole3"},
        {"Parametry/Ustawienia/Pracownicy", "Pracownicy7"},
        {"Parametry/Opłaty dodatkowe/Żłobek", "obek1"},
        {"Parametry/Opłaty dodatkowe/Przedszkole", "Przedszkole1"},
        {"Parametry/Dane placówki", "Daneplacwki1"},
        {"Parametry/Stawki godzinowe", "Stawkigodzinowe1"},
        {"Administracja/Archiwizacja/Kopiuj dane", "Kopiujdane1"},
        {"Administracja/Archiwizacja/Wczytaj dane", "Wczytajdane1"},
        {"Administracja/Adres serwera", "Adresserwera1"},
        {"Administracja/Kasowanie miesiąca", "Kasowaniemiesica1"},
        {"Administracja/Aktualizacja bazy", "Aktualizuj1"},
        {"Pomoc/Kontakt", "Kontakt1"},
        {"Pomoc/Zdalna pomoc", "Zdalnapomoc1"},
    };
    // Captions contain Polish letters and are decoded as UTF-8, while the object names are plain
    // ASCII.
    for (const auto &r : rows)
        QTest::newRow(r.second) << QString::fromUtf8(r.first) << QString::fromLatin1(r.second);
}

// Every item stands under its captions and runs the handler named after it.
void TestMain::menuCaptions()
{
    // Goes down the menu one caption at a time. For "Dziennik/Aktualny/Dzieci" it finds Dziennik
    // in the menu bar, then Aktualny in its menu, then Dzieci in that submenu, and the last action
    // found must be Dzieci2.
    QFETCH(QString, path);
    QFETCH(QString, item);
    const QStringList parts = path.split(QLatin1Char('/'));
    QList<QAction *> level = main->menuBar()->actions();
    QAction *found = nullptr;
    for (const QString &caption : parts) {
        found = nullptr;
        // The ampersand that marks the shortcut letter is removed from a copy of the text before
        // comparing, so the action keeps its caption. If two entries of a level had the same
        // caption, the later one would be taken.
        for (QAction *a : level)
            if (QString(a->text()).remove(QLatin1Char('&')) == caption)
                found = a;
        QVERIFY2(found, qPrintable(caption));
        // Only an entry with a submenu leads further down; an item that ends the path leaves the
        // level as it is.
        if (found->menu())
            level = found->menu()->actions();
    }
    QCOMPARE(found->objectName(), item);
    // Slots are looked up by their full signature, such as "Grupy1Click()", and the result is -1
    // when there is none. Renaming an action without its handler makes this fail.
    QVERIFY(main->metaObject()->indexOfSlot(QString(item + QStringLiteral("Click()")).toLatin1()) >= 0);
}

void TestMain::commandsDisabledUntilBuilt()
{
    // No command is registered yet, so the items and buttons that depend on one are disabled,
    // while contact and remote help work without any.
    QVERIFY(!main->Grupy1->isEnabled());
    QVERIFY(!main->SpeedButton2->isEnabled());
    QVERIFY(!main->Dzieci2->isEnabled());
    QVERIFY(main->Kontakt1->isEnabled());
    QVERIFY(main->Zdalnapomoc1->isEnabled());
    QVERIFY(main->SpeedButton5->isEnabled());

    // A handler reached anyway changes nothing and opens nothing.
    main->Pracownicy2Click();
    QVERIFY(given.isEmpty());

    // One registration enables both the menu item and the toolbar button, because both run the
    // same command.
    main->setCommand(QStringLiteral("Grupy1"), [this] { ran << "Grupy1"; });
    QVERIFY(main->Grupy1->isEnabled());
    QVERIFY(main->SpeedButton2->isEnabled());
    main->Grupy1->trigger();
    QCOMPARE(ran, QStringList{"Grupy1"});

    // A journal item needs both journals.
    main->setCommand(QStringLiteral("Dzeinnik"), [] {});
    // Which of the two journals opens is known only when the item is used, since it depends on a
    // setting in the database. With just one registered, the item could lead nowhere.
    QVERIFY(!main->Dzieci2->isEnabled());
    main->setCommand(QStringLiteral("KalendarzR"), [] {});
    QVERIFY(main->Dzieci2->isEnabled());
    QVERIFY(main->SpeedButton4->isEnabled());
}

// ---------------------------------------------------------------- settings at start-up

void TestMain::settings_data()
{
    // The columns up to ini are the starting state: five flags, the earlier value of the hourly
    // fields, the default type and the ini text. Those after it are the settings expected once the
    // window has read them.
    QTest::addColumn<QVariant>("zaokstzl");
    QTest::addColumn<QVariant>("zaokst01");
    QTest::addColumn<QVariant>("zaokods01");
    QTest::addColumn<QVariant>("godz1");
    QTest::addColumn<QVariant>("godz2");
    QTest::addColumn<int>("previousHourly"); // what the hourly fields held before
    QTest::addColumn<QVariant>("domyslna"); // null QVariant: no TYPG row 1 at all
    QTest::addColumn<QString>("ini");
    QTest::addColumn<int>("feeRounding");
    QTest::addColumn<int>("interestRounding");
    QTest::addColumn<int>("hourly1");
    QTest::addColumn<int>("hourly2");
    QTest::addColumn<int>("defaultType");
    QTest::addColumn<bool>("copyActivities");
    QTest::addColumn<bool>("splitInterest");

    const QVariant null;
    // The flags are passed as text, as the columns may also hold values that are no number.
    const QVariant s0(QStringLiteral("0")), s1(QStringLiteral("1")), s2(QStringLiteral("2"));
    const QString keys0 = QStringLiteral("[USTAW]\nAUTOSAVEDOD=0\nROZDZODS=0\n");
    QTest::newRow("all off") << s0 << s0 << s0 << s0 << s0 << 0 << QVariant(1) << keys0
                             << 0 << 0 << 0 << 0 << 1 << false << false;
    // With ZAOKSTZL and ZAOKST01 both 1, the fee rounding must come out as 1, not 2. The interest
    // flag ZAOKODS01 alone gives 2 for the interest rounding.
    QTest::newRow("whole zloty wins over 0.1") << s1 << s1 << s1 << s1 << s0 << 0 << QVariant(1) << keys0
                                               << 1 << 2 << 1 << 0 << 1 << false << false;
    QTest::newRow("0.1 złoty") << s0 << s1 << s0 << s0 << s1 << 0 << QVariant(1) << keys0
                               << 2 << 0 << 0 << 1 << 1 << false << false;
    QTest::newRow("whole zloty, 0.1 unset") << s1 << null << s0 << s0 << s0 << 0 << QVariant(1) << keys0
                                            << 1 << 0 << 0 << 0 << 1 << false << false;
    // A flag of 2 is neither on nor off, so the field keeps what it held: 1 before gives 1 after.
    // The next row starts from 0 and must end at 0, which rules out a fixed result.
    QTest::newRow("hourly 2 keeps previous 1") << s0 << s0 << s0 << s2 << s2 << 1 << QVariant(1) << keys0
                                               << 0 << 0 << 1 << 1 << 1 << false << false;
    QTest::newRow("hourly 2 keeps previous 0") << s0 << s0 << s0 << s2 << s2 << 0 << QVariant(1) << keys0
                                               << 0 << 0 << 0 << 0 << 1 << false << false;
    // A null flag reads as 0: the monthly fee.
    QTest::newRow("hourly null") << s0 << s0 << s0 << null << null << 1 << QVariant(1) << keys0
                                 << 0 << 0 << 0 << 0 << 1 << false << false;
    // Only DOMYSLNA = 1 gives default type 1. This row and the next two show that 0, NULL and a
    // missing row all give 2.
    QTest::newRow("default type 0") << s0 << s0 << s0 << s0 << s0 << 0 << QVariant(0) << keys0
                                    << 0 << 0 << 0 << 0 << 2 << false << false;
    // The text "null" stands for an SQL NULL in an existing row, because a null QVariant already
    // means that the row is to be deleted.
    QTest::newRow("default type null") << s0 << s0 << s0 << s0 << s0 << 0 << QVariant(QStringLiteral("null"))
                                       << keys0 << 0 << 0 << 0 << 0 << 2 << false << false;
    QTest::newRow("default type row missing") << s0 << s0 << s0 << s0 << s0 << 0 << null << keys0
                                              << 0 << 0 << 0 << 0 << 2 << false << false;
    // The file exists but lacks both keys; each then counts as on.
    QTest::newRow("ini keys missing") << s0 << s0 << s0 << s0 << s0 << 0 << QVariant(1)
                                      << QStringLiteral("[SERWER]\nS=\n") << 0 << 0 << 0 << 0 << 1
                                      << true << true;
    // A null QString tells the test to remove the file, which must give the same result as missing
    // keys.
    QTest::newRow("no ini file") << s0 << s0 << s0 << s0 << s0 << 0 << QVariant(1) << QString()
                                 << 0 << 0 << 0 << 0 << 1 << true << true;
    QTest::newRow("ini keys set") << s0 << s0 << s0 << s0 << s0 << 0 << QVariant(1)
                                  << QStringLiteral("[USTAW]\nAUTOSAVEDOD=1\nROZDZODS=0\n") << 0 << 0 << 0
                                  << 0 << 1 << true << false;
}

// Writes the row's starting state to the database, the ini file and the settings in memory, calls
// FormShow and compares each result with its column.
void TestMain::settings()
{
    QFETCH(QVariant, zaokstzl);
    QFETCH(QVariant, zaokst01);
    QFETCH(QVariant, zaokods01);
    QFETCH(QVariant, godz1);
    QFETCH(QVariant, godz2);
    QFETCH(int, previousHourly);
    QFETCH(QVariant, domyslna);
    QFETCH(QString, ini);

    // The general settings are in the row with GR = 0; the hourly flags of types 1 and 2 are in
    // the rows with GR = 1 and GR = 2.
    setParam(QStringLiteral("UPDATE USTAW SET ZAOKSTZL = :V WHERE GR = 0"), zaokstzl);
    setParam(QStringLiteral("UPDATE USTAW SET ZAOKST01 = :V WHERE GR = 0"), zaokst01);
    setParam(QStringLiteral("UPDATE USTAW SET ZAOKODS01 = :V WHERE GR = 0"), zaokods01);
    setParam(QStringLiteral("UPDATE USTAW SET GODZINOWO = :V WHERE GR = 1"), godz1);
    setParam(QStringLiteral("UPDATE USTAW SET GODZINOWO = :V WHERE GR = 2"), godz2);
    // The three cases have to be told apart in this order: an invalid QVariant deletes the row,
    // the text "null" clears the column, and anything else is stored as the value.
    if (!domyslna.isValid())
        exec(QStringLiteral("DELETE FROM TYPG WHERE ID_TYPG = 1"));
    else if (domyslna.toString() == QLatin1String("null"))
        exec(QStringLiteral("UPDATE TYPG SET DOMYSLNA = NULL WHERE ID_TYPG = 1"));
    else
        setParam(QStringLiteral("UPDATE TYPG SET DOMYSLNA = :V WHERE ID_TYPG = 1"), domyslna);
    // isNull() is true only for the default QString of the row without a file; an empty but
    // non-null text would still write a file.
    if (ini.isNull())
        QFile::remove(QDir(programFolder()).filePath(QStringLiteral("stale.ini")));
    else
        writeIni(ini);

    // Preset before the read, since a flag other than 0, 1 or null leaves these fields untouched
    // and the earlier value shows through.
    settingsInForce().hourlyType1 = previousHourly;
    settingsInForce().hourlyType2 = previousHourly;
    FixedToday fixed(QDate(2031, 1, 1));
    main->FormShow();

    // An unexpected box means a read failed; its text is put into the failure message so the cause
    // can be seen.
    QVERIFY2(boxes->shown.isEmpty(), qPrintable(boxes->texts().join(QLatin1Char('|'))));
    const Settings &read = settingsInForce();
    // QTEST compares with the column of that name in the current row and needs the same type on
    // both sides, hence the conversions to int here and below.
    QTEST(code(read.feeRounding), "feeRounding");
    QTEST(code(read.interestRounding), "interestRounding");
    QTEST(int(read.hourlyType1), "hourly1");
    QTEST(int(read.hourlyType2), "hourly2");
    QTEST(code(read.defaultGroupType), "defaultType");
    QTEST(read.copyActivities, "copyActivities");
    QTEST(read.splitInterest, "splitInterest");
}

// Sets all the flags, reads them, then changes some and reads again in the same window. The second
// half matters because the fields are 1 by then: a 0 shows that a read also switches a setting
// off.
void TestMain::generalFlags()
{
    exec(QStringLiteral("UPDATE USTAW SET ODSDOBIEZ = 1, RADAZD = '1', ODSDOST = '1', OPLZABIEZ = '1', "
                        "GODZMIES = '1', ODPISGODZMIES = '1', NRWYC = '1' WHERE GR = 0"));
    main->FormShow();
    QVERIFY(boxes->shown.isEmpty());
    QCOMPARE(int(settingsInForce().interestCurrentMonth), 1);
    QCOMPARE(int(settingsInForce().parentsCouncil), 1);
    QCOMPARE(int(settingsInForce().interestFixedFeeOnly), 1);
    QCOMPARE(int(settingsInForce().chargeCurrentMonth), 1);
    QCOMPARE(int(settingsInForce().hoursPerMonth), 1);
    QCOMPARE(int(settingsInForce().refundByHours), 1);
    QCOMPARE(int(settingsInForce().showStatementNumber), 1);
    // The menu title follows the parents' council flag: with RADAZD at 1 it names the council,
    // otherwise the additional fees.
    QCOMPARE(main->Zajciadodatkowe1->title(), QStringLiteral("Rada rodziców"));

    // Only the value 1 turns a setting on.
    exec(QStringLiteral("UPDATE USTAW SET ODSDOBIEZ = 2, RADAZD = '2', NRWYC = '0' WHERE GR = 0"));
    main->FormShow();
    QCOMPARE(int(settingsInForce().interestCurrentMonth), 0);
    QCOMPARE(int(settingsInForce().parentsCouncil), 0);
    QCOMPARE(int(settingsInForce().showStatementNumber), 0);
    QCOMPARE(main->Zajciadodatkowe1->title(), QStringLiteral("Opłaty dodatkowe"));
}

// A value of the general row that cannot be read (a missing column the start-up
// upgrade adds first) stops the reads at that column and is shown; the settings
// read before it hold, the rest keep their values.
void TestMain::failedReadEndsDatabaseSteps()
{
    // RADAZD holds text that is no number. ZAOKSTZL is read before it and must take effect;
    // ODSDOST comes after it and must not, although it also holds 1.
    exec(QStringLiteral("UPDATE USTAW SET ZAOKSTZL = '1', ODSDOST = '1', RADAZD = 'x' WHERE GR = 0"));
    // Both fields start as false while the database holds 1 for them, so a value still false
    // afterwards shows that it was not read.
    settingsInForce().hourlyType1 = false;
    settingsInForce().interestFixedFeeOnly = false;
    // A missing key would count as on, so the 0 is needed to show that the ini file was read after
    // the failure.
    writeIni(QStringLiteral("[USTAW]\nAUTOSAVEDOD=0\n"));

    main->FormShow();
    QCOMPARE(boxes->shown.size(), 1);
    QCOMPARE(boxes->lastText(), QStringLiteral("'x' nie jest poprawną liczbą całkowitą."));
    QCOMPARE(code(settingsInForce().feeRounding), 1);
    QCOMPARE(int(settingsInForce().interestFixedFeeOnly), 0);
    QCOMPARE(int(settingsInForce().hourlyType1), 0); // not read: GR 1 holds 1
    // The steps that need no database still run.
    QCOMPARE(settingsInForce().schoolBuild, true);
    QCOMPARE(settingsInForce().copyActivities, false);
}

// Covers two ways into the upgrade: an hourly flag that cannot be read, where nothing needs
// upgrading, and a missing column, where one step is done. The message tells the two apart.
void TestMain::failedHourlyReadRunsUpgrade()
{
    const QString upToDate = QStringLiteral("Nie ma nic do zrobienia, baza jest aktualna.");
    const QString adjusted = QStringLiteral("Program dostosował Twoją bazę danych do aktualnej wersji.");

    // A flag that is no number: the upgrade runs and reports, the field keeps its value.
    exec(QStringLiteral("UPDATE USTAW SET GODZINOWO = 'x' WHERE GR = 2"));
    // Preset to true, so that a failed read which reset the field to false would be noticed.
    settingsInForce().hourlyType2 = true;
    main->FormShow();
    QCOMPARE(boxes->texts(), QStringList{upToDate});
    QCOMPARE(boxes->lastCaption(), QStringLiteral("Informacja"));
    QCOMPARE(int(settingsInForce().hourlyType2), 1);
    QCOMPARE(int(settingsInForce().hourlyType1), 1);

    // A failed probe of the newest column runs the upgrade before any setting is read.
    boxes->clear();
    // Removes the column again and commits, so the probe at the next start fails as it would with
    // an older database.
    DB->IBD.executeImmediate(QStringLiteral("ALTER TABLE ODSETKI DROP KWART"));
    DB->IBD.commit();
    // Makes the flag readable again, so the missing column is the only thing left to trigger the
    // upgrade.
    exec(QStringLiteral("UPDATE USTAW SET GODZINOWO = '0' WHERE GR = 2"));
    exec(QStringLiteral("UPDATE USTAW SET ZAOKSTZL = '1' WHERE GR = 0"));
    main->FormShow();
    QCOMPARE(boxes->texts(), QStringList{adjusted});
    QCOMPARE(main->lastUpgrade().steps, 1);
    // This field was true after the first half, so 0 shows that the settings were read once the
    // upgrade had finished.
    QCOMPARE(int(settingsInForce().hourlyType2), 0);
    QCOMPARE(code(settingsInForce().feeRounding), 1);
    // The query itself is the check, since selecting a column that does not exist is an error.
    selectRows(QStringLiteral("SELECT KWART FROM ODSETKI")); // the column is there
}

void TestMain::schoolVariant_data()
{
    // The caption given to obek2, whether that makes it a school build, and the caption obek1 must
    // then have.
    QTest::addColumn<QString>("designed");
    QTest::addColumn<int>("school");
    QTest::addColumn<QString>("catalogueItem");
    QTest::newRow("school build") << QStringLiteral("Szkoła") << 1 << QStringLiteral("Szkoła");
    QTest::newRow("nursery build") << QStringLiteral("Żłobek") << 0 << QStringLiteral("Żłobek");
    QTest::newRow("upper case is no school") << QStringLiteral("SZKOŁA") << 0 << QStringLiteral("Żłobek");
}

// The caption of obek2 decides the variant, and the comparison is exact: "SZKOŁA" counts as the
// nursery. GroupType::Nursery therefore displays as "Szkoła" in a school build, although its value
// stays the same.
void TestMain::schoolVariant()
{
    QFETCH(QString, designed);
    main->obek2->setText(designed);
    main->FormShow();
    QTEST(int(settingsInForce().schoolBuild), "school");
    QTEST(main->obek1->text(), "catalogueItem");
    QCOMPARE(settingsInForce().groupTypeCaption(GroupType::Nursery), main->obek1->text());
}

// ---------------------------------------------------------------- single instance

void TestMain::secondCopyRefused()
{
    // Holds the same lock file a running copy would hold. The timeout of 0 makes tryLock() answer
    // at once instead of waiting.
    QLockFile first(QDir(programFolder()).filePath(QStringLiteral("Paroventis.lock")));
    QVERIFY(first.tryLock(0));
    registerAll();
    // Detached first, because the fixture's database may be attached already; only then does the
    // later check show that FormShow left it alone.
    DB->IBD.detach();

    main->FormShow();
    QCOMPARE(boxes->texts(), QStringList{QStringLiteral("Jest już uruchomiony program.")});
    QCOMPARE(boxes->lastCaption(), QStringLiteral("Błąd"));
    QVERIFY(main->secondCopy());
    // It ends before it touches the database.
    QVERIFY(!DB->IBD.isAttached());
    QVERIFY(ran.isEmpty());

    // It ends without the archive question.
    main->show();
    // The count is still 1 after closing, so the refusal remains the only box shown.
    QVERIFY(main->close());
    QCOMPARE(boxes->shown.size(), 1);
}

// The window holds the lock from FormShow until it is destroyed. A second lock object on the same
// file fails while the window lives and succeeds right after, so a new copy can start.
void TestMain::lockReleasedWithWindow()
{
    main->FormShow();
    QVERIFY(!main->secondCopy());
    QLockFile other(QDir(programFolder()).filePath(QStringLiteral("Paroventis.lock")));
    QVERIFY(!other.tryLock(0));
    main.reset();
    QVERIFY(other.tryLock(0));
}

// As at log-out or shutdown: SIGTERM ends the program cleanly. (Firebird's own
// handler, which the program meets too, is in test_endsignal: in this process
// an earlier attach has put it in place already.)
void TestMain::endRequestRollsBackAndLetsGo()
{
    // Registers the archive command too, so that an unwanted archive run at the end would show up
    // in ran.
    registerAll();
    onEndRequest(main.get(), [this] { main->endOnRequest(); });
    main->FormShow();
    // Uses execSql and not exec, because the row must stay uncommitted: the open transaction is
    // what the end request has to roll back.
    execSql(QStringLiteral("INSERT INTO GRUPA (NAZWA, TYP) VALUES ('Niezapisana', 1)"));
    QVERIFY(DB->IBD.inTransaction());
    ::raise(SIGTERM);
    // QTRY_VERIFY keeps the event loop running while it waits, so the end request can be handled
    // from there.
    QTRY_VERIFY(main->ending());
    // The watchdog, armed until the process ends, would cut the tests that follow short.
    ::alarm(0);
    QVERIFY(!DB->IBD.isAttached());
    // Code that runs on after the end opens no new unit of work.
    QVERIFY_THROWS_EXCEPTION(DbError, DB->IBD.attach());
    QVERIFY(!DB->IBD.isAttached());

    // Counts through the file path, since the program's own connection refuses to attach after the
    // end. A count of 0 shows that the insert was rolled back.
    QCOMPARE(selectNumberFrom(tdb->path(), QStringLiteral("SELECT COUNT(*) FROM GRUPA WHERE NAZWA = 'Niezapisana'")),
             0);
    // It ends without the archive question.
    main->show();
    QVERIFY(main->close());
    QVERIFY(boxes->shown.isEmpty());
    QVERIFY(!ran.contains(QStringLiteral("archiveDatabase")));
}

void TestMain::leftoverArchivePartsRemovedAtStart()
{
    // With no archive folder set in the ini file, the folder is ARCHIWUM below the program folder.
    const QDir archive(DB->archiveFolder);
    QCOMPARE(archive.absolutePath(), QDir(programFolder()).filePath(QStringLiteral("ARCHIWUM")));
    // The folder need not exist yet in a fresh program folder, and the part file could not be
    // created without it.
    QVERIFY(QDir().mkpath(archive.path()));
    QFile part(archive.filePath(QStringLiteral("BackUp2026-12-16.GBK.part")));
    QVERIFY(part.open(QIODevice::WriteOnly));
    part.close();
    main->FormShow();
    QVERIFY(!part.exists());
}

// ---------------------------------------------------------------- menu commands

void TestMain::commands_data()
{
    // Each row gives the slot to call, the command it must run and the group type it must pass on.
    // Toolbar buttons have rows of their own because they run the command of a menu item:
    // SpeedButton2, for example, runs Grupy1.
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("groupType");
    // -9: the item tells no group type (the charge commands tell their window its
    // mode themselves).
    QTest::newRow("Grupy1") << "Grupy1Click" << "Grupy1" << -9;
    QTest::newRow("Dzieci1") << "Dzieci1Click" << "Dzieci1" << -9;
    QTest::newRow("SpeedButton1") << "SpeedButton1Click" << "Dzieci1" << -9;
    QTest::newRow("SpeedButton2") << "SpeedButton2Click" << "Grupy1" << -9;
    QTest::newRow("SpeedButton3") << "SpeedButton3Click" << "Pracownicy1" << -9;
    QTest::newRow("obek2") << "obek2Click" << "obek2" << 2;
    QTest::newRow("Przedszkole2") << "Przedszkole2Click" << "Przedszkole2" << 1;
    QTest::newRow("Pracownicy2") << "Pracownicy2Click" << "Pracownicy2" << -1;
    QTest::newRow("Dzieci4") << "Dzieci4Click" << "Dzieci4" << -9;
    QTest::newRow("Pracownicy5") << "Pracownicy5Click" << "Pracownicy5" << -9;
    QTest::newRow("Dzieci5") << "Dzieci5Click" << "Dzieci5" << -9;
    QTest::newRow("Pracownicy6") << "Pracownicy6Click" << "Pracownicy6" << -9;
    QTest::newRow("Rozliczeniedziecka1") << "Rozliczeniedziecka1Click" << "Rozliczeniedziecka1" << -9;
    QTest::newRow("Masowe1") << "Masowe1Click" << "Masowe1" << -9;
    QTest::newRow("Przedszkole3") << "Przedszkole3Click" << "Przedszkole3" << -9;
    QTest::newRow("Pracownicy7") << "Pracownicy7Click" << "Pracownicy7" << -9;
    QTest::newRow("obek1") << "obek1Click" << "obek1" << 2;
    QTest::newRow("Przedszkole1") << "Przedszkole1Click" << "Przedszkole1" << 1;
    QTest::newRow("Kopiujdane1") << "Kopiujdane1Click" << "Kopiujdane1" << -9;
    QTest::newRow("Wczytajdane1") << "Wczytajdane1Click" << "Wczytajdane1" << -9;
    QTest::newRow("Kasowaniemiesica1") << "Kasowaniemiesica1Click" << "Kasowaniemiesica1" << -9;
    QTest::newRow("Naliczwszystkim1") << "Naliczwszystkim1Click" << "Naliczwszystkim1" << -9;
}

void TestMain::commands()
{
    QFETCH(QString, handler);
    QFETCH(QString, command);
    registerAll();
    // Calls the slot by name; the result is false if no such slot exists. Window and test share a
    // thread, so the handler has finished when this returns.
    QVERIFY(QMetaObject::invokeMethod(main.get(), handler.toLatin1().constData()));
    // Comparing the whole list also catches a handler that runs a second command or the same one
    // twice.
    QCOMPARE(ran, QStringList{command});
    // The type the window is told; -9 when the item tells none.
    const GroupType told = given.value(0).type;
    QTEST(told != GroupType::All ? code(told) : -9, "groupType");
}

// With a list window open, every guarded command does nothing at all: it opens
// nothing and changes no shared field, since the open window relies on them.
void TestMain::guardRefusesWhileChildOpen()
{
    registerAll();
    main->show();
    // Gives every row a journal mode. Without one, the journal handlers would stop with their
    // message, and the test could not tell that from a refusal by the guard.
    exec(QStringLiteral("UPDATE USTAW SET RODZAJ = 1"));
    QMdiSubWindow *list = openListWindow(*main, false);
    settingsInForce().defaultGroupType = GroupType::Nursery;

    // Handlers that are allowed while a child is open are left out here and checked in
    // unguardedWorkWhileChildOpen; a new handler belongs in one of the two.
    const QStringList guarded = {
        "Grupy1Click", "Dzieci1Click", "Pracownicy1Click", "obek2Click", "Przedszkole2Click",
        "Pracownicy2Click", "Dzieci2Click", "Pracownicy3Click", "Dzieci3Click", "Pracownicy4Click",
        "Dzieci4Click", "Pracownicy5Click", "Dzieci5Click", "Pracownicy6Click",
        "Biezacymiesiac1Click", "Doksigowo1Click", "Rozliczeniedziecka1Click", "Osobodni1Click",
        "Opatyd1Click", "Osobogodziny1Click", "Rejestracja1Click", "Przegldanie1Click",
        "Sumowanie1Click", "Masowe1Click", "Przedszkole3Click", "Pracownicy7Click",
        "Daneplacwki1Click", "Stawkigodzinowe1Click", "Kopiujdane1Click", "Wczytajdane1Click",
        "Adresserwera1Click", "Kasowaniemiesica1Click", "SpeedButton1Click", "SpeedButton2Click",
        "SpeedButton3Click", "SpeedButton4Click",
    };
    for (const QString &h : guarded) {
        QVERIFY(QMetaObject::invokeMethod(main.get(), h.toLatin1().constData()));
        QVERIFY2(ran.isEmpty(), qPrintable(h + QLatin1Char(' ') + ran.join(QLatin1Char(','))));
        // A refused command must also leave the record of the active child alone, because the
        // guard depends on it.
        QCOMPARE(main->activeChild.data(), static_cast<QWidget *>(list));
    }
    QVERIFY(boxes->shown.isEmpty());

    // Once the list is closed the same command goes ahead.
    list->close();
    // A closed MDI window can stay in the list until the event loop has run, so this waits for the
    // list to become empty.
    QTRY_VERIFY(main->mdiArea()->subWindowList().isEmpty());
    main->Pracownicy2Click();
    QCOMPARE(ran, QStringList{"Pracownicy2"});
    QCOMPARE(given.value(0).type, GroupType::Employees);
    // Closing the list must have cleared this too, or later commands would still be refused.
    QVERIFY(main->activeChild.isNull());
}

void TestMain::unguardedWorkWhileChildOpen()
{
    registerAll();
    main->show();
    openListWindow(*main, false);
    int modal = 0;
    // Takes the place of running a dialog and returns its result at once, so the test does not
    // block. The counter is a local variable held by reference; cleanup removes the runner
    // afterwards.
    setModalRunner([&modal](QDialog *d) {
        ++modal;
        return qobject_cast<TAbout *>(d) ? int(QDialog::Rejected) : -1;
    });

    main->Kontakt1Click();
    main->SpeedButton5Click();
    // Two dialogs: the menu item and the toolbar button each open the contact box.
    QCOMPARE(modal, 2);
    // The upgrade belongs to the main window itself and not to a registered command, so it leaves
    // a message here and nothing in ran.
    main->Aktualizuj1Click();
    QCOMPARE(boxes->texts(), QStringList{QStringLiteral("Nie ma nic do zrobienia, baza jest aktualna.")});
    main->Naliczwszystkim1Click();
    main->Pokawydruk1Click();
    main->obek1Click();
    QCOMPARE(given.last().type, GroupType::Nursery);
    main->Przedszkole1Click();
    QCOMPARE(given.last().type, GroupType::Kindergarten);
    QCOMPARE(ran, (QStringList{"Naliczwszystkim1", "Pokawydruk1", "obek1", "Przedszkole1"}));
    main->Zdalnapomoc1Click();
    // The boxes were not cleared in between: the first is the upgrade message, the second reports
    // the missing helper.
    QCOMPARE(boxes->shown.size(), 2); // the helper program is missing here
}

void TestMain::journalDispatch_data()
{
    QTest::addColumn<QString>("handler");
    QTest::addColumn<int>("defaultType");
    // For the children's journals the row is the default type; for employees it is -1, whatever
    // the default type is.
    QTest::addColumn<int>("row");      // the USTAW row whose RODZAJ is set
    QTest::addColumn<QVariant>("mode"); // its RODZAJ
    QTest::addColumn<QString>("opens"); // empty: the message, nothing opened
    QTest::addColumn<int>("groupType");
    QTest::addColumn<int>("journalMode");

    const QVariant null;
    // RODZAJ 1 opens Dzeinnik, other non-zero values open KalendarzR, and 0 or NULL gives the
    // message. The last two columns are the type passed on and the months: 1 for current, 2 for
    // previous. They are not compared in rows where nothing opens.
    QTest::newRow("children current, default 1, daily") << "Dzieci2Click" << 1 << 1 << QVariant(1) << "Dzeinnik" << 1 << 1;
    QTest::newRow("children current, default 2, totals") << "Dzieci2Click" << 2 << 2 << QVariant(2) << "KalendarzR" << 2 << 1;
    // Only row 1 gets a mode, while the default type is 2. The message shows that row 2 was read
    // and that row 1 is no fallback.
    QTest::newRow("children current, default 2 reads row 2") << "Dzieci2Click" << 2 << 1 << QVariant(1) << "" << 2 << 1;
    QTest::newRow("toolbar Dziennik") << "SpeedButton4Click" << 1 << 1 << QVariant(2) << "KalendarzR" << 1 << 1;
    QTest::newRow("children previous, default 1") << "Dzieci3Click" << 1 << 1 << QVariant(1) << "Dzeinnik" << 1 << 2;
    QTest::newRow("children previous, not chosen") << "Dzieci3Click" << 1 << 1 << QVariant(0) << "" << 1 << 2;
    QTest::newRow("employees current, empty") << "Pracownicy3Click" << 1 << -1 << null << "" << -1 << 1;
    QTest::newRow("employees current, 0") << "Pracownicy3Click" << 1 << -1 << QVariant(0) << "" << -1 << 1;
    QTest::newRow("employees previous, 2") << "Pracownicy4Click" << 1 << -1 << QVariant(2) << "KalendarzR" << -1 << 2;
    // 5 is not one of the usual modes; the row fixes that a value other than 0 and 1 still opens
    // KalendarzR.
    QTest::newRow("employees previous, 5") << "Pracownicy4Click" << 1 << -1 << QVariant(5) << "KalendarzR" << -1 << 2;
}

void TestMain::journalDispatch()
{
    QFETCH(QString, handler);
    QFETCH(int, defaultType);
    QFETCH(int, row);
    QFETCH(QVariant, mode);
    QFETCH(QString, opens);

    registerAll();
    // The row number becomes part of the SQL text, while the mode is bound, so that null can be
    // stored as well.
    setParam(QStringLiteral("UPDATE USTAW SET RODZAJ = :V WHERE GR = %1").arg(row), mode);
    // Set directly, since this test never calls FormShow and so no default type is read from the
    // database.
    settingsInForce().defaultGroupType = static_cast<GroupType>(defaultType);
    QVERIFY(QMetaObject::invokeMethod(main.get(), handler.toLatin1().constData()));
    // An empty name means refusal: no command and exactly one message. Otherwise the one journal
    // must open without any message.
    if (opens.isEmpty()) {
        QVERIFY(ran.isEmpty());
        QCOMPARE(boxes->texts(), QStringList{QStringLiteral("Należy najpierw ustawić sposób wprowadzania "
                                                            "nieobecności w Parametry/Ustawienia.")});
        QCOMPARE(boxes->lastCaption(), QStringLiteral("Błąd"));
    } else {
        QCOMPARE(ran, QStringList{opens});
        QVERIFY(boxes->shown.isEmpty());
        // The journal is told the type it starts with and which months.
        QTEST(code(given.value(0).type), "groupType");
        QTEST(int(given.value(0).journal), "journalMode");
    }
}

// ---------------------------------------------------------------- closing

void TestMain::closeRefusedWhileBusy()
{
    registerAll();
    main->show();
    QMdiSubWindow *list = openListWindow(*main, true);
    QCOMPARE(int(main->dialogOpen), 1);

    // close() returns false when the window turns the request down; the check below makes sure it
    // was not hidden either.
    QVERIFY(!main->close());
    QVERIFY(main->isVisible());
    QCOMPARE(boxes->texts(), QStringList{QStringLiteral("Nie można teraz zamknąć!!! należy zamknąć lub "
                                                        "zapisać aktywne okna.")});
    QCOMPARE(boxes->lastCaption(), QStringLiteral("Ostrzeżenie"));
    QVERIFY(ran.isEmpty());

    // Closed with its title-bar button, the list clears the flag all the same.
    list->close();
    // Checked without waiting, so the flag has to be cleared during the close itself and not at
    // some later turn of the event loop.
    QCOMPARE(int(main->dialogOpen), 0);
    boxes->clear();
    // The answer has to be queued before close(), because the archive question is asked inside
    // that call.
    boxes->answer(MsgNo);
    QVERIFY(main->close());
    QCOMPARE(boxes->texts(), QStringList{QStringLiteral("Czy chcesz wykonać archiwizację?")});
    QVERIFY(ran.isEmpty());
}

void TestMain::busyFlagClearedHoweverClosed()
{
    // Goes through the ways a busy window can end: reject, close, and close with deletion. It also
    // checks a case that is no end, minimising.
    main->show();
    // A modal dialog kept for the run, ended with Esc.
    QDialog dialog(main.get());
    dialog.show();
    main->holdBusyFlag(&dialog);
    QCOMPARE(int(main->dialogOpen), 1);
    // reject() ends the dialog but does not free it, so the flag cannot depend on the dialog being
    // destroyed.
    dialog.reject();
    QCOMPARE(int(main->dialogOpen), 0);

    // Shown again: busy again, and the flag follows the second showing too.
    dialog.show();
    // The flag was given up at the first hiding, so it has to be requested again for each showing.
    main->holdBusyFlag(&dialog);
    QCOMPARE(int(main->dialogOpen), 1);
    dialog.close();
    QCOMPARE(int(main->dialogOpen), 0);

    // A modeless top-level window that is freed when closed.
    auto *modeless = new QWidget;
    // Qt frees this widget after it closes, so the pointer must not be used after the close()
    // below.
    modeless->setAttribute(Qt::WA_DeleteOnClose);
    modeless->show();
    main->holdBusyFlag(modeless);
    QVERIFY(!main->close());
    modeless->close();
    QCOMPARE(int(main->dialogOpen), 0);

    // A minimised list window is still open and still busy.
    QMdiSubWindow *list = openListWindow(*main, true);
    list->showMinimized();
    // Minimising changes the window's state without closing it, so the main window must still
    // count as busy.
    QCOMPARE(int(main->dialogOpen), 1);
    list->close();
    QTRY_COMPARE(int(main->dialogOpen), 0);
}

void TestMain::leftoverBusyFlagDoesNotBlock()
{
    registerAll();
    main->show();
    // The flag is set with no window behind it, unlike in closeRefusedWhileBusy. Closing must then
    // get as far as the archive question and put the flag back to 0.
    main->dialogOpen = 1; // set by a window that did not clear it, now gone
    boxes->answer(MsgNo);
    QVERIFY(main->close());
    QCOMPARE(boxes->texts(), QStringList{QStringLiteral("Czy chcesz wykonać archiwizację?")});
    QCOMPARE(int(main->dialogOpen), 0);
}

void TestMain::archiveQuestion_data()
{
    // Either answer closes the window; the second column says whether the archive command must
    // have run before that.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("archived");
    QTest::newRow("No closes at once") << int(MsgNo) << false;
    QTest::newRow("Yes archives and closes") << int(MsgYes) << true;
}

void TestMain::archiveQuestion()
{
    QFETCH(int, answer);
    registerAll();
    main->show();
    boxes->answer(answer);
    QVERIFY(main->close());
    QCOMPARE(boxes->shown.size(), 1);
    QCOMPARE(boxes->lastCaption(), QStringLiteral("Ostrzeżenie"));
    QCOMPARE(boxes->shown.first().icon, MsgIcon::None);
    // Only Yes and No are offered, so the question cannot be used to cancel the closing.
    QCOMPARE(boxes->shown.first().buttons, int(MsgYes | MsgNo));
    QTEST(ran.contains(QStringLiteral("archiveDatabase")), "archived");
}

// ---------------------------------------------------------------- help

void TestMain::contactBox()
{
    TAbout about(main.get());
    QCOMPARE(about.windowTitle(), QStringLiteral("Kontakt"));
    const QList<QLabel *> labels = about.findChildren<QLabel *>();
    bool version = false;
    // Looks through all labels instead of one by name, so the version text may move to another
    // label; its spacing must match exactly.
    for (QLabel *l : labels)
        version = version || l->text() == QStringLiteral("Paroventis   2.1.039");
    QVERIFY(version);
    about.show();
    // The button must close the box by itself; no modal loop is running here, as the box was
    // opened with show().
    about.SpeedButton4->click();
    QVERIFY(!about.isVisible());
}

void TestMain::remoteHelp()
{
    const QString path = QDir(programFolder()).filePath(remoteHelpProgram());
    // The program folder is empty at this point, so the helper cannot be found and the message has
    // to name the full path in the platform's notation.
    main->Zdalnapomoc1Click();
    QCOMPARE(boxes->shown.size(), 1);
    QVERIFY(boxes->lastText().contains(QDir::toNativeSeparators(path)));
    QCOMPARE(boxes->lastCaption(), QStringLiteral("Błąd"));

#ifndef Q_OS_WIN
    // Present, it is started in the program folder and not waited for.
    const QString marker = QDir(programFolder()).filePath(QStringLiteral("started"));
    QFile script(path);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // Stands in for the helper: it sleeps 3 seconds and then writes its working directory to the
    // marker file. The handler must return within 2.5 seconds, which it could not do if it waited
    // for the script.
    script.write(QStringLiteral("#!/bin/sh\nsleep 3\npwd > '%1'\n").arg(marker).toUtf8());
    // Closed before it is started, because the text must be on disk and a file still open for
    // writing may refuse to run.
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    boxes->clear();
    QElapsedTimer timer;
    timer.start();
    main->Zdalnapomoc1Click();
    QVERIFY(timer.elapsed() < 2500);
    QVERIFY(boxes->shown.isEmpty());
    // Waits for content and not just for the file, since the shell creates the marker empty before
    // pwd writes to it.
    QTRY_VERIFY_WITH_TIMEOUT(QFile(marker).size() > 0, 20000);
    QFile written(marker);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // Both sides are resolved to canonical paths, because the temporary folder may be reached
    // through a symbolic link; trimmed() removes the line break that pwd adds.
    QCOMPARE(QDir(QString::fromLocal8Bit(written.readAll()).trimmed()).canonicalPath(),
             QDir(programFolder()).canonicalPath());
#endif
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestMain)
#include "test_main.moc"
