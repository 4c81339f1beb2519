#pragma once
#include "db/tdb.h"

#include <QTemporaryDir>
#include <memory>

// A fresh embedded database in a temporary folder that is also the program
// folder, with a data module (DB) attached to it. Nothing is shared between tests.
class TempDatabase
{
public:
    // With the full schema and the seed rows of a fresh installation; with
    // `withSchema` false the database is empty (no tables).
    explicit TempDatabase(bool withSchema = true);
    ~TempDatabase();

    QString folder() const { return m_dir.path(); }
    QString path() const;
    TDB &db() { return *m_db; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TDB> m_db;
};

// Every row of a select on DB's connection as "v1|v2|...": null as "null", texts with
// their padding trimmed, numbers as the database holds them ("12.50"), dates as
// yyyy-mm-dd. For comparing what a table holds in one line.
QStringList selectRows(const QString &sql);

// The number a one-row select gives (its first column), read through a
// connection of its own to `database`: what another workstation, or the next
// start of the program, would see.
qint64 selectNumberFrom(const QString &database, const QString &sql);
