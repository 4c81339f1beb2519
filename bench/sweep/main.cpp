// Times every window and printout of the program on ten years of history (300
// children and ten employees, 120 months, with payments, absences and
// activities; the kept database of bench/support): from the menu command to the
// window's first idle moment, and from the print button to the PDF the preview
// saves. Each is run `rounds` times; the table gives the median and the worst.
//   bench_sweep [rounds] [filter] [large [printouts]] [statistics]
// rounds: default 3; filter: part of a caption ("-" for all); large: the windows alone on the
// ten years of 10,000 children (with their printouts too when asked); statistics: with the
// indexes' statistics computed first, as after a restore.
#include "historyseed.h"
#include "replay.h"
#include "screenwait.h"
#include "scriptedmessages.h"

#include "app/tmain.h"
#include "app/windows.h"
#include "core/clock.h"
#include "db/programfolder.h"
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
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

namespace {

// The last day of the history's last month: December, the month with the most
// earlier months in its year.
const QDate kToday(sweepHistory().lastYear(), 12, 15);
const double kGoalMs = 1000;

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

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

class Sweep
{
public:
    Sweep(int rounds, QString filter, bool printouts, QString title)
        : m_rounds(rounds), m_filter(std::move(filter)), m_printouts(printouts), m_title(std::move(title))
    {
    }

    void run(const QList<Window> &windows)
    {
        for (int r = 0; r < m_rounds; ++r)
            for (const Window &w : windows)
                window(w);
        print();
    }

private:
    QAction *action(const QString &item) { return Main->findChild<QAction *>(item); }

    void record(const QString &caption, double ms, const QString &text = QString())
    {
        m_times.report(caption);
        if (!m_rows.count(caption))
            m_order << caption;
        m_rows[caption].ms << ms;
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
        m_times.start();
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
        if (ReportPreview *p = openPreview()) // the command itself printed
            savePdf(caption, p, t, t.nsecsElapsed() / 1e6);
        else
            note(caption, gridRows(printFrom));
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
        m_times.start();
        auto *button = window->findChild<QAbstractButton *>(step.button);
        if (!button) {
            std::fprintf(stderr, "%s: no button %s\n", qPrintable(caption), qPrintable(step.button));
            return;
        }
        t.start();
        button->click();
        const double built = t.nsecsElapsed() / 1e6;
        ReportPreview *preview = openPreview();
        if (!preview) {
            record(caption, built, QStringLiteral("no printout: ") + messages());
            return;
        }
        savePdf(caption, preview, t, built);
    }

    // The time to the PDF, and in the note how much of it went to the PDF itself.
    void savePdf(const QString &caption, ReportPreview *preview, QElapsedTimer &t, double built)
    {
        const QString path = m_pdfs.filePath(QStringLiteral("out.pdf"));
        const bool ok = preview->savePdf(path);
        const double ms = t.nsecsElapsed() / 1e6;
        record(caption, ms, ok ? QStringLiteral("%1 p.").arg(preview->pageCount()) : QStringLiteral("PDF failed"));
        m_rows[caption].pdfMs << ms - built;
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
        const int width = 78;
        std::printf("\n%s %9s %9s %9s  %s\n", qPrintable(m_title.leftJustified(width)), "median ms", "worst ms",
                    "of it PDF", "note");
        int over = 0;
        for (const QString &caption : m_order) {
            Row row = m_rows[caption];
            std::sort(row.ms.begin(), row.ms.end());
            const double median = ::median(row.ms);
            if (median >= kGoalMs)
                ++over;
            const QString pdf = row.pdfMs.isEmpty() ? QString() : QString::number(::median(row.pdfMs), 'f', 0);
            row.notes.removeAll(QString());
            std::printf("%s %9.0f %9.0f %9s  %s%s\n", qPrintable(caption.leftJustified(width)), median, row.ms.last(),
                        qPrintable(pdf), median >= kGoalMs ? "OVER 1 s; " : "",
                        qPrintable(row.notes.join(QStringLiteral("; "))));
        }
        std::printf("%d of %lld over the goal of %.0f ms\n", over, static_cast<long long>(m_order.size()), kGoalMs);
    }

    struct Row
    {
        QList<double> ms;
        QList<double> pdfMs;
        QStringList notes;
    };
    int m_rounds;
    QString m_filter;
    bool m_printouts;
    QString m_title;
    ScriptedMessages m_boxes;
    StatementTimes m_times;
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
    // The month's payments rather than the day's.
    const auto wholeMonth = [](QWidget *w) { setDateRange(w, QStringLiteral("Od"), kToday.addDays(1 - kToday.day())); };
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
         {choose("od 1 grudnia", wholeMonth), print("Wydruk ogólny", "DrukujBut"),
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

} // namespace

int main(int argc, char **argv)
{
    // The generic event dispatcher tells when the program is about to wait.
    qputenv("QT_NO_GLIB", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = app.arguments();
    const int rounds = args.size() > 1 ? qMax(1, args.at(1).toInt()) : 3;
    const QString filter = args.value(2) == QLatin1String("-") ? QString() : args.value(2);
    const bool large = args.contains(QStringLiteral("large"));
    const bool statistics = args.contains(QStringLiteral("statistics"));
    const HistoryShape shape = large ? largeHistory() : sweepHistory();

    QTemporaryDir folder;
    const QString path = copyOfHistory(shape, folder.path());
    if (statistics)
        computeIndexStatistics(path);
    setProgramFolder(folder.path());
    setToday(kToday);
    {
        ScriptedMessages startup;
        createStartupWindows();
        Main->show();
        mainWindow()->FormShow();
        settle();
        if (!startup.texts().isEmpty())
            std::fprintf(stderr, "start-up said: %s\n", qPrintable(startup.texts().join(QStringLiteral(" / "))));
    }
    const QString title = large ? QStringLiteral("window (10,000 children, 120 months)")
                                : QStringLiteral("window or printout (300 children, 120 months)");
    Sweep(rounds, filter, !large || args.contains(QStringLiteral("printouts")), title).run(windows());
    destroyStartupWindows();
    return 0;
}
