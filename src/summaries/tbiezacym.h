#pragma once
#include "statementselection.h"
#include "summarywindow.h"
#include "core/modes.h"
#include "data/chargesdata.h"
#include "ui/report.h"
#include "ui/yearbox.h"

#include <functional>
#include <optional>

class DbGrid;
template <class Row>
class RowList;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QMenu;
class QRadioButton;

// "Zestawienie miesięczne": the charges rows of one billing month with their
// persons, narrowed by group type, group, payment state, departing settlements
// and payment kind; prints them as the monthly statement and starts, for the
// same selection, the hours statement, the transfer forms and the notices.
// Only reads the database. It opens on the default group type; its type boxes
// choose the type from then on.
class TBiezacyM : public SummaryWindow
{
    Q_OBJECT
public:
    explicit TBiezacyM(QWidget *parent = nullptr);

    int year = 0;
    int month = 0;          // 1..12, 0 while the type has no month
    int departingOnly = 0;  // 1 exactly while "Odchodzące" is ticked
    bool currentRowOnly = false; // one-shot flag of the grid's popup items

    QComboBox *EdMiesiac;
    YearBox *EdRok;
    QGroupBox *GroupBox1;
    QCheckBox *CheckPrzedsz;
    QCheckBox *CheckZlobek;
    QCheckBox *CheckPrac;
    QComboBox *EdGrupa;
    QPushButton *CzyscBut;
    QCheckBox *CheckWpl;
    QCheckBox *CheckZap;
    QCheckBox *CheckNZap;
    QCheckBox *CheckW;
    QCheckBox *CheckO;
    QGroupBox *RWplata;
    QRadioButton *RWszystkie;
    QRadioButton *RGotowka;
    QRadioButton *RPrzelew;
    DbGrid *SMDBGrid1;
    QLabel *LMiesiac;
    QPushButton *DrukujBut;
    QPushButton *LMDButton1;
    QPushButton *DrukujPrzelBut;
    QPushButton *DrukujKwitBut;
    QPushButton *DrukujKw2But;
    QDateEdit *Od;
    QDateEdit *Do;
    QCheckBox *CheckData;
    QGroupBox *Sortowanie;
    QRadioButton *RadData;
    QRadioButton *RadNazwisko;
    QRadioButton *RadNumer;
    QCheckBox *CheckPP;
    QMenu *PopDrukuj;
    QAction *Drukujprzelew;
    QAction *Drukujkwitek1;
    QAction *Drukujkwitek2;

    // The type of the ticked box; All while none is ticked.
    GroupType groupType() const { return m_type; }
    // The position of RWplata: 0 "Wszystkie", 1 "Gotówka", 2 "Przelew".
    int paymentKind() const;
    // The chosen group's key, 0 for all groups.
    qint64 groupId() const;

    void fillStatementYears();
    void refreshStatement();
    void showStatementMonth();

    void EdMiesiacChange();
    void EdRokChange();
    void typeBoxClicked(QCheckBox *box, GroupType type);
    void EdGrupaCloseUp();
    void CzyscButClick();
    void filterBoxClicked(QCheckBox *box);
    void DrukujButClick();
    void LMDButton1Click();

    // What the window has chosen, for the printouts of the selection. Reads the
    // one-shot flag; it does not clear it.
    StatementSelection selection() const;
    // Runs a printout of the selection, then clears the one-shot flag, so the
    // buttons print the whole selection again.
    using SelectionPrintout = std::function<bool(QWidget *, const StatementSelection &)>;
    void printSelection(const SelectionPrintout &printout);
    // A popup item: the same printout for the person of the grid's current row.
    void printCurrentRow(const SelectionPrintout &printout);

    // The monthly statement of the list as it stands.
    ReportDocument statementPrintout() const;
    // The hours statement; none (after the message saying why) for a type that
    // is not charged by hours.
    std::optional<ReportDocument> hoursPrintout();

protected:
    void FormShow() override;

private:
    void reopenGroups();
    void clearGroup();
    bool hourlyType() const;
    QString filterTitle() const;

    bool m_filling = false; // the year and month boxes are being filled from code
    GroupType m_type = GroupType::All;
    RowList<ChargesListRow> *m_rows;
};
