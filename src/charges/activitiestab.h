#pragma once
#include "chargeform.h"
#include "data/activitiesdata.h"
#include "ui/listmodel.h"

#include <QWidget>

class DbGrid;
class QCheckBox;
class QLineEdit;
class QPushButton;

// Tab "Opłaty dod." ("Rada rodziców" where the settings say so): the person's
// activities of the month from the working list, with each activity's hours
// beside its row when they are charged by the hour ("Godzinowo").
class ActivitiesTab : public QWidget
{
    Q_OBJECT
public:
    explicit ActivitiesTab(QWidget *parent = nullptr);

    QPushButton *DodajDBut, *UsunDBut;
    DbGrid *SMDBGrid2;
    QCheckBox *CheckBox1;
    QLineEdit *Edit[10]; // Edit1 ... Edit10

    // Lays the hour boxes out beside the listed activities, each showing its own
    // activity's hours; ticks "Godzinowo" when an activity has more than one hour.
    // Nothing is written back while the boxes are filled.
    void layoutHours(const QList<ActivityLine> &lines);
    void read(ChargeForm &form) const;
    // Whether every hour box beside a listed activity holds its hours; the first
    // that does not is refused with its message.
    bool hoursRead() const;
    // The activity keys beside Edit1..Edit10, as last laid out.
    const std::array<qint64, 10> &rowActivities() const { return m_ids; }
    // The working list as the grid shows it, on its first row.
    void showList(const QList<WorkingActivityRow> &rows) { m_list->setRows(rows); }
    // ID_DODTEMP of the grid's current row, 0 for an empty list.
    qint64 chosenRow() const { return m_list->currentKey(); }
    const QList<WorkingActivityRow> &listedRows() const { return m_list->rows(); }

signals:
    // The user typed hours for the activity beside the box.
    void hoursTyped(qint64 activityId, int hours);
    void byHoursChanged();

private:
    void editChanged(int n);
    RowList<WorkingActivityRow> *m_list;
    std::array<qint64, 10> m_ids{};
    bool m_layingOut = false;
};
