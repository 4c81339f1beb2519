#include "gbak.h"
#include "connection.h"
#include "databasefiles.h"
#include "programfolder.h"
#include "query.h"
#include "tdb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStorageInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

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
#ifdef Q_OS_UNIX
    // Archive copies and databases hold children's personal data: what gbak
    // creates is its owner's only. (On Windows files take their folder's rights.)
    // Without a terminal of its own gbak cannot ask on the user's one for the
    // next volume when a disk fills up: it reads the empty input and stops.
    process.setChildProcessModifier([] {
        ::umask(077);
        ::setsid();
    });
#endif
    process.start();
    if (!process.waitForStarted(-1)) {
        result.output = process.errorString();
        return result;
    }
    process.waitForFinished(-1);
    result.started = true;
    result.killed = process.exitStatus() != QProcess::NormalExit;
    result.exitCode = result.killed ? -1 : process.exitCode();
    result.output = QString::fromLocal8Bit(process.readAll()).trimmed();
    return result;
}

QString GbakResult::failureText() const
{
    QString text = output;
    if (killed)
        text = QStringLiteral("Program gbak został przerwany przed zakończeniem pracy.")
            + (output.isEmpty() ? QString() : QStringLiteral("\n") + output);
    else if (text.isEmpty() && started)
        text = QStringLiteral("Program gbak zakończył się kodem %1.").arg(exitCode);
    return text;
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

RestoreResult causedBy(RestoreStatus status, const QString &folder, const QString &detail)
{
    RestoreResult r = outcome(status, detail);
    const QString where = QDir::toNativeSeparators(folder);
    switch (status) {
    case RestoreStatus::Interrupted:
        r.cause = QStringLiteral("Program gbak został przerwany przed zakończeniem przywracania danych.");
        break;
    case RestoreStatus::NoSpace:
        r.cause = QStringLiteral("Za mało miejsca na dysku w katalogu bazy danych %1.").arg(where);
        break;
    case RestoreStatus::NotWritable:
        r.cause = QStringLiteral("Nie można zapisywać w katalogu bazy danych %1 (dysk tylko do odczytu "
                                 "lub brak uprawnień).").arg(where);
        break;
    default:
        break;
    }
    return r;
}

bool says(const GbakResult &g, const char *text)
{
    return g.output.contains(QLatin1String(text), Qt::CaseInsensitive);
}

bool saysNoSpace(const GbakResult &g)
{
    return says(g, "No space left") || says(g, "not enough space") || says(g, "disk full")
        || says(g, "Disc quota") || says(g, "Disk quota") || says(g, "free disk space exhausted");
}

bool saysNotWritable(const GbakResult &g)
{
    return says(g, "Read-only file system") || says(g, "Permission denied") || says(g, "Access is denied");
}

// What gbak's words say went wrong: the disk, the folder, or the backup itself.
RestoreStatus failureOf(const GbakResult &g)
{
    if (g.killed)
        return RestoreStatus::Interrupted;
    if (saysNoSpace(g))
        return RestoreStatus::NoSpace;
    if (saysNotWritable(g))
        return RestoreStatus::NotWritable;
    return RestoreStatus::RestoreFailed;
}

} // namespace

BackupTrouble backupTrouble(const GbakResult &g)
{
    // A backup asks for another volume only when a write found no room.
    if (saysNoSpace(g) || says(g, "Done with volume") || says(g, "Press return to reopen"))
        return BackupTrouble::NoSpace;
    if (saysNotWritable(g))
        return BackupTrouble::NotWritable;
    return BackupTrouble::Other;
}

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
    // An earlier restore that was stopped half-way is settled first.
    const RecoveryResult earlier = recoverInterruptedRestore(livePath);
    if (earlier.outcome == Recovery::Failed)
        return outcome(RestoreStatus::SwapFailed, earlier.detail);
    const QString newPath = restoreWorkPath(livePath);
    const QString readyPath = restoredPath(livePath);
    const QString folder = QFileInfo(livePath).absolutePath();
    if (server.isEmpty()) {
        if (!QFileInfo(folder).isWritable())
            return causedBy(RestoreStatus::NotWritable, folder, QString());
        const QStorageInfo disk(folder);
        if (disk.isValid() && disk.bytesAvailable() < QFileInfo(backupFile).size())
            return causedBy(RestoreStatus::NoSpace, folder, QString());
    }

    const GbakResult gbak = gbakCreate(backupFile, withServer(server, newPath), account);
    if (!gbak.ok()) {
        // A damaged backup leaves a half-built file behind.
        QFile::remove(newPath);
        if (!gbak.started)
            return outcome(RestoreStatus::GbakMissing, gbak.output);
        return causedBy(failureOf(gbak), folder, gbak.failureText());
    }
    const QString openError = openCheck(withServer(server, newPath), account);
    if (!openError.isEmpty()) {
        QFile::remove(newPath);
        return outcome(RestoreStatus::NotUsable, openError);
    }
    // The engine makes its files readable by its group; children's personal data
    // stay their owner's. (A server keeps the rights it needs on its own files.)
    if (server.isEmpty())
        restrictToOwner(newPath);
    QString error;
    // From here on the name says that the file is a complete, working database.
    if (!renameDatabaseFile(newPath, readyPath, &error)) {
        QFile::remove(newPath);
        return outcome(RestoreStatus::SwapFailed, error);
    }
    if (databaseInUse(database, account)) {
        QFile::remove(readyPath);
        return outcome(RestoreStatus::InUse, QString());
    }

    if (!QFileInfo::exists(livePath)) {
        if (!renameDatabaseFile(readyPath, livePath, &error)) {
            QFile::remove(readyPath);
            return outcome(RestoreStatus::SwapFailed, error);
        }
        return outcome(RestoreStatus::Restored, gbak.output);
    }
    const QString oldPath = previousPath(livePath);
    if (!renameDatabaseFile(livePath, oldPath, &error)) {
        QFile::remove(readyPath);
        return outcome(RestoreStatus::SwapFailed, error);
    }
    // Success only for a database that opens through the connection the program uses.
    const bool swapped = renameDatabaseFile(readyPath, livePath, &error);
    if (swapped) {
        const QString liveError = openCheck(database, account);
        if (liveError.isEmpty()) {
            QFile::remove(oldPath);
            return outcome(RestoreStatus::Restored, gbak.output);
        }
        error = liveError;
        renameDatabaseFile(livePath, readyPath, nullptr);
    }
    {
        QFile::remove(readyPath);
        QString back;
        if (!renameDatabaseFile(oldPath, livePath, &back)) {
            RestoreResult r = outcome(RestoreStatus::SwapBroken, error + QLatin1Char('\n') + back);
            r.keptFile = QDir::toNativeSeparators(oldPath);
            return r;
        }
        return outcome(swapped ? RestoreStatus::NotUsable : RestoreStatus::SwapFailed, error);
    }
}
