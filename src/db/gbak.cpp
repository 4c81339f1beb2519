#include "gbak.h"
#include "connection.h"
#include "programfolder.h"
#include "query.h"
#include "tdb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <ibase.h>

QString findGbak()
{
    const QString name = QStringLiteral("gbak");
    const QString beside = QStandardPaths::findExecutable(name, {programFolder()});
    if (!beside.isEmpty())
        return beside;
    const QString onPath = QStandardPaths::findExecutable(name);
    if (!onPath.isEmpty())
        return onPath;
    return QStandardPaths::findExecutable(
        name, {QStringLiteral("/usr/bin"), QStringLiteral("/opt/firebird/bin"),
               QStringLiteral("C:/Program Files/Firebird/Firebird_3_0"),
               QStringLiteral("C:/Program Files (x86)/Firebird/Firebird_3_0")});
}

GbakResult runGbak(const QStringList &arguments, const GbakAccount &account)
{
    GbakResult result;
    const QString program = findGbak();
    if (program.isEmpty()) {
        result.output = QStringLiteral("Nie znaleziono programu gbak.");
        return result;
    }
    // gbak with the embedded engine must share this process's lock folder, or it
    // would not see that the file is held.
    prepareFirebirdEnvironment();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The same account as the program's connection, whose user defaults to SYSDBA.
    if (!account.user.isEmpty())
        env.insert(QStringLiteral("ISC_USER"), account.user);
    else if (env.value(QStringLiteral("ISC_USER")).isEmpty())
        env.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
    if (!account.password.isEmpty())
        env.insert(QStringLiteral("ISC_PASSWORD"), account.password);

    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(-1)) {
        result.output = process.errorString();
        return result;
    }
    process.waitForFinished(-1);
    result.started = true;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromLocal8Bit(process.readAll()).trimmed();
    return result;
}

GbakResult gbakBackup(const QString &database, const QString &backupFile, const GbakAccount &account)
{
    return runGbak({QStringLiteral("-b"), database, QDir::toNativeSeparators(backupFile)}, account);
}

GbakResult gbakCreate(const QString &backupFile, const QString &database, const GbakAccount &account)
{
    return runGbak({QStringLiteral("-c"), QDir::toNativeSeparators(backupFile), database}, account);
}

QString databaseFilePath(const QString &database, QString *server)
{
    if (server)
        server->clear();
    if (TDB::isLocalDatabaseName(database))
        return database;
    const int colon = database.indexOf(QLatin1Char(':'));
    if (server)
        *server = database.left(colon);
    return database.mid(colon + 1);
}

namespace {

void prepare(Connection &c, const QString &database, const GbakAccount &account)
{
    c.setDatabaseName(database);
    if (!account.user.isEmpty() || !account.password.isEmpty())
        c.setCredentials(account.user, account.password);
}

// Opens the database, reads from it and leaves; the error text when it fails.
QString openCheck(const QString &database, const GbakAccount &account)
{
    Connection c;
    prepare(c, database, account);
    try {
        Query q(&c, QStringLiteral("check"));
        q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM RDB$RELATIONS"));
        q.open();
        c.detach();
        return QString();
    } catch (const DbError &e) {
        return e.text().isEmpty() ? QStringLiteral("?") : e.text();
    }
}

// A name beside `path` that no file has yet.
QString freeSibling(const QString &path, const QString &tag)
{
    for (int n = 0;; ++n) {
        const QString candidate = path + QLatin1Char('.') + tag + (n ? QString::number(n) : QString());
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

// QFile::rename with the reason of a failure.
bool renameFile(const QString &from, const QString &to, QString *error)
{
    QFile file(from);
    if (file.rename(to))
        return true;
    *error = QDir::toNativeSeparators(from) + QStringLiteral(": ") + file.errorString();
    return false;
}

QString withServer(const QString &server, const QString &path)
{
    return server.isEmpty() ? path : server + QLatin1Char(':') + path;
}

RestoreResult outcome(RestoreStatus status, const QString &detail)
{
    RestoreResult r;
    r.status = status;
    r.detail = detail;
    return r;
}

} // namespace

bool databaseInUse(const QString &database, const GbakAccount &account)
{
    Connection c;
    prepare(c, database, account);
    try {
        Query q(&c, QStringLiteral("inuse"));
        // Through a server other users' attachments are listed; the server's own
        // workers are system attachments.
        q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM MON$ATTACHMENTS "
                                "WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                                "AND MON$SYSTEM_FLAG = 0"));
        q.open();
        const bool others = q.asInt(QStringLiteral("N")) > 0;
        c.detach();
        return others;
    } catch (const DbError &e) {
        return e.hasGdscode(isc_already_opened);
    }
}

RestoreResult safeRestore(const QString &backupFile, const QString &database, const GbakAccount &account)
{
    if (!QFileInfo(backupFile).isFile())
        return outcome(RestoreStatus::BackupMissing, QDir::toNativeSeparators(backupFile));
    if (findGbak().isEmpty())
        return outcome(RestoreStatus::GbakMissing, QString());
    // Before the work of the restore, so the user hears it at once.
    if (databaseInUse(database, account))
        return outcome(RestoreStatus::InUse, QString());

    QString server;
    const QString livePath = databaseFilePath(database, &server);
    const QString newPath = freeSibling(livePath, QStringLiteral("new"));

    const GbakResult gbak = gbakCreate(backupFile, withServer(server, newPath), account);
    if (!gbak.ok()) {
        // A damaged backup leaves a half-built file behind.
        QFile::remove(newPath);
        return outcome(gbak.started ? RestoreStatus::RestoreFailed : RestoreStatus::GbakMissing,
                      gbak.output);
    }
    const QString openError = openCheck(withServer(server, newPath), account);
    if (!openError.isEmpty()) {
        QFile::remove(newPath);
        return outcome(RestoreStatus::NotUsable, openError);
    }
    if (databaseInUse(database, account)) {
        QFile::remove(newPath);
        return outcome(RestoreStatus::InUse, QString());
    }

    QString error;
    if (!QFileInfo::exists(livePath)) {
        if (!renameFile(newPath, livePath, &error)) {
            QFile::remove(newPath);
            return outcome(RestoreStatus::SwapFailed, error);
        }
        return outcome(RestoreStatus::Restored, gbak.output);
    }
    const QString oldPath = freeSibling(livePath, QStringLiteral("old"));
    if (!renameFile(livePath, oldPath, &error)) {
        QFile::remove(newPath);
        return outcome(RestoreStatus::SwapFailed, error);
    }
    if (!renameFile(newPath, livePath, &error)) {
        QFile::remove(newPath);
        QString back;
        if (!renameFile(oldPath, livePath, &back)) {
            RestoreResult r = outcome(RestoreStatus::SwapBroken, error + QLatin1Char('\n') + back);
            r.keptFile = QDir::toNativeSeparators(oldPath);
            return r;
        }
        return outcome(RestoreStatus::SwapFailed, error);
    }
    QFile::remove(oldPath);
    return outcome(RestoreStatus::Restored, gbak.output);
}
