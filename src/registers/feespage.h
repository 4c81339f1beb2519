#pragma once
#include "data/activitiesdata.h"
#include "data/monthsdata.h"
#include "data/personsdata.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
template <class Row>
class RowList;

// "Opłaty" of the child card: the standing plan's meals, fixed fee and hours by
// band, and the working list of activities (never shown).
class FeesPage : public QWidget
{
    Q_OBJECT
public:
    explicit FeesPage(QWidget *parent = nullptr);

    QCheckBox *CheckZywienie;
    QDateEdit *ZywienieOd;
    QCheckBox *CheckZywienieB;
    QDateEdit *ZywienieDo;
    QCheckBox *ChS1, *ChS2, *ChO, *ChP, *ChK;
    QLineEdit *EdProcentZyw, *EdZwolWyz, *EdZObiad, *EdZAll;
    QCheckBox *Stawka[8]; // Stawka1 ... Stawka8
    QGroupBox *RKwStalejD;
    QRadioButton *RKwStalejD1, *RKwStalejD2;
    QLineEdit *EdProcentOp;
    QLabel *LGodziny, *LDodGodziny;
    QLineEdit *EdGodziny;
    QLineEdit *DodGodziny;
    QGroupBox *PanelGodz; // "Stawki opłaty stałej - dzienna liczba godzin"
    QLabel *od[5], *do_[5], *kw[5];
    QLineEdit *godz[5]; // godz1 ... godz5
    QWidget *activitySection;

    // The radio group's chosen item: 0 "stawka 1", 1 "stawka 2", -1 none.
    int kwStalejD() const;
    void setKwStalejD(int index);

    // The controls of the plan that are locked once the child has months.
    QList<QWidget *> feeControls() const;
    void lockFees();
    bool feesLocked() const { return m_feesLocked; }

    // A new card's plan: every fee control open, the shipped numbers.
    void setDefaults();
    void load(const StandingPlanRow &plan);
    // The fees (`fees`) and band hours (`hours`) as the boxes hold them, of a
    // child (`children`) or of an employee's plan.
    void store(StandingPlanRow &plan, bool children, bool fees, bool hours) const;

    // The band rates (of the group type's hourly fixed fee) in place of the
    // non-standard rates, or those rates back.
    void showHourly(bool hourly, const std::array<std::optional<HourlyRateRow>, 5> &rates);
    // The band hours of the stored plan, 0 without one.
    void showHours(const std::optional<StandingPlanRow> &plan);
    void setHoursEnabled(bool enabled);

    // The working list of activities, as the card read it last.
    void showActivities(const QList<WorkingActivityRow> &rows);

private:
    bool m_feesLocked = false;
    RowList<WorkingActivityRow> *m_activities;
};
