/*
 * Presents a query's in-memory rows to Qt views without copying them: each cell is read from the
 * query when a view asks. The query's opened and closed signals reset the model, so views drop
 * their old indexes and ask again. Cell values pass through one static function that picks the
 * form for a role, so it also works without a model.
 */
#include "querymodel.h"
#include "query.h"
#include "core/calendar.h"
#include "core/money.h"

#include <QDate>

QueryModel::QueryModel(Query *query, QObject *parent) : QAbstractTableModel(parent), m_query(query)
{
    connect(query, &Query::opened, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(query, &Query::closed, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

// A valid parent means a cell, and cells of a flat table have no children.
int QueryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_query->recordCount();
}

int QueryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_query->fieldNames().size();
}

QString QueryModel::displayText(const QVariant &v)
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
        // Only trailing blanks go; leading ones stay visible, whereas SortRole ignores both.
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
        return s;
    }
    return v.toString();
}

QVariant QueryModel::data(const QModelIndex &index, int role) const
{
    // Closing the query drops the count to 0, so an older index gets an empty value instead of
    // reading past the rows.
    if (!index.isValid() || index.row() >= m_query->recordCount())
        return {};
    return valueData(m_query->value(index.row(), index.column()), role);
}

QVariant QueryModel::valueData(const QVariant &v, int role)
{
    switch (role) {
    case Qt::DisplayRole:
        return displayText(v);
    case SortRole:
        // A double compares by size; as text, 10,00 would sort before 9,00.
        if (v.userType() == qMetaTypeId<Decimal>())
            return v.value<Decimal>().toDouble();
        if (v.userType() == QMetaType::QString)
            return v.toString().trimmed();
        return v;
    case RawRole:
        return v;
    case Qt::TextAlignmentRole:
        if (v.userType() == qMetaTypeId<Decimal>() || v.userType() == QMetaType::Double
            || v.userType() == QMetaType::LongLong)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant QueryModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, o, role);
    const QStringList fields = m_query->fieldNames();
    if (section < 0 || section >= fields.size())
        return {};
    return m_titles.value(fields.at(section), fields.at(section));
}
