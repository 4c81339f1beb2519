#pragma once
#include <QAbstractTableModel>
#include <QTableView>

class Query;
class QueryModel;

// A data grid on one of the data module's grid models: it shows the chosen
// fields with their titles (amounts with two decimals and a comma, as the model
// gives them), selects whole rows, and keeps its selected row and the query's
// current row in step both ways. A double click or Enter on a row emits
// rowActivated.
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
    Query *query() const;
    // The grid's column titles, in order.
    QStringList titles() const;
    // The text shown in a cell of the named field.
    QString cellText(int row, const QString &field) const;
    int rowCount() const;

signals:
    void rowActivated();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void followQuery();
    class Columns;
    Columns *m_columns = nullptr;
    bool m_syncing = false;
};
