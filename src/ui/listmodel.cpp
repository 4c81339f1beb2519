/*
 * Serves typed rows to Qt's views and tracks one current row. The subclass supplies the size,
 * values and keys; this part turns each value into what a view asks for by role. Replacing rows
 * must run between rowsChanging and rowsChanged, which also puts the current row back on the first
 * one.
 */
#include "listmodel.h"
#include "core/calendar.h"
#include "core/money.h"
#include "db/decimal.h"

#include <QDate>

// A table's cells have no children, so a valid parent has no rows.
int ListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : size(); }

int ListModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_columns.size(); }

QVariant ListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= size() || index.column() >= m_columns.size())
        return {};
    return valueData(value(index.row(), index.column()), role);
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
    // Ignoring the row already current also ends the echo when a listener to currentChanged sets
    // the same row back.
    if (row < 0 || row >= size() || row == m_current)
        return;
    m_current = row;
    emit currentChanged(row);
}

qint64 ListModel::currentKey() const { return m_current < 0 ? 0 : key(m_current); }

bool ListModel::locateKey(qint64 key)
{
    // On success this gives true even if the row was current already, in which case no signal is
    // sent.
    for (int row = 0; row < size(); ++row)
        if (this->key(row) == key) {
            setCurrent(row);
            return true;
        }
    return false;
}

void ListModel::rowsChanged()
{
    // Set before endResetModel, so that whoever reacts to the reset finds a row that exists in the
    // new list. The signal follows even if the number is unchanged, because another record may now
    // stand there; an empty list sends -1.
    m_current = size() > 0 ? 0 : -1;
    endResetModel();
    emit currentChanged(m_current);
}

QString ListModel::displayText(const QVariant &v)
{
    if (!v.isValid())
        return QString();
    if (v.userType() == qMetaTypeId<Decimal>())
        return v.value<Decimal>().toMoney();
    if (v.userType() == QMetaType::Double)
        return formatMoney(v.toDouble());
    if (v.userType() == QMetaType::QDate)
        return dateText(v.toDate());
    if (v.userType() == QMetaType::QString) {
        QString s = v.toString();
        // Only trailing blanks go; leading ones stay visible, though the sort role ignores both.
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
        return s;
    }
    return v.toString();
}

QVariant ListModel::valueData(const QVariant &v, int role)
{
    switch (role) {
    case Qt::DisplayRole:
        return displayText(v);
    case SortRole:
        // Sorting compares numbers and dates as such, not their shown text.
        if (v.userType() == qMetaTypeId<Decimal>())
            return v.value<Decimal>().toDouble();
        if (v.userType() == QMetaType::QString)
            return v.toString().trimmed();
        return v;
    case RawRole:
        return v;
    case Qt::TextAlignmentRole:
        // Whole numbers arrive as qint64 through listValue, hence LongLong.
        if (v.userType() == qMetaTypeId<Decimal>() || v.userType() == QMetaType::Double
            || v.userType() == QMetaType::LongLong)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}
