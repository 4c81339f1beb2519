#pragma once
#include "dberror.h"
#include "decimal.h"

#include <QDate>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

class Connection;
struct PreparedStatement;
namespace Firebird {
class IAttachment;
class ITransaction;
} // namespace Firebird

// One row of a select as Firebird fetched it, read in place from the
// statement's output message: valid only during the call it is handed to.
class FetchedRow
{
public:
    // How a column's values come: Integer (SMALLINT, INTEGER, BIGINT), Exact
    // (NUMERIC, DECIMAL), Text (CHAR keeps its padding), Date, Real (FLOAT,
    // DOUBLE PRECISION), Other (timestamps, times, blobs, booleans).
    enum Kind { Integer, Exact, Text, Date, Real, Other };

    int count() const;
    Kind kind(int column) const;
    bool isNull(int column) const;
    // A column of its kind, not null.
    qint64 integer(int column) const;
    Decimal exact(int column) const;
    QString text(int column) const;
    QDate date(int column) const;
    double real(int column) const;
    // Any column, as Query::value gives it.
    QVariant value(int column) const;

private:
    friend class Query;
    FetchedRow(const PreparedStatement &statement, const unsigned char *data, Firebird::IAttachment *attachment,
               Firebird::ITransaction *transaction)
        : m_statement(statement), m_data(data), m_attachment(attachment), m_transaction(transaction)
    {
    }
    const PreparedStatement &m_statement;
    const unsigned char *m_data;
    Firebird::IAttachment *m_attachment;
    Firebird::ITransaction *m_transaction;
};

// A statement with named parameters (:NAME) and, after open(), all its rows in
// memory with a current row. Values: null is an invalid QVariant, texts QString
// (CHAR keeps its padding), integers qint64, NUMERIC Decimal, DATE QDate,
// floating point double.
class Query : public QObject
{
    Q_OBJECT
public:
    Query(Connection *connection, const QString &name, QObject *parent = nullptr);
    ~Query() override;

    QString name() const { return objectName(); }
    Connection *connection() const { return m_connection; }

    // Closes and forgets the values; the statement is prepared once per text on the
    // connection and reused (the same text again keeps it).
    void setSql(const QString &sql);
    QString sql() const { return m_sql; }
    QStringList paramNames() const { return m_paramNames; }
    bool hasParam(const QString &name) const;
    int paramIndex(const QString &name) const; // -1 when missing
    // Binds every occurrence of :NAME; an unknown name raises DbError.
    void setParam(const QString &name, const QVariant &value);
    // Binds the parameter paramIndex() gave.
    void setParamAt(int index, const QVariant &value);
    // paramIndex() of each name, worked out once per statement text and list:
    // a run that binds a wide row per person looks no name up. Valid until the
    // next call or setSql().
    const QVector<int> &paramIndexes(const QStringList &names) const;
    void clearParams();

    void prepare();
    void unprepare(); // gives the statement back to the connection for reuse
    void open();  // a SELECT: fetches every row, stands on the first
    void exec();  // any other statement; values of RETURNING become the one row
    void close(); // forgets the rows; grids bound to it go empty
    // A SELECT whose rows go one by one, as fetched, to `row` and are kept
    // nowhere: a read of many rows holds one at a time. The query stays closed.
    void fetchRows(const std::function<void(const FetchedRow &)> &row);
    // The position of each name among the statement's fields (-1 when missing),
    // worked out once per prepared statement: a read that decodes every row
    // looks no name up. Prepares the statement. Valid until the next call or
    // until the statement is given back.
    const QVector<int> &fieldIndexes(const QStringList &names);
    bool isOpen() const { return m_open; }
    int rowsAffected() const { return m_rowsAffected; }

    int recordCount() const { return m_rows.size(); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    int row() const { return m_row; }
    void setRow(int row);
    void first() { setRow(0); }
    void next() { setRow(m_row + 1); }
    bool eof() const { return m_row >= m_rows.size(); }
    // Moves to the first row whose field equals value; false leaves the row as it was.
    bool locate(const QString &field, const QVariant &value);

    QStringList fieldNames() const { return m_fields; }
    int fieldIndex(const QString &field) const; // -1 when missing
    QVariant value(const QString &field) const; // current row; an unknown field raises DbError
    QVariant value(int row, int column) const { return m_rows.at(row).at(column); }
    bool isNull(const QString &field) const { return !value(field).isValid(); }
    // Conversions in the way the established code reads fields: a null number is 0,
    // a null text is "", an integer from a text converts or raises DbError.
    qint64 asInt(const QString &field) const;
    QString asString(const QString &field) const;
    long double asNumber(const QString &field) const;
    float asFloat(const QString &field) const { return static_cast<float>(asNumber(field)); }
    Decimal asDecimal(const QString &field) const;
    QDate asDate(const QString &field) const;

private:
    void ensurePrepared();
    // Rows go to `handler` when given, otherwise into the query.
    void runStatement(const std::function<void(const FetchedRow &)> *handler);

    Connection *m_connection;
    QString m_sql;
    QString m_positionalSql;
    QByteArray m_positionalBytes;
    QStringList m_paramNames;       // unique, in order of first use
    QVector<int> m_paramOrder;      // for each '?', the index in m_paramNames
    QVector<QVariant> m_values;     // per unique name
    QVector<bool> m_bound;
    // Name lists paramIndexes() has seen; a kept copy shares the caller's data,
    // so the same list is recognised by its address.
    mutable QVector<QPair<QStringList, QVector<int>>> m_indexCache;
    // The same for fieldIndexes(), per prepared statement.
    QVector<QPair<QStringList, QVector<int>>> m_fieldCache;
    PreparedStatement *m_prepared = nullptr;
    bool m_open = false;
    int m_rowsAffected = 0;
    QStringList m_fields;
    QVector<QVector<QVariant>> m_rows;
    int m_row = 0;

    friend class Connection;
};

// Rewrites :NAME parameters to '?' outside string literals, quoted identifiers and
// comments; DDL and EXECUTE BLOCK are left as they stand. Gives the names in order.
QString rewriteNamedParams(const QString &sql, QStringList *namesInOrder);
// True for a statement that changes the schema (as rewriteNamedParams leaves alone).
bool isDdlStatement(const QString &sql);

// Converts between Unicode and the database's ISO-8859-2 bytes; a character with
// no ISO-8859-2 byte raises DbError rather than becoming "?".
QByteArray toIso88592(const QString &text);
QString fromIso88592(const char *data, int length);
