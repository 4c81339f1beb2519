#pragma once
#include "dberror.h"

#include <QList>
#include <QString>
#include <functional>

namespace Firebird {
class IAttachment;
class ITransaction;
} // namespace Firebird

class Query;

// One attachment with at most one transaction (write, read committed, record
// versions, no wait). Queries open it on demand; a commit closes every query.
class Connection
{
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // A plain path opens the file with the embedded engine; "host:path" goes to a
    // server. The account comes from ISC_USER/ISC_PASSWORD unless set here.
    void setDatabaseName(const QString &name) { m_databaseName = name; }
    QString databaseName() const { return m_databaseName; }
    void setCredentials(const QString &user, const QString &password);

    // Runs once before each attach; the fresh-database set-up hooks in here.
    void setBeforeAttach(std::function<void(Connection &)> hook) { m_beforeAttach = std::move(hook); }

    void attach();
    void detach(); // ends the transaction with a rollback, closes every query
    bool isAttached() const { return m_att != nullptr; }

    void startTransaction();
    bool inTransaction() const { return m_tra != nullptr; }
    void commit();   // closes every query, then commits
    void rollback(); // closes every query, then rolls back

    // Attaches and starts the transaction when needed.
    Firebird::ITransaction *transaction();
    Firebird::IAttachment *attachment();

    // Runs a statement as it stands (DDL, no parameters) in the current transaction.
    void executeImmediate(const QString &sql);

    // Creates a new database file: page size 8192, character set ISO8859_2, dialect 3.
    static void createDatabase(const QString &name, const QString &user = QString(),
                               const QString &password = QString());

    void registerQuery(Query *q) { m_queries.append(q); }
    void unregisterQuery(Query *q) { m_queries.removeAll(q); }

private:
    void closeQueries();
    void releaseStatements();

    QString m_databaseName;
    QString m_user;
    QString m_password;
    std::function<void(Connection &)> m_beforeAttach;
    Firebird::IAttachment *m_att = nullptr;
    Firebird::ITransaction *m_tra = nullptr;
    QList<Query *> m_queries;
};

// Called before the first Firebird call of the process: when /tmp/firebird is not
// usable by this user, points FIREBIRD_LOCK at a folder of the user's own.
void prepareFirebirdEnvironment();
