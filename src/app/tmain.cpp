/*
 * Builds the main window's menus and tool bar, opens the database after the first paint and
 * decides when the window may close. Menu work is held in m_commands, functions registered by name
 * through setCommand; m_needs tells which names an item requires, and ready() greys items whose
 * names are absent. A typical click passes mayOpen and then run, which calls the function under
 * guardDb. Start-up goes from startAfterFirstPaint through start and FormShow to openDatabase and
 * readSettings, with commands disabled until it finishes. The flags m_started, m_ending and
 * m_secondCopy steer repeated starts and closing without questions.
 */
#include "tmain.h"
#include "tabout.h"
#include "version.h"

#include "core/clock.h"
#include "core/messages.h"
#include "data/datamodules.h"
#include "db/databasefiles.h"
#include "db/programfolder.h"
#include "db/tdb.h"
#include "db/upgrade.h"
#include "ui/dbguard.h"
#include "ui/modal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScopeGuard>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <utility>

namespace {

// Held as UTF-8 bytes, so it has to go through QString::fromUtf8 before it is shown.
const char kBusyText[] = "Nie można teraz zamknąć!!! należy zamknąć lub zapisać aktywne okna.";

} // namespace

// The cast is unchecked: Main must point to a TMain or be null.
TMain *mainWindow() { return static_cast<TMain *>(Main); }

// The file name that Zdalnapomoc1Click looks for in the program folder; only Windows needs the
// extension.
QString remoteHelpProgram()
{
#ifdef Q_OS_WIN
    return QStringLiteral("dubrelo.exe");
#else
    return QStringLiteral("dubrelo");
#endif
}

// The menu is built before the tool bar, and updateCommands runs last because it dereferences the
// actions of the one and the buttons of the other.
TMain::TMain(QWidget *parent) : TMainBase(parent)
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Paroventis ") + programVersion());
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MDIArea"));
    setCentralWidget(m_mdi);

    buildMenu();
    buildToolBar();

    // Two panels that nothing writes; they keep the frame's familiar look.
    StatusBar1Panel1 = new QLabel(this);
    StatusBar1Panel1->setFixedWidth(250);
    StatusBar1Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StatusBar1Panel2 = new QLabel(this);
    StatusBar1Panel2->setFixedWidth(150);
    StatusBar1Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addWidget(StatusBar1Panel1);
    statusBar()->addWidget(StatusBar1Panel2);

    // No command is registered yet, so every item listed in m_needs starts out disabled; each
    // later setCommand call brings the states up to date.
    updateCommands();
}

// Defined here, where QLockFile is a complete type, as the smart pointer m_instanceLock needs to
// delete it. Destroying the lock also releases the lock file.
TMain::~TMain() = default;

// A null parent puts the menu on the menu bar. The object name goes to the menu and to its action
// alike, so a search by name finds either of them.
QMenu *TMain::addSubmenu(QMenu *parent, const char *name, const QString &caption)
{
    QMenu *menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

// The object name is more than a label: buildMenu takes it as the command key for the items that
// run a command of their own name. Renaming an item therefore means renaming its registered
// command and the string in its click handler too.
QAction *TMain::addItem(QMenu *menu, const char *name, const QString &caption,
                        void (TMain::*handler)())
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    connect(item, &QAction::triggered, this, handler);
    return item;
}

// Creates the actions first and fills m_needs at the end, since the table is keyed by the action
// pointers. An item left out of the table counts as needing nothing.
void TMain::buildMenu()
{
    Kartoteki1 = addSubmenu(nullptr, "Kartoteki1", QStringLiteral("&Kartoteki"));
    Grupy1 = addItem(Kartoteki1, "Grupy1", QStringLiteral("Grupy"), &TMain::Grupy1Click);
    Dzieci1 = addItem(Kartoteki1, "Dzieci1", QStringLiteral("Dzieci"), &TMain::Dzieci1Click);
    Pracownicy1 = addItem(Kartoteki1, "Pracownicy1", QStringLiteral("Pracownicy"), &TMain::Pracownicy1Click);

    Dziennik1 = addSubmenu(nullptr, "Dziennik1", QStringLiteral("&Dziennik"));
    Otworznowymiesiac1 = addSubmenu(Dziennik1, "Otworznowymiesiac1", QStringLiteral("Otwórz nowy miesiąc"));
    // Designed as "Szkoła": this caption is what makes the build the school variant.
    obek2 = addItem(Otworznowymiesiac1, "obek2", QStringLiteral("Szkoła"), &TMain::obek2Click);
    Przedszkole2 = addItem(Otworznowymiesiac1, "Przedszkole2", QStringLiteral("Przedszkole"), &TMain::Przedszkole2Click);
    Pracownicy2 = addItem(Otworznowymiesiac1, "Pracownicy2", QStringLiteral("Pracownicy"), &TMain::Pracownicy2Click);
    Aktualny1 = addSubmenu(Dziennik1, "Aktualny1", QStringLiteral("Aktualny"));
    Dzieci2 = addItem(Aktualny1, "Dzieci2", QStringLiteral("Dzieci"), &TMain::Dzieci2Click);
    Pracownicy3 = addItem(Aktualny1, "Pracownicy3", QStringLiteral("Pracownicy"), &TMain::Pracownicy3Click);
    Poprzednie1 = addSubmenu(Dziennik1, "Poprzednie1", QStringLiteral("Poprzednie"));
    Dzieci3 = addItem(Poprzednie1, "Dzieci3", QStringLiteral("Dzieci"), &TMain::Dzieci3Click);
    Pracownicy4 = addItem(Poprzednie1, "Pracownicy4", QStringLiteral("Pracownicy"), &TMain::Pracownicy4Click);

    Naliczanie1 = addSubmenu(nullptr, "Naliczanie1", QStringLiteral("&Naliczanie"));
    Naliczaniepatnoci1 = addSubmenu(Naliczanie1, "Naliczaniepatnoci1", QStringLiteral("Naliczanie płatności"));
    Dzieci4 = addItem(Naliczaniepatnoci1, "Dzieci4", QStringLiteral("Dzieci"), &TMain::Dzieci4Click);
    Pracownicy5 = addItem(Naliczaniepatnoci1, "Pracownicy5", QStringLiteral("Pracownicy"), &TMain::Pracownicy5Click);
    Odchodzce1 = addSubmenu(Naliczanie1, "Odchodzce1", QStringLiteral("Odchodzące"));
    Dzieci5 = addItem(Odchodzce1, "Dzieci5", QStringLiteral("Dzieci"), &TMain::Dzieci5Click);
    Pracownicy6 = addItem(Odchodzce1, "Pracownicy6", QStringLiteral("Pracownicy"), &TMain::Pracownicy6Click);
    Odsetki1 = addSubmenu(Naliczanie1, "Odsetki1", QStringLiteral("Odsetki"));
    Naliczwszystkim1 = addItem(Odsetki1, "Naliczwszystkim1", QStringLiteral("Nalicz wszystkim"), &TMain::Naliczwszystkim1Click);
    Pokawydruk1 = addItem(Odsetki1, "Pokawydruk1", QStringLiteral("Pokaż wydruk"), &TMain::Pokawydruk1Click);

    Zestawienia1 = addSubmenu(nullptr, "Zestawienia1", QStringLiteral("&Zestawienia"));
    Biezacymiesiac1 = addItem(Zestawienia1, "Biezacymiesiac1", QStringLiteral("Płatności"), &TMain::Biezacymiesiac1Click);
    Doksigowo1 = addItem(Zestawienia1, "Doksigowo1", QStringLiteral("Do księgowości"), &TMain::Doksigowo1Click);
    Rozliczeniedziecka1 = addItem(Zestawienia1, "Rozliczeniedziecka1", QStringLiteral("Rozliczenie pojedyńcze"), &TMain::Rozliczeniedziecka1Click);
    Osobodni1 = addItem(Zestawienia1, "Osobodni1", QStringLiteral("Osobodni"), &TMain::Osobodni1Click);
    Opatyd1 = addItem(Zestawienia1, "Opatyd1", QStringLiteral("Opłaty dodatkowe"), &TMain::Opatyd1Click);
    Osobogodziny1 = addItem(Zestawienia1, "Osobogodziny1", QStringLiteral("Osobogodziny"), &TMain::Osobogodziny1Click);

    Patnoci1 = addSubmenu(nullptr, "Patnoci1", QStringLiteral("&Płatności"));
    Rejestracja1 = addItem(Patnoci1, "Rejestracja1", QStringLiteral("Rejestracja"), &TMain::Rejestracja1Click);
    Przegldanie1 = addItem(Patnoci1, "Przegldanie1", QStringLiteral("Przeglądanie"), &TMain::Przegldanie1Click);
    Sumowanie1 = addItem(Patnoci1, "Sumowanie1", QStringLiteral("Sumowanie"), &TMain::Sumowanie1Click);
    Patnoci1->addSeparator();
    Masowe1 = addItem(Patnoci1, "Masowe1", QStringLiteral("Płatności masowe"), &TMain::Masowe1Click);

    Parametry1 = addSubmenu(nullptr, "Parametry1", QStringLiteral("Pa&rametry"));
    Ustawienia1 = addSubmenu(Parametry1, "Ustawienia1", QStringLiteral("Ustawienia"));
    Przedszkole3 = addItem(Ustawienia1, "Przedszkole3", QStringLiteral("Dzieci"), &TMain::Przedszkole3Click);
    Pracownicy7 = addItem(Ustawienia1, "Pracownicy7", QStringLiteral("Pracownicy"), &TMain::Pracownicy7Click);
    Zajciadodatkowe1 = addSubmenu(Parametry1, "Zajciadodatkowe1", QStringLiteral("Opłaty dodatkowe"));
    obek1 = addItem(Zajciadodatkowe1, "obek1", QStringLiteral("Żłobek"), &TMain::obek1Click);
    Przedszkole1 = addItem(Zajciadodatkowe1, "Przedszkole1", QStringLiteral("Przedszkole"), &TMain::Przedszkole1Click);
    Daneplacwki1 = addItem(Parametry1, "Daneplacwki1", QStringLiteral("Dane placówki"), &TMain::Daneplacwki1Click);
    Parametry1->addSeparator();
    Stawkigodzinowe1 = addItem(Parametry1, "Stawkigodzinowe1", QStringLiteral("Stawki godzinowe"), &TMain::Stawkigodzinowe1Click);

    Administracja1 = addSubmenu(nullptr, "Administracja1", QStringLiteral("&Administracja"));
    Archiwizacja1 = addSubmenu(Administracja1, "Archiwizacja1", QStringLiteral("Archiwizacja"));
    Kopiujdane1 = addItem(Archiwizacja1, "Kopiujdane1", QStringLiteral("Kopiuj dane"), &TMain::Kopiujdane1Click);
    Wczytajdane1 = addItem(Archiwizacja1, "Wczytajdane1", QStringLiteral("Wczytaj dane"), &TMain::Wczytajdane1Click);
    Adresserwera1 = addItem(Administracja1, "Adresserwera1", QStringLiteral("Adres serwera"), &TMain::Adresserwera1Click);
    Kasowaniemiesica1 = addItem(Administracja1, "Kasowaniemiesica1", QStringLiteral("Kasowanie miesiąca"), &TMain::Kasowaniemiesica1Click);
    Aktualizuj1 = addItem(Administracja1, "Aktualizuj1", QStringLiteral("Aktualizacja bazy"), &TMain::Aktualizuj1Click);

    Pomoc1 = addSubmenu(nullptr, "Pomoc1", QStringLiteral("P&omoc"));
    Kontakt1 = addItem(Pomoc1, "Kontakt1", QStringLiteral("Kontakt"), &TMain::Kontakt1Click);
    Pomoc1->addSeparator();
    Zdalnapomoc1 = addItem(Pomoc1, "Zdalnapomoc1", QStringLiteral("Zdalna pomoc"), &TMain::Zdalnapomoc1Click);

    // What each item runs. The journal items run one of the two journals, chosen by
    // the type's absence entry mode, so they need both. Items not listed are the
    // shell's own and always work.
    const QList<QAction *> byOwnName = {
        Grupy1, Dzieci1, Pracownicy1, obek2, Przedszkole2, Pracownicy2, Dzieci4, Pracownicy5,
        Dzieci5, Pracownicy6, Naliczwszystkim1, Pokawydruk1, Biezacymiesiac1, Doksigowo1,
        Rozliczeniedziecka1, Osobodni1, Opatyd1, Osobogodziny1, Rejestracja1, Przegldanie1,
        Sumowanie1, Masowe1, Przedszkole3, Pracownicy7, obek1, Przedszkole1, Daneplacwki1,
        Stawkigodzinowe1, Kopiujdane1, Wczytajdane1, Adresserwera1, Kasowaniemiesica1,
    };
    // The key is the object name given in addItem: Grupy1, for example, stays disabled until a
    // command "Grupy1" is registered.
    for (QAction *item : byOwnName)
        m_needs.insert(item, {item->objectName()});
    // With only "KalendarzR" registered these four stay disabled, because ready() asks for every
    // name in the list.
    for (QAction *item : {Dzieci2, Pracownicy3, Dzieci3, Pracownicy4})
        m_needs.insert(item, {QStringLiteral("Dzeinnik"), QStringLiteral("KalendarzR")});
}

// The buttons are shortcuts to menu items. Their enabled state is not set here but copied from the
// items in updateCommands.
void TMain::buildToolBar()
{
    QToolBar *bar = addToolBar(QStringLiteral("ToolBar1"));
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    // Takes the slot as a member pointer, so one lambda can make and connect all the buttons. The
    // bar is their parent and deletes them.
    auto button = [&](const char *name, const QString &caption, QStyle::StandardPixmap picture,
                      void (TMain::*handler)()) {
        auto *b = new QToolButton(bar);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setIcon(style()->standardIcon(picture));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setFixedHeight(48);
        b->setMinimumWidth(72);
        connect(b, &QToolButton::clicked, this, handler);
        return b;
    };
    SpeedButton1 = button("SpeedButton1", QStringLiteral("Dzieci"), QStyle::SP_FileDialogDetailedView, &TMain::SpeedButton1Click);
    SpeedButton2 = button("SpeedButton2", QStringLiteral("Grupy"), QStyle::SP_DirIcon, &TMain::SpeedButton2Click);
    SpeedButton3 = button("SpeedButton3", QStringLiteral("Pracownicy"), QStyle::SP_FileDialogContentsView, &TMain::SpeedButton3Click);
    SpeedButton4 = button("SpeedButton4", QStringLiteral("Dziennik"), QStyle::SP_FileDialogListView, &TMain::SpeedButton4Click);
    SpeedButton5 = button("SpeedButton5", QStringLiteral("Pomoc"), QStyle::SP_DialogHelpButton, &TMain::SpeedButton5Click);

    bar->addWidget(SpeedButton1);
    bar->addSeparator();
    bar->addWidget(SpeedButton2);
    bar->addSeparator();
    bar->addWidget(SpeedButton3);
    bar->addSeparator();
    bar->addWidget(SpeedButton4);
    bar->addSeparator();
    auto *gap = new QWidget(bar);
    // An empty widget that takes up the spare width and so pushes the help button to the far end
    // of the bar.
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(gap);
    bar->addSeparator();
    bar->addWidget(SpeedButton5);
}

// Wraps a command that takes no input so that both kinds lie in one table; the input is dropped at
// the call. An empty command is passed on as an empty InputCommand: wrapped in the lambda it would
// look filled, enable its item and throw when called.
void TMain::setCommand(const QString &name, Command command)
{
    if (command)
        setCommand(name, [command = std::move(command)](const CommandInput &) { command(); });
    else
        setCommand(name, InputCommand());
}

// Registers a command, replaces the one of the same name, or removes it when `command` is empty.
// Since the states are refreshed each time, the order in which commands are registered does not
// matter.
void TMain::setCommand(const QString &name, InputCommand command)
{
    if (command)
        m_commands.insert(name, std::move(command));
    else
        m_commands.remove(name);
    updateCommands();
}

// Tells whether the item's commands are all registered. It is false for every item while start-up
// runs; afterwards an item without an entry in m_needs gets an empty list and is ready.
bool TMain::ready(QAction *item) const
{
    if (m_starting)
        return false;
    const QStringList needs = m_needs.value(item);
    for (const QString &name : needs)
        if (!m_commands.contains(name))
            return false;
    return true;
}

// Has to be called after each change to m_commands or m_starting, the two things ready() depends
// on. Open child windows play no part here; mayOpen tests them at the click.
void TMain::updateCommands()
{
    for (auto it = m_needs.cbegin(); it != m_needs.cend(); ++it)
        it.key()->setEnabled(ready(it.key()));
    // Aktualizuj1 is not in m_needs because its handler calls the upgrade directly, so only
    // start-up holds it back.
    Aktualizuj1->setEnabled(!m_starting);
    // The buttons copy the state of their menu items, so these lines must follow the loop that
    // sets it.
    SpeedButton1->setEnabled(Dzieci1->isEnabled());
    SpeedButton2->setEnabled(Grupy1->isEnabled());
    SpeedButton3->setEnabled(Pracownicy1->isEnabled());
    SpeedButton4->setEnabled(Dzieci2->isEnabled());
}

// Stricter than ready(): an enabled item is still refused while a child window is open. The
// handlers that call it then do nothing and show no message.
bool TMain::mayOpen(QAction *item)
{
    return ready(item) && !childWindowOpen();
}

// Calls a registered command and does nothing for an unknown name, so a caller that must know
// beforehand asks hasCommand or ready. No result comes back.
void TMain::run(const QString &command, const CommandInput &input)
{
    const auto it = m_commands.constFind(command);
    if (it == m_commands.cend())
        return;
    // A call to setCommand from inside the command could move or destroy the stored function while
    // it runs; the copy outlives that.
    const InputCommand call = it.value(); // the command may register others meanwhile
    guardDb([&] { call(input); });
}

// ---------------------------------------------------------------- start-up

bool TMain::refuseSecondCopy()
{
    // This process already holds the lock. Trying again with a new lock object would fail and make
    // the program refuse itself.
    if (m_instanceLock)
        return false;
    // The lock lies in the program folder, so it is copies started from the same folder that
    // exclude each other.
    const QString path = QDir(programFolder()).filePath(QStringLiteral("Paroventis.lock"));
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0); // a lock is stale only when its holder has died
    // Zero means no waiting: a lock held by a living process fails at once instead of delaying
    // start-up.
    if (lock->tryLock(0)) {
        // The lock must be kept in the member, because a QLockFile lets go of its file when it is
        // destroyed, which for the local one would be at the return.
        m_instanceLock = std::move(lock);
        return false;
    }
    // A folder where no lock can be made (read-only, say) skips the test.
    if (lock->error() != QLockFile::LockFailedError)
        return false;
    // Set before the message, whose event loop may already deliver a close event: closeEvent then
    // accepts it without the archive question.
    m_secondCopy = true;
    showMessage(QStringLiteral("Jest już uruchomiony program."), QStringLiteral("Błąd"), MsgIcon::Warning);
    QCoreApplication::exit(0);
    return true;
}

// Prepares start-up and returns at once. Two triggers lead to start(), the first paint and a timer
// of one second, and whichever comes first does the work. `before` runs ahead of the database
// steps.
void TMain::startAfterFirstPaint(std::function<void()> before)
{
    m_beforeStart = std::move(before);
    // Keeps the commands disabled from here until finishStarting, so no click can reach the
    // database before it is open.
    m_starting = true;
    updateCommands();
    installEventFilter(this);
    // A window that is never painted (started minimised) must not keep the
    // program from opening its database.
    QTimer::singleShot(1000, this, &TMain::start);
}

bool TMain::eventFilter(QObject *watched, QEvent *event)
{
    // Queued: the window's children are painted and the frame reaches the
    // screen first.
    if (watched == this && event->type() == QEvent::Paint) {
        // Removed at the first paint, so that later paints do not queue start() again.
        removeEventFilter(this);
        QMetaObject::invokeMethod(this, &TMain::start, Qt::QueuedConnection);
    }
    // The paint event is only watched, not consumed: it goes on to the base class and the window
    // is drawn as usual.
    return TMainBase::eventFilter(watched, event);
}

// May be called twice, by the queued call and by the timer, and must do its work once. The filter
// goes first, in case the timer came before any paint.
void TMain::start()
{
    removeEventFilter(this);
    if (m_started)
        return;
    // The member is emptied before the function runs. Should that function let events in and
    // start() be entered again, the second call finds nothing left to run.
    if (m_beforeStart)
        std::exchange(m_beforeStart, nullptr)();
    // Tested anew because the function just run may have taken time and events: a nested start()
    // may have gone ahead, or endOnRequest may have been called, as showMainWindow does when the
    // start-up windows cannot be built.
    if (!m_started && !m_ending)
        FormShow();
}

// Ends the time in which commands are disabled. A second call changes nothing.
void TMain::finishStarting()
{
    if (!m_starting)
        return;
    m_starting = false;
    updateCommands();
}

// The start-up work itself: test for a second copy, open the database, read the settings. Each
// step that returns early leaves out those after it.
void TMain::FormShow()
{
    // Set before the slow steps, so that a timer firing in a message box's event loop finds
    // start-up under way and returns.
    m_started = true;
    // Runs on every way out, early returns and exceptions included; without it a failed start
    // would leave the menu disabled for good.
    const auto finish = qScopeGuard([this] { finishStarting(); });
    // The second copy ends before it touches the database: with the embedded
    // engine the first copy holds the file anyway.
    if (refuseSecondCopy())
        return;
    // False means that the program is ending, not merely that the attach failed, so the settings
    // are left alone.
    if (!openDatabase())
        return;
    readSettings();
}

// Ends the program without asking the user anything. It serves the system's end request and a
// start-up that failed to build its windows.
void TMain::endOnRequest()
{
    // Comes first, so that start() no longer opens the database and closeEvent accepts without the
    // archive question.
    m_ending = true;
    // The request can come during start-up, so the case of no data module is allowed for.
    if (DB) {
        try {
            DB->IBD.shutDown();
        } catch (const DbError &) {
            // The attachment is dropped either way.
        }
    }
    // Every event loop ends, nested ones too; code that runs on after a nested
    // loop finds the database closed rather than starting a unit of its own.
    QCoreApplication::exit(0);
}

// Attaches to the database and returns false only for DatabaseMissing, when the program is to end.
// Any other database error still gives true.
bool TMain::openDatabase()
{
    // What a killed archive copy left half-written is no copy.
    removePartialArchives(DB->archiveFolder);
    try {
        // The lines after this one run only when the attach succeeded. The mark is written for a
        // local database alone, and only while it is not yet set, so settingsFile is not rewritten
        // at each start.
        DB->IBD.attach();
        // The folder has held a database: from now on a missing file is news.
        if (TDB::isLocalDatabaseName(DB->IBD.databaseName())
            && !DB->settingsFile->readBool(QStringLiteral("BAZA"), QStringLiteral("UZYWANA"), false))
            DB->settingsFile->writeBool(QStringLiteral("BAZA"), QStringLiteral("UZYWANA"), true);
    } catch (const DatabaseMissing &) {
        // The user chose to end the program and put a copy back.
        m_ending = true;
        // The exit takes effect when control is back in the event loop; the false that follows
        // keeps FormShow from going on until then.
        QCoreApplication::exit(0);
        return false;
    } catch (const DbError &) {
        // The reads that follow report it.
    }
    // Also reached after a failed attach, so that readSettings can still apply the values which
    // come from settingsFile and from the menu.
    return true;
}

void TMain::readSettings()
{
    // An error in the database reads ends them there and is shown; the settings
    // not read keep their values, and the steps that need no database still run.
    guardDb([this] {

        // The upgrade comes before the reads, which may need columns that it adds.
        try {
            if (upgradeNeeded(*DB))
                upgradeDatabase();
        } catch (const DbError &) {
            // A test that fails with a database error counts as an upgrade needed. An upgrade that
            // threw above also lands here and is run a second time; an error from that run leaves
            // the guarded block and skips the reads below.
            upgradeDatabase();
        }

        SettingsData &stored = DB->data().settings();
        Settings &settings = stored.current();
        settings.defaultGroupType = DB->data().groups().defaultType();
        // A column that cannot be read stops the reads there: the settings read
        // before it hold, the rest keep their values.
        stored.readGeneral(settings);
        // The results are not used: a type whose flag cannot be read keeps its former value, and
        // the other type is still tried unless the upgrade throws.
        readHourlyFlag(GroupType::Nursery, settings);
        readHourlyFlag(GroupType::Kindergarten, settings);
    });

    // From here on nothing depends on the reads above having succeeded; the settings in force
    // exist in memory either way.
    Settings &settings = DB->data().settings().current();
    // Leaving out the first letter makes the test match "Szkoła" and "szkoła" alike, while a
    // caption such as "Żłobek" gives false. The caption of obek2 is thus program logic, not only
    // text.
    settings.schoolBuild = obek2->text().contains(QStringLiteral("zkoła"));
    applyVariantCaptions();
    // Both keys come from settingsFile rather than the database, and a missing key counts as true.
    settings.copyActivities = DB->settingsFile->readBool(QStringLiteral("USTAW"), QStringLiteral("AUTOSAVEDOD"), true);
    settings.splitInterest = DB->settingsFile->readBool(QStringLiteral("USTAW"), QStringLiteral("ROZDZODS"), true);
}

// Reads the hourly flag of one group type. A database error starts an upgrade and gives false
// without a second read; an error in that upgrade goes on to the caller.
bool TMain::readHourlyFlag(GroupType type, Settings &settings)
{
    try {
        DB->data().settings().readHourly(type, settings);
        return true;
    } catch (const DbError &) {
        upgradeDatabase();
        return false;
    }
}

// Sets the captions that depend on the settings in force, replacing those given in buildMenu. With
// parentsCouncil on, for instance, the submenu reads "Rada rodziców" instead of "Opłaty
// dodatkowe".
void TMain::applyVariantCaptions()
{
    const Settings &settings = DB->data().settings().current();
    obek1->setText(settings.groupTypeCaption(GroupType::Nursery));
    Zajciadodatkowe1->setTitle(settings.parentsCouncil ? QStringLiteral("Rada rodziców")
                                                       : QStringLiteral("Opłaty dodatkowe"));
}

// ---------------------------------------------------------------- closing

bool TMain::otherWindowsOpen() const
{
    // Windows inside the MDI area are not top-level widgets, so they need a search of their own.
    // Hidden ones do not count.
    const QList<QMdiSubWindow *> children = m_mdi->subWindowList();
    for (QMdiSubWindow *w : children)
        if (w->isVisible())
            return true;
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget *w : tops) {
        if (w == this || !w->isVisible())
            continue;
        // Menus, tooltips and splash screens are top-level widgets as well; comparing the type
        // keeps them from counting as open windows.
        const Qt::WindowType type = w->windowType();
        if (type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet)
            return true;
    }
    return false;
}

// Answers whether the window may close, in a fixed order: a dialog still open refuses with a
// message, then the child windows are closed, and last comes the offer of an archive copy.
bool TMain::FormCloseQuery()
{
    if (dialogOpen) {
        if (otherWindowsOpen()) {
            showMessage(QString::fromUtf8(kBusyText), QStringLiteral("Ostrzeżenie"), MsgIcon::Warning);
            return false;
        }
        // Nothing is open that could still hold the flag: it was left behind.
        dialogOpen = 0;
    }
    // The windows still open end as if the user closed each, with their own
    // steps, before the archive copy lets the database go.
    m_mdi->closeAllSubWindows();
    // A child window can refuse to close. One that is still visible stops the closing before the
    // archive question is asked.
    const QList<QMdiSubWindow *> children = m_mdi->subWindowList();
    if (std::any_of(children.begin(), children.end(), [](QMdiSubWindow *w) { return w->isVisible(); }))
        return false;
    // Without a registered archive command there is nothing to offer, so the window closes without
    // a question.
    if (!hasCommand(QStringLiteral("archiveDatabase")))
        return true;
    const int answer = messages().show(QStringLiteral("Czy chcesz wykonać archiwizację?"),
                                       QStringLiteral("Ostrzeżenie"), MsgIcon::None, MsgYes | MsgNo);
    // Tested against No rather than for Yes, so any other answer makes the copy too.
    if (answer != MsgNo)
        run(QStringLiteral("archiveDatabase"));
    // run() reports no outcome, so the window closes however the copy went.
    return true;
}

// A second copy and a requested end close at once. Otherwise FormCloseQuery decides, and its false
// is passed on as an ignored event, which keeps the window open.
void TMain::closeEvent(QCloseEvent *event)
{
    if (m_secondCopy || m_ending) {
        event->accept();
        return;
    }
    event->setAccepted(FormCloseQuery());
}

// ---------------------------------------------------------------- menu commands

void TMain::Grupy1Click()
{
    // The item is greyed only by ready(), so a click can arrive while a child window is open;
    // mayOpen catches that case here. The handlers below that call mayOpen follow the same
    // pattern.
    if (mayOpen(Grupy1))
        run(QStringLiteral("Grupy1"));
}

void TMain::Dzieci1Click()
{
    if (mayOpen(Dzieci1))
        run(QStringLiteral("Dzieci1"));
}

void TMain::Pracownicy1Click()
{
    if (mayOpen(Pracownicy1))
        run(QStringLiteral("Pracownicy1"));
}

// The item reads "Szkoła", yet the type handed on is Nursery: school and nursery share one group
// type, and only the captions differ.
void TMain::obek2Click()
{
    if (!mayOpen(obek2))
        return;
    run(QStringLiteral("obek2"), {GroupType::Nursery});
}

// The group type goes along as input; the journal mode is left at the default of CommandInput.
void TMain::Przedszkole2Click()
{
    if (!mayOpen(Przedszkole2))
        return;
    run(QStringLiteral("Przedszkole2"), {GroupType::Kindergarten});
}

void TMain::Pracownicy2Click()
{
    if (!mayOpen(Pracownicy2))
        return;
    run(QStringLiteral("Pracownicy2"), {GroupType::Employees});
}

// Chooses the children's type for the journals from the default group type. Anything but
// Kindergarten gives Nursery, even a default of Employees.
GroupType TMain::childrensType() const
{
    return DB->data().settings().current().defaultGroupType == GroupType::Kindergarten ? GroupType::Kindergarten
                                                                                        : GroupType::Nursery;
}

// Picks one of the two journals by the type's absence entry mode and passes the input on
// unchanged. The mode is asked for at each opening, so a changed setting counts from the next
// click. With no mode set, a message sends the user to the settings and nothing opens.
void TMain::openJournal(const CommandInput &input)
{
    guardDb([&] {
        const AbsenceMode mode = DB->data().settings().absenceMode(input.type);
        if (mode == AbsenceMode::NotSet) {
            showMessage(QStringLiteral("Należy najpierw ustawić sposób wprowadzania nieobecności w Parametry/Ustawienia."),
                        QStringLiteral("Błąd"), MsgIcon::Warning);
            return;
        }
        // DailyMarks opens "Dzeinnik" and any other mode that is set opens "KalendarzR". The
        // spelling must stay equal to the names in m_needs and at registration, or run() finds
        // nothing and returns silently.
        run(mode == AbsenceMode::DailyMarks ? QStringLiteral("Dzeinnik") : QStringLiteral("KalendarzR"), input);
    });
}

// Serves both the menu item and the tool bar button "Dziennik". The children's type is worked out
// at the click, so it follows the default type then in force.
void TMain::Dzieci2Click()
{
    if (!mayOpen(Dzieci2))
        return;
    openJournal({childrensType(), JournalMode::Current});
}

void TMain::Pracownicy3Click()
{
    if (!mayOpen(Pracownicy3))
        return;
    openJournal({GroupType::Employees, JournalMode::Current});
}

// Differs from Dzieci2Click only in the journal mode; the choice between the two journals is the
// same.
void TMain::Dzieci3Click()
{
    if (!mayOpen(Dzieci3))
        return;
    openJournal({childrensType(), JournalMode::Previous});
}

void TMain::Pracownicy4Click()
{
    if (!mayOpen(Pracownicy4))
        return;
    openJournal({GroupType::Employees, JournalMode::Previous});
}

// Several items carry the caption "Dzieci", so the command name has to tell them apart: Dzieci4
// belongs to "Naliczanie płatności" and Dzieci5 to "Odchodzące".
void TMain::Dzieci4Click()
{
    if (mayOpen(Dzieci4))
        run(QStringLiteral("Dzieci4"));
}

void TMain::Pracownicy5Click()
{
    if (mayOpen(Pracownicy5))
        run(QStringLiteral("Pracownicy5"));
}

void TMain::Dzieci5Click()
{
    if (mayOpen(Dzieci5))
        run(QStringLiteral("Dzieci5"));
}

void TMain::Pracownicy6Click()
{
    if (mayOpen(Pracownicy6))
        run(QStringLiteral("Pracownicy6"));
}

// The interest commands open no window and work while a list window is open.
void TMain::Naliczwszystkim1Click() { run(QStringLiteral("Naliczwszystkim1")); }

// Goes without mayOpen: run() ignores a name that is not registered, and during start-up the
// disabled item takes no clicks.
void TMain::Pokawydruk1Click() { run(QStringLiteral("Pokawydruk1")); }

void TMain::Biezacymiesiac1Click()
{
    if (mayOpen(Biezacymiesiac1))
        run(QStringLiteral("Biezacymiesiac1"));
}

void TMain::Doksigowo1Click()
{
    if (mayOpen(Doksigowo1))
        run(QStringLiteral("Doksigowo1"));
}

void TMain::Rozliczeniedziecka1Click()
{
    if (mayOpen(Rozliczeniedziecka1))
        run(QStringLiteral("Rozliczeniedziecka1"));
}

void TMain::Osobodni1Click()
{
    if (mayOpen(Osobodni1))
        run(QStringLiteral("Osobodni1"));
}

void TMain::Opatyd1Click()
{
    if (mayOpen(Opatyd1))
        run(QStringLiteral("Opatyd1"));
}

void TMain::Osobogodziny1Click()
{
    if (mayOpen(Osobogodziny1))
        run(QStringLiteral("Osobogodziny1"));
}

void TMain::Rejestracja1Click()
{
    if (mayOpen(Rejestracja1))
        run(QStringLiteral("Rejestracja1"));
}

void TMain::Przegldanie1Click()
{
    if (mayOpen(Przegldanie1))
        run(QStringLiteral("Przegldanie1"));
}

void TMain::Sumowanie1Click()
{
    if (mayOpen(Sumowanie1))
        run(QStringLiteral("Sumowanie1"));
}

void TMain::Masowe1Click()
{
    if (mayOpen(Masowe1))
        run(QStringLiteral("Masowe1"));
}

// Found under "Ustawienia" with the caption "Dzieci", though the command is registered as
// Przedszkole3. No group type is passed along.
void TMain::Przedszkole3Click()
{
    if (mayOpen(Przedszkole3))
        run(QStringLiteral("Przedszkole3"));
}

void TMain::Pracownicy7Click()
{
    if (mayOpen(Pracownicy7))
        run(QStringLiteral("Pracownicy7"));
}

// The catalogue of additional activities also opens while a list window is open.
void TMain::obek1Click()
{
    if (!ready(obek1))
        return;
    run(QStringLiteral("obek1"), {GroupType::Nursery});
}

// Asks ready() rather than mayOpen for the same reason as obek1Click; the two differ only in
// command name and group type.
void TMain::Przedszkole1Click()
{
    if (!ready(Przedszkole1))
        return;
    run(QStringLiteral("Przedszkole1"), {GroupType::Kindergarten});
}

void TMain::Daneplacwki1Click()
{
    if (mayOpen(Daneplacwki1))
        run(QStringLiteral("Daneplacwki1"));
}

void TMain::Stawkigodzinowe1Click()
{
    if (mayOpen(Stawkigodzinowe1))
        run(QStringLiteral("Stawkigodzinowe1"));
}

// The copy made from the menu has its own command, apart from "archiveDatabase", which
// FormCloseQuery runs at closing. Registering one does not provide the other.
void TMain::Kopiujdane1Click()
{
    if (mayOpen(Kopiujdane1))
        run(QStringLiteral("Kopiujdane1"));
}

void TMain::Wczytajdane1Click()
{
    if (mayOpen(Wczytajdane1))
        run(QStringLiteral("Wczytajdane1"));
}

void TMain::Adresserwera1Click()
{
    if (mayOpen(Adresserwera1))
        run(QStringLiteral("Adresserwera1"));
}

void TMain::Kasowaniemiesica1Click()
{
    if (mayOpen(Kasowaniemiesica1))
        run(QStringLiteral("Kasowaniemiesica1"));
}

// Used by start-up and by the menu item alike. It does not catch errors itself: readSettings and
// Aktualizuj1Click call it inside guardDb.
void TMain::upgradeDatabase()
{
    // Cleared first, so that after an upgrade that throws no result of an earlier run is left in
    // it. The leading :: below is needed because this method's name hides the free function.
    m_lastUpgrade = {};
    ::upgradeDatabase(*DB, m_lastUpgrade);
}

// Runs the upgrade without asking upgradeNeeded, and also while child windows are open, since
// mayOpen is not called.
void TMain::Aktualizuj1Click()
{
    guardDb([this] { upgradeDatabase(); });
}

void TMain::Kontakt1Click()
{
    // Lives on the stack with this window as its parent; it is destroyed at the end of the
    // handler, before the window could delete it.
    TAbout contact(this);
    showModal(&contact);
}

void TMain::Zdalnapomoc1Click()
{
    const QString path = QDir(programFolder()).filePath(remoteHelpProgram());
    // A folder of that name is refused as well as a missing file, and the message gives the full
    // path that was tried.
    if (!QFileInfo(path).isFile()) {
        showMessage(QStringLiteral("Nie znaleziono programu zdalnej pomocy %1.").arg(QDir::toNativeSeparators(path)),
                    QStringLiteral("Błąd"), MsgIcon::Warning);
        return;
    }
    // A detached process goes on running after this program ends. False tells only that it could
    // not be started; how it fares later is not followed.
    if (!QProcess::startDetached(path, {}, programFolder()))
        showMessage(QStringLiteral("Nie można uruchomić programu zdalnej pomocy %1.").arg(QDir::toNativeSeparators(path)),
                    QStringLiteral("Błąd"), MsgIcon::Warning);
}

// The buttons call the menu handlers instead of run(), so the tests made there hold for them too.
void TMain::SpeedButton1Click() { Dzieci1Click(); }

void TMain::SpeedButton2Click() { Grupy1Click(); }

void TMain::SpeedButton3Click() { Pracownicy1Click(); }

// Opens the children's current journal; the employees' journal has no button of its own.
void TMain::SpeedButton4Click() { Dzieci2Click(); }

// The button reads "Pomoc" but opens the contact box, not the remote help program. It needs no
// command and is not disabled during start-up.
void TMain::SpeedButton5Click() { Kontakt1Click(); }
