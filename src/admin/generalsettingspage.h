#pragma once
#include "core/modes.h"
#include "data/rowmap.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
struct Settings;

// "Ogólne" of the settings dialog (`TabSheet1`): the default group type,
// interest, fees charged in arrears or in advance, the parents' council and the
// activities carried over, and how absences of each type are entered.
class GeneralSettingsPage : public QWidget
{
    Q_OBJECT
public:
    explicit GeneralSettingsPage(QWidget *parent = nullptr);

    QGroupBox *Panel1, *Panel2;
    QLabel *Label1, *Label4;
    QGroupBox *GroupBoxTyp, *GroupBoxOdsetki, *GroupBoxOplaty, *BoxPrzedsz, *BoxSzkola;
    QRadioButton *RadioP, *RadioZ, *RadioBM, *RadioPM, *RadOplZaBiez, *RadOplZaPop;
    QCheckBox *CheckZaokOds, *CheckOdsDoSt, *CheckRozdzOds, *CheckRadaZD, *CheckPrzenZajDod;
    QCheckBox *CheckKalendarzP, *CheckRecznieP, *CheckKalendarzS, *CheckRecznieS;

    // The settings in force.
    void load(const Settings &settings);
    // The absence entry of the first frame (the kindergarten's, or the
    // employees'), and of the nursery's.
    void showFirstAbsence(AbsenceMode mode);
    void showNurseryAbsence(AbsenceMode mode);

    // The general row's settings of this page.
    void store(Settings &settings) const;
    GroupType defaultType() const;
    // RODZAJ of a frame: by calendar, day counts, else not chosen (empty).
    OptInt firstAbsence() const;
    OptInt nurseryAbsence() const;
};

// An hourly fixed fee needs absences as day counts: locked on "Ręcznie".
void lockDayCounts(QCheckBox *calendar, QCheckBox *manual);
void unlockAbsence(QCheckBox *calendar, QCheckBox *manual);
