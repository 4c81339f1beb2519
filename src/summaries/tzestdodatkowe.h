#pragma once
#include "summarywindow.h"
#include "core/modes.h"
#include "data/activitiesdata.h"
#include "ui/yearbox.h"

template <class Row>
class RowList;
class DbGrid;
class QCheckBox;
class QComboBox;
class QGroupBox;

// "Opłaty dodatkowe": for one month, each additional activity somebody takes,
// with the number of persons, the fee less the deduction carried over from the
// previous month, and the month's total; narrowed to a group type and a group.
// It opens on the default group type; its type boxes choose the type from then on.
class TZestDodatkowe : public SummaryWindow
{
    Q_OBJECT
public:
    explicit TZestDodatkowe(QWidget *parent = nullptr);

    int year = 0;
    int month = 0; // 1..12

    QComboBox *EdGrupa;
    QComboBox *EdMiesiac;
    YearBox *EdRok;
    QPushButton *WszyscyBut;
    QGroupBox *GroupBox1;
    QCheckBox *CheckZlobek, *CheckPrzedsz;
    DbGrid *SMDBGrid1;

    void EdMiesiacChange();
    void EdRokChange();
    void typeBoxClick(QCheckBox *box, GroupType type);
    void EdGrupaCloseUp();
    void WszyscyButClick();

    void fillActivityYears();
    void loadActivityGroups();
    void computeActivitySummary();

    // The type of the ticked box; All while none is ticked.
    GroupType groupType() const { return m_type; }

protected:
    void FormShow() override;

private:
    qint64 groupId() const;

    GroupType m_type = GroupType::All;
    RowList<ActivitySummaryRow> *m_rows;
};
