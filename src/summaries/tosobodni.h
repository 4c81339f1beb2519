#pragma once
#include "dailysummaryui.h"
#include "mealdays.h"
#include "core/modes.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QTableWidget;

// "Osobodni": for every working day of a billing month, how many persons were
// served each of the five meals, with the sums valued at the month's prices;
// its printout, and the printout of one date's absence and meal-deduction marks.
// It opens on the default group type; its type boxes choose the type from then
// on (none ticked: all types).
class TOsobodni : public TDailySummaryWindow
{
    Q_OBJECT
public:
    explicit TOsobodni(ListedGroups groups = ListedGroups::Active, QWidget *parent = nullptr);

    int year = 0;        // the chosen year; 0 while the type has no billing month
    int month = 0;       // 1..12, set by each count
    int monthLength = 0; // days of that month, set by each count
    std::array<float, kMealCount> mealPrice{}; // S1, S2, O, P, K, set by each count

    // The type of the ticked box; All while none is ticked.
    GroupType groupType() const { return m_type; }

    QLabel *LUwaga1;
    QLabel *LUwaga2;
    QCheckBox *CheckZlobek;
    QCheckBox *CheckPrzedsz;
    QCheckBox *CheckPrac;
    QTableWidget *Tabela; // one row per counted day, columns as the headings
    QLabel *Label1, *Label7, *Label18, *Label19;       // "Suma", "Stawka", "Wartość", "Wartość razem:"
    QLabel *Label6, *Label5, *Label2, *Label3, *Label4; // sums of S1, S2, O, P, K
    QLabel *Label8, *Label9, *Label10, *Label11, *Label12;  // prices
    QLabel *Label13, *Label14, *Label15, *Label16, *Label17; // values
    QLabel *LRazem;
    QDateEdit *Od;
    QPushButton *LMDButton1; // "Pokaż"
    QPushButton *DrukujBut;

    void CheckPrzedszClick();
    void CheckZlobekClick();
    void CheckPracClick();
    void EdMiesiacChange();
    void EdRokChange();
    void EdGrupaCloseUp();
    void WszyscyButClick();
    void DrukujButClick();
    void LMDButton1Click();

    void fillMealDaysYears();
    void checkAbsenceEntryMode();
    void loadMealDaysGroups();
    void countMealsPerDay();

    // The day-table printout of the last count, and one date's marks.
    ReportDocument dayTablePrintout() const;
    ReportDocument dayAbsencesPrintout();

    // The labels of the sums, prices and values, in meal order.
    QList<QLabel *> sumLabels() const { return {Label6, Label5, Label2, Label3, Label4}; }
    QList<QLabel *> priceLabels() const { return {Label8, Label9, Label10, Label11, Label12}; }
    QList<QLabel *> valueLabels() const { return {Label13, Label14, Label15, Label16, Label17}; }

protected:
    void FormShow() override;

private:
    void typeBoxClicked(QCheckBox *box, GroupType type);
    bool monthChosen() const;
    std::optional<BillingMonthRow> priceMonth();

    GroupType m_type = GroupType::All;
    QVector<MealDayRow> m_rows; // the last count
};
