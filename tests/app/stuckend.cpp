// Test helper: a program that does not end in time once asked to, as a program
// stuck in a long statement would be. Says "ready" once it listens.
//   pv_stuckend           its answer to the request never finishes
//   pv_stuckend unwind    its answer returns at once, but what follows the
//                         event loop (a handler unwinding, the windows and the
//                         engine let go) never finishes
#include "app/endrequest.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

namespace {

[[noreturn]] void hangOn()
{
    for (;;)
        QThread::sleep(1);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const bool unwind = app.arguments().value(1) == QLatin1String("unwind");
    QObject context;
    onEndRequest(&context, [unwind] {
        if (!unwind)
            hangOn();
        QCoreApplication::exit(0);
    });
    std::printf("ready\n");
    std::fflush(stdout);
    QCoreApplication::exec();
    hangOn();
}
