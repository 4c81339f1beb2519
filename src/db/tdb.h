#pragma once
#include "connection.h"
#include "inifile.h"
#include "query.h"

#include <QObject>
#include <memory>

// One named value of openQuery/execQuery, bound as it is: a QString, an
// integer, a QDate, a Decimal (QVariant::fromValue); an invalid QVariant is null.
struct QueryValue
{
    QString name;
    QVariant value;
};

// The data module: the single connection and its transaction, the local settings
// file, and the data modules of the tables (data/datamodules.h). Windows read and
// write rows only through those modules; openQuery/execQuery serve the schema's
// upgrade and tests, on queries of their own.
class TDB : public QObject
{
    Q_OBJECT
public:
    explicit TDB(QObject *parent = nullptr);
    ~TDB() override;

    void DataModuleCreate();

    Connection IBD;
    QString serverName;
    QString archiveFolder;
    std::unique_ptr<IniFile> settingsFile;

    // Closes the query, sets the statement, binds the named values, prepares and
    // opens it. Database errors and unknown names raise DbError.
    void openQuery(Query *q, const QString &sql, const QList<QueryValue> &values = {});
    // The same for a statement without rows: bind, prepare, execute, unprepare; no commit.
    void execQuery(Query *q, const QString &sql, const QList<QueryValue> &values = {});

    // Commits the transaction (closing every query). On failure rolls back, shows
    // "Błąd zapisu danych do bazy." once, with the cause explained below it
    // (dberrortext.h), and returns false, so the caller keeps the user's input and
    // never reports the step as saved.
    bool commitWork();
    // Ends a failed unit of work: rolls back, closing every query.
    void rollbackWork();

    // PAROVENTIS.GDB in the program folder (for an empty name or "localhost"), or
    // "server:<program folder>/PAROVENTIS.GDB".
    static QString databaseNameFor(const QString &serverName);
    static QString settingsPath(); // stale.ini in the program folder
    // True for a file the embedded engine opens, false for "server:path".
    static bool isLocalDatabaseName(const QString &name);

    // The modules of the shared tables on IBD: DB->data().persons() ... in code
    // that includes data/datamodules.h, whose dataModules(TDB &) this calls.
    template <class Db = TDB>
    auto &data()
    {
        return dataModules(static_cast<Db &>(*this));
    }

    // What a higher layer keeps on IBD (the data modules): made by it on first
    // use, freed before the connection.
    struct Attached
    {
        virtual ~Attached() = default;
    };
    std::unique_ptr<Attached> attached; // after IBD: goes before the connection does
};

extern TDB *DB;
