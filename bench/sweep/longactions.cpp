// The long actions of the sweep: each run and each floor in a process of its
// own on a fresh copy of its history, in turns.
#include "bankfilemaker.h"
#include "replay.h"
#include "screenwait.h"
#include "scriptedmessages.h"
#include "sweep.h"

#include "admin/tsave.h"
#include "app/tmain.h"
#include "db/connection.h"
#include "db/gbak.h"
#include "db/tdb.h"
#include "payments/tmasowe.h"
#include "ui/modal.h"
#include "ui/reportpreview.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <map>

namespace {

// One long action as data. `name` travels to the child as an argument and picks the branch in
// longActionChild; `floor` picks the one in floorOf. A new action needs a branch for each new
// value, since the last branches take whatever is left: an unknown name runs as the archive, an
// unknown floor as gbak -c.
struct LongAction
{
    QString name; // the child's word for it
    QString caption; // the table's
    bool large; // on the 10,000 children whatever the sweep's history
    QString how; // prepareCopy
    QString floor; // "replay", or the gbak run it is compared with
};

QList<LongAction> longActions()
{
    return {
        {QStringLiteral("interest"), QStringLiteral("Naliczanie > Odsetki > Nalicz wszystkim"), false, QString(),
         QStringLiteral("replay")},
        {QStringLiteral("bank"), QStringLiteral("Płatności > Płatności masowe > Wykonaj (plik 10 000 wierszy)"), true,
         QStringLiteral("december"), QStringLiteral("replay")},
        {QStringLiteral("archive"), QStringLiteral("Administracja > Archiwizacja > Kopiuj dane > Wykonaj"), false,
         QString(), QStringLiteral("gbak -b")},
        {QStringLiteral("restore"), QStringLiteral("Administracja > Archiwizacja > Wczytaj dane > Wykonaj"), false,
         QString(), QStringLiteral("gbak -c")},
    };
}

const LongAction &longAction(const QString &name)
{
    // Static because callers get a reference into the list, which must stay valid after the
    // return.
    static const QList<LongAction> all = longActions();
    for (const LongAction &a : all)
        if (a.name == name)
            return a;
    throw DbError(QStringLiteral("No long action %1").arg(name));
}

// The parent writes this file and the children read it from the same work folder, so both sides
// build the path here. The same goes for the two paths below.
QString bankFilePath(const QString &work)
{
    return QDir(work).filePath(QStringLiteral("RAPORT_MP251214_01.CSV"));
}
QString backupPath(const QString &work)
{
    return QDir(work).filePath(QStringLiteral("KOPIA.GBK"));
}
QString replayLogPath(const QString &work, const QString &name)
{
    return QDir(work).filePath(name + QStringLiteral(".log"));
}

// A December transfer from every child of the 10,000; every tenth line is
// rejected, for each of four reasons in turn.
QList<BankTransfer> decemberTransfers()
{
    const QDate paid = sweepToday().addDays(-1);
    const QString december = QStringLiteral("12/%1").arg(paid.year());
    QList<BankTransfer> out;
    const int children = largeHistory().persons();
    for (int n = 0; n < children; ++n) {
        // Padded to seven digits: child 42 becomes D0000042.
        const QString debtor = QStringLiteral("D%1").arg(n, 7, 10, QLatin1Char('0'));
        BankTransfer t{paid, QStringLiteral("25000"), debtor, december};
        if (n % 10 == 9) {
            switch (n / 10 % 4) {
            case 0:
                t.debtorId = QStringLiteral("X%1").arg(n);
                break;
            case 1:
                t.title = QStringLiteral("zaliczka");
                break;
            case 2:
                t.title = QStringLiteral("1/%1").arg(paid.year() + 1); // a month not charged
                break;
            default:
                t.grosze = QStringLiteral("250,00");
                break;
            }
        }
        out << t;
    }
    return out;
}

// The floor: the run's statements replayed, or gbak alone on the same files.
QHash<QString, double> floorOf(const LongAction &a, const QString &path, const QString &work)
{
    QElapsedTimer t;
    if (a.floor == QLatin1String("replay")) {
        Connection c;
        c.setDatabaseName(path);
        c.attach();
        StatementLog log;
        // The log is the one the trace child saved, so that child must have run before any floor.
        log.load(replayLogPath(work, a.name));
        const ReplayFigures f = replayRaw(c, std::move(log));
        c.detach();
        return {{QStringLiteral("ms"), f.ms}, {QStringLiteral("statements"), double(f.statements)}};
    }
    GbakResult result;
    const QString folder = QFileInfo(path).absolutePath();
    // Counting starts before the clock and stops after it is read, so neither call falls into the
    // measured time.
    startCounting();
    t.start();
    // FLOOR.GBK and FLOOR.GDB go beside the child's own copy and vanish with its temporary folder.
    // The backup in `work` is only read, so later rounds can use it again.
    if (a.floor == QLatin1String("gbak -b"))
        result = gbakBackup(path, QDir(folder).filePath(QStringLiteral("FLOOR.GBK")));
    else
        result = gbakCreate(backupPath(work), QDir(folder).filePath(QStringLiteral("FLOOR.GDB")));
    const double ms = t.nsecsElapsed() / 1e6;
    stopCounting();
    if (!result.ok())
        throw DbError(QStringLiteral("%1 failed: %2").arg(a.floor, result.output));
    return {{QStringLiteral("ms"), ms}};
}

} // namespace

// One child does one job of one action. All three kinds prepare the copy the same way, so a run
// and its floor start from equal databases; a floor then returns without starting the program. An
// action that did not end as expected returns 1 and prints no figures.
int longActionChild(const QStringList &args)
{
    // --long <name> run|trace|floor <kept> <work> <statistics>
    const LongAction &a = longAction(args.value(1));
    const QString kind = args.value(2);
    const QString work = args.value(4);
    QTemporaryDir folder;
    const QString path = workingCopy(args.value(3), folder.path());
    prepareCopy(path, a.how);
    if (args.value(5) == QLatin1String("1"))
        computeIndexStatistics(path);
    QHash<QString, double> figures;
    // Taken before the action starts, so the action's own work does not raise it.
    const double load = loadNow();
    if (kind == QLatin1String("floor")) {
        figures = floorOf(a, path, work);
        figures.insert(QStringLiteral("load"), load);
        printFigures(figures);
        return 0;
    }

    startProgram(folder.path());
    // Created after start-up, which collects its own messages, so that only the action's messages
    // are compared at the end.
    ScriptedMessages boxes;
    FirstFrame frame([](QWidget *w) { return qobject_cast<ReportPreview *>(w) != nullptr; });
    StatementLog log;
    QElapsedTimer t;
    double ms = -1, idle = -1;
    // Everything that costs time comes before the clock starts. The frame is armed last because it
    // needs a running clock.
    const auto begin = [&] {
        if (kind == QLatin1String("trace"))
            log.start(DB->IBD);
        resetPeakMemory();
        startCounting();
        t.start();
        frame.arm(t);
    };
    // `done` is worked out by the caller before the wait for idle, so `ms` ends at the page or
    // message and `idle` somewhat later. The trace stops after idle and thus also holds the
    // statements run in between.
    const auto end = [&](double done) {
        ms = done;
        untilIdle();
        idle = t.nsecsElapsed() / 1e6;
        stopCounting();
        if (kind == QLatin1String("trace"))
            log.stop(DB->IBD);
    };
    const auto command = [](const char *item) { return Main->findChild<QAction *>(QString::fromLatin1(item)); };
    QString expected; // the message the action ends with
    if (a.name == QLatin1String("interest")) {
        // The answer must be ready before the command, which asks its question while trigger() is
        // still running.
        boxes.answer(MsgYes);
        begin();
        command("Naliczwszystkim1")->trigger();
        frame.wait();
        // If the wait timed out, paintedMs is still -1 and the check below reports the action as
        // not done.
        end(frame.paintedMs());
        expected = QStringLiteral("Czy chcesz naliczyć odsetki dla wszystkich osób?");
    } else if (a.name == QLatin1String("bank")) {
        command("Masowe1")->trigger();
        untilIdle();
        // Each command makes a window of its own; "Wyjdź" only hides the earlier ones.
        TMasowe *masowe = nullptr;
        for (TMasowe *w : Main->findChildren<TMasowe *>())
            if (w->isVisible())
                masowe = w;
        // Stands in for the user's choice of a file, and is done before begin() so that it is not
        // timed.
        masowe->OpenDialog1SelectionChange(bankFilePath(work));
        masowe->fileName = bankFilePath(work);
        begin();
        masowe->LMDButton1->click();
        frame.wait();
        end(frame.paintedMs());
        if (masowe->lastPreview())
            figures.insert(QStringLiteral("pages"), masowe->lastPreview()->pageCount());
    } else {
        const bool restore = a.name == QLatin1String("restore");
        // Set before the command because the dialog opens inside trigger(): begin() and end() have
        // both run by the time it returns. Showing the dialog and filling in the path stay outside
        // the measured time.
        setModalRunner([&](QDialog *d) {
            d->show();
            untilIdle();
            auto *save = qobject_cast<TSave *>(d);
            if (restore)
                save->Katalog->setText(backupPath(work));
            begin();
            save->ZatwierdzBut->click();
            // click() returns after the button's handlers have run, so the clock is read once
            // their work is over, before end() waits for idle.
            end(t.nsecsElapsed() / 1e6);
            return d->result();
        });
        command(restore ? "Wczytajdane1" : "Kopiujdane1")->trigger();
        // The runner refers to local variables, so it must not outlive this function.
        setModalRunner({});
        expected = restore ? QStringLiteral("Poprawnie zakończono przywracanie danych")
                           : QStringLiteral("Poprawnie zakończono archiwizację");
    }
    const QStringList said = boxes.texts();
    // The messages must match exactly, in number and text. The bank action expects none, so any
    // box fails it; for the others, one error box beside the expected message is enough.
    if (ms < 0 || said != (expected.isEmpty() ? QStringList() : QStringList{expected})) {
        std::fprintf(stderr, "%s: not done (%s)\n", qPrintable(a.caption),
                     qPrintable(said.join(QStringLiteral(" / "))));
        return 1;
    }
    figures.insert(QStringLiteral("ms"), ms);
    figures.insert(QStringLiteral("idle"), idle);
    figures.insert(QStringLiteral("mb"), peakMemoryMb());
    figures.insert(QStringLiteral("load"), load);
    if (kind == QLatin1String("trace")) {
        // Left in `work` for the floor children to replay. The parent uses the count only for the
        // row's note.
        log.save(replayLogPath(work, a.name));
        figures.insert(QStringLiteral("statements"), log.size());
    }
    printFigures(figures);
    stopProgram();
    return 0;
}

// For each action that passes the filter, its input files are made once, a trace is recorded if
// the floor is a replay, and then runs and floors alternate. `work` outlives all the children and
// is the only folder they share.
void sweepLongActions(int rounds, const QString &filter, bool large, bool statistics)
{
    QTemporaryDir work;
    QList<TableRow> rows;
    for (const LongAction &a : longActions()) {
        if (!filter.isEmpty() && !a.caption.contains(filter, Qt::CaseInsensitive))
            continue;
        // The bank file names every child of the large history, so its action needs that database
        // even in a small sweep.
        const HistoryShape shape = a.large || large ? largeHistory() : sweepHistory();
        const QString kept = keptHistory(shape);
        if (a.name == QLatin1String("bank"))
            writeBankFile(bankFilePath(work.path()), bankFileBytes(decemberTransfers()));
        if (a.name == QLatin1String("restore")) {
            // The archive copy to restore: of the same history.
            QTemporaryDir source;
            // The copy is dropped at the end of this block; only the backup stays for the
            // children.
            const GbakResult made = gbakBackup(workingCopy(kept, source.path()), backupPath(work.path()));
            if (!made.ok())
                throw DbError(QStringLiteral("gbak -b failed: %1").arg(made.output));
        }
        const auto child = [&](const char *kind) {
            return runChild({QStringLiteral("--long"), a.name, QString::fromLatin1(kind), kept, work.path(),
                             statistics ? QStringLiteral("1") : QStringLiteral("0")});
        };
        TableRow row;
        row.caption = a.caption;
        double statements = 0;
        // Must come before the first floor, which replays this log. The trace's own time is not
        // used, as recording may slow it.
        if (a.floor == QLatin1String("replay"))
            statements = child("trace").value(QStringLiteral("statements"));
        QHash<QString, double> last;
        for (int r = 0; r < rounds; ++r) {
            // Run and floor take turns, so a change in the machine's load during the sweep touches
            // both.
            last = child("run");
            const QHash<QString, double> floor = child("floor");
            row.ms << last.value(QStringLiteral("ms"));
            row.load << last.value(QStringLiteral("load")) << floor.value(QStringLiteral("load"));
            row.floorMs << floor.value(QStringLiteral("ms"));
            if (last.contains(QStringLiteral("instructions")))
                row.instructions << last.value(QStringLiteral("instructions"));
            // A missing key reads as 0 here, so floors that were not counted add nothing and the
            // ratio shows "-".
            if (floor.value(QStringLiteral("instructions")) > 0)
                row.floorInstructions << floor.value(QStringLiteral("instructions"));
        }
        // Peak memory and pages come from the last round alone, unlike the times, which are
        // medians over all rounds.
        QStringList note{QStringLiteral("floor: ")
                             + (a.floor == QLatin1String("replay")
                                    ? QStringLiteral("its %1 statements replayed raw").arg(statements)
                                    : a.floor + QStringLiteral(" alone")),
                         QStringLiteral("%1 children").arg(shape.persons()),
                         QStringLiteral("peak %1 MB").arg(last.value(QStringLiteral("mb")), 0, 'f', 0)};
        if (last.contains(QStringLiteral("pages")))
            note << QStringLiteral("%1 p.").arg(last.value(QStringLiteral("pages")));
        row.note = note.join(QStringLiteral("; "));
        rows << row;
    }
    // A filter that matches no long action prints no empty table.
    if (rows.isEmpty())
        return;
    const int over = printTable(QStringLiteral("long action, each in a process of its own"), QString(), rows);
    std::printf("%d of %lld over the goal of 1000 ms (to the first page of the printout it shows, or to its "
                "closing message)\n",
                over, static_cast<long long>(rows.size()));
}
