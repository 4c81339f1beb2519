#pragma once
// A statement prepared once on an attachment, with what its executions need
// read at prepare; internal to src/db.
#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QVector>

namespace Firebird {
class IStatement;
class IMessageMetadata;
class IStatus;
} // namespace Firebird

// A statement text with its :NAME parameters rewritten to '?'.
struct ParsedSql
{
    QString positional;
    QByteArray bytes;        // positional in the database's encoding; empty when it has none
    QStringList names;       // unique, in order of first use
    QVector<int> order;      // for each '?', the index in names
};

struct PreparedColumn
{
    unsigned type = 0; // SQL type without the null bit
    unsigned subType = 0;
    int scale = 0;
    unsigned length = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

// The input message for one combination of value types (see Query::runStatement).
struct InputLayout
{
    Firebird::IMessageMetadata *meta = nullptr;
    unsigned length = 0;
    QVector<PreparedColumn> params;
    QByteArray message; // of `length`, filled anew for each run
};

struct PreparedStatement
{
    QByteArray text; // the statement with '?' parameters, as sent to the server
    Firebird::IStatement *stmt = nullptr;
    unsigned type = 0; // isc_info_sql_stmt_*
    Firebird::IMessageMetadata *input = nullptr; // as declared by the server
    QVector<unsigned> inputTypes;                // declared types without the null bit
    Firebird::IMessageMetadata *output = nullptr;
    unsigned outputLength = 0;
    QByteArray outputMessage; // of outputLength: where each row is fetched to
    Firebird::IStatus *status = nullptr; // for its runs
    QStringList fields;
    QVector<PreparedColumn> columns;
    QHash<QByteArray, InputLayout> layouts; // by the types of the values bound
    bool inUse = false;
    bool keep = true;  // false: freed when its query lets it go (DDL)
    quint64 lastUse = 0;

    ~PreparedStatement(); // frees the statement on the server
};
