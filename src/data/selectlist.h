#pragma once
#include "rowmap.h"

// The select list of a row record that no one table holds (a join, a computed
// figure): each field with the expression it is read from, written once. The
// statement's columns and the reading of its rows both come from it.
template <class Row>
class SelectList
{
public:
    struct Field
    {
        QString name;
        QString source; // "D.IMIE", or an expression given the field's name
        std::function<void(Row &, const QVariant &)> set;
        // Reads the field from a column of a fetched row; when empty, through set.
        std::function<void(Row &, const FetchedRow &, int)> fetch = {};
    };

    explicit SelectList(QVector<Field> fields) : m_fields(std::move(fields)) { nameFields(); }

    // Every column of a table's record, read from alias.COLUMN into the row's
    // base record, then the fields of its own.
    template <class Base>
    SelectList(const RowMap<Base> &table, const QString &alias, const QVector<Field> &own)
    {
        for (const Column<Base> &c : table.columns()) {
            const auto set = c.set;
            std::function<void(Row &, const FetchedRow &, int)> fetch;
            if (c.fetch)
                fetch = [read = c.fetch](Row &r, const FetchedRow &f, int at) { read(r, f, at); };
            m_fields.append({c.name, alias + QLatin1Char('.') + c.name, [set](Row &r, const QVariant &v) { set(r, v); },
                             std::move(fetch)});
        }
        m_fields += own;
        nameFields();
    }

    // "N.ID_NALEZNOSC, D.IMIE, CAST(N.RAZEMPL - N.WPLATA AS NUMERIC(7,2)) AS BRAK"
    QString columns() const
    {
        QStringList out;
        for (const Field &f : m_fields)
            out << (f.source.endsWith(QLatin1Char('.') + f.name) ? f.source : f.source + QStringLiteral(" AS ") + f.name);
        return out.join(QStringLiteral(", "));
    }

    // Every row of the statement, run now and read as fetched (the query
    // keeps none); a missing field raises DbError.
    QList<Row> fetchAll(Query &q) const { return fetchAllRecords<Row>(q, m_names, m_fields); }
    // The same, handing each row to `each` instead of keeping it.
    template <class Each>
    void fetchEach(Query &q, Each &&each) const
    {
        fetchRecords<Row>(q, m_names, m_fields, std::forward<Each>(each));
    }

    // Every row of an open query; a missing field raises DbError.
    QList<Row> readAll(const Query &q) const
    {
        QList<Row> out;
        if (q.isEmpty())
            return out;
        QVector<int> at;
        at.reserve(m_fields.size());
        for (const Field &f : m_fields) {
            const int i = q.fieldIndex(f.name);
            if (i < 0)
                throw DbError(QStringLiteral("Pole %1 nie istnieje w zapytaniu %2.").arg(f.name, q.name()));
            at << i;
        }
        out.reserve(q.recordCount());
        for (int row = 0; row < q.recordCount(); ++row) {
            Row r;
            for (int i = 0; i < m_fields.size(); ++i)
                m_fields.at(i).set(r, q.value(row, at.at(i)));
            out.append(std::move(r));
        }
        return out;
    }

private:
    void nameFields()
    {
        for (const Field &f : m_fields)
            m_names << f.name;
    }

    QVector<Field> m_fields;
    QStringList m_names;
};

// A field of a row record (its own or its base record's) and where it is read from.
template <class Row, class T, class Base>
typename SelectList<Row>::Field selectField(const char *name, const QString &source, T Base::*member)
{
    return {QString::fromLatin1(name), source,
            [member](Row &r, const QVariant &v) { rowvalue::fromVariant(v, r.*member); },
            [member](Row &r, const FetchedRow &f, int at) { rowvalue::fromFetched(f, at, r.*member); }};
}
#define PV_SELECT(Row, NAME, SOURCE) selectField<Row>(#NAME, QStringLiteral(SOURCE), &Row::NAME)
