#pragma once
#include "chargeform.h"
#include "data/monthsdata.h"
#include "ui/cardwindow.h"
#include "ui/listmodel.h"
#include "ui/windowlinks.h"
#include "ui/yearbox.h"

#include <memory>

class ActivitiesTab;
class ArrearsTab;
class AttendanceTab;
class ChargeWindowData;
class DbGrid;
class FixedFeeTab;
class ListSearch;
class MealFeeTab;
class MealsTab;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The charge window: one person's charges for a billing month, recalculated,
// reviewed and saved. Opened for children, for employees or for departing
// children, the mode it is given when made; the group type is the employees'
// or the one its type boxes choose. Its tabs share one record (ChargeForm);
// the window loads the person's month into it, runs the charge rules of
// src/core on it after every input in a fixed order, and saves it as one unit.
class TNaliczanie : public TCardWindow, public ChargeWindowLink
{
    Q_OBJECT
public:
    explicit TNaliczanie(ChargeMode mode, QWidget *parent = nullptr);
    ~TNaliczanie() override;

    // First toolbar.
    QComboBox *EdGrupa;
    QCheckBox *CheckPrzedsz, *CheckZlobek;
    // Second toolbar.
    QComboBox *EdWg;
    QLineEdit *EdSzukaj;
    QComboBox *EdMiesiac;
    YearBox *EdRok;
    QLabel *LDziecko;
    // The person list, its legend and "Wszyscy".
    DbGrid *SMDBGrid1;
    QPushButton *WszyscyBut;
    // The tabs and the total.
    QTabWidget *PageControl1;
    MealsTab *tabMeals;
    ActivitiesTab *tabActivities;
    AttendanceTab *tabAttendance;
    FixedFeeTab *tabFixedFee;
    MealFeeTab *tabMealFee;
    ArrearsTab *tabArrears;
    QLineEdit *EdRazem;
    QPushButton *ZapiszBut, *ZamknijBut;

    int chosenMonth = 0;
    int chosenYear = 0;
    const ChargeForm &form() const { return m_form; }

    void FormShow() override;
    void ZamknijButClick() override;

    void fillYearsAndMonth();
    void showHourBands();
    void resetChargeForm();
    void readWrittenOffStatus();

    // Handlers.
    void SMDBGrid1CellClick();
    void EdMiesiacChange();
    void EdRokChange();
    void EdGrupaCloseUp();
    void WszyscyButClick();
    void typeBoxClicked(GroupType type, bool ticked);
    void DodajDButClick();
    void UsunDButClick();
    void ZapiszButClick();

    // The calculation, each part ending with the total.
    void calcFixedFee();
    void calcMeals();

    // What the activity picker uses.
    GroupType groupType() const override;
    int monthId() const override { return m_form.monthId; }
    int activityCount() const override;
    void storeChildBookmark() override;
    void refreshChildList() override;
    void returnToChildBookmark() override;
    void sumActivities() override;
    void calcTotal() override;

    // Rows of persons marked as leaving in the month are drawn red.
    bool personRowLeaving(int row) const;

private:
    void buildToolbars();
    void buildTabs();
    void connectInputs();
    // The group list of the type; `keepChoice` keeps the chosen group chosen.
    void reopenGroups(bool keepChoice = false);
    void loadChildMonth();
    void readAttendance();
    void readCountedMonthPlan();
    // Reads the working list: the grid shows it, the form keeps its lines.
    void readActivities();
    void relayoutActivities();
    void syncInputs();
    bool hourlyType() const;
    // Runs a handler's database work; an engine error is told in Polish.
    template <typename F>
    bool guarded(F &&step);
    void restoreAfterFailedSave();
    bool saveUnit();

    ChargeMode m_mode;
    GroupType m_groupType;
    std::unique_ptr<ChargeWindowData> m_data;
    ListSearch *m_search = nullptr;
    RowList<ChargePersonRow> *m_persons;
    qint32 m_person = 0; // the person last clicked
    ChargeForm m_form;
    bool m_settingBoxes = false;
    qint32 m_bookmark = 0;
};
