#pragma once
#include "summarywindow.h"
#include "core/modes.h"
#include "data/chargesdata.h"
#include "data/summariesdata.h"
#include "ui/yearbox.h"

template <class Row>
class RowList;
class DbGrid;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
struct ReportDocument;

// "Zestawienie do księgowości": one billing month's charges with each person's
// plan, narrowed by group type, group, payment way and departing settlements;
// the note of the chosen group and month; and four printouts. It opens on the
// default group type; its type boxes choose the type from then on.
class TKsiegowosc : public SummaryWindow
{
    Q_OBJECT
public:
    explicit TKsiegowosc(QWidget *parent = nullptr);

    int year = 0;
    int month = 0;          // 1..12, 0 when none
    int departingValue = 0; // 1 while "Odchodzące" is ticked
    qint64 monthId = 0;     // ID_MIESIACP of the chosen month of the group type, 0 when none

    QComboBox *EdMiesiac;
    YearBox *EdRok;
    QGroupBox *GroupBox1;
    QCheckBox *CheckPrzedsz, *CheckZlobek, *CheckPrac, *CheckO;
    QComboBox *EdGrupa;
    QPushButton *CzyscBut;
    QGroupBox *RWplata;
    QRadioButton *RWplataWszystkie, *RWplataGotowka, *RWplataPrzelew;
    DbGrid *SMDBGrid1;
    QPlainTextEdit *LMDMemo1;
    QLabel *LMiesiac;
    QPushButton *DrukujBut, *ZywienieBut, *StalaBut, *DodBut;

    void EdMiesiacChange();
    void EdRokChange();
    void typeBoxClick(QCheckBox *box, GroupType type);
    void CheckOClick();
    void RWplataClick();
    void EdGrupaCloseUp();
    void CzyscButClick();
    void DrukujButClick();
    void ZywienieButClick();
    void StalaButClick();
    void DodButClick();

    void fillSummaryYears();
    void refreshSummary();
    void showSummaryMonth();

    // The type of the ticked box; All while none is ticked.
    GroupType groupType() const { return m_type; }
    int paymentKind() const; // RWplata: 0 "Wszystkie", 1 "Gotówka", 2 "Przelew"
    qint64 groupId() const;  // 0: every group
    AccountingFilter filter() const;

    // The printouts as the buttons show them.
    ReportDocument summaryPrintout();
    ReportDocument mealsPrintout();
    ReportDocument fixedFeePrintout();

protected:
    void FormShow() override;

private:
    void loadGroups();
    void limitNote();

    GroupType m_type = GroupType::All;
    RowList<AccountingSummaryRow> *m_rows;
    GroupNote m_note; // as loaded for the chosen group and month
};
