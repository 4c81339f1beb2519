#pragma once
#include <QAbstractTableModel>
#include <QTableView>

class ListModel;
class Query;
class QueryModel;

// A data grid on one of the data module's grid models, or on a list of typed
// rows a window holds (listmodel.h): it shows the chosen fields with their
// titles (amounts with two decimals and a comma, as the model gives them),
// selects whole rows, and keeps its selected row and the query's (or the
// list's) current row in step both ways. A double click or Enter on a row
// emits rowActivated.
class DbGrid : public QTableView
{
    Q_OBJECT
public:
    struct Column
    {
        QString field;
        QString title;
        int width = 0; // 0: the grid's default width
    };

    explicit DbGrid(QWidget *parent = nullptr);
    void setSource(QueryModel *source, const QList<Column> &columns);
    // The same for a grid model of the data module by its name ("Qgrupa_s"), bound
    // when the grid is first used, so a window built before the data module exists
    // can name its source.
    void setSource(const QString &sourceName, const QList<Column> &columns);
    // The grid columns the list's description gives.
    void setList(ListModel *list);
    // From now on the columns take the widths of their headings and values so
    // that the whole list fits the grid's width where it can: headings break
    // onto a second line, then at every blank, before a value is cut, and never
    // lose a letter. Kept as the grid is resized or its rows change.
    void fitColumnsToView();
    Query *query() const; // none on a list
    ListModel *list() const { return m_list; } // none on a query
    // The grid's column titles, in order.
    QStringList titles() const;
    // The text shown in a cell of the named field.
    QString cellText(int row, const QString &field) const;
    int rowCount() const;

signals:
    void rowActivated();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void watchForFit();
    void fitColumns();
    void followQuery();
    void followCurrent(int row, int count);
    void bindPending() const;
    QString m_pendingSource;
    QList<Column> m_pendingColumns;
    class Columns;
    Columns *m_columns = nullptr;
    ListModel *m_list = nullptr;
    bool m_syncing = false;
    class FittedHeader;
    FittedHeader *m_fitted = nullptr;
    bool m_fitting = false;
};
