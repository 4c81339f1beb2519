#include "databasefiles.h"
#include "programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString restoreWorkPath(const QString &live) { return live + QStringLiteral(".new"); }
QString restoredPath(const QString &live) { return live + QStringLiteral(".ready"); }
QString previousPath(const QString &live) { return live + QStringLiteral(".old"); }
QString freshWorkPath(const QString &live) { return live + QStringLiteral(".fresh"); }

namespace {

RenameFunction &renameOverride()
{
    static RenameFunction f;
    return f;
}

bool realRename(const QString &from, const QString &to, QString *error)
{
    QFile file(from);
    if (file.rename(to))
        return true;
    if (error)
        *error = QDir::toNativeSeparators(from) + QStringLiteral(": ") + file.errorString();
    return false;
}

bool removeFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.exists() || file.remove())
        return true;
    if (error)
        *error = QDir::toNativeSeparators(path) + QStringLiteral(": ") + file.errorString();
    return false;
}

} // namespace

bool renameDatabaseFile(const QString &from, const QString &to, QString *error)
{
    if (renameOverride())
        return renameOverride()(from, to, error);
    return realRename(from, to, error);
}

void setRenameFunction(RenameFunction rename) { renameOverride() = std::move(rename); }

bool restoreLeftoversExist(const QString &live)
{
    return QFileInfo::exists(restoredPath(live)) || QFileInfo::exists(previousPath(live));
}

RecoveryResult recoverInterruptedRestore(const QString &live)
{
    RecoveryResult result;
    // Half-written by a killed gbak or a killed build: never a database to keep.
    QFile::remove(restoreWorkPath(live));
    QFile::remove(freshWorkPath(live));

    const QString ready = restoredPath(live);
    const QString previous = previousPath(live);
    const bool hasLive = QFileInfo::exists(live);
    const bool hasReady = QFileInfo::exists(ready);
    const bool hasPrevious = QFileInfo::exists(previous);
    QString error;
    if (hasReady && !hasLive) {
        // Stopped after the live file moved aside: the restored file is complete
        // (it got its name only after it opened), so the restore is finished.
        if (!renameDatabaseFile(ready, live, &error)) {
            result.outcome = Recovery::Failed;
            result.detail = error;
            return result;
        }
        result.outcome = Recovery::Finished;
        removeFile(previous, nullptr);
    } else if (hasReady) {
        // Stopped before the live file was touched: it stays as it was.
        result.outcome = removeFile(ready, &error) ? Recovery::Undone : Recovery::Failed;
        result.detail = error;
    } else if (hasPrevious && !hasLive) {
        // The restored file never took the live name: the old database goes back.
        if (!renameDatabaseFile(previous, live, &error)) {
            result.outcome = Recovery::Failed;
            result.detail = error;
            return result;
        }
        result.outcome = Recovery::Undone;
    } else if (hasPrevious) {
        // Only the deletion of the replaced database was left to do.
        result.outcome = removeFile(previous, &error) ? Recovery::Finished : Recovery::Failed;
        result.detail = error;
    }
    return result;
}

void removePartialArchives(const QString &folder)
{
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    const QStringList parts =
        dir.entryList({QStringLiteral("BackUp*.GBK.part")}, QDir::Files | QDir::Hidden);
    for (const QString &name : parts)
        QFile::remove(dir.filePath(name));
}

void restrictToOwner(const QString &path)
{
#ifdef Q_OS_WIN
    // NTFS files take the access list of their folder; the program folder's own
    // rights decide there.
    Q_UNUSED(path);
#else
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
#endif
}

QString defaultArchiveFolder()
{
    return QDir::toNativeSeparators(QDir(programFolder()).filePath(QStringLiteral("ARCHIWUM")));
}
