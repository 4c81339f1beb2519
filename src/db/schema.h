#pragma once
#include <QString>
#include <QStringList>

class Connection;

// The database schema of the whole program, kept in one place: a fresh database,
// the tests and the benchmark all build from these statements.

// Every CREATE TABLE / GENERATOR / TRIGGER statement of a fresh database, in order.
QStringList schemaStatements();
// The secondary indexes (look-ups by person, month, billing month, payment and
// arrears). They change no result, only speed.
QStringList indexStatements();
// Keys that make the database refuse a second copy of a row that two
// workstations may write at the same moment: a month of a group type opened
// twice, a person's regular (or departing) charges of a month written twice.
struct UniqueKey
{
    QString name;
    QString table;
    QString columns; // "MIESIAC, ROK, TYPG"
    QString createSql() const;
};
QList<UniqueKey> uniqueKeys();
// The rows a fresh database holds; run after the tables are committed.
QStringList seedStatements();

// Builds the whole schema with its indexes and seed rows on an empty database.
// Commits on its own (tables first, then the rows) and returns with no
// transaction open. Raises DbError and leaves the work uncommitted on failure.
void createSchema(Connection &connection);

// Creates a new embedded database file at `path` holding the schema and the seed
// rows. The file is built under a temporary name and moved into place only when
// complete, so a failure never leaves a half-made database behind.
void createFreshDatabase(const QString &path);

// GEN_<table>_<key> and the before-insert trigger TIG_<table>_<key> that gives a
// new row its key from that generator when the row comes without one.
QString generatorName(const QString &table, const QString &key);
QString keyTriggerSql(const QString &table, const QString &key);

// The CREATE statement of a table of the schema (empty for an unknown name).
QString createTableSql(const QString &table);

// The tables of a fresh database, in creation order.
QStringList schemaTables();
