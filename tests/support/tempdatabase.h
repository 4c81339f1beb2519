#pragma once
#include "db/tdb.h"

#include <QTemporaryDir>
#include <memory>

// A fresh embedded database in a temporary folder that is also the program
// folder, with a data module (DB) attached to it. Nothing is shared between tests.
class TempDatabase
{
public:
    // With `withSchema` false the database is empty (no tables).
    explicit TempDatabase(bool withSchema = true);
    ~TempDatabase();

    QString folder() const { return m_dir.path(); }
    QString path() const;
    TDB &db() { return *m_db; }

    // Hooks the schema set-up in once the schema exists; until then an empty database.
    static void (*createSchema)(Connection &);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TDB> m_db;
};
