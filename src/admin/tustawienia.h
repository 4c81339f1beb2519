#pragma once
#include "data/groupsdata.h"
#include "data/settingsdata.h"
#include "db/concurrentchange.h"

#include <QDialog>
#include <QList>
#include <functional>

class DetailedSettingsPage;
class GeneralSettingsPage;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

// Which settings the dialog edits: the children's with the general ones
// ("Parametry > Ustawienia > Dzieci"), or the employees' ("Pracownicy").
enum class SettingsScope { Children, Employees };

// The settings dialog: how the system charges and records, per group type and in
// general. Writes USTAW, TYPG.DOMYSLNA and two keys of stale.ini, and hands every
// saved value to the settings in force (SettingsData::current).
class TUstawienia : public QDialog
{
    Q_OBJECT
public:
    explicit TUstawienia(SettingsScope scope, QWidget *parent = nullptr);

    SettingsScope scope() const { return m_scope; }
    // What its next showing edits.
    void setScope(SettingsScope scope) { m_scope = scope; }

    void FormShow();
    void ZapiszButClick();
    void ZamknijButClick();

    void CheckKalendarzPClick();
    void CheckReczniePClick();
    void CheckKalendarzSClick();
    void CheckRecznieSClick();
    void RadioGodzinowoPClick();
    void RadioCalyMPClick();
    void RadioGodzinowoZClick();
    void RadioCalyMZClick();
    void CheckZaokStClick();
    void RadioStZlClick();
    void RadioSt01Click();

    QTabWidget *PageControl1;
    GeneralSettingsPage *generalPage;
    DetailedSettingsPage *detailedPage;
    // The pages and their controls, by the names the dialog has always given them.
    QWidget *TabSheet1, *TabSheet2;
    QGroupBox *Panel1, *Panel2, *Panel3;
    QLabel *Label1, *Label4;
    QGroupBox *GroupBoxTyp, *GroupBoxOdsetki, *GroupBoxOplaty, *BoxPrzedsz, *BoxSzkola;
    QGroupBox *GroupBoxStalaP, *GroupBox4, *GroupBoxGodz, *GroupBoxOdpis, *GroupBoxZaok;
    QRadioButton *RadioP, *RadioZ, *RadioBM, *RadioPM, *RadOplZaBiez, *RadOplZaPop;
    QRadioButton *RadioCalyMP, *RadioGodzinowoP, *RadioCalyMZ, *RadioGodzinowoZ;
    QRadioButton *RadGodzDzien, *RadGodzMies, *RadOdpisDz, *RadOdpisMies, *RadioStZl, *RadioSt01;
    QCheckBox *CheckZaokOds, *CheckOdsDoSt, *CheckRozdzOds, *CheckRadaZD, *CheckNrWyc,
        *CheckPrzenZajDod, *CheckZaokSt;
    QCheckBox *CheckKalendarzP, *CheckRecznieP, *CheckKalendarzS, *CheckRecznieS;
    QPushButton *ZapiszBut, *ZamknijBut;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override; // Esc

private:
    void takeControlsOfPages();
    bool employeesMode() const { return m_scope == SettingsScope::Employees; }
    // Runs one group of statements and commits it; the shared fields change only
    // after the commit went through. False when the commit failed.
    bool saveGroup(const std::function<void()> &statements, const std::function<void()> &onCommitted);

    // The rows of USTAW and TYPG as the dialog loaded them. A save writes a row
    // only while it still holds these values, and each write of ours becomes
    // the row's loaded state.
    QList<SettingRow> m_settings;
    QList<GroupTypeRow> m_types;
    void loadRows();
    bool rowsUnchanged();
    // Changes every row of the group (GR) as `change` says.
    void setSetting(GroupType group, const std::function<void(SettingRow &)> &change);
    // DOMYSLNA 1 for the type, 0 for the others.
    void setDefaultType(GroupType type);

    SettingsScope m_scope;
};
