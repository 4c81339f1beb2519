#pragma once
#include <QAbstractTableModel>
#include <QHash>

class Query;

// A read-only grid model over a query's fetched rows. Amounts (NUMERIC) show with
// two decimals and the Polish comma; SortRole gives the raw value for sorting.
// Closing the query empties the model; opening it again fills it.
class QueryModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int SortRole = Qt::UserRole + 1;
    static constexpr int RawRole = Qt::UserRole + 2;

    explicit QueryModel(Query *query, QObject *parent = nullptr);
    Query *query() const { return m_query; }

    // Optional column titles by field name; fields without one show their name.
    void setTitle(const QString &field, const QString &title) { m_titles.insert(field, title); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

    // Text shown for a value: Decimal and floating point as "0.00" with a comma,
    // dates as 17.12.2026, CHAR padding trimmed.
    static QString displayText(const QVariant &value);
    // What a grid shows of a value in a role (display, sort, raw value, alignment).
    static QVariant valueData(const QVariant &value, int role);

private:
    Query *m_query;
    QHash<QString, QString> m_titles;
};
