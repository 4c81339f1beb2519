#pragma once
#include <QAbstractTableModel>
#include <QTableView>

class ListModel;

// A data grid on a list of typed rows a window holds (listmodel.h): it shows
// the columns the list's description gives with their titles (amounts with two
// decimals and a comma, as the list gives them), selects whole rows, and keeps
// its selected row and the list's current row in step both ways. A double click
// or Enter on a row emits rowActivated.
class DbGrid : public QTableView
{
    Q_OBJECT
public:
    explicit DbGrid(QWidget *parent = nullptr);
    // The grid columns the list's description gives.
    void setList(ListModel *list);
    // From now on the columns take the widths of their headings and values so
    // that the whole list fits the grid's width where it can: headings break
    // onto a second line, then at every blank, before a value is cut, and never
    // lose a letter. Kept as the grid is resized or its rows change.
    void fitColumnsToView();
    ListModel *list() const { return m_list; }
    // The grid's column titles, in order.
    QStringList titles() const;
    // The text shown in a cell of the named field.
    QString cellText(int row, const QString &field) const;
    int rowCount() const;

signals:
    void rowActivated();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void watchForFit();
    void fitColumns();
    void followCurrent(int row, int count);
    ListModel *m_list = nullptr;
    bool m_syncing = false;
    class FittedHeader;
    FittedHeader *m_fitted = nullptr;
    bool m_fitting = false;
};
