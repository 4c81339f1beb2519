#include "tdb.h"
#include "databasefiles.h"
#include "dberrortext.h"
#include "programfolder.h"
#include "schema.h"
#include "core/messages.h"

#include <QDir>
#include <QFileInfo>

TDB *DB = nullptr;

TDB::TDB(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DB"));
    if (!DB)
        DB = this;
}

TDB::~TDB()
{
    try {
        IBD.detach();
    } catch (const DbError &) {
    }
    if (DB == this)
        DB = nullptr;
}

QString TDB::settingsPath()
{
    return QDir(programFolder()).filePath(QStringLiteral("stale.ini"));
}

QString TDB::databaseNameFor(const QString &server)
{
    const QString file = QDir(programFolder()).filePath(QStringLiteral("PAROVENTIS.GDB"));
    // This computer's own database is opened by the embedded engine: no server
    // needs to run for the local version.
    if (server.trimmed().isEmpty() || server.trimmed().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return QDir::toNativeSeparators(file);
    return server.trimmed() + QLatin1Char(':') + QDir::toNativeSeparators(file);
}

namespace {

// Before the first attach to a local file: settles an interrupted restore, and
// builds a missing database silently only in a folder that never held one;
// otherwise the user chooses (DatabaseMissing when not to build it).
void prepareLocalDatabase(const QString &name, IniFile &settings)
{
    const QString path = QDir::toNativeSeparators(name);
    const RecoveryResult recovery = recoverInterruptedRestore(name);
    switch (recovery.outcome) {
    case Recovery::Nothing:
        break;
    case Recovery::Finished:
        showMessage(QStringLiteral("Dokończono przywracanie danych, które zostało przerwane."),
                    QStringLiteral("Informacja"), MsgIcon::Information);
        break;
    case Recovery::Undone:
        showMessage(QStringLiteral("Przywracanie danych zostało przerwane. Baza danych jest taka, "
                                   "jaka była przed nim."),
                    QStringLiteral("Informacja"), MsgIcon::Information);
        break;
    case Recovery::Failed:
        // The files of the restore hold the data: nothing is built over them.
        throw DbError(QStringLiteral("Nie można dokończyć przerwanego przywracania danych.\n"
                                     "Należy sprawdzić pliki %1.* w katalogu programu.\n\n%2")
                          .arg(path, recovery.detail));
    }
    // The folder has held a database once: from then on a missing file is news.
    const QString section = QStringLiteral("BAZA");
    const QString used = QStringLiteral("UZYWANA");
    if (QFileInfo::exists(name))
        return;
    if (settings.readBool(section, used, false)) {
        const int answer = messages().show(
            QStringLiteral("Nie znaleziono pliku bazy danych:\n%1\n\n"
                           "Czy utworzyć nową, pustą bazę danych?\n"
                           "Wybierz „Nie”, aby zakończyć program i przywrócić bazę danych z kopii zapasowej.")
                .arg(path),
            QStringLiteral("Ostrzeżenie"), MsgIcon::Warning, MsgYes | MsgNo);
        if (answer != MsgYes)
            throw DatabaseMissing(QStringLiteral("Nie ma pliku bazy danych %1.").arg(path));
    }
    createFreshDatabase(name);
    settings.writeBool(section, used, true);
}

} // namespace

void TDB::DataModuleCreate()
{
    serverName.clear();
    settingsFile = std::make_unique<IniFile>(settingsPath());
    serverName = settingsFile->readString(QStringLiteral("SERWER"), QStringLiteral("S"), QString());
    archiveFolder = settingsFile->readString(QStringLiteral("SERWER"), QStringLiteral("A"), QString());
    // Never the root of a drive: with no folder set, copies go beside the program.
    if (archiveFolder.trimmed().isEmpty())
        archiveFolder = defaultArchiveFolder();
    IBD.setDatabaseName(databaseNameFor(serverName));
    // Only for a local file; a database missing on a server is an error, and so
    // is a file that goes missing later in the run.
    IniFile *settings = settingsFile.get();
    IBD.setBeforeAttach([settings, firstAttach = true](Connection &connection) mutable {
        if (!firstAttach)
            return;
        const QString name = connection.databaseName();
        if (isLocalDatabaseName(name))
            prepareLocalDatabase(name, *settings);
        firstAttach = false;
    });
}

bool TDB::isLocalDatabaseName(const QString &name)
{
    const int colon = name.indexOf(QLatin1Char(':'));
    // "C:\..." is a drive letter, not a server called C.
    return colon < 0 || (colon == 1 && name.at(0).isLetter());
}

namespace {

// Closes the query, sets its statement and binds the values to it; a value
// that does not convert leaves the query closed.
void setUp(Query *q, const QString &sql, const QList<QueryValue> &values)
{
    q->close();
    q->setSql(sql);
    for (const QueryValue &v : values)
        q->setParam(v.name, v.value);
}

void openRows(Query *q)
{
    q->prepare();
    q->open();
}

void execute(Query *q)
{
    q->prepare();
    q->exec();
    q->unprepare();
}

} // namespace

void TDB::openQuery(Query *q, const QString &sql, const QList<QueryValue> &values)
{
    setUp(q, sql, values);
    openRows(q);
}

void TDB::execQuery(Query *q, const QString &sql, const QList<QueryValue> &values)
{
    setUp(q, sql, values);
    execute(q);
}

bool TDB::commitWork()
{
    try {
        IBD.startTransaction();
        IBD.commit();
        return true;
    } catch (const DbError &e) {
        try {
            IBD.rollback();
        } catch (const DbError &) {
        }
        showMessage(dbErrorMessage(e, QStringLiteral("Błąd zapisu danych do bazy.")), QStringLiteral("Błąd"));
        return false;
    }
}

void TDB::rollbackWork()
{
    try {
        IBD.rollback();
    } catch (const DbError &) {
    }
}
