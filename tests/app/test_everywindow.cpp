// Every window the menu opens, on the office laptop's screen (1366×768): it
// closes whole however it is closed, leaving the menu working, and every
// button of it can be reached.
//
// With PV_SCREENSHOT_DIR set, each window of fitsOfficeScreen is also saved
// there as a PNG (run the test under a display to see real windows).
#include "fixedtoday.h"
#include "scriptedmessages.h"
#include "tempdatabase.h"
#include "testsql.h"
#include "virtualscreens.h"

#include "app/tmain.h"
#include "app/windows.h"
#include "payments/confirmation.h"
#include "payments/taddplatnosc.h"
#include "registers/tadddodatkowe.h"
#include "summaries/twybdzieci.h"
#include "ui/cardwindow.h"
#include "ui/dbgrid.h"
#include "ui/modal.h"
#include "ui/reportpreview.h"
#include "ui/windowfinish.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QtTest>
#include <memory>

namespace {

// The office laptop: a 1366×768 screen less the taskbar (40 px) gives the
// windows 728 px; a window's title bar takes 30 px of that.
constexpr int kScreenWidth = 1366;
constexpr int kWorkAreaHeight = 768 - 40;
constexpr int kTitleBar = 30;
// The border a window manager draws round a window of its own.
constexpr int kBorder = 8;
const QString kBusyText = QStringLiteral("Nie można teraz zamknąć!!! należy zamknąć lub zapisać aktywne okna.");

// A group of each kind of children, an employee, February and March 2013
// opened for every type with plans and charges, February partly paid. The
// kindergarten keeps a daily journal, the nursery and the employees monthly
// totals.
QStringList seedStatements()
{
    QStringList s;
    s << "UPDATE USTAW SET RODZAJ=1 WHERE GR=1"
      << "UPDATE USTAW SET RODZAJ=2 WHERE GR IN (2, -1)"
      << "INSERT INTO GRUPA (ID_GRUPA, NAZWA, OPIS, TYP, OPIEKUN, ARCH, US) VALUES (2, 'Motylki', '', 1, '', 0, 0)"
      << "INSERT INTO GRUPA (ID_GRUPA, NAZWA, OPIS, TYP, OPIEKUN, ARCH, US) VALUES (3, 'Misie', '', 2, '', 0, 0)";
    const QString person = QStringLiteral(
        "INSERT INTO DZIECI (ID_DZIECI, IMIE, NAZWISKO, ID_GRUPA, ARCH, US) VALUES (%1, '%2', '%3', %4, 0, 0)");
    s << person.arg(10).arg("Jan", "Kowalski").arg(2) << person.arg(11).arg("Ola", "Nowak").arg(2)
      << person.arg(12).arg("Piotr", "Wiśniewski").arg(3) << person.arg(20).arg("Anna", "Zielińska").arg(1);
    const QString month = QStringLiteral(
        "INSERT INTO MIESIACP (ID_MIESIACP, MIESIAC, ROK, TYPG, OPLATASTALA, MINH, S1, S2, O, P, K, ZWROTWYZ, "
        "NALICZANIE, DATAPL, DNI, ODLSTAL, DODDNI) VALUES (%1, %2, 2013, %3, 250, 5, 2, 1.5, 5, 1.5, 4, 100, 'TAK', "
        "'2013-%2-10', %4, 0, 0)");
    const QList<int> types = {1, 2, -1};
    for (int t = 0; t < types.size(); ++t)
        s << month.arg(100 + 10 * t + 2).arg(2).arg(types[t]).arg(20)
          << month.arg(100 + 10 * t + 3).arg(3).arg(types[t]).arg(21);
    // Fixed fees by the hour for both kinds of children.
    for (int m : {102, 103, 112, 113})
        for (const char *band : {"5, '06,00', '08,00'", "4, '08,00', '11,00'", "0, '', ''", "0, '', ''", "0, '', ''"})
            s << QStringLiteral("INSERT INTO STAWKI_GODZ (ID_MIESIACP, TYPG, KWOTA, OD_GODZ, DO_GODZ) VALUES (%1, %2, %3)")
                     .arg(m)
                     .arg(m < 110 ? 1 : 2)
                     .arg(QLatin1String(band));
    s << "INSERT INTO ZDODATKOWE (ID_ZDODATKOWE, NAZWA, OPLATA, ARCH, US, TYPG, ID_MIESIACP, ID_POPRZEDNI, ODPIS) "
         "VALUES (300, 'Rytmika', 40, 0, 0, 1, 103, 0, 0)";
    const QString plan = QStringLiteral(
        "INSERT INTO DZIECIM (ID_DZIECI, MIESIAC, ROK, ZYWIENIE, ZYWIENIEOD, ZYWIENIEDO, ZYWIENIEDOB, S1, S2, O, P, "
        "K, GODZINY, PROCOPSTAL, PROCOPZYW, ZWOLWYZ, ZOBIAD, ZALL, WYZZW, STALZW, STAWKA1, STAWKA2, STAWKA3, "
        "STAWKA4, STAWKA5, STAWKA6, STAWKA7, STAWKA8, KWSTALEJD, SG1, SG2, SG3, SG4, SG5, ODPIS, ZD1, ZD1G, ZD2, "
        "ZD2G, ZD3, ZD4, ZD5, ZD6, ZD7, ZD8, ZD9, ZD10) VALUES (%1, %2, 2013, 1, '2012-09-01', '2013-06-30', 1, 1, 0, "
        "1, 1, 0, 8, 100, 100, 0, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 0, 0, 0, %3, %4, 2, 0, 1, 0, 0, 0, "
        "0, 0, 0, 0, 0)");
    for (int id : {10, 11, 12, 20})
        for (int m : {2, 3})
            s << plan.arg(id).arg(m).arg(id == 11 && m == 3 ? 1 : 0).arg(id == 10 && m == 3 ? 300 : 0);
    const QString charges = QStringLiteral(
        "INSERT INTO NALEZNOSC (ID_NALEZNOSC, ID_DZIECI, MIESIAC, ROK, ODCH, RAZEMPL, WYZPL, STALAPL, DATAPL, "
        "WPLATA) VALUES (%1, %2, %3, 2013, 0, 500, 150, 350, '2013-%3-10', %4)");
    int key = 500;
    for (int id : {10, 11, 12, 20})
        for (int m : {2, 3})
            s << charges.arg(++key).arg(id).arg(m).arg(m == 2 ? 400 : 0);
    s << "INSERT INTO WPLATY (ID_WPLATY, ID_NALEZNOSC, KWOTA, ODSETKI, WPLATASTALA, WPLATAZYW, DATA, DNI, ODCH, NRA, "
         "ROKW) VALUES (601, 501, 400, 0, 250, 150, '2013-02-08', 0, 0, 1, 2013)"
      << "INSERT INTO WPLATY (ID_WPLATY, ID_NALEZNOSC, KWOTA, ODSETKI, WPLATASTALA, WPLATAZYW, DATA, DNI, ODCH, NRA, "
         "ROKW) VALUES (602, 502, 500, 0, 350, 150, '2013-03-20', 0, 0, 2, 2013)"
      << "UPDATE NALEZNOSC SET WPLATA = 500 WHERE ID_NALEZNOSC = 502";
    return s;
}

// Whether a card or a dialog cannot be made narrower than its caption needs on
// a common desktop's title bar: the caption in bold beside the window's icon and
// three buttons, each a square of the bar's height.
QStringList captionFaults(const QWidget *w)
{
    QFont bold = w->font();
    bold.setBold(true);
    const int needs = QFontMetrics(bold).horizontalAdvance(w->windowTitle()) + 4 * kTitleBar;
    // As a layout holds it: its own minimum, else what its contents need.
    const int narrowest = w->minimumWidth() > 0 ? w->minimumWidth() : w->minimumSizeHint().width();
    if (narrowest >= needs)
        return {};
    return {QStringLiteral("\"%1\" needs %2 px of title bar, the window may be %3 px")
                .arg(w->windowTitle())
                .arg(needs)
                .arg(narrowest)};
}

// A window the menu opens: its item, then the button of the opened window
// that opens the window under test, if any.
void addMenuWindows(const QString &how = QString())
{
    struct Row
    {
        const char *name, *command, *button;
    };
    const Row rows[] = {
        {"groups", "Grupy1", ""},
        {"children", "Dzieci1", ""},
        {"child card", "Dzieci1", "NowyBut"},
        {"employees", "Pracownicy1", ""},
        {"employee card", "Pracownicy1", "NowyBut"},
        {"new month", "Przedszkole2", ""},
        {"new month of employees", "Pracownicy2", ""},
        {"daily journal", "Dzieci2", ""},
        {"monthly totals journal", "Pracownicy3", ""},
        {"monthly totals journal of children", "Dzieci2", "nursery"},
        {"charges of children", "Dzieci4", ""},
        {"charges of employees", "Pracownicy5", ""},
        {"departing children", "Dzieci5", ""},
        {"departing employees", "Pracownicy6", ""},
        {"monthly statement", "Biezacymiesiac1", ""},
        {"accounting summary", "Doksigowo1", ""},
        {"single-person settlement", "Rozliczeniedziecka1", "pick"},
        {"person-days", "Osobodni1", ""},
        {"activities summary", "Opatyd1", ""},
        {"person-hours", "Osobogodziny1", ""},
        {"payments", "Rejestracja1", ""},
        {"payment review", "Przegldanie1", ""},
        {"payment sums", "Sumowanie1", ""},
    };
    for (const Row &r : rows) {
        if (how.isEmpty())
            QTest::newRow(r.name) << QString::fromLatin1(r.command) << QString::fromLatin1(r.button);
        else
            QTest::addRow("%s, %s", r.name, qPrintable(how))
                << QString::fromLatin1(r.command) << QString::fromLatin1(r.button) << how;
    }
}

// A button of `window` that cannot be seen or pressed: outside the window, or
// outside `visible`, the part of the screen where the window can be seen.
// Buttons in a scrolled area are reached by scrolling: the area itself must be
// in view.
QStringList buttonsOutside(QWidget *window, const QRect &visible)
{
    QStringList out;
    const QRect inWindow = window->rect();
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        if (!b->isVisible())
            continue;
        QWidget *shown = b;
        for (QWidget *p = b->parentWidget(); p && p != window; p = p->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(p)) {
                shown = area;
                break;
            }
        const QRect r(shown->mapTo(window, QPoint(0, 0)), shown->size());
        const QRect global(shown->mapToGlobal(QPoint(0, 0)), shown->size());
        const QString name = b->objectName().isEmpty() ? b->text() : b->objectName();
        if (!inWindow.contains(r))
            out << QStringLiteral("%1 %2,%3 %4×%5 outside the window %6×%7")
                       .arg(name)
                       .arg(r.x())
                       .arg(r.y())
                       .arg(r.width())
                       .arg(r.height())
                       .arg(inWindow.width())
                       .arg(inWindow.height());
        else if (!visible.contains(global))
            out << QStringLiteral("%1 out of sight at %2,%3").arg(name).arg(r.x()).arg(r.y());
    }
    return out;
}

} // namespace

class TestEveryWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixedToday> today;
    std::unique_ptr<TempDatabase> tdb;
    std::unique_ptr<ScriptedMessages> boxes;
    TMain *main = nullptr;
    // What a modal showing does besides being looked at, by the dialog.
    QHash<QByteArray, std::function<void(QDialog *)>> modalScripts; // by the dialog's class
    // The windows checked while they were shown modally, and what was wrong with them.
    QStringList modalChecked;
    QStringList modalFaults;
    QString shotName;

    // Where an MDI window can be seen: the MDI area, between the main window's
    // toolbar and its status bar, on a main window that fills the work area.
    QRect mdiSight() const
    {
        QWidget *area = main->mdiArea()->viewport();
        const QRect screen(main->mapToGlobal(QPoint(0, 0)), QSize(kScreenWidth, kWorkAreaHeight - kTitleBar));
        return screen.intersected(QRect(area->mapToGlobal(QPoint(0, 0)), area->size()));
    }

    void shoot(QWidget *window, const QString &suffix = QString())
    {
        const QString dir = qEnvironmentVariable("PV_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QApplication::processEvents();
        QString file = shotName + suffix;
        file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9ąćęłńóśźżĄĆĘŁŃÓŚŹŻ-]+")), QStringLiteral("_"));
        window->grab().save(QDir(dir).filePath(file + QStringLiteral(".png")));
    }

    // Looks at a window shown on its own (a dialog, a modeless window): as a
    // whole it fits the work area with its title bar, a dialog is never narrower
    // than its caption, and its buttons are inside.
    QStringList topLevelFaults(QWidget *w)
    {
        QStringList faults;
        if (w->width() > kScreenWidth || w->height() + kTitleBar > kWorkAreaHeight)
            faults << QStringLiteral("%1 is %2×%3").arg(w->windowTitle()).arg(w->width()).arg(w->height());
        if (w->windowType() == Qt::Dialog)
            faults << captionFaults(w);
        // Placed at the screen's corner, its buttons must be on the screen.
        const QRect own(w->mapToGlobal(QPoint(0, 0)), QSize(kScreenWidth, kWorkAreaHeight - kTitleBar));
        faults << everyPage(w, own);
        return faults;
    }

    // Every page of every tab box, as the user may turn to it.
    QStringList everyPage(QWidget *w, const QRect &visible)
    {
        QStringList faults = buttonsOutside(w, visible);
        for (QTabWidget *tabs : w->findChildren<QTabWidget *>()) {
            if (!tabs->isVisible())
                continue;
            const int was = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                if (i == was)
                    continue;
                tabs->setCurrentIndex(i);
                QApplication::processEvents();
                for (const QString &f : buttonsOutside(w, visible))
                    faults << QStringLiteral("tab \"%1\": %2").arg(tabs->tabText(i), f);
                shoot(w, QStringLiteral("-%1").arg(i));
            }
            tabs->setCurrentIndex(was);
        }
        return faults;
    }

    void createWindows()
    {
        main = new TMain;
        AddPlatnosc = new TAddPlatnosc(main);
        registerCommands(main);
        main->updateCommands();
        // The tallest layouts: hourly fees and refunds by the hour.
        settingsInForce().defaultGroupType = GroupType::Kindergarten;
        settingsInForce().hourlyType1 = true;
        settingsInForce().hourlyType2 = true;
        settingsInForce().refundByHours = true;
        main->move(0, 0);
        main->resize(kScreenWidth, kWorkAreaHeight - kTitleBar);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
    }

    // Each modal showing is looked at and then ended as with "Zamknij", unless
    // the test scripted it.
    void runModalsAsChecked()
    {
        setModalRunner([this](QDialog *dialog) {
            dialog->setResult(QDialog::Rejected);
            dialog->show();
            QApplication::processEvents();
            modalChecked << dialog->windowTitle();
            modalFaults << topLevelFaults(dialog);
            shoot(dialog, QStringLiteral("-") + dialog->objectName());
            if (const auto script = modalScripts.value(dialog->metaObject()->className()))
                script(dialog);
            const int result = dialog->result();
            if (dialog->isVisible())
                dialog->hide();
            return result;
        });
    }

    QWidget *frontMdiWindow() const
    {
        QMdiSubWindow *frame = main->mdiArea()->currentSubWindow();
        return frame ? frame->widget() : nullptr;
    }

    // The user opens a window: the menu item, a click on the first person or
    // row listed, then the window's `button` ("pick": the first person of the
    // modal person picker; "nursery": the nursery is the default type).
    void open(const QString &command, const QString &button)
    {
        if (button == QLatin1String("pick"))
            modalScripts.insert(TWybDzieci::staticMetaObject.className(),
                                [](QDialog *d) { d->findChild<QPushButton *>(QStringLiteral("WybierzBut"))->click(); });
        if (button == QLatin1String("nursery"))
            settingsInForce().defaultGroupType = GroupType::Nursery;
        auto *item = main->findChild<QAction *>(command);
        QVERIFY2(item && item->isEnabled(), qPrintable(command));
        item->trigger();
        QApplication::processEvents();
        QWidget *window = frontMdiWindow();
        if (!window || button == QLatin1String("pick"))
            return;
        if (auto *grid = window->findChild<DbGrid *>(QStringLiteral("SMDBGrid1")); grid && grid->model()
            && grid->model()->rowCount() > 0) {
            const QRect cell = grid->visualRect(grid->model()->index(0, 0));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        }
        if (button.isEmpty() || button == QLatin1String("nursery"))
            return;
        auto *b = window->findChild<QAbstractButton *>(button);
        QVERIFY2(b, qPrintable(button));
        b->click();
        QApplication::processEvents();
    }

    void closeProgramQuietly()
    {
        boxes->answer(MsgNo); // no archive copy
        main->close();
    }

private slots:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        installWindowFinish(*qApp);
    }
    void init()
    {
        today = std::make_unique<FixedToday>(QDate(2013, 3, 20));
        tdb = std::make_unique<TempDatabase>();
        for (const QString &s : seedStatements())
            DB->IBD.executeImmediate(s);
        DB->IBD.commit();
        boxes = std::make_unique<ScriptedMessages>();
        createWindows();
        runModalsAsChecked();
        modalScripts.clear();
        modalChecked.clear();
        modalFaults.clear();
        shotName = QString::fromUtf8(QTest::currentDataTag());
    }
    void cleanup()
    {
        setModalRunner({});
        delete main; // with the windows and dialogs it owns
        boxes.reset();
        tdb.reset();
        today.reset();
    }

    void closesWhole_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("how");
        for (const char *how : {"Zamknij", "Esc", "close box", "program"})
            addMenuWindows(QString::fromLatin1(how));
    }

    // However a window is closed, its frame goes with it, the main title
    // names no window, the run flags it set are cleared, and the menu opens
    // the next window.
    void closesWhole()
    {
        QFETCH(QString, command);
        QFETCH(QString, button);
        QFETCH(QString, how);
        // The main window's own title, which names no window.
        const QString kTitle = main->windowTitle();
        open(command, button);
        QPointer<QWidget> window = frontMdiWindow();
        QVERIFY(window);
        QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
        QVERIFY(frame && frame->isVisible() && frame->isMaximized());
        const QString title = window->windowTitle();
        QCOMPARE(main->windowTitle(), QStringLiteral("%1 - [%2]").arg(kTitle, title));
        // A card covers its list, which stays open when the card closes.
        const bool card = main->mdiArea()->subWindowList().size() == 2;
        QPointer<QWidget> list = card ? main->mdiArea()->subWindowList().first()->widget() : nullptr;

        auto *close = window->findChild<QPushButton *>(QStringLiteral("ZamknijBut"));
        QVERIFY(close && close->isVisible());
        if (how == QLatin1String("Zamknij")) {
            close->click();
        } else if (how == QLatin1String("Esc")) {
            // Where the user last was: the list of the window, else its first box.
            QWidget *focus = window->findChild<DbGrid *>();
            if (!focus || !focus->isVisible())
                focus = window->nextInFocusChain();
            focus->setFocus();
            QVERIFY(window->isAncestorOf(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else if (how == QLatin1String("close box")) {
            frame->close();
        } else {
            // A window that holds the busy flag keeps the program open, and
            // stays open and whole itself; once it is closed the program closes.
            const bool busy = main->dialogOpen;
            boxes->answer(MsgNo);
            const bool closed = main->close();
            QCOMPARE(closed, !busy);
            if (busy) {
                QCOMPARE(boxes->texts(), QStringList{kBusyText});
                QVERIFY(window && frame && frame->isVisible());
                QCOMPARE(main->windowTitle(), QStringLiteral("%1 - [%2]").arg(kTitle, title));
                close->click();
                QTRY_VERIFY(window.isNull() && frame.isNull());
                if (list)
                    list->findChild<QPushButton *>(QStringLiteral("ZamknijBut"))->click();
                closeProgramQuietly();
                QVERIFY(!main->isVisible());
            }
            QTRY_VERIFY(window.isNull() && frame.isNull());
            QTRY_VERIFY(main->mdiArea()->subWindowList().isEmpty());
            return;
        }

        QTRY_VERIFY(window.isNull());
        QTRY_VERIFY(frame.isNull());
        if (card) {
            QVERIFY(list && list->isVisible() && list->parentWidget()->isMaximized());
            QTRY_COMPARE(main->windowTitle(), QStringLiteral("%1 - [%2]").arg(kTitle, list->windowTitle()));
            list->findChild<QPushButton *>(QStringLiteral("ZamknijBut"))->click();
            QTRY_VERIFY(list.isNull());
        }
        QTRY_VERIFY(main->mdiArea()->subWindowList().isEmpty());
        QTRY_COMPARE(main->windowTitle(), kTitle);
        QCOMPARE(int(main->dialogOpen), 0);

        // The menu works again: the groups list opens, and the program closes.
        main->Grupy1->trigger();
        QPointer<QWidget> groups = frontMdiWindow();
        QVERIFY(groups);
        QCOMPARE(groups->windowTitle(), QStringLiteral("Grupy"));
        groups->findChild<QPushButton *>(QStringLiteral("ZamknijBut"))->click();
        QTRY_VERIFY(groups.isNull());
        closeProgramQuietly();
        QVERIFY(!main->isVisible());
        QCOMPARE(boxes->unanswered, 0);
    }

    void listsFitOfficeScreen_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("button");
        QTest::newRow("monthly statement") << "Biezacymiesiac1" << "";
        QTest::newRow("accounting summary") << "Doksigowo1" << "";
        QTest::newRow("single-person settlement") << "Rozliczeniedziecka1" << "pick";
    }

    // The lists of the statements, with a long name and amounts of five
    // digits: every column lies within the grid, down to the last amount
    // column, and no heading or value loses a letter.
    void listsFitOfficeScreen()
    {
        QFETCH(QString, command);
        QFETCH(QString, button);
        for (const char *sql :
             {"UPDATE DZIECI SET IMIE = 'Maksymilian', NAZWISKO = 'Grzegorzewska-Wiśniewska' WHERE ID_DZIECI = 10",
              "UPDATE NALEZNOSC SET DNIOB = 21, DNINB = 10, DNINSA = 10, DNINZ = 10, DOD = 1234.56, STALANB = "
              "1234.56, STALAPL = 12345.67, WYZNB = 1234.56, WYZPL = 12345.67, ZAL = -12345.67, ODSETKIPL = 123.45, "
              "RAZEMPL = 12345.67, WPLATA = 12345.67"})
            DB->IBD.executeImmediate(QString::fromUtf8(sql));
        DB->IBD.commit();
        open(command, button);
        QWidget *window = frontMdiWindow();
        QVERIFY(window);
        QApplication::processEvents();
        shoot(main);

        QStringList faults;
        for (DbGrid *grid : window->findChildren<DbGrid *>()) {
            if (!grid->isVisible())
                continue;
            QVERIFY(grid->rowCount() > 0);
            QHeaderView *header = grid->horizontalHeader();
            const int last = header->count() - 1;
            if (header->sectionViewportPosition(last) + header->sectionSize(last) > grid->viewport()->width())
                faults << QStringLiteral("the last column ends past the grid's %1 px").arg(grid->viewport()->width());
            // A heading has the room of its section less the style's margins, in
            // bold as a selected row's headings are drawn.
            const int margin = grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            QFont bold = header->font();
            bold.setBold(true);
            const QFontMetrics headings(bold);
            const QFontMetrics values(grid->font());
            const int valueMargin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
            for (int c = 0; c <= last; ++c) {
                const QString title = grid->titles().at(c);
                const QRect room(0, 0, header->sectionSize(c) - 2 * margin, header->height() - 2 * margin);
                const QRect needs = headings.boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, title);
                if (needs.width() > room.width() || needs.height() > room.height())
                    faults << QStringLiteral("heading \"%1\" needs %2×%3 in %4×%5")
                                  .arg(title)
                                  .arg(needs.width())
                                  .arg(needs.height())
                                  .arg(room.width())
                                  .arg(room.height());
                for (int r = 0; r < grid->rowCount(); ++r) {
                    const QString text = grid->model()->index(r, c).data().toString();
                    if (values.horizontalAdvance(text) + 2 * valueMargin > grid->columnWidth(c))
                        faults << QStringLiteral("\"%1\" in a column of %2 px").arg(text).arg(grid->columnWidth(c));
                }
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    void previewOnScreen_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("button");
        QTest::newRow("interest printout") << "Pokawydruk1"
                                           << "";
        QTest::newRow("information for parents") << "Rejestracja1"
                                                 << "LMDButton1";
    }

    // A printout's preview, a window of its own, is placed with room for the
    // title bar and the borders round it on the screen's free area.
    void previewOnScreen()
    {
        QFETCH(QString, command);
        QFETCH(QString, button);
        open(command, button);
        ReportPreview *preview = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *shown = qobject_cast<ReportPreview *>(top); shown && shown->isVisible())
                preview = shown;
        QVERIFY2(preview, "no preview was opened");
        QVERIFY(QTest::qWaitForWindowExposed(preview));
        shoot(preview);
        const QString off = offFreeArea(preview->geometry(), QMargins(kBorder, kTitleBar, kBorder, kBorder),
                                        preview->screen()->availableGeometry());
        QVERIFY2(off.isEmpty(), qPrintable(off));
        preview->close();
    }

    void fitsOfficeScreen_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("button");
        addMenuWindows();
        // Windows of their own.
        QTest::newRow("bank import") << "Masowe1" << "";
        QTest::newRow("hourly rates") << "Stawkigodzinowe1" << "";
        // Modal dialogs, from the menu and from the windows.
        QTest::newRow("group card") << "Grupy1" << "NowaBut";
        QTest::newRow("group chooser") << "Dzieci1" << "ZmGrBut";
        QTest::newRow("activity picker") << "Dzieci4" << "DodajDBut";
        QTest::newRow("person to month") << "Dzieci2" << "AddDzieckoBut";
        QTest::newRow("departing employee picker") << "Pracownicy6" << "DodajBut";
        QTest::newRow("payment") << "Rejestracja1" << "RejestrujBut";
        QTest::newRow("payment correction") << "Przegldanie1" << "PoprawBut";
        QTest::newRow("activities catalogue") << "Przedszkole1" << "";
        QTest::newRow("institution") << "Daneplacwki1" << "";
        QTest::newRow("month deletion") << "Kasowaniemiesica1" << "";
        QTest::newRow("archive copy") << "Kopiujdane1" << "";
        QTest::newRow("archive restore") << "Wczytajdane1" << "";
        QTest::newRow("server") << "Adresserwera1" << "";
        QTest::newRow("settings of children") << "Przedszkole3" << "";
        QTest::newRow("settings of employees") << "Pracownicy7" << "";
        QTest::newRow("person to settle") << "Rozliczeniedziecka1" << "";
        QTest::newRow("contact") << "Kontakt1" << "";
        // Shown by the windows themselves.
        QTest::newRow("activity card") << "" << "AddDodatkowe";
        QTest::newRow("payment confirmation") << "" << "confirmation";
    }

    // Every button of every window lies inside the window and on the screen,
    // with the main window's menu bar and toolbar above the MDI windows; no card
    // or dialog is narrower than its caption.
    void fitsOfficeScreen()
    {
        QFETCH(QString, command);
        QFETCH(QString, button);
        QWidget *single = nullptr;
        if (command.isEmpty()) {
            if (button == QLatin1String("AddDodatkowe")) {
                single = new TAddDodatkowe(EditMode::New, ActivityRow{}, GroupType::Kindergarten, 0, main);
            } else {
                ConfirmationData data;
                data.payeeName = QStringLiteral("Przedszkole Samorządowe nr 1 w Kowalewie Pomorskim");
                data.receiptNumber = 17;
                QVERIFY(Decimal::parse(QStringLiteral("-1234.50"), &data.amount));
                data.date = QDate(2013, 3, 20);
                data.person = QStringLiteral("Jan Kowalski");
                data.monthName = QStringLiteral("Marzec");
                single = showReportPreview(buildStandardConfirmation(data), main);
            }
            single->show();
            QApplication::processEvents();
            modalFaults << topLevelFaults(single);
            shoot(single);
            single->close();
        } else {
            open(command, button);
        }
        QVERIFY2(modalFaults.isEmpty(), qPrintable(modalFaults.join(QStringLiteral("; "))));
        if (single)
            return;

        // The window of its own that the item opened, else the MDI window in front.
        QWidget *window = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top != main && top->isVisible()
                && (top->windowType() == Qt::Window || top->windowType() == Qt::Dialog))
                window = top;
        if (window) {
            const QStringList faults = topLevelFaults(window);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
            shoot(window);
            return;
        }
        window = frontMdiWindow();
        if (!window) {
            QVERIFY2(!modalChecked.isEmpty(), "nothing was opened");
            return;
        }
        QVERIFY(window->parentWidget()->isMaximized());
        // The MDI area is what the menu bar, the toolbar and the status bar leave.
        QVERIFY(main->menuBar()->height() > 10);
        QVERIFY(main->findChild<QToolBar *>()->height() > 40);
        QCOMPARE(main->mdiArea()->height() + main->menuBar()->height() + main->findChild<QToolBar *>()->height()
                     + main->statusBar()->height() <= kWorkAreaHeight - kTitleBar,
                 true);
        QStringList faults = everyPage(window, mdiSight());
        if (qobject_cast<TCardWindow *>(window))
            faults << captionFaults(window);
        // Whole: no part of it hangs below the area, out of sight.
        const QSize frame = window->parentWidget()->size();
        if (frame.height() > main->mdiArea()->viewport()->height() || frame.width() > main->mdiArea()->viewport()->width())
            faults << QStringLiteral("the window is %1×%2").arg(frame.width()).arg(frame.height());
        shoot(main);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }
};

int main(int argc, char *argv[])
{
    // Without a display the windows see the office laptop's screen, for those
    // that size themselves by the screen.
    QTemporaryDir dir;
    if (!useVirtualScreens(dir, {QRect(0, 0, kScreenWidth, 768)}))
        return 1;
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    TestEveryWindow test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_everywindow.moc"
