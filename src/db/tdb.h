#pragma once
#include "connection.h"
#include "inifile.h"
#include "query.h"

#include <QObject>
#include <memory>

class QueryModel;

// One named value of openQuery/execQuery, bound as it is: a QString, an
// integer, a QDate, a Decimal (QVariant::fromValue); an invalid QVariant is null.
struct QueryValue
{
    QString name;
    QVariant value;
};

// The data module: the single connection and transaction, the shared queries that
// windows borrow by name, each with a grid model named after it plus "_s", and the
// local settings file.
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

    Query *Query1, *Query2, *Query3, *Query5, *Query6, *Query7, *Query8, *Query9,
        *Query10, *Query11, *Query12, *Query13, *Query14, *Query15, *Query16, *Query17,
        *Query18, *Qgrupa, *Qdzieci;
    QueryModel *Query1_s, *Query2_s, *Query3_s, *Query5_s, *Query6_s, *Query7_s,
        *Query8_s, *Query9_s, *Query10_s, *Query11_s, *Query12_s, *Query13_s, *Query14_s,
        *Query15_s, *Query16_s, *Query17_s, *Query18_s, *Qgrupa_s, *Qdzieci_s;

    Query *query(const QString &name) const;   // a shared query by its name
    QueryModel *source(const QString &name) const; // "Query1_s" ...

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

private:
    QList<Query *> m_queries;
    QList<QueryModel *> m_models;
};

extern TDB *DB;
