#pragma once
#include "dberror.h"

#include <QString>
#include <functional>

// The files beside the live database while it is being replaced or built, and
// what start-up does with the ones that a killed run left behind.
//
// A restore writes the new database under restoreWorkPath (gbak at work), moves
// it to restoredPath once gbak ended well and the file opens (so that name always
// holds a complete database), moves the live file to previousPath, the restored
// one into the live name, and deletes the previous one. A fresh database is built
// under freshWorkPath. No two of these names are shared.
QString restoreWorkPath(const QString &live);  // PAROVENTIS.GDB.new
QString restoredPath(const QString &live);     // PAROVENTIS.GDB.ready
QString previousPath(const QString &live);     // PAROVENTIS.GDB.old
QString freshWorkPath(const QString &live);    // PAROVENTIS.GDB.fresh

// Renames a file; the reason of a failure goes to `error`. Every rename of the
// swap goes through here; tests replace it to stop a swap half-way.
bool renameDatabaseFile(const QString &from, const QString &to, QString *error);
using RenameFunction = std::function<bool(const QString &from, const QString &to, QString *error)>;
void setRenameFunction(RenameFunction rename); // empty: the real rename

enum class Recovery {
    Nothing,   // no restore was interrupted
    Finished,  // the restored database took the live name
    Undone,    // the database as it was before the restore is live again
    Failed,    // files are left that need the user: see `detail`
};

struct RecoveryResult
{
    Recovery outcome = Recovery::Nothing;
    QString detail;
};

// Finishes or undoes a restore that was stopped between its steps, and deletes
// what a killed gbak or a killed fresh-database build left half-written. Call it
// holding the program's single-instance lock, before anything opens the file.
RecoveryResult recoverInterruptedRestore(const QString &live);

// True while a file of an unfinished restore lies beside the live database.
bool restoreLeftoversExist(const QString &live);

// Deletes partial archive copies (BackUp*.GBK.part) that a killed copy left in `folder`.
void removePartialArchives(const QString &folder);

// Lets only the owner read and write the file (children's personal data). Where
// the operating system has no such modes the file keeps what it was given.
void restrictToOwner(const QString &path);

// The database file is missing and the user chose not to create an empty one:
// the program ends so that a copy can be put back.
class DatabaseMissing : public DbError
{
public:
    using DbError::DbError;
};

// ARCHIWUM in the program folder: the archive folder when stale.ini names none.
QString defaultArchiveFolder();
