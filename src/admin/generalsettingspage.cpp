/*
 * Builds the general settings tab and moves its values between the controls and the program's
 * settings. load and store handle the Settings record, while the default group type and the
 * absence entry of each frame have their own calls, so the caller must make those as well. The
 * absence frames use check boxes, which don't exclude each other, so the helpers at the top set
 * and read each pair together. lockDayCounts and unlockAbsence work on either pair from outside
 * the page.
 */
#include "generalsettingspage.h"
#include "settingscontrols.h"
#include "data/settingsdata.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

using namespace settingscontrols;

namespace {

// The calendar box is asked first, so it wins if both are ticked; with neither ticked the result
// is empty. Only the ticks are read, so a pair locked by lockDayCounts still gives MonthlyTotals.
OptInt absenceOf(const QCheckBox *calendar, const QCheckBox *manual)
{
    if (calendar->isChecked())
        return code(AbsenceMode::DailyMarks);
    if (manual->isChecked())
        return code(AbsenceMode::MonthlyTotals);
    return std::nullopt;
}

// Both boxes are set each time, so the old choice is cleared too; a mode that is neither of the
// two leaves both empty.
void showAbsenceIn(QCheckBox *calendar, QCheckBox *manual, AbsenceMode mode)
{
    calendar->setChecked(mode == AbsenceMode::DailyMarks);
    manual->setChecked(mode == AbsenceMode::MonthlyTotals);
}

} // namespace

// The ticks are set before the boxes are disabled, so that what the user sees and what absenceOf
// reads is the day counts, whatever was chosen before.
void lockDayCounts(QCheckBox *calendar, QCheckBox *manual)
{
    manual->setChecked(true);
    calendar->setChecked(false);
    calendar->setEnabled(false);
    manual->setEnabled(false);
}

// Only gives the boxes back to the user: the tick on day counts stays, and the choice from before
// the lock is not restored.
void unlockAbsence(QCheckBox *calendar, QCheckBox *manual)
{
    calendar->setEnabled(true);
    manual->setEnabled(true);
}

GeneralSettingsPage::GeneralSettingsPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet1"));

    // General settings, then the absence entry per type.
    Panel2 = frame(this, "Panel2", QStringLiteral("Ustawienia ogólne"));
    GroupBoxTyp = frame(Panel2, "GroupBoxTyp", QStringLiteral("Domyślnie zaznaczona grupa"));
    twoIn(GroupBoxTyp, RadioP, "RadioP", QStringLiteral("Przedszkole"), RadioZ, "RadioZ", QStringLiteral("Żłobek"));

    GroupBoxOdsetki = frame(Panel2, "GroupBoxOdsetki", QStringLiteral("Naliczanie odsetek"));
    RadioBM = make<QRadioButton>(GroupBoxOdsetki, "RadioBM", QStringLiteral("Do bieżącego miesiąca"));
    RadioPM = make<QRadioButton>(GroupBoxOdsetki, "RadioPM", QStringLiteral("Do przyszłego miesiąca"));
    CheckZaokOds = make<QCheckBox>(GroupBoxOdsetki, "CheckZaokOds", QStringLiteral("Zaokrąglaj odsetki do 1"));
    Label4 = make<QLabel>(GroupBoxOdsetki, "Label4", QStringLiteral("miejsca po przecinku"));
    CheckOdsDoSt = make<QCheckBox>(GroupBoxOdsetki, "CheckOdsDoSt", QStringLiteral("Odsetki tylko od stałej"));
    CheckRozdzOds = make<QCheckBox>(GroupBoxOdsetki, "CheckRozdzOds", QStringLiteral("Rozdzielaj odsetki"));
    add(GroupBoxOdsetki, RadioBM);
    add(GroupBoxOdsetki, RadioPM);
    // The caption of the check box runs on in Label4, so the two stand side by side in a row, with
    // the stretch keeping them together on the left.
    auto *zaokRow = new QHBoxLayout;
    zaokRow->addWidget(CheckZaokOds);
    zaokRow->addWidget(Label4);
    zaokRow->addStretch();
    static_cast<QVBoxLayout *>(GroupBoxOdsetki->layout())->addLayout(zaokRow);
    add(GroupBoxOdsetki, CheckOdsDoSt);
    add(GroupBoxOdsetki, CheckRozdzOds);

    CheckRadaZD = make<QCheckBox>(Panel2, "CheckRadaZD", QStringLiteral("Rada zamiast zaj. dod."));
    CheckPrzenZajDod = make<QCheckBox>(Panel2, "CheckPrzenZajDod", QStringLiteral("Przenoszenie zaj. dod."));

    // Made without frame() because a widget takes only one layout: this box needs a grid, to put a
    // description beside each radio. Panel1 below is made by hand for the same reason.
    GroupBoxOplaty = make<QGroupBox>(Panel2, "GroupBoxOplaty", QStringLiteral("Naliczanie opłat"));
    RadOplZaBiez = make<QRadioButton>(GroupBoxOplaty, "RadOplZaBiez", QStringLiteral("Z dołu"));
    RadOplZaPop = make<QRadioButton>(GroupBoxOplaty, "RadOplZaPop", QStringLiteral("Z góry"));
    auto *oplaty = new QGridLayout(GroupBoxOplaty);
    oplaty->addWidget(RadOplZaBiez, 0, 0);
    oplaty->addWidget(new QLabel(QStringLiteral("odpis za bieżący miesiąc"), GroupBoxOplaty), 0, 1);
    oplaty->addWidget(RadOplZaPop, 1, 0);
    oplaty->addWidget(new QLabel(QStringLiteral("odpis za poprzedni miesiąc"), GroupBoxOplaty), 1, 1);

    auto *p2 = new QGridLayout;
    p2->addWidget(GroupBoxTyp, 0, 0);
    // Spans two rows, so that the tall interest box stands beside both the group type and the fee
    // box.
    p2->addWidget(GroupBoxOdsetki, 0, 1, 2, 1);
    p2->addWidget(GroupBoxOplaty, 1, 0);
    p2->addWidget(CheckRadaZD, 2, 0);
    p2->addWidget(CheckPrzenZajDod, 2, 1);
    static_cast<QVBoxLayout *>(Panel2->layout())->addLayout(p2);

    Panel1 = new QGroupBox(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Label1 = make<QLabel>(Panel1, "Label1", QStringLiteral("Sposób wprowadzania nieobecności:"));
    BoxPrzedsz = frame(Panel1, "BoxPrzedsz", QStringLiteral("Przedszkole"));
    twoIn(BoxPrzedsz, CheckKalendarzP, "CheckKalendarzP", QStringLiteral("Wg kalendarza"), CheckRecznieP,
          "CheckRecznieP", QStringLiteral("Ręcznie liczba dni"));
    BoxSzkola = frame(Panel1, "BoxSzkola", QStringLiteral("Żłobek"));
    twoIn(BoxSzkola, CheckKalendarzS, "CheckKalendarzS", QStringLiteral("Wg kalendarza"), CheckRecznieS,
          "CheckRecznieS", QStringLiteral("Ręcznie liczba dni"));
    auto *p1 = new QGridLayout(Panel1);
    p1->addWidget(Label1, 0, 0, 1, 2);
    p1->addWidget(BoxPrzedsz, 1, 0);
    p1->addWidget(BoxSzkola, 1, 1);

    auto *t1 = new QVBoxLayout(this);
    t1->addWidget(Panel2);
    t1->addWidget(Panel1);
    t1->addStretch();
}

// Doesn't touch the absence boxes; they are filled by showFirstAbsence and showNurseryAbsence. In
// each choose the first radio stands for true, and its exclusive neighbour is cleared by Qt.
void GeneralSettingsPage::load(const Settings &s)
{
    choose(RadioP, RadioZ, s.defaultGroupType == GroupType::Kindergarten);
    choose(RadioBM, RadioPM, s.interestCurrentMonth);
    CheckZaokOds->setChecked(s.interestRounding == InterestRounding::OneDecimal);
    CheckRadaZD->setChecked(s.parentsCouncil);
    CheckOdsDoSt->setChecked(s.interestFixedFeeOnly);
    choose(RadOplZaBiez, RadOplZaPop, s.chargeCurrentMonth);
    CheckPrzenZajDod->setChecked(s.copyActivities);
    CheckRozdzOds->setChecked(s.splitInterest);
}

void GeneralSettingsPage::showFirstAbsence(AbsenceMode mode) { showAbsenceIn(CheckKalendarzP, CheckRecznieP, mode); }
void GeneralSettingsPage::showNurseryAbsence(AbsenceMode mode) { showAbsenceIn(CheckKalendarzS, CheckRecznieS, mode); }

// Writes just these five fields and leaves the rest of the record as the caller filled it. An
// unticked CheckZaokOds gives Grosz, so the interest always has a rounding.
void GeneralSettingsPage::store(Settings &s) const
{
    s.interestCurrentMonth = RadioBM->isChecked();
    s.interestRounding = CheckZaokOds->isChecked() ? InterestRounding::OneDecimal : InterestRounding::Grosz;
    s.parentsCouncil = CheckRadaZD->isChecked();
    s.interestFixedFeeOnly = CheckOdsDoSt->isChecked();
    s.chargeCurrentMonth = RadOplZaBiez->isChecked();
}

// If neither radio is checked, the answer is Nursery.
GroupType GeneralSettingsPage::defaultType() const
{
    return RadioP->isChecked() ? GroupType::Kindergarten : GroupType::Nursery;
}

OptInt GeneralSettingsPage::firstAbsence() const { return absenceOf(CheckKalendarzP, CheckRecznieP); }
OptInt GeneralSettingsPage::nurseryAbsence() const { return absenceOf(CheckKalendarzS, CheckRecznieS); }
