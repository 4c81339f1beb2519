#include "dbgrid.h"
#include "listmodel.h"
#include "db/query.h"
#include "db/querymodel.h"
#include "db/tdb.h"

#include <QHeaderView>
#include <QKeyEvent>

// Maps the grid's columns to fields of the query by name, so the grid keeps its
// columns whatever statement the shared query holds at the moment.
class DbGrid::Columns : public QAbstractTableModel
{
public:
    Columns(QueryModel *source, const QList<Column> &columns, QObject *parent)
        : QAbstractTableModel(parent), m_source(source), m_columns(columns)
    {
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
        connect(source, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_source->rowCount();
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_columns.size();
    }
    int sourceColumn(int column) const
    {
        return m_source->query()->fieldIndex(m_columns.at(column).field);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        const int col = sourceColumn(index.column());
        if (col < 0)
            return {};
        return m_source->data(m_source->index(index.row(), col), role);
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
            return m_columns.at(section).title;
        return QAbstractTableModel::headerData(section, o, role);
    }
    const QList<Column> &columns() const { return m_columns; }
    QueryModel *source() const { return m_source; }

private:
    QueryModel *m_source;
    QList<Column> m_columns;
};

DbGrid::DbGrid(QWidget *parent) : QTableView(parent)
{
    setObjectName(QStringLiteral("SMDBGrid1"));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit rowActivated();
    });
}

void DbGrid::setSource(QueryModel *source, const QList<Column> &columns)
{
    delete m_columns;
    m_columns = new Columns(source, columns, this);
    setModel(m_columns);
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).width > 0)
            setColumnWidth(i, columns.at(i).width);

    connect(m_columns, &QAbstractItemModel::modelReset, this, &DbGrid::followQuery);
    connect(source->query(), &Query::rowChanged, this, &DbGrid::followQuery);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (m_syncing || !current.isValid())
                    return;
                Query *q = query();
                if (q->row() != current.row()) {
                    m_syncing = true;
                    q->setRow(current.row());
                    m_syncing = false;
                }
            });
    followQuery();
}

void DbGrid::setList(ListModel *list)
{
    m_list = list;
    setModel(list);
    for (int i = 0; i < list->columnCount(); ++i)
        if (list->width(i) > 0)
            setColumnWidth(i, list->width(i));
    const auto follow = [this] { followCurrent(m_list->current(), m_list->rowCount()); };
    connect(list, &QAbstractItemModel::modelReset, this, follow);
    connect(list, &ListModel::currentChanged, this, follow);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        if (m_syncing || !current.isValid())
            return;
        m_syncing = true;
        m_list->setCurrent(current.row());
        m_syncing = false;
    });
    follow();
}

void DbGrid::setSource(const QString &sourceName, const QList<Column> &columns)
{
    m_pendingSource = sourceName;
    m_pendingColumns = columns;
}

void DbGrid::bindPending() const
{
    if (m_columns || m_pendingSource.isEmpty() || !DB)
        return;
    auto *self = const_cast<DbGrid *>(this);
    self->setSource(DB->source(m_pendingSource), m_pendingColumns);
}

void DbGrid::showEvent(QShowEvent *event)
{
    bindPending();
    QTableView::showEvent(event);
}

Query *DbGrid::query() const
{
    bindPending();
    return m_columns ? m_columns->source()->query() : nullptr;
}

QStringList DbGrid::titles() const
{
    if (m_list)
        return m_list->titles();
    bindPending();
    QStringList out;
    if (m_columns)
        for (const Column &c : m_columns->columns())
            out << c.title;
    return out;
}

QString DbGrid::cellText(int row, const QString &field) const
{
    if (m_list) {
        for (int c = 0; c < m_list->columnCount(); ++c)
            if (m_list->field(c) == field)
                return m_list->index(row, c).data().toString();
        return {};
    }
    bindPending();
    if (!m_columns)
        return {};
    for (int c = 0; c < m_columns->columns().size(); ++c)
        if (m_columns->columns().at(c).field == field)
            return m_columns->index(row, c).data().toString();
    return {};
}

int DbGrid::rowCount() const
{
    if (m_list)
        return m_list->rowCount();
    bindPending();
    return m_columns ? m_columns->rowCount() : 0;
}

void DbGrid::followQuery()
{
    if (m_columns)
        followCurrent(query()->row(), m_columns->rowCount());
}

void DbGrid::followCurrent(int row, int count)
{
    if (m_syncing)
        return;
    m_syncing = true;
    if (row >= 0 && row < count) {
        const QModelIndex index = model()->index(row, 0);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(index);
    } else {
        selectionModel()->clearSelection();
    }
    m_syncing = false;
}

void DbGrid::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        emit rowActivated();
        return;
    }
    QTableView::keyPressEvent(event);
}
