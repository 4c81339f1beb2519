// When does the main window reach the screen? Starts the program's own start-up
// (splash, start-up windows, main window, database) on a fresh embedded database
// and, for comparison in the same run, a bare Qt main window of the same size
// with the same menu titles (bench_bare_window); both as new processes, in
// turns, timed from their start to their first painted frame.
//   bench_startup [runs]
// Run it on the display of interest (QT_QPA_PLATFORM=offscreen, xvfb-run -s
// "-screen 0 1366x768x24", ...).
#include "app/startup.h"
#include "app/tmain.h"
#include "db/programfolder.h"
#include "db/schema.h"
#include "db/tdb.h"
#include "replay.h"
#include "ui/standarddialogs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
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
            const QByteArray line = QStringLiteral("painted %1x%2").arg(Main->width()).arg(Main->height()).toLatin1();
            QMetaObject::invokeMethod(
                this, [line] { say(line.constData()); }, Qt::QueuedConnection);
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

// The time of the line that is `name` or starts with it and a blank; what
// follows the blank goes to `rest`.
double lineTime(const QList<QPair<QString, double>> &lines, const char *name, QString *rest = nullptr)
{
    const QString word = QLatin1String(name);
    for (const auto &l : lines)
        if (l.first == word || l.first.startsWith(word + QLatin1Char(' '))) {
            if (rest)
                *rest = l.first.mid(word.size()).trimmed();
            return l.second;
        }
    return -1;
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
    QString bareSize, mainSize;
    std::printf("load %s\n", qPrintable(machineLoad()));
    std::printf("run  bare window  splash  main window  database open  (ms from process start)\n");
    for (int i = 0; i < runs; ++i) {
        const auto b = timeLines(QStringLiteral(BENCH_BARE_WINDOW), {});
        const auto p = timeLines(QCoreApplication::applicationFilePath(), {QStringLiteral("--program"), folder.path()});
        bare << lineTime(b, "painted", &bareSize);
        splash << lineTime(p, "splash");
        painted << lineTime(p, "painted", &mainSize);
        opened << lineTime(p, "opened");
        std::printf("%3d  %11.1f  %6.1f  %11.1f  %13.1f\n", i + 1, bare.last(), splash.last(), painted.last(),
                    opened.last());
    }
    const double ratio = median(painted) / median(bare);
    std::printf("median %8.1f  %6.1f  %11.1f  %13.1f\n", median(bare), median(splash), median(painted),
                median(opened));
    std::printf("painted at: bare window %s, main window %s\n", qPrintable(bareSize), qPrintable(mainSize));
    std::printf("main window painted at %.2f x the bare window's time (goal: at most 2)\n", ratio);
    std::printf("load %s\n", qPrintable(machineLoad()));
    return 0;
}
