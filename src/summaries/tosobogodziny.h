#pragma once
#include "dailysummaryui.h"
#include "hourcounts.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QTableWidget;

// "Osobogodziny": how many children of a billing month of one group type (and
// optionally one group) spend 1 … 15 hours a day in the paid hourly bands, in
// the free ones and in all five; and its printout. Exactly one type box is
// ticked, the default type's on opening. Every change of type, month, year or
// group counts afresh, and the year list is the chosen type's.
class TOsobogodziny : public TDailySummaryWindow
{
    Q_OBJECT
public:
    explicit TOsobogodziny(ListedGroups groups = ListedGroups::Active, QWidget *parent = nullptr);

    int year = 0;  // from the year box at each count
    int month = 0; // 1..12, 0 when no month is chosen

    // EdRok takes typed years too.
    QCheckBox *CheckZlobek;
    QCheckBox *CheckPrzedsz;
    QLabel *Label1;
    QTableWidget *Tabela; // rows 1 … 15 hours: the hours, "Płatne", "Darmowe", "Ogółem"
    QPushButton *DrukujBut;

    void CheckPrzedszClick();
    void CheckZlobekClick();
    void EdMiesiacChange();
    void EdRokChange();
    void EdGrupaCloseUp();
    void WszyscyButClick();
    void DrukujButClick();

    void fillHoursYears();
    void loadHoursGroups();
    // The counts of the chosen month, type and group, written into the grid.
    void countChildrenByHours();
    HourCounts countsOfChoice();
    ReportDocument hoursPrintout();

    // The type of the ticked box: Kindergarten or Nursery.
    GroupType groupType() const;

protected:
    void FormShow() override;

private:
    void typeBoxClicked(QCheckBox *box);
    void readChoice();

    bool m_filling = false; // the year box is being filled
};
