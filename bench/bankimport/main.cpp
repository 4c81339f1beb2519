// Times "Wykonaj" of "Płatności masowe" as the user waits for it: a bank file of
// 10,000 lines (9,000 bookable, 1,000 rejected for four reasons) for 1,000
// persons, read from the disk, decoded, booked with the progress shown, and the
// report built and previewed, to its first page on the screen (and to the first
// idle moment after it). Beside it: the import alone (BankImport::run on the
// decoded lines, no window) and the same-work floor, the statements the window
// sent with the same values replayed through Firebird's own interface
// (bench/support/replay.h). Each run in a process of its own on a copy of the
// same database, the kinds in turns; medians and the worst of the rounds.
//   bench_bankimport [persons] [months] [rounds]     (default 1000 10 5)
// With PV_BENCH_CALLGRIND=1 the runs also count their instructions (slowly).
// A person has `months` - 1 charged months, paid late (interest is worked out),
// and a line for each; a tenth of the lines are rejected: unknown debtor, bad
// title, a month without charges, an amount that is no number of grosze.
#include "bankfilemaker.h"
#include "historyseed.h"
#include "replay.h"
#include "scriptedmessages.h"
#include "screenwait.h"
#include "testmain.h"

#include "core/bankfile.h"
#include "db/programfolder.h"
#include "db/query.h"
#include "payments/bankimport.h"
#include "payments/tmasowe.h"
#include "tempdatabase.h"
#include "ui/reportpreview.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>

namespace {

// Seeds one start database, writes a bank file that matches it, and then starts this same program
// again with "--child" for each measured run. The seeding and the bank lines build debtor numbers,
// months and amounts by the same formulas, so a change to one needs the same change in the other.
// The "trace" run has to come first, because it writes the statement log that the "floor" runs
// replay. Each child hands back named figures, which main gathers into one series per kind and
// figure and prints as medians, worst values and ratios to the floor.
const int kYear = 2024;

// Charges months 1 to months - 1 and gives month number `months` no rows at all, which transfers
// relies on for its lines about a month without charges. With 10 months, January to September are
// charged and October stays empty. `months` must not exceed 12, since the dates here and in
// transfers are all made within kYear.
void seed(TDB &db, int persons, int months)
{
    Connection &c = db.IBD;
    Query group(&c, QStringLiteral("g"));
    group.setSql(QStringLiteral("INSERT INTO GRUPA (NAZWA, OPIS, TYP, OPIEKUN, ARCH, US) "
                                "VALUES ('A', '', 1, '', 0, 0) RETURNING ID_GRUPA"));
    group.exec();
    const qint64 groupId = group.asInt(QStringLiteral("ID_GRUPA"));
    Query month(&c, QStringLiteral("m"));
    month.setSql(QStringLiteral("INSERT INTO MIESIACP (MIESIAC, ROK, TYPG, NALICZANIE, ODSETKI, DATAPL) "
                                "VALUES (:M, :R, 1, 'TAK', 0.05, :D)"));
    for (int m = 1; m < months; ++m) {
        month.setParam(QStringLiteral("M"), m);
        month.setParam(QStringLiteral("R"), kYear);
        // Due on the 15th, while transfers pays everything on the 20th of month `months`. With 10
        // months the September charge is 35 days late and the January one 279.
        month.setParam(QStringLiteral("D"), QDate(kYear, m, 15));
        month.exec();
    }
    Query person(&c, QStringLiteral("p"));
    person.setSql(QStringLiteral("INSERT INTO DZIECI (ID_GRUPA, IMIE, NAZWISKO, ARCH, US, ID_DLUZNIKA) "
                                 "VALUES (:G, 'Łucja', :N, 0, 0, :ID) RETURNING ID_DZIECI"));
    Query plan(&c, QStringLiteral("dm"));
    plan.setSql(QStringLiteral("INSERT INTO DZIECIM (ID_DZIECI, MIESIAC, ROK, ODPIS) VALUES (:P, :M, :R, 0)"));
    Query charge(&c, QStringLiteral("n"));
    charge.setSql(QStringLiteral("INSERT INTO NALEZNOSC (ID_DZIECI, MIESIAC, ROK, ODCH, RAZEMPL, WPLATA, DATAPL) "
                                 "VALUES (:P, :M, :R, 0, 500, 0, :D)"));
    for (int p = 0; p < persons; ++p) {
        person.setParam(QStringLiteral("G"), groupId);
        person.setParam(QStringLiteral("N"), QStringLiteral("Wójcik %1").arg(p));
        // The debtor number is the person's index padded to six digits, so person 42 is D000042.
        // transfers builds the same text, and that is what ties a bank line to a person.
        person.setParam(QStringLiteral("ID"), QStringLiteral("D%1").arg(p, 6, 10, QLatin1Char('0')));
        person.exec();
        const qint64 id = person.asInt(QStringLiteral("ID_DZIECI"));
        for (int m = 1; m < months; ++m) {
            // Both rows of a month share these three parameters; only the charge also takes a due
            // date.
            for (Query *q : {&plan, &charge}) {
                q->setParam(QStringLiteral("P"), id);
                q->setParam(QStringLiteral("M"), m);
                q->setParam(QStringLiteral("R"), kYear);
            }
            charge.setParam(QStringLiteral("D"), QDate(kYear, m, 15));
            plan.exec();
            charge.exec();
        }
    }
    // Everything goes in as one transaction. Without the commit the rows would be missing from the
    // file that main copies after detaching.
    c.commit();
}

// The month's lines of every person, month by month, and after every ninth
// bookable line one that is rejected.
QList<BankTransfer> transfers(int persons, int months)
{
    QList<BankTransfer> out;
    // One payment date for all lines, later than every due date seeded, so no charge is paid on
    // time.
    const QDate paid(kYear, months, 20);
    int rejected = 0;
    for (int m = 1; m < months; ++m)
        for (int p = 0; p < persons; ++p) {
            const QString debtor = QStringLiteral("D%1").arg(p, 6, 10, QLatin1Char('0'));
            // 50000 is in grosze and equals the 500 charged for the month, so a bookable line pays
            // its charge in full, before interest.
            out.append({paid, QStringLiteral("50000"), debtor, QStringLiteral("%1/%2").arg(m).arg(kYear)});
            // The size counts the rejected lines too, so a rejected line follows at sizes 9, 18,
            // 27 and so on. They stop once there are as many as persons: for 1,000 persons the
            // last is added at size 9,000, and the 999 lines after it are all bookable, which
            // makes 10,000 in the default run.
            if (out.size() % 9 != 0 || rejected == persons)
                continue;
            // The four reasons take turns, so 1,000 rejected lines hold 250 of each. Each line is
            // meant to have a single fault, with its other fields as in a bookable line; the
            // titles written out as 1/2024 must therefore follow kYear if it changes.
            switch (rejected++ % 4) {
            case 0:
                out.append({paid, QStringLiteral("50000"), QStringLiteral("X%1").arg(p), QStringLiteral("1/2024")});
                break;
            case 1:
                out.append({paid, QStringLiteral("50000"), debtor, QStringLiteral("zaliczka")});
                break;
            case 2:
                out.append({paid, QStringLiteral("50000"), debtor, QStringLiteral("%1/%2").arg(months).arg(kYear)});
                break;
            default:
                out.append({paid, QStringLiteral("500,00"), debtor, QStringLiteral("1/2024")});
                break;
            }
        }
    return out;
}

// The figures of one run of a kind, in a process of its own on a copy of the
// seeded database: "window" (the whole wait), "trace" (the same, its statements
// kept in the log), "engine" (the import alone) or "floor" (the log replayed).
int child(const QString &kind, const QString &start, const QString &filePath, const QString &logPath)
{
    // The run works on a copy in its own temporary folder, so its bookings are not there for the
    // next run, which would otherwise find the months already paid.
    QTemporaryDir folder;
    const QString path = workingCopy(start, folder.path());
    setProgramFolder(folder.path());
    // This kind leaves before the data module and the main window are made, so its process carries
    // only a bare connection and the log.
    if (kind == QLatin1String("floor")) {
        Connection c;
        c.setDatabaseName(path);
        c.attach();
        StatementLog log;
        log.load(logPath);
        const ReplayFigures f = replayRaw(c, std::move(log));
        printFigures({{QStringLiteral("ms"), f.ms}, {QStringLiteral("mb"), f.peakMb},
                      {QStringLiteral("statements"), double(f.statements)}, {QStringLiteral("rows"), double(f.rowsRead)}});
        c.detach();
        return 0;
    }
    TDB db;
    DB = &db;
    db.DataModuleCreate();
    db.IBD.attach();
    TestMain main;
    Main = &main;
    ScriptedMessages boxes;
    QHash<QString, double> figures;
    int booked = 0;
    // Reset after the common setup, so the peak covers what the chosen kind does from here on. For
    // "window" that includes opening the window, for "engine" reading and decoding the file.
    resetPeakMemory();
    if (kind == QLatin1String("engine")) {
        QFile file(filePath);
        if (!file.open(QIODevice::ReadOnly))
            return 2;
        // Decoded before the clock starts, so the engine's time holds only the import object and
        // its run.
        const BankFileText content = readBankFile(file.readAll());
        QElapsedTimer t;
        startCounting();
        t.start();
        BankImport import(db, 1);
        const BankImportOutcome out = import.run(content, massFileMark(filePath));
        figures.insert(QStringLiteral("ms"), t.nsecsElapsed() / 1e6);
        stopCounting();
        booked = out.booked;
    } else {
        auto *window = new TMasowe(&main);
        window->show();
        // The window has to be fully shown and at rest before the clock starts; otherwise its own
        // first painting would count as part of the wait.
        untilIdle();
        // The file is handed over directly, as no file dialog is opened here. Both the selection
        // handler and fileName get the path before the click.
        window->OpenDialog1SelectionChange(filePath);
        window->fileName = filePath;
        StatementLog log;
        QElapsedTimer t;
        // The first statement ends the file's reading; the last is the report's.
        double firstStatement = -1, lastStatement = -1;
        // Only the trace run keeps the statements with their values. The timed runs note just two
        // moments, so that recording a long log does not weigh on the measured wait.
        if (kind == QLatin1String("trace"))
            log.start(db.IBD);
        else
            db.IBD.setStatementTrace([&](const QByteArray &, const QVector<QVariant> &) {
                // Each statement overwrites the last moment, while the first is set once, as long
                // as it is still negative.
                lastStatement = t.nsecsElapsed() / 1e6;
                if (firstStatement < 0)
                    firstStatement = lastStatement;
            });
        FirstFrame frame([](QWidget *w) { return qobject_cast<ReportPreview *>(w) != nullptr; });
        startCounting();
        t.start();
        // Armed before the click, because click() runs the handler at once and the preview may
        // appear before it returns.
        frame.arm(t);
        window->LMDButton1->click();
        const bool shown = frame.wait();
        const double firstPage = frame.paintedMs();
        untilIdle();
        const double idle = t.nsecsElapsed() / 1e6;
        stopCounting();
        // The trace refers to locals of this block, and the connection outlives them, so it has to
        // be dropped before the block ends.
        db.IBD.setStatementTrace({});
        // A message box also counts as a failure, even if a report came up, because the wait then
        // was not the plain path being timed.
        if (!shown || !boxes.shown.isEmpty()) {
            std::fprintf(stderr, "no report shown: %s\n", qPrintable(boxes.texts().join(QLatin1Char(' '))));
            return 1;
        }
        if (kind == QLatin1String("trace")) {
            log.save(logPath);
            figures.insert(QStringLiteral("statements"), log.size());
        }
        // The four parts add up to the whole. If the first statement comes at 40 ms, the last at
        // 700, the preview is shown at 800 and painted at 830, they are 40, 660, 100 and 30,
        // together 830.
        figures.insert(QStringLiteral("ms"), firstPage);
        figures.insert(QStringLiteral("idle"), idle);
        figures.insert(QStringLiteral("read"), firstStatement);
        figures.insert(QStringLiteral("import"), lastStatement - firstStatement);
        figures.insert(QStringLiteral("report"), frame.shownMs() - lastStatement);
        figures.insert(QStringLiteral("paint"), firstPage - frame.shownMs());
        figures.insert(QStringLiteral("pages"), window->lastPreview()->pageCount());
        // The seeding puts nothing into WPLATY, so the rows counted here are the payments this run
        // booked.
        booked = int(selectNumberFrom(path, QStringLiteral("SELECT COUNT(*) FROM WPLATY")));
        delete window->lastPreview();
        delete window;
    }
    figures.insert(QStringLiteral("mb"), peakMemoryMb());
    figures.insert(QStringLiteral("booked"), booked);
    printFigures(figures);
    db.IBD.detach();
    DB = nullptr;
    return 0;
}

// The values of one figure over the rounds, one value a round.
struct Series
{
    QList<double> values;
    void add(double v) { values << v; }
    // The leading colons are needed: a plain median would find this member, which takes no
    // argument, instead of the shared function.
    double median() const { return ::median(values); }
    // An empty list has no largest element to read, so it gives 0.
    double worst() const { return values.isEmpty() ? 0 : *std::max_element(values.begin(), values.end()); }
};

} // namespace

// Acts as the parent or, when the first argument is "--child", as one measured run. The
// environment is set before QApplication is made, since Qt reads both variables while starting.
int main(int argc, char **argv)
{
    // The generic event dispatcher tells when the program is about to wait.
    qputenv("QT_NO_GLIB", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    isolateBenchLocks();
    const QStringList args = app.arguments().mid(1);
    // The order of these arguments must match the list that `common` and `run` put together below.
    if (args.value(0) == QLatin1String("--child"))
        return child(args.value(1), args.value(2), args.value(3), args.value(4));
    const int persons = args.size() > 0 ? args.at(0).toInt() : 1000;
    const int months = args.size() > 1 ? args.at(1).toInt() : 10;
    // At least one round, so the medians have a value to work on.
    const int rounds = args.size() > 2 ? qMax(1, args.at(2).toInt()) : 5;

    QTemporaryDir work;
    const QString start = QDir(work.path()).filePath(QStringLiteral("START.GDB"));
    {
        // The scope ends the temporary database before any run starts. It is detached before the
        // copy, so the file is not in use while it is read.
        TempDatabase tdb;
        seed(tdb.db(), persons, months);
        tdb.db().IBD.detach();
        if (!QFile::copy(tdb.path(), start))
            return 2;
    }
    const QList<BankTransfer> lines = transfers(persons, months);
    const QString filePath = QDir(work.path()).filePath(QStringLiteral("RAPORT_MP241020_01.CSV"));
    writeBankFile(filePath, bankFileBytes(lines));
    const QString logPath = QDir(work.path()).filePath(QStringLiteral("import.log"));
    const QStringList common{start, filePath, logPath};
    const auto run = [&](const char *kind) {
        return runChild(QStringList{QStringLiteral("--child"), QString::fromLatin1(kind)} + common);
    };
    std::printf("load %s at the start\n", qPrintable(machineLoad()));
    // Writes the log for the floor runs. Its times are not printed, since recording slows it; only
    // its statement count is, and whether it reports instructions.
    const QHash<QString, double> traced = run("trace");
    std::map<QString, Series> s;
    double rows = 0, pages = 0, booked = 0;
    // One run of each kind per round, so a change in the machine's load during the benchmark falls
    // on all three and not on one.
    for (int r = 0; r < rounds; ++r) {
        const QHash<QString, double> window = run("window");
        const QHash<QString, double> engine = run("engine");
        const QHash<QString, double> floor = run("floor");
        // A figure that a child did not report is stored as 0. That happens to the instructions
        // when they are not counted, and their line is then not printed.
        for (const char *k : {"ms", "idle", "read", "import", "report", "paint", "mb", "instructions"})
            s[QLatin1String("window ") + QLatin1String(k)].add(window.value(QLatin1String(k)));
        for (const char *k : {"ms", "mb", "instructions"}) {
            s[QLatin1String("engine ") + QLatin1String(k)].add(engine.value(QLatin1String(k)));
            s[QLatin1String("floor ") + QLatin1String(k)].add(floor.value(QLatin1String(k)));
        }
        // These describe the work and not its speed, so the last round's values are enough.
        rows = floor.value(QStringLiteral("rows"));
        pages = window.value(QStringLiteral("pages"));
        booked = engine.value(QStringLiteral("booked"));
        std::printf("round %d: whole wait %.0f ms, import alone %.0f ms, floor %.0f ms; load %s\n", r + 1,
                    window.value(QStringLiteral("ms")), engine.value(QStringLiteral("ms")),
                    floor.value(QStringLiteral("ms")), qPrintable(machineLoad()));
    }
    const double floorMs = s[QStringLiteral("floor ms")].median();
    // The rejected lines are what remains after the booked ones: 10,000 lines with 9,000 booked
    // leave 1,000.
    std::printf("\n\"Wykonaj\" of a bank file of %lld lines (%.0f booked, %lld rejected) for %d persons: %.0f "
                "statements, %.0f rows read, a report of %.0f pages; %d rounds\n",
                static_cast<long long>(lines.size()), booked, static_cast<long long>(lines.size()) - qint64(booked),
                persons, traced.value(QStringLiteral("statements")), rows, pages, rounds);
    std::printf("%-48s %9s %9s %9s\n", "", "median", "worst", "x floor");
    // The ratio divides by the floor's median and is left blank for the parts of the wait, which
    // have no floor of their own.
    const auto line = [&](const char *what, const QString &key, bool ratio) {
        const Series &v = s[key];
        std::printf("%-48s %6.0f ms %6.0f ms %9s\n", what, v.median(), v.worst(),
                    ratio ? qPrintable(QString::number(v.median() / floorMs, 'f', 2)) : "");
    };
    line("whole wait, to the report's first page", QStringLiteral("window ms"), true);
    line("  of it: reading and decoding the file", QStringLiteral("window read"), false);
    line("         booking (first to last statement)", QStringLiteral("window import"), false);
    line("         commit, report and preview built", QStringLiteral("window report"), false);
    line("         the preview's first frame painted", QStringLiteral("window paint"), false);
    line("whole wait, to the first idle moment", QStringLiteral("window idle"), true);
    line("the import alone (BankImport::run, lines in memory)", QStringLiteral("engine ms"), true);
    line("same-work floor (its statements replayed raw)", QStringLiteral("floor ms"), true);
    std::printf("memory (peak)  window %.1f MB | import alone %.1f MB | floor %.1f MB\n",
                s[QStringLiteral("window mb")].median(), s[QStringLiteral("engine mb")].median(),
                s[QStringLiteral("floor mb")].median());
    if (traced.contains(QStringLiteral("instructions"))) {
        const double floorIr = s[QStringLiteral("floor instructions")].median();
        std::printf("instructions (callgrind)  window %.0f M (%.2f x) | import alone %.0f M (%.2f x) | floor %.0f M\n",
                    s[QStringLiteral("window instructions")].median() / 1e6,
                    s[QStringLiteral("window instructions")].median() / floorIr,
                    s[QStringLiteral("engine instructions")].median() / 1e6,
                    s[QStringLiteral("engine instructions")].median() / floorIr, floorIr / 1e6);
    }
    // The goal is only printed: the exit code stays 0 when it is missed.
    std::printf("goal: whole wait at most 2 x the floor and under 1000 ms to the first page\n");
    std::printf("load %s at the end\n", qPrintable(machineLoad()));
    return 0;
}
