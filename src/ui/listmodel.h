#pragma once
#include "listcolumns.h"

#include <QAbstractTableModel>
#include <QList>

// The rows a window lists, read from the data module into typed records and
// held by the window, with a current row (the grid's selected row): a
// DbGrid shows them through the columns that describe them. A commit
// elsewhere leaves them as they are; the window reads them again when it wants.
class ListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

    // Of the grid's columns.
    QString field(int column) const { return m_columns.at(column).field; }
    int width(int column) const { return m_columns.at(column).gridWidth; }
    QStringList titles() const;

    // Text shown for a value: Decimal and floating point as "0.00" with a comma,
    // dates as 17.12.2026, CHAR padding trimmed.
    static QString displayText(const QVariant &value);
    // What a grid shows of a value in a role (display, sort, raw value, alignment).
    static constexpr int SortRole = Qt::UserRole + 1;
    static constexpr int RawRole = Qt::UserRole + 2;
    static QVariant valueData(const QVariant &value, int role);

    // The current row; -1 on an empty list.
    int current() const { return m_current; }
    void setCurrent(int row);
    // The key of the current row; 0 on an empty list.
    qint64 currentKey() const;
    // Moves to the first row with that key; false leaves the row as it was.
    bool locateKey(qint64 key);

signals:
    void currentChanged(int row);

protected:
    // The columns the grid shows, from a list's description.
    void setGridColumns(const QVector<ListColumnBase> &columns) { m_columns = columns; }
    // Call around a change of the rows: the list then stands on its first row.
    void rowsChanging() { beginResetModel(); }
    void rowsChanged();

private:
    virtual int size() const = 0;
    virtual QVariant value(int row, int column) const = 0; // of a grid column
    virtual qint64 key(int row) const = 0;

    QVector<ListColumnBase> m_columns;
    int m_current = -1;
};

// A list of one row record.
template <class Row>
class RowList : public ListModel
{
public:
    using Key = std::function<qint64(const Row &)>;

    explicit RowList(const ListColumns<Row> &columns, Key key = {}, QObject *parent = nullptr)
        : ListModel(parent), m_key(std::move(key))
    {
        QVector<ListColumnBase> shown;
        for (const ListColumn<Row> &c : columns)
            if (c.shown()) {
                shown << c;
                m_values << c.value;
            }
        setGridColumns(shown);
    }

    void setRows(QList<Row> rows)
    {
        rowsChanging();
        m_rows = std::move(rows);
        rowsChanged();
    }
    const QList<Row> &rows() const { return m_rows; }
    // Null on an empty list.
    const Row *currentRow() const { return current() < 0 ? nullptr : &m_rows.at(current()); }

private:
    int size() const override { return m_rows.size(); }
    QVariant value(int row, int column) const override { return m_values.at(column)(m_rows.at(row)); }
    qint64 key(int row) const override { return m_key ? m_key(m_rows.at(row)) : 0; }

    QVector<std::function<QVariant(const Row &)>> m_values;
    Key m_key;
    QList<Row> m_rows;
};
