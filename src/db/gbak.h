#pragma once
#include <QString>
#include <QStringList>

// Archive copies and restores with Firebird's command-line tool gbak, and the safe
// way to put a database back from a backup.
//
// A database name is a plain path (the embedded engine opens the file) or
// "server:path" (gbak and the check attach go through that server; the backup
// file is always read and written on this computer). The file swap of a restore
// works on the path part, so through a server it needs the server on this computer.
//
// The account reaches gbak only through its environment (ISC_USER, ISC_PASSWORD),
// never through its command line, where other users of the computer could read it.

// Empty fields keep what the program's own environment holds; with no user
// there either, gbak logs in as SYSDBA, as the connection does.
struct GbakAccount
{
    QString user;
    QString password;
};

struct GbakResult
{
    bool started = false; // false: no gbak was found or it could not be started
    bool killed = false;  // it ended by a signal or a crash, before it was done
    int exitCode = -1;    // gbak: 0 success, 1 failure; -1 when it crashed
    QString output;       // what gbak wrote (both channels), or why it did not start
    bool ok() const { return started && !killed && exitCode == 0; }
    // Why it failed, for the user: gbak's own words, or what became of it.
    QString failureText() const;
};

// Why a backup (gbak -b) failed, as far as gbak's words tell: the disk of the
// backup file filled up (gbak then asks for the next volume, which nobody
// gives it), the folder could not be written, or something else.
enum class BackupTrouble { Other, NoSpace, NotWritable };
BackupTrouble backupTrouble(const GbakResult &result);

// The gbak program: beside the program, then on the search path, then where
// Firebird installs it. Empty when there is none.
QString findGbak();

// Runs gbak with these arguments and waits for it to end. Its standard input is
// empty: given a damaged backup gbak asks for the next volume and would wait forever.
GbakResult runGbak(const QStringList &arguments, const GbakAccount &account = {});

// gbak -b: writes a backup of the database, replacing an older file of that name.
GbakResult gbakBackup(const QString &database, const QString &backupFile,
                      const GbakAccount &account = {});
// gbak -c: creates a new database from a backup; fails when the database exists.
GbakResult gbakCreate(const QString &backupFile, const QString &database,
                      const GbakAccount &account = {});

// The file part of a database name ("server:path" gives path).
QString databaseFilePath(const QString &database, QString *server = nullptr);

// True when another attachment holds the database: another process with the
// embedded engine or a server has the file open, or a server lists another user
// attachment. A file that is missing or no database is not in use.
bool databaseInUse(const QString &database, const GbakAccount &account = {});

enum class RestoreStatus {
    Restored,
    BackupMissing,  // no backup file
    GbakMissing,    // gbak not found or not startable
    InUse,          // the database is held by another attachment
    RestoreFailed,  // gbak failed on the backup: damaged file, no backup, ...
    Interrupted,    // gbak was killed before it was done
    NoSpace,        // the disk of the database is full
    NotWritable,    // the database's folder cannot be written (read-only, no rights)
    NotUsable,      // gbak succeeded but the new database does not open
    SwapFailed,     // the files could not be renamed; the live database is back in place
    SwapBroken,     // the live database could not be put back: it waits under `keptFile`
};

struct RestoreResult
{
    RestoreStatus status = RestoreStatus::RestoreFailed;
    QString detail;   // gbak's output or the error text, for the user
    QString cause;    // Interrupted, NoSpace, NotWritable: the cause in a sentence
    QString keptFile; // SwapBroken: where the old database is
    bool ok() const { return status == RestoreStatus::Restored; }
};

// Puts the database back from a backup without ever restoring over the live file:
// gbak -c into a new file in the same folder, checks that gbak ended with 0 and
// that the new file attaches, checks that nobody holds the live database, then
// renames the live file aside, the new one into its place, and only then deletes
// the old one. Every failure removes the new file and leaves the live one as it was.
// The caller must have detached from the database first.
RestoreResult safeRestore(const QString &backupFile, const QString &database,
                          const GbakAccount &account = {});
