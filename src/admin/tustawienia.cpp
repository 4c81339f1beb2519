/*
 * Edits the program's settings, which live in three places: database rows, the Settings object in
 * force and the local ini file. FormShow takes a snapshot of the rows and fills the two pages from
 * it and from the settings in force. ZapiszButClick first checks that snapshot against the
 * database, then writes in small groups, each with its own commit, and copies values into the
 * settings in force only after their commit. The ini values come last. Employees mode uses a
 * reduced set of controls, and Main->dialogOpen stays 1 until the dialog is left.
 */
#include "tustawienia.h"
#include "detailedsettingspage.h"
#include "generalsettingspage.h"
#include "settingscontrols.h"
#include "core/messages.h"
#include "data/datamodules.h"
#include "db/dberrortext.h"
#include "db/tdb.h"
#include "ui/dbguard.h"
#include "ui/tmainbase.h"
#include "ui/windowfinish.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <tuple>

namespace {

// The flag columns hold text, so a switch is stored as "1" or "0" and not as a number.
QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

TUstawienia::TUstawienia(SettingsScope scope, QWidget *parent) : QDialog(parent), m_scope(scope)
{
    setObjectName(QStringLiteral("Ustawienia"));
    setWindowTitle(QStringLiteral("Ustawienia"));
    // CustomizeWindowHint drops the default title bar buttons and only the title is asked for
    // again, so the window has no close button there.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The pages are created without a parent. addTab below hands them to the tab widget, which
    // then owns and deletes them.
    generalPage = new GeneralSettingsPage;
    detailedPage = new DetailedSettingsPage;
    TabSheet1 = generalPage;
    TabSheet2 = detailedPage;
    PageControl1->addTab(TabSheet1, QStringLiteral("Ogólne"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Szczegółowe"));
    // Has to run after both pages exist and before the connect calls below, which use the pointers
    // it fills in.
    takeControlsOfPages();

    ZapiszBut = settingscontrols::make<QPushButton>(this, "ZapiszBut", QStringLiteral("Zapisz"));
    ZamknijBut = settingscontrols::make<QPushButton>(this, "ZamknijBut", QStringLiteral("Zamknij"));
    makeDefaultButton(ZapiszBut);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ZapiszBut);
    buttons->addWidget(ZamknijBut);
    auto *main = new QVBoxLayout(this);
    main->addWidget(PageControl1);
    main->addLayout(buttons);

    connect(ZapiszBut, &QPushButton::clicked, this, &TUstawienia::ZapiszButClick);
    connect(ZamknijBut, &QPushButton::clicked, this, &TUstawienia::ZamknijButClick);
    // Only the user's clicks: setting a control from code runs no rule.
    connect(CheckKalendarzP, &QCheckBox::clicked, this, &TUstawienia::CheckKalendarzPClick);
    connect(CheckRecznieP, &QCheckBox::clicked, this, &TUstawienia::CheckReczniePClick);
    connect(CheckKalendarzS, &QCheckBox::clicked, this, &TUstawienia::CheckKalendarzSClick);
    connect(CheckRecznieS, &QCheckBox::clicked, this, &TUstawienia::CheckRecznieSClick);
    connect(RadioGodzinowoP, &QRadioButton::clicked, this, &TUstawienia::RadioGodzinowoPClick);
    connect(RadioCalyMP, &QRadioButton::clicked, this, &TUstawienia::RadioCalyMPClick);
    connect(RadioGodzinowoZ, &QRadioButton::clicked, this, &TUstawienia::RadioGodzinowoZClick);
    connect(RadioCalyMZ, &QRadioButton::clicked, this, &TUstawienia::RadioCalyMZClick);
    connect(CheckZaokSt, &QCheckBox::clicked, this, &TUstawienia::CheckZaokStClick);
    connect(RadioStZl, &QRadioButton::clicked, this, &TUstawienia::RadioStZlClick);
    connect(RadioSt01, &QRadioButton::clicked, this, &TUstawienia::RadioSt01Click);
}

// Copies the pages' control pointers into the dialog's own members, so the click rules and
// FormShow can reach them directly. The controls still belong to the pages, so the dialog must not
// delete them. A control added to a page and used by the dialog needs a line here, or its member
// stays unset.
void TUstawienia::takeControlsOfPages()
{
    GeneralSettingsPage &g = *generalPage;
    Panel1 = g.Panel1;
    Panel2 = g.Panel2;
    Label1 = g.Label1;
    Label4 = g.Label4;
    GroupBoxTyp = g.GroupBoxTyp;
    GroupBoxOdsetki = g.GroupBoxOdsetki;
    GroupBoxOplaty = g.GroupBoxOplaty;
    BoxPrzedsz = g.BoxPrzedsz;
    BoxSzkola = g.BoxSzkola;
    RadioP = g.RadioP;
    RadioZ = g.RadioZ;
    RadioBM = g.RadioBM;
    RadioPM = g.RadioPM;
    RadOplZaBiez = g.RadOplZaBiez;
    RadOplZaPop = g.RadOplZaPop;
    CheckZaokOds = g.CheckZaokOds;
    CheckOdsDoSt = g.CheckOdsDoSt;
    CheckRozdzOds = g.CheckRozdzOds;
    CheckRadaZD = g.CheckRadaZD;
    CheckPrzenZajDod = g.CheckPrzenZajDod;
    CheckKalendarzP = g.CheckKalendarzP;
    CheckRecznieP = g.CheckRecznieP;
    CheckKalendarzS = g.CheckKalendarzS;
    CheckRecznieS = g.CheckRecznieS;

    DetailedSettingsPage &d = *detailedPage;
    Panel3 = d.Panel3;
    GroupBoxStalaP = d.GroupBoxStalaP;
    GroupBox4 = d.GroupBox4;
    GroupBoxGodz = d.GroupBoxGodz;
    GroupBoxOdpis = d.GroupBoxOdpis;
    GroupBoxZaok = d.GroupBoxZaok;
    RadioCalyMP = d.RadioCalyMP;
    RadioGodzinowoP = d.RadioGodzinowoP;
    RadioCalyMZ = d.RadioCalyMZ;
    RadioGodzinowoZ = d.RadioGodzinowoZ;
    RadGodzDzien = d.RadGodzDzien;
    RadGodzMies = d.RadGodzMies;
    RadOdpisDz = d.RadOdpisDz;
    RadOdpisMies = d.RadOdpisMies;
    RadioStZl = d.RadioStZl;
    RadioSt01 = d.RadioSt01;
    CheckZaokSt = d.CheckZaokSt;
    CheckNrWyc = d.CheckNrWyc;
}

void TUstawienia::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A show that comes from the window system, such as a restore after minimising, must not
    // reload the controls, as that would discard choices not yet saved.
    if (event->spontaneous())
        return;
    // FormShow reads the database, and an exception must not leave a Qt event handler, so the
    // error is shown here.
    try {
        FormShow();
    } catch (const DbError &e) {
        showDbError(e);
    }
}

// Prepares the controls for the current mode and then fills them. The steps build on one another:
// the enabling comes first, the rows and stored values follow, and the absence locks come last
// because they depend on which fee buttons the load has checked.
void TUstawienia::FormShow()
{
    Main->dialogOpen = 1;
    CheckKalendarzP->setChecked(false);
    CheckRecznieP->setChecked(false);

    const bool employees = employeesMode();
    // These controls have no use in employees mode and are disabled there. CheckKalendarzP and
    // CheckRecznieP are left out because that mode uses them for the employees' own absence mode.
    QWidget *const generalOnly[] = {
        RadioP, RadioZ, RadioBM, RadioPM, CheckZaokOds, Label4, CheckOdsDoSt, CheckRadaZD,
        CheckKalendarzS, CheckRecznieS, RadioCalyMP, RadioGodzinowoP, RadioCalyMZ, RadioGodzinowoZ,
        RadGodzMies, RadGodzDzien, CheckZaokSt, RadioStZl, RadioSt01,
    };
    for (QWidget *w : generalOnly)
        w->setEnabled(!employees);
    if (employees) {
        BoxPrzedsz->setTitle(QStringLiteral("Pracownicy"));
        RadioCalyMP->setChecked(true);
        CheckKalendarzP->setEnabled(true);
        CheckRecznieP->setEnabled(true);
    } else {
        // This branch sets the titles, visibility and boxes itself, so it does not depend on what
        // an earlier show left in them.
        CheckKalendarzS->setChecked(false);
        CheckRecznieS->setChecked(false);
        BoxPrzedsz->setTitle(QStringLiteral("Przedszkole"));
        BoxSzkola->setVisible(true);
        Panel2->setVisible(true);
        Panel3->setVisible(true);
        Label1->setText(QStringLiteral("Sposób wprowadzania nieobecności:"));
        PageControl1->setTabText(0, QStringLiteral("Ogólne"));
        PageControl1->setTabText(1, QStringLiteral("Szczegółowe"));
    }
    PageControl1->setCurrentWidget(TabSheet1);

    SettingsData &settings = DB->data().settings();
    // The caption of the nursery type comes from the settings, so the radio button and both group
    // titles follow the name in use there.
    const QString type2 = settings.current().groupTypeCaption(GroupType::Nursery);
    RadioZ->setText(type2);
    GroupBox4->setTitle(type2);
    BoxSzkola->setTitle(type2);

    // Only the absence entry modes come from the database; the rest from the
    // settings in force, which start-up and the last save filled.
    loadRows();
    // The first pair of boxes serves two types: employees in employees mode, otherwise the
    // kindergarten. ZapiszButClick makes the same choice when it writes the mode back, so the two
    // places must agree.
    if (employees) {
        generalPage->showFirstAbsence(settings.absenceMode(GroupType::Employees));
    } else {
        generalPage->showFirstAbsence(settings.absenceMode(GroupType::Kindergarten));
        generalPage->showNurseryAbsence(settings.absenceMode(GroupType::Nursery));
    }

    generalPage->load(settings.current());
    detailedPage->load(settings.current(), employees);
    if (!employees) {
        // An hourly fee keeps its type's absences as day counts.
        for (const auto &[hourly, calendar, manual] :
             {std::make_tuple(RadioGodzinowoP->isChecked(), CheckKalendarzP, CheckRecznieP),
              std::make_tuple(RadioGodzinowoZ->isChecked(), CheckKalendarzS, CheckRecznieS)}) {
            if (hourly)
                lockDayCounts(calendar, manual);
            else
                unlockAbsence(calendar, manual);
        }
    }
}

// Each pair of boxes acts as one choice. The clicked box has already changed when the slot runs,
// so the other one takes the opposite state: ticking the first clears the second, and clearing the
// first ticks the second. After a click exactly one of the two is set. setChecked emits no clicked
// signal, so the slots do not call each other in turn.
void TUstawienia::CheckKalendarzPClick() { CheckRecznieP->setChecked(!CheckKalendarzP->isChecked()); }
void TUstawienia::CheckReczniePClick() { CheckKalendarzP->setChecked(!CheckRecznieP->isChecked()); }
void TUstawienia::CheckKalendarzSClick() { CheckRecznieS->setChecked(!CheckKalendarzS->isChecked()); }
void TUstawienia::CheckRecznieSClick() { CheckKalendarzS->setChecked(!CheckRecznieS->isChecked()); }

// Choosing an hourly fee locks the absence boxes of the same type and choosing the whole-month fee
// releases them. FormShow applies the same rule after loading, so a change here has to be made
// there too.
void TUstawienia::RadioGodzinowoPClick() { lockDayCounts(CheckKalendarzP, CheckRecznieP); }
void TUstawienia::RadioCalyMPClick() { unlockAbsence(CheckKalendarzP, CheckRecznieP); }
void TUstawienia::RadioGodzinowoZClick() { lockDayCounts(CheckKalendarzS, CheckRecznieS); }
void TUstawienia::RadioCalyMZClick() { unlockAbsence(CheckKalendarzS, CheckRecznieS); }

// The two rounding units can be chosen only while rounding itself is switched on.
void TUstawienia::CheckZaokStClick()
{
    RadioStZl->setEnabled(CheckZaokSt->isChecked());
    RadioSt01->setEnabled(CheckZaokSt->isChecked());
}

// Picking a unit implies rounding, so the switch is turned on with it. setChecked emits no clicked
// signal, so CheckZaokStClick does not run from here.
void TUstawienia::RadioStZlClick()
{
    if (!CheckZaokSt->isChecked())
        CheckZaokSt->setChecked(true);
}

void TUstawienia::RadioSt01Click() { RadioStZlClick(); }

// Takes the snapshot that the later save is measured against. rowsUnchanged compares it with the
// database, and setSetting and setDefaultType pass its rows as the old state of each update.
void TUstawienia::loadRows()
{
    DataModules &data = DB->data();
    m_settings = data.settings().settingRows();
    m_types = data.groups().types();
}

// Reads each row of the snapshot again by its key and compares it through the row map. A row that
// has since been deleted counts as a change, just as a differing column does. The comparison goes
// from the snapshot to the database, so a row added there meanwhile is not noticed, and an empty
// snapshot gives true.
bool TUstawienia::rowsUnchanged()
{
    DataModules &data = DB->data();
    for (const SettingRow &row : m_settings) {
        const std::optional<SettingRow> now = data.settings().loadSettingRow(row.ID_USTAW);
        if (!now || !settingRowMap().differences(*now, row).isEmpty())
            return false;
    }
    for (const GroupTypeRow &row : m_types) {
        const std::optional<GroupTypeRow> now = data.groups().loadType(row.ID_TYPG);
        if (!now || !groupTypeRowMap().differences(*now, row).isEmpty())
            return false;
    }
    return true;
}

// Applies one change to each settings row of the given group. A row whose GR is null counts as
// group 0. The change is made on a copy, so the update gets both the old and the new state, and a
// refused update becomes a ConcurrentChange that ends the whole save. Nothing is written when no
// row belongs to the group.
void TUstawienia::setSetting(GroupType group, const std::function<void(SettingRow &)> &change)
{
    SettingsData &settings = DB->data().settings();
    for (SettingRow &row : m_settings) {
        if (row.GR.value_or(0) != code(group))
            continue;
        SettingRow changed = row;
        change(changed);
        if (!settings.updateSettingRow(row, changed))
            throw ConcurrentChange();
        // The snapshot has to follow each write, because the next change to the same row passes it
        // as the old state. The fee rounding group, for example, writes ZAOKSTZL and then ZAOKST01
        // to the same rows, and the second update must start from the result of the first.
        row = changed;
    }
}

// Rewrites the default mark on all the types and not just on the chosen one, so the former default
// loses it in the same transaction. If code(type) is 2, the row with ID_TYPG 2 gets 1 and the
// others get 0.
void TUstawienia::setDefaultType(GroupType type)
{
    GroupsData &groups = DB->data().groups();
    for (GroupTypeRow &row : m_types) {
        GroupTypeRow changed = row;
        changed.DOMYSLNA = row.ID_TYPG == code(type) ? 1 : 0;
        if (!groups.updateType(row, changed))
            throw ConcurrentChange();
        row = changed;
    }
}

// Runs one group of updates as a transaction of its own. onCommitted runs only after a successful
// commit, so the settings in force do not get ahead of the database. An exception from the
// statements passes through to ZapiszButClick, which rolls back.
bool TUstawienia::saveGroup(const std::function<void()> &statements,
                            const std::function<void()> &onCommitted)
{
    // The statements alter the snapshot as they go, so copies are needed to undo that when the
    // commit fails. Otherwise the next attempt would compare the database with values it never
    // received.
    const QList<SettingRow> settingsBefore = m_settings;
    const QList<GroupTypeRow> typesBefore = m_types;
    statements();
    if (!DB->commitWork()) {
        // the rows hold what they held
        m_settings = settingsBefore;
        m_types = typesBefore;
        return false;
    }
    // The callback may be empty, as for the absence modes, and calling an empty std::function
    // would throw.
    if (onCommitted)
        onCommitted();
    return true;
}

// Saves in three stages: read the controls, write the database groups, write the ini file. A
// refused commit does not stop the later groups, because "saved &=" still evaluates its right
// side, but it keeps the dialog open at the end. An exception does stop them, and the ini file is
// then not written either.
void TUstawienia::ZapiszButClick()
{
    const bool employees = employeesMode();
    // Takes a pointer to the column, so one helper serves all the text flags kept in the rows of
    // GroupType::All.
    auto general = [&](QString SettingRow::*column, bool on) {
        setSetting(GroupType::All, [&](SettingRow &row) { row.*column = flag(on); });
    };
    auto absence = [&](GroupType group, const OptInt &mode) {
        setSetting(group, [&](SettingRow &row) { row.RODZAJ = mode; });
    };
    auto hourly = [&](GroupType group, bool on) {
        setSetting(group, [&](SettingRow &row) { row.GODZINOWO = flag(on); });
    };

    // The values are taken from the controls before anything is written.
    Settings wanted;
    generalPage->store(wanted);
    detailedPage->store(wanted);
    const GroupType typ = generalPage->defaultType();
    const OptInt firstAbsence = generalPage->firstAbsence();
    const OptInt nurseryAbsence = generalPage->nurseryAbsence();

    // A reference and not a copy: assigning to it in the callbacks below changes the settings the
    // shared data object holds, without a reload.
    Settings &inForce = DB->data().settings().current();
    bool saved = true;
    try {
        // Settings another workstation saved since the dialog opened are not
        // overwritten, not even in part.
        if (!rowsUnchanged())
            throw ConcurrentChange();
        saved &= saveGroup(
            [&] {
                // No callback follows this group, because FormShow asks the database for the
                // absence modes and does not take them from the settings in force.
                absence(employees ? GroupType::Employees : GroupType::Kindergarten, firstAbsence);
                if (!employees)
                    absence(GroupType::Nursery, nurseryAbsence);
            },
            {});

        saved &= saveGroup(
            [&] {
                setDefaultType(typ);
                setSetting(GroupType::All, [&](SettingRow &row) { row.ODSDOBIEZ = wanted.interestCurrentMonth ? 1 : 0; });
            },
            [&] {
                inForce.defaultGroupType = typ;
                inForce.interestCurrentMonth = wanted.interestCurrentMonth;
            });

        // In employees mode the fee controls are disabled, so their columns and the matching
        // settings in force are left as they are.
        if (!employees) {
            // Each type's fee mode is committed separately, so a refused commit for the nursery
            // does not undo the kindergarten's.
            saved &= saveGroup([&] { hourly(GroupType::Kindergarten, wanted.hourlyType1); },
                               [&] { inForce.hourlyType1 = wanted.hourlyType1; });
            saved &= saveGroup([&] { hourly(GroupType::Nursery, wanted.hourlyType2); },
                               [&] { inForce.hourlyType2 = wanted.hourlyType2; });
            saved &= saveGroup(
                [&] {
                    // One choice is spread over two flags: WholeZloty gives "1" and "0",
                    // OneDecimal gives "0" and "1", and any other value gives "0" in both. They
                    // share a transaction so that the two flags cannot both be left set by a save
                    // that stops between them.
                    general(&SettingRow::ZAOKSTZL, wanted.feeRounding == FeeRounding::WholeZloty);
                    general(&SettingRow::ZAOKST01, wanted.feeRounding == FeeRounding::OneDecimal);
                },
                [&] { inForce.feeRounding = wanted.feeRounding; });
        }

        saved &=
            saveGroup([&] { general(&SettingRow::ZAOKODS01, wanted.interestRounding == InterestRounding::OneDecimal); },
                      [&] { inForce.interestRounding = wanted.interestRounding; });
        saved &= saveGroup([&] { general(&SettingRow::RADAZD, wanted.parentsCouncil); },
                           [&] { inForce.parentsCouncil = wanted.parentsCouncil; });

        saved &= saveGroup(
            [&] {
                general(&SettingRow::ODSDOST, wanted.interestFixedFeeOnly);
                general(&SettingRow::OPLZABIEZ, wanted.chargeCurrentMonth);
                general(&SettingRow::GODZMIES, wanted.hoursPerMonth);
                general(&SettingRow::ODPISGODZMIES, wanted.refundByHours);
                general(&SettingRow::NRWYC, wanted.showStatementNumber);
            },
            [&] {
                inForce.interestFixedFeeOnly = wanted.interestFixedFeeOnly;
                inForce.chargeCurrentMonth = wanted.chargeCurrentMonth;
                inForce.hoursPerMonth = wanted.hoursPerMonth;
                inForce.refundByHours = wanted.refundByHours;
                inForce.showStatementNumber = wanted.showStatementNumber;
            });
    } catch (const ConcurrentChange &e) {
        // Undoes the updates of the group in progress, so that they cannot be committed later
        // together with unrelated work.
        DB->rollbackWork();
        showMessage(e.text(), QStringLiteral("Ostrzeżenie"), MsgIcon::Warning);
        return;
    } catch (const DbError &e) {
        // The group in progress is undone; the groups committed before it stay.
        DB->rollbackWork();
        showDbError(e);
        return;
    }

    IniFile *ini = DB->settingsFile.get();
    // Writes one switch to the ini file and updates the field in force only when that worked. A
    // missing settings file object is handled like a failed write, and the message then takes the
    // path from TDB.
    auto writeLocal = [&](const char *key, bool value, bool &field) {
        if (ini && ini->writeBool(QStringLiteral("USTAW"), QLatin1String(key), value)) {
            field = value;
            return true;
        }
        showMessage(QStringLiteral("Nie można zapisać pliku %1.").arg(ini ? ini->path() : TDB::settingsPath()),
                    QStringLiteral("Błąd"), MsgIcon::Error);
        return false;
    };
    // The && stops at the first failure, so the user gets one message and ROZDZODS is not tried
    // after AUTOSAVEDOD has failed. Both are attempted even when a database group was refused
    // before.
    saved &= writeLocal("AUTOSAVEDOD", CheckPrzenZajDod->isChecked(), inForce.copyActivities)
             && writeLocal("ROZDZODS", CheckRozdzOds->isChecked(), inForce.splitInterest);

    // A failed step keeps the dialog open with the user's choices.
    if (saved) {
        Main->dialogOpen = 0;
        accept();
    }
}

void TUstawienia::ZamknijButClick()
{
    Main->dialogOpen = 0;
    // Named with its class because the override below calls this method, and a plain reject()
    // would loop.
    QDialog::reject();
}

// Escape arrives here, and going through the button's method clears dialogOpen as well.
void TUstawienia::reject() { ZamknijButClick(); }

void TUstawienia::closeEvent(QCloseEvent *event)
{
    // Cleared here too, so a close request from the window system does not leave the main window
    // believing that a dialog is open.
    Main->dialogOpen = 0;
    QDialog::closeEvent(event);
}
