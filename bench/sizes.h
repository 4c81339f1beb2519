#pragma once
// The person counts a benchmark runs, from its command line or its defaults;
// widgets run offscreen unless a platform is named.
#include <QList>
#include <QString>
#include <QtGlobal>

inline void benchOffscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

inline QList<int> benchSizes(int argc, char **argv, const QList<int> &defaults)
{
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes << QString::fromLocal8Bit(argv[i]).toInt();
    return sizes.isEmpty() ? defaults : sizes;
}
