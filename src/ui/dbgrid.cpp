#include "dbgrid.h"
#include "listmodel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyleOptionHeaderV2>

#include <numeric>

// A header that shows its titles broken onto the lines their fitted widths need.
class DbGrid::FittedHeader : public QHeaderView
{
public:
    explicit FittedHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {}

    QStringList shown; // by section; empty: the model's title as it stands
    int fittedWidth = -1; // the room the widths were fitted to

    // The size of a section holding `text`, as the style sizes it, in bold: the
    // sections of a selected row are drawn bold.
    QSize needs(int section, const QString &text) const
    {
        QStyleOptionHeaderV2 option;
        initStyleOption(&option);
        QHeaderView::initStyleOptionForIndex(&option, section);
        option.text = text;
        QFont bold = font();
        bold.setBold(true);
        option.fontMetrics = QFontMetrics(bold);
        return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
    }
    int widthFor(int section, const QString &text) const { return needs(section, text).width(); }

    // The title broken at blanks into the fewest lines that fit `width`; its own
    // line breaks stay.
    QString wrapped(int section, const QString &title, int width) const
    {
        if (widthFor(section, title) <= width)
            return title;
        QStringList lines;
        for (const QString &line : title.split(QLatin1Char('\n'))) {
            QString current;
            for (const QString &word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const QString longer = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
                if (!current.isEmpty() && widthFor(section, longer) > width) {
                    lines << current;
                    current = word;
                } else {
                    current = longer;
                }
            }
            lines << current;
        }
        return lines.join(QLatin1Char('\n'));
    }
    // The narrowest width at which a one-line title takes two lines.
    int twoLineWidth(int section, const QString &title) const
    {
        int best = widthFor(section, title);
        const QStringList words = title.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (title.contains(QLatin1Char('\n')))
            return best;
        for (int at = 1; at < words.size(); ++at)
            best = qMin(best, widthFor(section, words.mid(0, at).join(QLatin1Char(' ')) + QLatin1Char('\n')
                                                     + words.mid(at).join(QLatin1Char(' '))));
        return best;
    }
    // The width of its longest word.
    int wordWidth(int section, const QString &title) const
    {
        int widest = 0;
        for (const QString &line : title.split(QLatin1Char('\n')))
            for (const QString &word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                widest = qMax(widest, widthFor(section, word));
        return widest;
    }

protected:
    void initStyleOptionForIndex(QStyleOptionHeader *option, int section) const override
    {
        QHeaderView::initStyleOptionForIndex(option, section);
        if (section < shown.size() && !shown.at(section).isEmpty())
            option->text = shown.at(section);
    }
};

namespace {

int sum(const QVector<int> &widths) { return std::accumulate(widths.begin(), widths.end(), 0); }

// The widest of the choices (each narrower than the one before) that fits
// `room`, with the room left over shared out towards the wider choice above it;
// the narrowest when none fits.
QVector<int> spread(const QVector<QVector<int>> &choices, int room)
{
    for (int k = 0; k < choices.size(); ++k) {
        const QVector<int> &narrow = choices.at(k);
        if (sum(narrow) > room)
            continue;
        if (k == 0)
            return narrow;
        const QVector<int> &wide = choices.at(k - 1);
        const qint64 extra = room - sum(narrow);
        const qint64 span = sum(wide) - sum(narrow);
        QVector<int> out = narrow;
        for (int c = 0; c < out.size(); ++c)
            out[c] += int((wide.at(c) - narrow.at(c)) * extra / span);
        return out;
    }
    return choices.last();
}

} // namespace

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
    watchForFit();
}

void DbGrid::fitColumnsToView()
{
    if (m_fitted)
        return;
    m_fitted = new FittedHeader(this);
    setHorizontalHeader(m_fitted);
    // As the table's own header is.
    m_fitted->setSectionsClickable(true);
    m_fitted->setHighlightSections(true);
    m_fitted->setStretchLastSection(true);
    // The widths are fitted to what the columns hold, narrower than the
    // style's smallest section where a column holds a digit.
    m_fitted->setMinimumSectionSize(1);
    watchForFit();
}

void DbGrid::watchForFit()
{
    if (!m_fitted || !model())
        return;
    // After the header's own handling of a reset, which sets every width anew.
    connect(model(), &QAbstractItemModel::modelReset, this, &DbGrid::fitColumns, Qt::UniqueConnection);
    fitColumns();
}

void DbGrid::fitColumns()
{
    if (!m_fitted || !model() || m_fitting)
        return;
    m_fitting = true;
    const int count = model()->columnCount();
    QStringList titles;
    QVector<int> whole(count), twoLines(count), words(count);
    for (int c = 0; c < count; ++c) {
        const QString title = model()->headerData(c, Qt::Horizontal).toString();
        titles << title;
        const int values = qMax(0, sizeHintForColumn(c));
        whole[c] = qMax(values, m_fitted->widthFor(c, title));
        twoLines[c] = qMax(values, m_fitted->twoLineWidth(c, title));
        words[c] = qMax(values, m_fitted->wordWidth(c, title));
    }
    const int room = viewport()->width();
    QVector<int> widths = spread({whole, twoLines, words}, room);
    // Room to spare goes to every column alike, what is left of it to the last.
    if (const int spare = room - sum(widths); spare > 0 && count > 0) {
        for (int &width : widths)
            width += spare / count;
        widths.last() += spare % count;
    }
    m_fitted->shown.clear();
    int height = 0;
    for (int c = 0; c < count; ++c) {
        setColumnWidth(c, widths.at(c));
        m_fitted->shown << m_fitted->wrapped(c, titles.at(c), widths.at(c));
        height = qMax(height, m_fitted->needs(c, m_fitted->shown.last()).height());
    }
    m_fitted->fittedWidth = room;
    m_fitted->setMinimumHeight(height);
    m_fitted->viewport()->update();
    updateGeometries();
    m_fitting = false;
}

void DbGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    // Also when a scroll bar comes or goes: the room is the viewport's.
    if (m_fitted && m_fitted->fittedWidth != viewport()->width())
        fitColumns();
}


QStringList DbGrid::titles() const
{
    return m_list ? m_list->titles() : QStringList();
}

QString DbGrid::cellText(int row, const QString &field) const
{
    if (m_list) {
        for (int c = 0; c < m_list->columnCount(); ++c)
            if (m_list->field(c) == field)
                return m_list->index(row, c).data().toString();
    }
    return {};
}

int DbGrid::rowCount() const
{
    return m_list ? m_list->rowCount() : 0;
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
