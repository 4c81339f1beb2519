// When does the main window reach the screen? Starts the program's own start-up
// (splash, start-up windows, main window, database) on a fresh embedded database
// and, for comparison in the same run, a bare Qt main window; both as new
// processes, timed from their start to their first painted frame.
//   bench_startup [runs]
// Run it on the display of interest (QT_QPA_PLATFORM=offscreen, xvfb-run, ...).
#include "app/startup.h"
#include "app/tmain.h"
#include "db/programfolder.h"
#include "db/schema.h"
#include "db/tdb.h"
#include "ui/standarddialogs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

// Child side: says when the splash and the main window first paint and when the
// database is open, then ends the program.
class Reporter : public QObject
{
public:
    Reporter()
    {
        auto *poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [] {
            if (Main && DB && DB->IBD.isAttached() && !mainWindow()->starting()) {
                say("opened");
                QCoreApplication::exit(0);
            }
        });
        poll->start(1);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        if (!m_splash && watched->objectName() == QLatin1String("Splash")) {
            m_splash = true;
            say("splash");
        } else if (!m_main && watched == Main) {
            m_main = true;
            // As the program does: the frame is on the screen once the paint is over.
            QMetaObject::invokeMethod(this, [] { say("painted"); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    static void say(const char *what)
    {
        std::printf("%s\n", what);
        std::fflush(stdout);
    }
    bool m_splash = false;
    bool m_main = false;
};

int runProgram(int argc, char *argv[], const QString &folder)
{
    usePolishSystemLocale();
    ParoventisApplication app(argc, argv);
    setProgramFolder(folder);
    Reporter reporter;
    app.installEventFilter(&reporter);
    return runParoventis();
}

// Milliseconds from the start of `program` to each line it prints.
QList<QPair<QString, double>> timeLines(const QString &program, const QStringList &args)
{
    QList<QPair<QString, double>> out;
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    p.start(program, args);
    while (p.waitForReadyRead(30000)) {
        while (p.canReadLine()) {
            const double ms = clock.nsecsElapsed() / 1e6;
            out.append({QString::fromUtf8(p.readLine()).trimmed(), ms});
        }
    }
    p.waitForFinished(30000);
    return out;
}

double lineTime(const QList<QPair<QString, double>> &lines, const char *name)
{
    for (const auto &l : lines)
        if (l.first == QLatin1String(name))
            return l.second;
    return -1;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? -1 : v.at(v.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--program") == 0)
        return runProgram(argc, argv, QString::fromLocal8Bit(argv[2]));

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 7;
    QTemporaryDir folder;
    createFreshDatabase(QDir(folder.path()).filePath(QStringLiteral("PAROVENTIS.GDB")));

    QList<double> bare, splash, painted, opened;
    std::printf("run  bare window  splash  main window  database open  (ms from process start)\n");
    for (int i = 0; i < runs; ++i) {
        const auto b = timeLines(QStringLiteral(BENCH_BARE_WINDOW), {});
        const auto p = timeLines(QCoreApplication::applicationFilePath(), {QStringLiteral("--program"), folder.path()});
        bare << lineTime(b, "painted");
        splash << lineTime(p, "splash");
        painted << lineTime(p, "painted");
        opened << lineTime(p, "opened");
        std::printf("%3d  %11.1f  %6.1f  %11.1f  %13.1f\n", i + 1, bare.last(), splash.last(), painted.last(),
                    opened.last());
    }
    const double ratio = median(painted) / median(bare);
    std::printf("median %8.1f  %6.1f  %11.1f  %13.1f\n", median(bare), median(splash), median(painted),
                median(opened));
    std::printf("main window painted at %.2f x the bare window's time (goal: at most 2)\n", ratio);
    return 0;
}
