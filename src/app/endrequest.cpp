#include "endrequest.h"

#include <QGuiApplication>
#include <QObject>
#include <memory>

#ifdef Q_OS_UNIX
#include "db/connection.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};
volatile sig_atomic_t watchdogArmed = 0;
// The program itself ends in a tenth of a second or so once it takes the
// request in; more than this, from the signal to the end of the process, means
// it is stuck or has more to roll back than is worth waiting for.
const unsigned kWatchdogSeconds = 3;

// Safe in a signal handler: write(2) and alarm(2) only.
void requestEnd()
{
    const int saved = errno;
    const char byte = 1;
    const ssize_t written = ::write(signalPipe[1], &byte, 1);
    (void)written; // a full socket already holds a request
    if (!watchdogArmed) {
        watchdogArmed = 1;
        ::alarm(kWatchdogSeconds);
    }
    errno = saved;
}

void onSignal(int) { requestEnd(); }

void onWatchdog(int) { ::_exit(kForcedEndExitCode); }

void handle(int signal, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

} // namespace

void onEndRequest(QObject *context, std::function<void()> end)
{
    if (signalPipe[0] < 0
        && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, context);
    auto done = std::make_shared<bool>(false);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [end = std::move(end), done] {
        char bytes[64];
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        if (*done)
            return;
        *done = true;
        // The watchdog stays armed: what runs on after `end` (a handler that
        // was at work, the windows and the engine let go) counts too.
        end();
    });
    handle(SIGALRM, onWatchdog);
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
        handle(signal, onSignal);
    // Firebird chains the handlers above behind its own when it first attaches;
    // its own one then asks for a shutdown of every attachment, which is refused
    // here and passed on as the same request.
    keepAttachmentsOnSignals(requestEnd);
}

#else
#include <QSessionManager>

void onEndRequest(QObject *context, std::function<void()> end)
{
    // Windows ends a session with WM_QUERYENDSESSION, which Qt hands on as the
    // request to save what the user has open.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QObject::connect(app, &QGuiApplication::commitDataRequest, context,
                         [end = std::move(end), done = std::make_shared<bool>(false)](QSessionManager &) {
                             if (*done)
                                 return;
                             *done = true;
                             end();
                         });
}

#endif
