#pragma once
#include "core/modes.h"
#include "db/upgrade.h"
#include "ui/tmainbase.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

struct Settings;
class QAction;
class QLabel;
class QLockFile;
class QMenu;
class QToolButton;

// What a menu item tells the window it opens: the group type and, for a
// journal, which months.
struct CommandInput
{
    GroupType type = GroupType::All;
    JournalMode journal = JournalMode::None;
};

// The main window: the MDI frame with the menu and toolbar through which the user
// reaches every window of the system, the start-up reads of the settings and the
// close question.
class TMain : public TMainBase
{
    Q_OBJECT
public:
    explicit TMain(QWidget *parent = nullptr);
    ~TMain() override;

    QMdiArea *mdiArea() const override { return m_mdi; }

    // What a menu item opens, or a routine the main window runs, registered under
    // its name (see windows.cpp). A menu item whose command is not registered stays
    // disabled; its handler then does nothing.
    using Command = std::function<void()>;
    void setCommand(const QString &name, Command command);
    // A command that is told what its window shows; one registered without
    // input ignores it.
    using InputCommand = std::function<void(const CommandInput &)>;
    void setCommand(const QString &name, InputCommand command);
    bool hasCommand(const QString &name) const { return m_commands.contains(name); }
    // Enables each menu item and toolbar button whose command is registered.
    void updateCommands();

    // The captions that depend on the school variant and on the parents' council
    // setting; start-up sets them, the settings dialog may set them again.
    void applyVariantCaptions();

    // Puts the window's first paint before anything else: right after it comes
    // `before` (what start-up still has to build), then the start-up work
    // (FormShow, which opens the database). The commands that need the
    // database wait until that is done.
    void startAfterFirstPaint(std::function<void()> before = {});
    bool starting() const { return m_starting; }

    // True once start-up found another copy running; this copy then ends.
    bool secondCopy() const { return m_secondCopy; }

    // The system asks the program to end (log-out, shutdown): what is not
    // committed is rolled back, the database is let go, and the program ends
    // without the closing question.
    void endOnRequest();
    bool ending() const { return m_ending; }

    // What the schema upgrade this window ran last (at start-up or from
    // "Aktualizacja bazy") did, also when an error stopped it.
    const UpgradeOutcome &lastUpgrade() const { return m_lastUpgrade; }

    // The menu: top-level menus, submenus and items, named as the handlers are.
    QMenu *Kartoteki1, *Dziennik1, *Otworznowymiesiac1, *Aktualny1, *Poprzednie1, *Naliczanie1,
        *Naliczaniepatnoci1, *Odchodzce1, *Odsetki1, *Zestawienia1, *Patnoci1, *Parametry1,
        *Ustawienia1, *Zajciadodatkowe1, *Administracja1, *Archiwizacja1, *Pomoc1;
    QAction *Grupy1, *Dzieci1, *Pracownicy1;
    QAction *obek2, *Przedszkole2, *Pracownicy2, *Dzieci2, *Pracownicy3, *Dzieci3, *Pracownicy4;
    QAction *Dzieci4, *Pracownicy5, *Dzieci5, *Pracownicy6, *Naliczwszystkim1, *Pokawydruk1;
    QAction *Biezacymiesiac1, *Doksigowo1, *Rozliczeniedziecka1, *Osobodni1, *Opatyd1,
        *Osobogodziny1;
    QAction *Rejestracja1, *Przegldanie1, *Sumowanie1, *Masowe1;
    QAction *Przedszkole3, *Pracownicy7, *obek1, *Przedszkole1, *Daneplacwki1,
        *Stawkigodzinowe1;
    QAction *Kopiujdane1, *Wczytajdane1, *Adresserwera1, *Kasowaniemiesica1, *Aktualizuj1;
    QAction *Kontakt1, *Zdalnapomoc1;
    QToolButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4, *SpeedButton5;
    QLabel *StatusBar1Panel1, *StatusBar1Panel2;

public slots:
    // Start-up work once the window is shown; the program runs it from the message
    // loop, so that a second copy can end through the loop.
    void FormShow();
    bool FormCloseQuery();

    void Grupy1Click();
    void Dzieci1Click();
    void Pracownicy1Click();
    void obek2Click();
    void Przedszkole2Click();
    void Pracownicy2Click();
    void Dzieci2Click();
    void Pracownicy3Click();
    void Dzieci3Click();
    void Pracownicy4Click();
    void Dzieci4Click();
    void Pracownicy5Click();
    void Dzieci5Click();
    void Pracownicy6Click();
    void Naliczwszystkim1Click();
    void Pokawydruk1Click();
    void Biezacymiesiac1Click();
    void Doksigowo1Click();
    void Rozliczeniedziecka1Click();
    void Osobodni1Click();
    void Opatyd1Click();
    void Osobogodziny1Click();
    void Rejestracja1Click();
    void Przegldanie1Click();
    void Sumowanie1Click();
    void Masowe1Click();
    void Przedszkole3Click();
    void Pracownicy7Click();
    void obek1Click();
    void Przedszkole1Click();
    void Daneplacwki1Click();
    void Stawkigodzinowe1Click();
    void Kopiujdane1Click();
    void Wczytajdane1Click();
    void Adresserwera1Click();
    void Kasowaniemiesica1Click();
    void Aktualizuj1Click();
    void Kontakt1Click();
    void Zdalnapomoc1Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenu();
    void buildToolBar();
    QAction *addItem(QMenu *menu, const char *name, const QString &caption, void (TMain::*handler)());
    QMenu *addSubmenu(QMenu *parent, const char *name, const QString &caption);

    bool refuseSecondCopy();
    void start();
    void finishStarting();
    // Opens the database at start-up; false when the program ends instead.
    bool openDatabase();
    // The schema upgrade; errors of its statements go to the caller.
    void upgradeDatabase();
    void readSettings();
    bool readHourlyFlag(GroupType type, Settings &settings);

    // Whether the commands an item needs are all registered.
    bool ready(QAction *item) const;
    // The open-child guard of an item: true when the command may go on. A refused
    // command changes no field, so the guard runs before any assignment.
    bool mayOpen(QAction *item);
    void run(const QString &command, const CommandInput &input = {});
    // The journal the type's absence entry mode asks for, told what it shows.
    void openJournal(const CommandInput &input);
    // The children's journals start with the default type.
    GroupType childrensType() const;
    bool otherWindowsOpen() const;

    QMdiArea *m_mdi = nullptr;
    QHash<QString, InputCommand> m_commands;
    QHash<QAction *, QStringList> m_needs; // the commands each menu item runs
    std::unique_ptr<QLockFile> m_instanceLock;
    bool m_secondCopy = false;
    bool m_ending = false;
    std::function<void()> m_beforeStart;
    bool m_starting = false; // between startAfterFirstPaint and the end of FormShow
    bool m_started = false;  // FormShow has run
    UpgradeOutcome m_lastUpgrade;
};

// The main window as itself (the shared state is reached through `Main`).
TMain *mainWindow();

// The name of the remote-help program in the program folder.
QString remoteHelpProgram();
