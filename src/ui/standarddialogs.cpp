/*
 * Makes Qt's own views and dialogs Polish and remembers, for this run only, the folder that file
 * pickers open in. rememberPickedPath sets that folder and pickerFolder reads it back.
 */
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

void usePolishSystemLocale()
{
    // LC_ALL outranks every other locale variable; it is set only while Qt reads them.
    const bool wasSet = qEnvironmentVariableIsSet("LC_ALL");
    // An unset and an empty variable both read as an empty array, so wasSet tells them apart when
    // restoring.
    const QByteArray was = qgetenv("LC_ALL");
    qputenv("LC_ALL", "pl_PL.UTF-8");
    (void)QLocale::system();
    if (wasSet)
        qputenv("LC_ALL", was);
    else
        qunsetenv("LC_ALL");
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
    // A path that does not exist yet counts as a file: /a/new.pdf gives /a.
    lastFolder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}
