#pragma once
#include "dberror.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <utility>

class Query;

// Two workstations may load the same row; the one that saves second must not
// silently overwrite what the first committed. A save therefore compares the
// values it loaded in the WHERE of its UPDATE and counts the rows changed:
//
//     UPDATE GRUPA SET NAZWA = :NAZWA WHERE ID_GRUPA = :ID AND <loaded.condition()>
//     loaded.bind(q); q.exec(); requireRowsChanged(q);
//
// and commitUnit (ui/dbguard.h) rolls the whole unit back on ConcurrentChange and
// shows concurrentChangeText(), so the window keeps the user's input.

// What the user reads when the row changed under the window.
QString concurrentChangeText();

// Another workstation committed a change to (or removed) the row since it was loaded.
class ConcurrentChange : public DbError
{
public:
    ConcurrentChange() : DbError(concurrentChangeText()) {}
};

// Raises ConcurrentChange unless the statement just run changed `expected` rows.
void requireRowsChanged(const Query &q, int expected = 1);

// The values of a row as a window loaded them.
class LoadedRow
{
public:
    // The named columns of the query's current row; a column the query does not
    // select is left out.
    static LoadedRow fromQuery(const Query &q, const QStringList &columns);

    void set(const QString &column, const QVariant &value);
    bool isEmpty() const { return m_values.isEmpty(); }
    QStringList columns() const;
    QVariant value(const QString &column) const;

    // "NAZWA IS NOT DISTINCT FROM :LOADED_NAZWA AND ..." (null equals null), each
    // column prefixed with `alias.` when given; "1 = 1" for no column.
    QString condition(const QString &alias = QString()) const;
    // Binds the parameters of condition().
    void bind(Query &q) const;

private:
    QVector<std::pair<QString, QVariant>> m_values;
};

// Runs `tryLock` (a SELECT ... WITH LOCK in the caller's transaction, which
// fails at once while another transaction holds the row) until it succeeds or
// `waitMs` have passed, so a short unit of another workstation is waited out.
// False when the row stayed held; any other error passes through.
bool lockWithin(int waitMs, const std::function<void()> &tryLock);
