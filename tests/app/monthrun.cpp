// Test helper, also run by bench_endrun: the program set up as at start-up,
// with its answer to the system's end request, opens and charges a month of the
// kindergarten in its new-month window on the database in <folder>.
//   pv_monthrun <folder> <month> <year> [<ms>]
// Each statement from "Zapisz" on is slowed by <ms>, as on a database far
// larger than the test's. Says "start" as "Zapisz" is pressed, "reads <ms>" as
// the run writes its first charges row, "ending <ms>" and "ended <ms>" as the
// answer to an end request begins and returns (the database let go), and
// "over <ms>" once the button's handler has returned; the exit code is the
// event loop's.
#include "scriptedmessages.h"

#include "app/endrequest.h"
#include "app/tmain.h"
#include "app/windows.h"
#include "core/clock.h"
#include "db/programfolder.h"
#include "db/tdb.h"
#include "months/tnowymiesiac.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <cstdio>

namespace {

void say(const char *what, const QElapsedTimer &since)
{
    std::printf("%s %.0f\n", what, since.nsecsElapsed() / 1e6);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = app.arguments();
    const int month = args.value(2).toInt(), year = args.value(3).toInt();
    const unsigned long slowMs = args.value(4).toULong();
    setProgramFolder(args.value(1));
    setToday(QDate(year, month, 20));
    ScriptedMessages boxes;
    createStartupWindows();
    QElapsedTimer pressed;
    onEndRequest(Main, [&pressed] {
        say("ending", pressed);
        mainWindow()->endOnRequest();
        say("ended", pressed);
    });
    Main->show();
    mainWindow()->FormShow();
    Main->findChild<QAction *>(QStringLiteral("Przedszkole2"))->trigger();
    auto *w = qobject_cast<TNowyMiesiac *>(Main->mdiArea()->subWindowList().last()->widget());
    w->EdRok->setCurrentText(QString::number(year));
    w->EdMiesiac->setCurrentIndex(month - 1);
    // The type's first month takes its prices from the user.
    if (w->loaded == TNowyMiesiac::Loaded::TypeFirst)
        for (auto [box, price] : {std::pair{w->EdOplataSt, "250"}, {w->EdMinH, "5"}, {w->EdS1, "2"},
                                  {w->EdS2, "1,5"}, {w->EdO, "5"}, {w->EdP, "1,5"}, {w->EdK, "4"}})
            box->setText(QString::fromLatin1(price));
    QCoreApplication::processEvents();
    boxes.clear();
    boxes.answer(MsgYes);

    bool charging = false;
    DB->IBD.setBeforeStatement([&](const QString &sql) {
        if (!pressed.isValid())
            return;
        if (!charging && sql.startsWith(QLatin1String("INSERT INTO NALEZNOSC"))) {
            charging = true;
            say("reads", pressed);
        }
        if (slowMs > 0)
            QThread::msleep(slowMs);
    });
    QTimer::singleShot(0, w, [&] {
        std::printf("start\n");
        std::fflush(stdout);
        pressed.start();
        w->ZapiszBut->click();
        say("over", pressed);
        for (const QString &text : boxes.texts())
            std::fprintf(stderr, "%s\n", qPrintable(text));
        // What the program's event loop would take in next: an end request
        // that came while the run committed.
        QCoreApplication::processEvents();
        QCoreApplication::exit(0);
    });
    const int code = QApplication::exec();
    destroyStartupWindows();
    return code;
}
