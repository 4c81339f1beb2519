#pragma once
#include "db/decimal.h"
#include "db/query.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

// Row records hold one field per column, named as the column. NULL is:
// std::nullopt for numbers, an invalid QDate for dates, a null QString for
// texts (an empty text read from the database is empty, not null). Primary keys
// are never NULL: 0 stands for a row not inserted yet.
using OptInt = std::optional<int>;
using OptKey = std::optional<qint64>;
using OptDecimal = std::optional<Decimal>;
using OptDouble = std::optional<double>;

namespace rowvalue {

QVariant toVariant(qint64 v);
QVariant toVariant(const OptInt &v);
QVariant toVariant(const OptKey &v);
QVariant toVariant(const OptDecimal &v);
QVariant toVariant(const OptDouble &v);
QVariant toVariant(const QDate &v);
QVariant toVariant(const QString &v);

void fromVariant(const QVariant &v, qint64 &out);
void fromVariant(const QVariant &v, OptInt &out);
void fromVariant(const QVariant &v, OptKey &out);
void fromVariant(const QVariant &v, OptDecimal &out);
void fromVariant(const QVariant &v, OptDouble &out);
void fromVariant(const QVariant &v, QDate &out);
void fromVariant(const QVariant &v, QString &out);

// A column of a fetched row into a field, as fromVariant of its value would
// give it; a column of the field's own kind is read without a QVariant.
void fromFetched(const FetchedRow &row, int column, qint64 &out);
void fromFetched(const FetchedRow &row, int column, OptInt &out);
void fromFetched(const FetchedRow &row, int column, OptKey &out);
void fromFetched(const FetchedRow &row, int column, OptDecimal &out);
void fromFetched(const FetchedRow &row, int column, OptDouble &out);
void fromFetched(const FetchedRow &row, int column, QDate &out);
void fromFetched(const FetchedRow &row, int column, QString &out);

// Equal as the database compares them: NUMERIC by value whatever its scale.
bool same(const QVariant &a, const QVariant &b);

} // namespace rowvalue

// One column of a row record: its name and how its field converts.
template <class Row>
struct Column
{
    QString name;
    std::function<QVariant(const Row &)> get;
    std::function<void(Row &, const QVariant &)> set;
    // Reads the field from a column of a fetched row; when empty, through set.
    std::function<void(Row &, const FetchedRow &, int)> fetch;
};

template <class Row, class T>
Column<Row> column(const char *name, T Row::*field)
{
    return {QString::fromLatin1(name),
            [field](const Row &r) { return rowvalue::toVariant(r.*field); },
            [field](Row &r, const QVariant &v) { rowvalue::fromVariant(v, r.*field); },
            [field](Row &r, const FetchedRow &f, int at) { rowvalue::fromFetched(f, at, r.*field); }};
}
#define PV_COLUMN(Row, NAME) column(#NAME, &Row::NAME)

// Runs a select and reads each row into a record through `fields` (a record's
// columns or select list) as it arrives: no row is kept as values beside its
// record. `names` are the fields' names, by which the statement's columns are
// found once per prepared statement; a missing one raises DbError. `each` gets
// every record as it is read.
template <class Row, class Fields, class Each>
void fetchRecords(Query &q, const QStringList &names, const Fields &fields, Each &&each)
{
    const QVector<int> &at = q.fieldIndexes(names);
    for (int i = 0; i < at.size(); ++i)
        if (at.at(i) < 0)
            throw DbError(QStringLiteral("Pole %1 nie istnieje w zapytaniu %2.").arg(names.at(i), q.name()));
    // A copy: the positions stay put while a row's handling runs other statements.
    const QVector<int> positions = at;
    q.fetchRows([&](const FetchedRow &f) {
        Row r;
        for (int i = 0; i < positions.size(); ++i) {
            const auto &field = fields.at(i);
            if (field.fetch)
                field.fetch(r, f, positions.at(i));
            else
                field.set(r, f.value(positions.at(i)));
        }
        each(std::move(r));
    });
}

// The same, keeping every record.
template <class Row, class Fields>
QList<Row> fetchAllRecords(Query &q, const QStringList &names, const Fields &fields)
{
    QList<Row> out;
    fetchRecords<Row>(q, names, fields, [&out](Row &&r) { out.append(std::move(r)); });
    return out;
}

// A table's column list, written once, and the statements built from it. The
// key (when the table has one) is the first column; a generated key comes from
// the table's trigger and back through RETURNING.
template <class Row>
class RowMap
{
public:
    RowMap(const QString &table, const QString &key, bool generatedKey, QVector<Column<Row>> columns)
        : m_table(table), m_key(key), m_generatedKey(generatedKey), m_columns(std::move(columns))
    {
        for (const Column<Row> &c : m_columns) {
            m_names << c.name;
            m_loadedNames << QStringLiteral("O_") + c.name;
        }
    }

    QString table() const { return m_table; }
    QString key() const { return m_key; }
    bool generatedKey() const { return m_generatedKey; }
    const QVector<Column<Row>> &columns() const { return m_columns; }
    QStringList names() const { return m_names; }

    // "SELECT <every column> FROM <table> <tail>"
    QString selectSql(const QString &tail) const
    {
        return QStringLiteral("SELECT %1 FROM %2 %3").arg(names().join(QStringLiteral(", ")), m_table, tail);
    }
    // Every column but a generated key, which comes back from RETURNING.
    QString insertSql() const
    {
        QStringList cols, params;
        for (const Column<Row> &c : m_columns)
            if (!isGenerated(c)) {
                cols << c.name;
                params << QLatin1Char(':') + c.name;
            }
        QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(m_table, cols.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
        if (m_generatedKey)
            sql += QStringLiteral(" RETURNING ") + m_key;
        return sql;
    }
    // Sets every column to :NAME where the key is :K and every column still
    // holds the loaded value :O_NAME, so a row another workstation changed
    // meanwhile is left alone (no row changed).
    QString updateSql() const
    {
        QStringList sets, checks;
        for (const Column<Row> &c : m_columns)
            if (c.name != m_key) {
                sets << QStringLiteral("%1 = :%1").arg(c.name);
                checks << QStringLiteral("%1 IS NOT DISTINCT FROM :O_%1").arg(c.name);
            }
        return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :PV_KEY AND %4")
            .arg(m_table, sets.join(QStringLiteral(", ")), m_key, checks.join(QStringLiteral(" AND ")));
    }

    // The position of each column among the fields of an open query; a missing
    // one raises DbError.
    QVector<int> fieldsOf(const Query &q) const
    {
        QVector<int> out;
        out.reserve(m_columns.size());
        for (const Column<Row> &c : m_columns) {
            const int at = q.fieldIndex(c.name);
            if (at < 0)
                throw DbError(QStringLiteral("Pole %1 nie istnieje w zapytaniu %2.").arg(c.name, q.name()));
            out << at;
        }
        return out;
    }
    // The current row; past the last row every field is NULL.
    Row read(const Query &q) const
    {
        const QVector<int> fields = fieldsOf(q);
        if (!q.eof())
            return read(q, q.row(), fields);
        Row r;
        for (const Column<Row> &c : m_columns)
            c.set(r, QVariant());
        return r;
    }
    Row read(const Query &q, int row, const QVector<int> &fields) const
    {
        Row r;
        for (int i = 0; i < m_columns.size(); ++i)
            m_columns.at(i).set(r, q.value(row, fields.at(i)));
        return r;
    }
    // Every row of the statement, run now and read as fetched (the query
    // keeps none); a missing field raises DbError.
    QList<Row> fetchAll(Query &q) const { return fetchAllRecords<Row>(q, m_names, m_columns); }
    // The same, handing each row to `each` instead of keeping it.
    template <class Each>
    void fetchEach(Query &q, Each &&each) const
    {
        fetchRecords<Row>(q, m_names, m_columns, std::forward<Each>(each));
    }
    QList<Row> readAll(const Query &q) const
    {
        QList<Row> out;
        if (q.isEmpty())
            return out;
        const QVector<int> fields = fieldsOf(q);
        out.reserve(q.recordCount());
        for (int row = 0; row < q.recordCount(); ++row)
            out.append(read(q, row, fields));
        return out;
    }
    // Binds :NAME of every column the statement names.
    void bindValues(Query &q, const Row &r) const { bind(q, r, m_names); }
    // Binds :O_NAME, the loaded values an update compares.
    void bindLoaded(Query &q, const Row &r) const { bind(q, r, m_loadedNames); }

    // Names of the columns whose values differ between two records.
    QStringList differences(const Row &a, const Row &b) const
    {
        QStringList out;
        for (const Column<Row> &c : m_columns)
            if (!rowvalue::same(c.get(a), c.get(b)))
                out << c.name;
        return out;
    }

private:
    bool isGenerated(const Column<Row> &c) const { return m_generatedKey && c.name == m_key; }
    void bind(Query &q, const Row &r, const QStringList &names) const
    {
        const QVector<int> &params = q.paramIndexes(names);
        for (int i = 0; i < m_columns.size(); ++i)
            if (params.at(i) >= 0)
                q.setParamAt(params.at(i), m_columns.at(i).get(r));
    }

    QString m_table;
    QString m_key;
    bool m_generatedKey;
    QVector<Column<Row>> m_columns;
    QStringList m_names;       // the columns'
    QStringList m_loadedNames; // O_ and the columns'
};

// A statement of a module: SQL set once, prepared on first use and kept
// prepared across commits (the connection frees it at detach).
class Statement
{
public:
    Statement(Connection &connection, const QString &sql) : m_query(&connection, QStringLiteral("data"))
    {
        m_query.setSql(sql);
    }
    Query &operator*() { return m_query; }
    Query *operator->() { return &m_query; }

private:
    Query m_query;
};

// The rows a select gives, read through `map` (a RowMap or a SelectList) as
// they are fetched; the statement stays closed, ready for its next use.
template <class Map>
auto readRows(Statement &select, const Map &map)
{
    return map.fetchAll(*select);
}

// The same, handing each row to `each` as it is read: a run that keeps only
// part of what it reads holds one whole row at a time.
template <class Row>
using EachRow = std::function<void(const Row &)>;
template <class Map, class Each>
void forEachRow(Statement &select, const Map &map, Each &&each)
{
    map.fetchEach(*select, std::forward<Each>(each));
}

// Load, insert, update and delete of one keyed table.
template <class Row>
class KeyedTable
{
public:
    KeyedTable(Connection &c, const RowMap<Row> &map)
        : m_map(map),
          m_load(c, map.selectSql(QStringLiteral("WHERE %1 = :PV_KEY").arg(map.key()))),
          m_insert(c, map.insertSql()),
          m_update(c, map.updateSql()),
          m_remove(c, QStringLiteral("DELETE FROM %1 WHERE %2 = :PV_KEY").arg(map.table(), map.key()))
    {
    }

    const RowMap<Row> &map() const { return m_map; }

    std::optional<Row> load(qint64 key)
    {
        m_load->setParam(QStringLiteral("PV_KEY"), key);
        std::optional<Row> row;
        m_map.fetchEach(*m_load, [&row](Row &&r) {
            if (!row)
                row = std::move(r);
        });
        return row;
    }
    // The new row's key: the generated one, or the row's own.
    qint64 insert(const Row &row)
    {
        m_map.bindValues(*m_insert, row);
        m_insert->exec();
        qint64 key = 0;
        if (m_map.generatedKey())
            key = m_insert->asInt(m_map.key());
        else
            key = m_map.columns().first().get(row).toLongLong();
        m_insert->close();
        return key;
    }
    // Writes `changed` over the row only while it still holds what `loaded`
    // holds; false when another workstation changed or deleted it meanwhile.
    bool update(const Row &loaded, const Row &changed)
    {
        m_map.bindValues(*m_update, changed);
        m_map.bindLoaded(*m_update, loaded);
        m_update->setParam(QStringLiteral("PV_KEY"), m_map.columns().first().get(loaded));
        m_update->exec();
        return m_update->rowsAffected() > 0;
    }
    bool remove(qint64 key)
    {
        m_remove->setParam(QStringLiteral("PV_KEY"), key);
        m_remove->exec();
        return m_remove->rowsAffected() > 0;
    }
    // The rows a select of this table's columns gives.
    QList<Row> rows(Statement &select) { return readRows(select, m_map); }
    // The same, one row at a time.
    void forEach(Statement &select, const EachRow<Row> &each) { forEachRow(select, m_map, each); }

private:
    const RowMap<Row> &m_map;
    Statement m_load;
    Statement m_insert;
    Statement m_update;
    Statement m_remove;
};
