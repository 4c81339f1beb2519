// Test helper: a program whose answer to an end request never finishes, as a
// program stuck in a long statement would be. Says "ready" once it listens.
#include "app/endrequest.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QObject context;
    onEndRequest(&context, [] {
        for (;;)
            QThread::sleep(1);
    });
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
