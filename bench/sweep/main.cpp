// Times what the user waits for, on ten years of history (the kept databases
// of bench/support), each beside its same-work floor: every window, card,
// dialog and printout from the menu command (or button) to the window's first
// idle moment, and from the print button to the preview's first page on the
// screen, the PDF it then saves timed apart (300 children and ten employees); the statement and slips of one group of 300
// children; and the long actions, each in a process of its own on a fresh copy
// ("Nalicz wszystkim", "Wykonaj" of a bank file of 10,000 lines, "Kopiuj dane"
// beside gbak -b alone, "Wczytaj dane" beside gbak -c alone).
// A window's floor is its own statements (recorded in a pass before the timed
// rounds) replayed through Firebird's own interface on a copy of the same
// database, in a process of its own after each round (bench/support/replay.h).
// Each is run `rounds` times; the tables give the median and the worst, the
// floor's median, their ratio and the machine's load (1-minute average) as the
// rows ran.
//   bench_sweep [rounds] [filter] [large [printouts]] [statistics] [windows|long]
// rounds: default 3; filter: part of a caption ("-" for all); large: on the ten
// years of 10,000 children (windows without their printouts unless asked);
// statistics: with the indexes' statistics computed first, as after a restore;
// windows / long: only the windows (and the group) or only the long actions.
// With PV_BENCH_CALLGRIND=1 every part runs under callgrind (slowly: filter it)
// and the tables give the instructions of each row and of its floor.
#include "replay.h"
#include "screenwait.h"
#include "scriptedmessages.h"
#include "sweep.h"

#include "app/tmain.h"
#include "db/tdb.h"
#include "ui/dbgrid.h"
#include "ui/modal.h"
#include "ui/reportpreview.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

namespace {

const QDate kToday = sweepToday();
const double kGoalMs = 1000;

// "Kartoteki > Dzieci": the menu path of an item.
QString menuPath(QAction *item)
{
    QStringList parts{item->text().remove(QLatin1Char('&'))};
    for (QObject *o = item->parent(); o; o = o->parent())
        if (auto *menu = qobject_cast<QMenu *>(o))
            parts.prepend(menu->title().remove(QLatin1Char('&')));
    return parts.join(QStringLiteral(" > "));
}

ReportPreview *openPreview()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<ReportPreview *>(w))
            if (p->isVisible())
                return p;
    return nullptr;
}

void closeEverything()
{
    if (ReportPreview *p = openPreview())
        delete p;
    for (int i = 0; i < 10 && !Main->mdiArea()->subWindowList().isEmpty(); ++i) {
        QMdiSubWindow *w = Main->mdiArea()->subWindowList().first();
        QAbstractButton *close =
            w->widget() ? w->widget()->findChild<QAbstractButton *>(QStringLiteral("ZamknijBut")) : nullptr;
        if (close)
            close->click();
        else
            w->close();
        settle();
    }
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != Main && w->isVisible() && !qobject_cast<QMenu *>(w))
            w->close();
    settle();
    Main->dialogOpen = 0;
}

// Something done in an open window: a print button pressed (timed to the
// PDF the preview saves) or a choice made (timed to the next idle moment).
struct Step
{
    QString caption;
    QString button; // objectName of the print button; empty for a choice
    std::function<void(QWidget *)> act = {};
};

Step print(const char *caption, const char *button) { return {QString::fromUtf8(caption), QString::fromLatin1(button)}; }
Step choose(const char *caption, std::function<void(QWidget *)> act)
{
    return {QString::fromUtf8(caption), QString(), std::move(act)};
}
// A button that opens a card or a dialog: timed to its first idle moment.
Step press(const char *caption, const char *button)
{
    const QString name = QString::fromLatin1(button);
    return choose(caption, [name](QWidget *w) {
        if (auto *b = w->findChild<QAbstractButton *>(name))
            b->click();
    });
}

struct Window
{
    QString item; // the menu item's objectName
    QList<Step> steps = {};
    // A modal dialog the command shows: what to do once it is idle (nothing:
    // it is closed). Gives the window the steps are taken in, if any.
    std::function<QWidget *(QDialog *)> modal = {};
};

// "12 rows" of the first grid of a window.
QString gridRows(QWidget *window)
{
    const DbGrid *grid = window ? window->findChild<DbGrid *>() : nullptr;
    return grid ? QStringLiteral("%1 rows").arg(grid->rowCount()) : QString();
}

// With PV_SWEEP_STATEMENTS set, each window and step prints to stderr the
// statements that ran longest in it (from one statement's start to the next's).
class StatementTimes
{
public:
    void start()
    {
        m_marks.clear();
        m_clock.start();
        if (qEnvironmentVariableIsSet("PV_SWEEP_STATEMENTS"))
            DB->IBD.setStatementTrace([this](const QByteArray &text, const QVector<QVariant> &) {
                m_marks.append({text, m_clock.nsecsElapsed()});
            });
    }
    void report(const QString &caption)
    {
        DB->IBD.setStatementTrace({});
        const qint64 end = m_clock.nsecsElapsed();
        QList<QPair<double, QByteArray>> spans;
        for (int i = 0; i < m_marks.size(); ++i) {
            const qint64 next = i + 1 < m_marks.size() ? m_marks.at(i + 1).second : end;
            spans.append({(next - m_marks.at(i).second) / 1e6, m_marks.at(i).first});
        }
        std::sort(spans.begin(), spans.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        for (int i = 0; i < spans.size() && i < 3 && spans.at(i).first >= 20; ++i)
            std::fprintf(stderr, "%s: %.0f ms after %s\n", qPrintable(caption), spans.at(i).first,
                         spans.at(i).second.left(300).constData());
        m_marks.clear();
    }

private:
    QElapsedTimer m_clock;
    QList<QPair<QByteArray, qint64>> m_marks;
};

// Where a sweep runs: the kept history, how its copy is prepared, and whether
// the indexes' statistics are computed first. The floors' child starts from the same.
struct SweepBase
{
    QString kept;
    QString how;
    bool statistics = false;
};

class Sweep
{
public:
    Sweep(int rounds, QString filter, bool printouts, QString title, SweepBase base)
        : m_rounds(rounds),
          m_filter(std::move(filter)),
          m_printouts(printouts),
          m_title(std::move(title)),
          m_base(std::move(base))
    {
    }

    // A pass that records each row's statements, then the timed rounds, each
    // followed by the floors of the recorded statements.
    void run(const QList<Window> &windows)
    {
        m_tracing = true;
        for (const Window &w : windows)
            window(w);
        m_tracing = false;
        for (int i = 0; i < m_logOrder.size(); ++i)
            m_logs[m_logOrder.at(i)].save(logPath(m_logFolder.path(), i));
        for (int r = 0; r < m_rounds; ++r) {
            for (const Window &w : windows)
                window(w);
            const QList<Floor> floors =
                runFloors(m_base.kept, m_base.how, m_base.statistics, m_logFolder.path(), int(m_logOrder.size()));
            for (int i = 0; i < m_logOrder.size(); ++i) {
                Row &row = m_rows[m_logOrder.at(i)];
                if (floors.at(i).ms >= 0)
                    row.floorMs << floors.at(i).ms;
                if (floors.at(i).instructions >= 0)
                    row.floorInstructions << floors.at(i).instructions;
            }
        }
        print();
    }

private:
    QAction *action(const QString &item) { return Main->findChild<QAction *>(item); }

    // Just before a timed part starts.
    void begin()
    {
        if (m_tracing) {
            m_log = StatementLog();
            m_log.start(DB->IBD);
        } else {
            m_times.start();
        }
        m_counting = true;
        startCounting();
    }

    void record(const QString &caption, double ms, const QString &text = QString())
    {
        double instructions = -1;
        if (m_counting) {
            stopCounting();
            m_counting = false;
            instructions = endCountedPart();
        }
        if (m_tracing) {
            m_log.stop(DB->IBD);
            if (!m_logs.count(caption)) {
                m_logOrder << caption;
                m_logs[caption] = m_log;
            }
            return;
        }
        m_times.report(caption);
        if (!m_order.contains(caption))
            m_order << caption;
        m_rows[caption].ms << ms;
        m_rows[caption].load << loadNow();
        if (instructions >= 0)
            m_rows[caption].instructions << instructions;
        note(caption, text);
    }

    void note(const QString &caption, const QString &text)
    {
        QStringList &notes = m_rows[caption].notes;
        if (!text.isEmpty() && !notes.contains(text))
            notes << text;
    }

    // Runs `act` and records the time to the first idle moment: of the modal
    // dialog it shows, if it shows one (`onModal` then works it before it is
    // closed), else of the program.
    void timeToIdle(const QString &caption, QElapsedTimer &t, const std::function<void()> &act,
                    const std::function<void(QDialog *)> &onModal = {})
    {
        m_boxes.clear();
        bool modalShown = false;
        setModalRunner([&](QDialog *d) {
            d->show();
            untilIdle();
            record(caption, t.nsecsElapsed() / 1e6, messages());
            note(caption, QStringLiteral("dialog \"%1\"").arg(d->windowTitle()));
            modalShown = true;
            if (onModal)
                onModal(d);
            if (d->isVisible())
                d->reject();
            return int(QDialog::Rejected);
        });
        begin();
        t.start();
        act();
        if (!modalShown) {
            untilIdle();
            record(caption, t.nsecsElapsed() / 1e6, messages());
        }
        setModalRunner({});
    }

    void window(const Window &w)
    {
        QAction *item = action(w.item);
        if (!item) {
            std::fprintf(stderr, "no menu item %s\n", qPrintable(w.item));
            return;
        }
        const QString caption = menuPath(item);
        if (!m_filter.isEmpty() && !caption.contains(m_filter, Qt::CaseInsensitive))
            return;
        QWidget *printFrom = nullptr;
        QElapsedTimer t;
        timeToIdle(caption, t, [item] { item->trigger(); }, [&](QDialog *d) {
            if (w.modal)
                printFrom = w.modal(d);
        });
        if (!printFrom && !Main->mdiArea()->subWindowList().isEmpty())
            printFrom = Main->mdiArea()->subWindowList().last()->widget();
        if (ReportPreview *p = openPreview()) { // the command itself printed
            note(caption, QStringLiteral("%1 p.").arg(p->pageCount()));
            savePdf(caption, p);
        } else {
            note(caption, gridRows(printFrom));
        }
        for (const Step &step : w.steps)
            if (m_printouts || step.button.isEmpty())
                take(caption + QStringLiteral(" > ") + step.caption, printFrom, step);
        closeEverything();
    }

    void take(const QString &caption, QWidget *window, const Step &step)
    {
        if (!window) {
            std::fprintf(stderr, "%s: no window\n", qPrintable(caption));
            return;
        }
        QElapsedTimer t;
        if (step.act) {
            timeToIdle(caption, t, [&] { step.act(window); });
            if (m_rows[caption].notes.filter(QStringLiteral("dialog")).isEmpty())
                note(caption, gridRows(window));
            return;
        }
        m_boxes.clear();
        auto *button = window->findChild<QAbstractButton *>(step.button);
        if (!button) {
            std::fprintf(stderr, "%s: no button %s\n", qPrintable(caption), qPrintable(step.button));
            return;
        }
        begin();
        t.start();
        m_frame.arm(t);
        button->click();
        ReportPreview *preview = openPreview();
        if (!preview) {
            record(caption, t.nsecsElapsed() / 1e6, QStringLiteral("no printout: ") + messages());
            return;
        }
        m_frame.wait();
        record(caption, m_frame.paintedMs(), QStringLiteral("%1 p.").arg(preview->pageCount()));
        savePdf(caption, preview);
    }

    // Saves the printout as the user would next, timed on its own.
    void savePdf(const QString &caption, ReportPreview *preview)
    {
        QElapsedTimer t;
        t.start();
        if (!preview->savePdf(m_pdfs.filePath(QStringLiteral("out.pdf"))))
            note(caption, QStringLiteral("PDF failed"));
        else if (!m_tracing)
            m_rows[caption].pdfMs << t.nsecsElapsed() / 1e6;
        delete preview;
        settle();
    }

    QString messages()
    {
        QStringList texts = m_boxes.texts();
        for (QString &t : texts)
            t = t.left(60).replace(QLatin1Char('\n'), QLatin1Char(' '));
        m_boxes.clear();
        return texts.isEmpty() ? QString() : QStringLiteral("message: ") + texts.join(QStringLiteral(" / "));
    }

    void print()
    {
        QList<TableRow> table;
        for (const QString &caption : m_order) {
            Row row = m_rows[caption];
            row.notes.removeAll(QString());
            row.caption = caption;
            row.extra = row.pdfMs.isEmpty() ? QString() : QString::number(::median(row.pdfMs), 'f', 0);
            row.note = row.notes.join(QStringLiteral("; "));
            table << row;
        }
        const int over = printTable(m_title, QStringLiteral("then PDF"), table);
        std::printf("%d of %lld over the goal of %.0f ms; floor: the row's statements replayed raw\n", over,
                    static_cast<long long>(m_order.size()), kGoalMs);
    }

    struct Row : TableRow
    {
        QList<double> pdfMs;
        QStringList notes;
    };
    int m_rounds;
    QString m_filter;
    bool m_printouts;
    QString m_title;
    SweepBase m_base;
    bool m_tracing = false;
    bool m_counting = false;
    ScriptedMessages m_boxes;
    FirstFrame m_frame{[](QWidget *w) { return qobject_cast<ReportPreview *>(w) != nullptr; }};
    StatementTimes m_times;
    StatementLog m_log;
    std::map<QString, StatementLog> m_logs;
    QStringList m_logOrder;
    QTemporaryDir m_logFolder;
    QStringList m_order;
    std::map<QString, Row> m_rows;
    QTemporaryDir m_pdfs;
};

void setDateRange(QWidget *window, const QString &from, const QDate &date)
{
    if (auto *edit = window->findChild<QDateEdit *>(from))
        edit->setDate(date);
}

// Clicks a row of the window's grid as the user does (the middle one).
void clickRow(QWidget *window)
{
    auto *grid = window->findChild<DbGrid *>();
    if (!grid || grid->rowCount() == 0)
        return;
    const int row = grid->rowCount() / 2;
    grid->selectRow(row);
    emit grid->clicked(grid->model()->index(row, 0));
}

// Chooses a month in the window's month list as the user does.
void pickMonth(QWidget *window, int month)
{
    if (auto *box = window->findChild<QComboBox *>(QStringLiteral("EdMiesiac"))) {
        box->setCurrentIndex(month - 1);
        emit box->activated(month - 1);
    }
}

QList<Window> windows()
{
    const auto choosePerson = [](QDialog *d) -> QWidget * {
        // The person picker: the first person on the list is settled.
        if (auto *choose = d->findChild<QAbstractButton *>(QStringLiteral("WybierzBut")))
            choose->click();
        untilIdle();
        return Main->mdiArea()->subWindowList().isEmpty() ? nullptr
                                                            : Main->mdiArea()->subWindowList().last()->widget();
    };
    const Step person = choose("osoba (kliknięcie w wiersz)", clickRow);
    // The month's payments rather than the day's, and the year's so far.
    const auto wholeMonth = [](QWidget *w) { setDateRange(w, QStringLiteral("Od"), kToday.addDays(1 - kToday.day())); };
    const auto wholeYear = [](QWidget *w) { setDateRange(w, QStringLiteral("Od"), QDate(kToday.year(), 1, 1)); };
    return {
        {"Grupy1"},
        {"Dzieci1", {print("Drukuj kartoteki", "DrukujBut"), person, press("Popraw (karta dziecka)", "PoprawBut")}},
        {"Pracownicy1", {person, press("Popraw (karta pracownika)", "PoprawBut")}},
        {"Przedszkole2"},
        {"obek2"},
        {"Pracownicy2"},
        {"Dzieci2", {person}},
        {"Pracownicy3", {person}},
        {"Dzieci3", {person}},
        {"Pracownicy4", {person}},
        {"Dzieci4", {person}},
        {"Pracownicy5", {person}},
        {"Dzieci5", {person}},
        {"Pracownicy6"},
        {"Pokawydruk1"},
        {"Biezacymiesiac1",
         {print("Drukuj zestawienie", "DrukujBut"), print("Drukuj zestawienie z godzinami", "LMDButton1"),
          print("Drukuj przelewy", "DrukujPrzelBut"), print("Drukuj kwitki 1", "DrukujKwitBut"),
          print("Drukuj kwitki 2", "DrukujKw2But")}},
        {"Doksigowo1",
         {print("Drukuj zbiorcze", "DrukujBut"), print("Drukuj żywienie", "ZywienieBut"),
          print("Drukuj opł. stała", "StalaBut"), print("Drukuj zaj. dod.", "DodBut")}},
        {"Rozliczeniedziecka1", {print("Drukuj zestawienie", "DrukujBut")}, choosePerson},
        {"Osobodni1",
         {choose("miesiąc grudzień", [](QWidget *w) { pickMonth(w, 12); }), print("Drukuj zestawienie", "DrukujBut"),
          print("Pokaż (nieobecności dnia)", "LMDButton1")}},
        {"Opatyd1", {choose("miesiąc grudzień", [](QWidget *w) { pickMonth(w, 12); })}},
        {"Osobogodziny1", {print("Drukuj zestawienie", "DrukujBut")}},
        {"Rejestracja1",
         {person, print("Drukuj informacje dla rodziców", "LMDButton1"), press("Rejestruj płatność", "RejestrujBut")}},
        {"Przegldanie1", {print("Drukuj potw.", "RejestrujBut"), person, press("Popraw", "PoprawBut")}},
        {"Sumowanie1",
         {choose("od 1 stycznia", wholeYear), choose("od 1 grudnia", wholeMonth), print("Wydruk ogólny", "DrukujBut"),
          print("Wydruk szcz. 1", "WydrukSzczBut"), print("Wydruk szcz. 2", "LMDButton1")}},
        {"Masowe1"},
        {"Przedszkole3"},
        {"Pracownicy7"},
        {"Przedszkole1"},
        {"obek1"},
        {"Daneplacwki1"},
        {"Stawkigodzinowe1"},
        {"Kopiujdane1"},
        {"Wczytajdane1"},
        {"Adresserwera1"},
        {"Kasowaniemiesica1"},
        {"Kontakt1"},
    };
}

// The statement and slips of one group of 300 children: "Zestawienia > Płatności"
// with the group chosen, and its printouts.
QList<Window> groupWindows()
{
    const auto chooseGroup = [](QWidget *w) {
        if (auto *box = w->findChild<QComboBox *>(QStringLiteral("EdGrupa")); box && box->count() > 1) {
            box->setCurrentIndex(1);
            emit box->activated(1);
        }
    };
    return {{"Biezacymiesiac1",
             {choose("grupa", chooseGroup), print("Drukuj zestawienie", "DrukujBut"),
              print("Drukuj zestawienie z godzinami", "LMDButton1"), print("Drukuj przelewy", "DrukujPrzelBut"),
              print("Drukuj kwitki 1", "DrukujKwitBut"), print("Drukuj kwitki 2", "DrukujKw2But")}}};
}

HistoryShape groupHistory()
{
    return HistoryShape{300, 0, 0};
}

// The windows (or the group's) in this process, on a copy of the kept history.
void sweepWindows(const HistoryShape &shape, const QString &how, const QList<Window> &list, int rounds,
                  const QString &filter, bool printouts, bool statistics, const QString &title)
{
    QTemporaryDir folder;
    const QString kept = keptHistory(shape);
    const QString path = workingCopy(kept, folder.path());
    prepareCopy(path, how);
    if (statistics)
        computeIndexStatistics(path);
    startProgram(folder.path());
    Sweep(rounds, filter, printouts, title, {kept, how, statistics}).run(list);
    stopProgram();
}

// Starts this program again with `args`, its output passed through; under
// callgrind when the instructions are asked for (PV_BENCH_CALLGRIND=1), so
// that each timed part is counted.
void runSelf(const QStringList &args)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    if (qEnvironmentVariable("PV_BENCH_CALLGRIND") == QLatin1String("1")) {
        QTemporaryDir counts;
        const QString file = counts.filePath(QStringLiteral("callgrind.out"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PV_BENCH_COUNT_FILE"), file);
        child.setProcessEnvironment(env);
        child.start(QStringLiteral("valgrind"),
                    QStringList{QStringLiteral("--tool=callgrind"), QStringLiteral("-q"),
                                QStringLiteral("--collect-atstart=no"), QStringLiteral("--callgrind-out-file=") + file,
                                QCoreApplication::applicationFilePath()}
                        + args);
        child.waitForFinished(-1);
        return;
    }
    child.start(QCoreApplication::applicationFilePath(), args);
    child.waitForFinished(-1);
}

} // namespace

int main(int argc, char **argv)
{
    // The generic event dispatcher tells when the program is about to wait.
    qputenv("QT_NO_GLIB", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    isolateBenchLocks();
    QStringList args = app.arguments().mid(1);
    const QString part = args.value(0).startsWith(QLatin1String("--")) ? args.takeFirst() : QString();
    if (part == QLatin1String("--floor"))
        return floorChild(QStringList{part} + args);
    if (part == QLatin1String("--long"))
        return longActionChild(QStringList{part} + args);
    const int rounds = args.size() > 0 ? qMax(1, args.at(0).toInt()) : 3;
    const QString filter = args.value(1) == QLatin1String("-") ? QString() : args.value(1);
    const bool large = args.contains(QStringLiteral("large"));
    const bool statistics = args.contains(QStringLiteral("statistics"));
    if (part == QLatin1String("--windows")) {
        sweepWindows(large ? largeHistory() : sweepHistory(), QString(), windows(), rounds, filter,
                     !large || args.contains(QStringLiteral("printouts")), statistics,
                     large ? QStringLiteral("window (10,000 children, 120 months)")
                           : QStringLiteral("window or printout (300 children, 120 months)"));
        return 0;
    }
    if (part == QLatin1String("--group")) {
        sweepWindows(groupHistory(), QStringLiteral("group"), groupWindows(), rounds, filter, true, statistics,
                     QStringLiteral("statement and slips of one group (300 children, 120 months)"));
        return 0;
    }

    std::printf("load %s at the start\n", qPrintable(machineLoad()));
    std::fflush(stdout);
    // Each part on a database of its own, in a process of its own.
    if (!args.contains(QStringLiteral("long"))) {
        runSelf(QStringList{QStringLiteral("--windows")} + args);
        if (!large
            && (filter.isEmpty() || QStringLiteral("Zestawienia > Płatności").contains(filter, Qt::CaseInsensitive)))
            runSelf(QStringList{QStringLiteral("--group")} + args);
    }
    if (!args.contains(QStringLiteral("windows")))
        sweepLongActions(rounds, filter, large, statistics);
    std::printf("load %s at the end\n", qPrintable(machineLoad()));
    return 0;
}
