#pragma once
// What every benchmark program does first: the offscreen platform unless one is
// set, Firebird's environment, and the sizes to run (the arguments, or the
// defaults without any).
#include "db/connection.h"

#include <QApplication>
#include <QList>
#include <QString>

inline void useOffscreenUnlessSet()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

inline QList<int> benchSizes(int argc, char **argv, const QList<int> &defaults)
{
    prepareFirebirdEnvironment();
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes << QString::fromLocal8Bit(argv[i]).toInt();
    return sizes.isEmpty() ? defaults : sizes;
}
