#pragma once
#include "data/activitiesdata.h"
#include "ui/cardinput.h"
#include "ui/formdialog.h"
#include "ui/yearbox.h"

class DbGrid;
class QCheckBox;
class QComboBox;
class QPushButton;
template <class Row>
class RowList;

// The catalogue of additional activities of one group type and billing month,
// told the type each time it is shown: one dialog may serve the run.
// A month that has not been opened yet (no MIESIACP row) shows the activities
// stored under month id 0, which the next opening of a month of the type takes
// over. The archive view lists the archived activities of every month of the
// type. A catalogue of another type than 1 or 2 stays empty.
class TZDodatkowe : public FormDialog
{
    Q_OBJECT
public:
    explicit TZDodatkowe(QWidget *parent = nullptr);

    // Shows the catalogue of the type, modal; gives the dialog's result.
    int showFor(GroupType type);

    QComboBox *EdMiesiac;
    YearBox *EdRok;
    QCheckBox *CheckArch;
    DbGrid *SMDBGrid1;
    QPushButton *NoweBut;
    QPushButton *PoprawBut;
    QPushButton *ArchBut;
    QPushButton *ZamknijBut;

    int month = 0;
    int year = 0;
    int monthId = 0;

    void FormShow() override;
    void readCatalogueMonth();
    void refreshActivityList();
    void CheckArchClick();
    void NoweButClick();
    void PoprawButClick();
    void ArchButClick();
    void ZamknijButClick() override;

    GroupType groupType() const { return m_type; }
    const RowList<ActivityRow> &rows() const { return *m_rows; }

private:
    void readArchive();
    // Shows the activity card; true when it saved.
    bool showCard(EditMode mode, const ActivityRow &shown);

    GroupType m_type = GroupType::All;
    RowList<ActivityRow> *m_rows;
};
