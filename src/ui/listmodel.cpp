#include "listmodel.h"
#include "db/querymodel.h"

int ListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : size(); }

int ListModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_columns.size(); }

QVariant ListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= size() || index.column() >= m_columns.size())
        return {};
    return QueryModel::valueData(value(index.row(), index.column()), role);
}

QVariant ListModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns.at(section).gridTitle;
    return QAbstractTableModel::headerData(section, o, role);
}

QStringList ListModel::titles() const
{
    QStringList out;
    for (const ListColumnBase &c : m_columns)
        out << c.gridTitle;
    return out;
}

void ListModel::setCurrent(int row)
{
    if (row < 0 || row >= size() || row == m_current)
        return;
    m_current = row;
    emit currentChanged(row);
}

qint64 ListModel::currentKey() const { return m_current < 0 ? 0 : key(m_current); }

bool ListModel::locateKey(qint64 key)
{
    for (int row = 0; row < size(); ++row)
        if (this->key(row) == key) {
            setCurrent(row);
            return true;
        }
    return false;
}

void ListModel::rowsChanged()
{
    m_current = size() > 0 ? 0 : -1;
    endResetModel();
    emit currentChanged(m_current);
}
