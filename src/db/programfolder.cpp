/*
 * Works the folder out on each call; an empty override counts as none, and without a
 * QCoreApplication the current directory serves.
 */
#include "programfolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString overrideFolder;
}

QString programFolder()
{
    if (!overrideFolder.isEmpty())
        return overrideFolder;
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void setProgramFolder(const QString &folder) { overrideFolder = folder; }
