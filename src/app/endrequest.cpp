#include "endrequest.h"

#include <QGuiApplication>
#include <QObject>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

// A signal handler may only write to a descriptor: the loop reads the byte.
void onSignal(int)
{
    const char byte = 1;
    const ssize_t written = ::write(signalPipe[1], &byte, 1);
    (void)written;
}

} // namespace

void onEndRequest(QObject *context, std::function<void()> end)
{
    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [end = std::move(end)] {
        char byte;
        const ssize_t read = ::read(signalPipe[0], &byte, 1);
        (void)read;
        end();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

#else
#include <QSessionManager>

void onEndRequest(QObject *context, std::function<void()> end)
{
    // Windows ends a session with WM_QUERYENDSESSION, which Qt hands on as the
    // request to save what the user has open.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QObject::connect(app, &QGuiApplication::commitDataRequest, context,
                         [end = std::move(end)](QSessionManager &) { end(); });
}

#endif
