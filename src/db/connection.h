#pragma once
#include "dberror.h"
#include "prepared.h"

#include <QByteArray>
#include <QList>
#include <QHash>
#include <QMultiHash>
#include <QString>
#include <QVariant>
#include <QVector>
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
    // Runs before each statement of a query on this attachment, with its text.
    // Tests raise through it the engine errors they cannot provoke (a full disk).
    void setBeforeStatement(std::function<void(const QString &sql)> hook) { m_beforeStatement = std::move(hook); }
    void beforeStatement(const QString &sql) const
    {
        if (m_beforeStatement)
            m_beforeStatement(sql);
    }

    void attach();
    void detach(); // ends the transaction with a rollback, closes every query
    // The program is ending: rolls back, detaches and refuses every later attach,
    // so that code still running after the end cannot open a new unit of work.
    void shutDown();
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

    // Statements are prepared once per text and attachment and reused across
    // commits until detach. A query takes one that no other query holds (so each
    // has its own cursor), preparing it on first need, and gives it back when its
    // text changes. A failed prepare leaves nothing behind.
    PreparedStatement *acquireStatement(const QByteArray &text);
    void releaseStatement(PreparedStatement *statement);
    // A DDL statement is about to run (through `runner`, which keeps its own): the
    // other statements are freed now and again at the end of the transaction, so
    // none outlives the metadata it was prepared on.
    void schemaChanging(Query *runner = nullptr);
    // The parameters of a statement text, rewritten once per text.
    const ParsedSql &parse(const QString &sql);
    int preparedStatements() const { return m_prepared; } // held by queries or idle
    quint64 prepareCount() const { return m_prepareCount; } // prepares sent to the server

    // Sees every statement a query runs, as sent (with '?') and with the values of
    // its parameters in order, just before it runs: the benchmarks replay a run's
    // database work from it. Empty by default.
    using StatementTrace = std::function<void(const QByteArray &text, const QVector<QVariant> &values)>;
    void setStatementTrace(StatementTrace trace) { m_trace = std::move(trace); }
    const StatementTrace &statementTrace() const { return m_trace; }

private:
    void closeQueries();
    void freeStatements(Query *except = nullptr);
    void endTransaction();

    QString m_databaseName;
    QString m_user;
    QString m_password;
    std::function<void(Connection &)> m_beforeAttach;
    StatementTrace m_trace;
    std::function<void(const QString &)> m_beforeStatement;
    Firebird::IAttachment *m_att = nullptr;
    Firebird::ITransaction *m_tra = nullptr;
    QList<Query *> m_queries;
    QMultiHash<QByteArray, PreparedStatement *> m_idle;
    QHash<QString, ParsedSql> m_parsed;
    int m_prepared = 0;
    quint64 m_prepareCount = 0;
    quint64 m_useClock = 0;
    bool m_schemaChanged = false;
    bool m_shutDown = false;
};

// Called before the first Firebird call of the process: when /tmp/firebird is not
// usable by this user, points FIREBIRD_LOCK at a folder of the user's own.
void prepareFirebirdEnvironment();

// Firebird's client library answers SIGINT and SIGTERM by cutting every
// attachment of the process, so the program's own rollback and detach would
// meet dead handles. From this call on it keeps them and calls `requested`
// instead (on a thread of Firebird's: it may only wake the program).
void keepAttachmentsOnSignals(void (*requested)());
