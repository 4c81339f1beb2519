#include "standarddialogs.h"
#include "db/programfolder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {
QString lastFolder;
}

bool loadPolishQtTranslations(QCoreApplication *app)
{
    auto *translator = new QTranslator(app);
    if (!translator->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

QString pickerFolder() { return lastFolder.isEmpty() ? programFolder() : lastFolder; }

void rememberPickedPath(const QString &path)
{
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    lastFolder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}
