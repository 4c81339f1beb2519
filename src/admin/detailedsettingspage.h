#pragma once
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QRadioButton;
struct Settings;

// "Szczegółowe" of the settings dialog (`TabSheet2`): how the fixed fee of each
// type is charged, hourly fees counted and refunded, the fee rounded, and
// whether the statement number shows.
class DetailedSettingsPage : public QWidget
{
    Q_OBJECT
public:
    explicit DetailedSettingsPage(QWidget *parent = nullptr);

    QGroupBox *Panel3, *GroupBoxStalaP, *GroupBox4, *GroupBoxGodz, *GroupBoxOdpis, *GroupBoxZaok;
    QRadioButton *RadioCalyMP, *RadioGodzinowoP, *RadioCalyMZ, *RadioGodzinowoZ;
    QRadioButton *RadGodzDzien, *RadGodzMies, *RadOdpisDz, *RadOdpisMies, *RadioStZl, *RadioSt01;
    QCheckBox *CheckZaokSt, *CheckNrWyc;

    // The settings in force; the employees' settings leave the
    // kindergarten's fee and the rounding choice alone.
    void load(const Settings &settings, bool employees);
    // This page's settings; a rounding choice counts only while it can be made.
    void store(Settings &settings) const;
};
