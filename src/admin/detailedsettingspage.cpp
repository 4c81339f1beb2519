/*
 * Builds the settings tab for the charging of fees and carries its values between a Settings
 * record and the controls. The constructor makes the controls with the settingscontrols helpers,
 * load shows a record in them, and store writes their state into one. The two depend on each other
 * in the rounding radios: load disables them when there is no choice to make, and store takes a
 * disabled radio as no rounding. So load comes before store.
 */
#include "detailedsettingspage.h"
#include "settingscontrols.h"
#include "data/settingsdata.h"

#include <QGridLayout>

using namespace settingscontrols;

// Each control has a parent, so Qt deletes them all with the page and the raw pointers need no
// clean-up.
DetailedSettingsPage::DetailedSettingsPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheet2"));

    // Qt makes radios exclusive among those with the same parent, so each pair gets a frame of its
    // own. In one shared frame, a choice for the nursery would clear the kindergarten's.
    Panel3 = frame(this, "Panel3", QStringLiteral("Sposób naliczania opłaty stałej/za usługę:"));
    GroupBoxStalaP = frame(Panel3, "GroupBoxStalaP", QStringLiteral("Przedszkole"));
    twoIn(GroupBoxStalaP, RadioCalyMP, "RadioCalyMP", QStringLiteral("Za cały miesiąc (stała)"), RadioGodzinowoP,
          "RadioGodzinowoP", QStringLiteral("Godzinowo (za usługę)"));
    GroupBox4 = frame(Panel3, "GroupBox4", QStringLiteral("Żłobek"));
    twoIn(GroupBox4, RadioCalyMZ, "RadioCalyMZ", QStringLiteral("Za cały miesiąc (stała)"), RadioGodzinowoZ,
          "RadioGodzinowoZ", QStringLiteral("Godzinowo (za usługę)"));
    GroupBoxGodz = frame(Panel3, "GroupBoxGodz", QStringLiteral("Godzinowe naliczanie opłaty za usługę:"));
    twoIn(GroupBoxGodz, RadGodzDzien, "RadGodzDzien", QStringLiteral("dzienna liczba godzin"), RadGodzMies,
          "RadGodzMies", QStringLiteral("miesięczna liczba godzin"));
    GroupBoxOdpis = frame(Panel3, "GroupBoxOdpis", QStringLiteral("Godzinowy odpis opłaty za usługę:"));
    twoIn(GroupBoxOdpis, RadOdpisDz, "RadOdpisDz", QStringLiteral("liczba dni"), RadOdpisMies, "RadOdpisMies",
          QStringLiteral("liczba godzin"));
    GroupBoxZaok = frame(Panel3, "GroupBoxZaok", QString());
    CheckZaokSt = make<QCheckBox>(GroupBoxZaok, "CheckZaokSt", QStringLiteral("Zaokrąglanie opłaty za usługę"));
    RadioStZl = make<QRadioButton>(GroupBoxZaok, "RadioStZl", QStringLiteral("do pełnych złotówek"));
    RadioSt01 = make<QRadioButton>(GroupBoxZaok, "RadioSt01", QStringLiteral("do 1 miejsca po przecinku"));
    add(GroupBoxZaok, CheckZaokSt);
    add(GroupBoxZaok, RadioStZl);
    add(GroupBoxZaok, RadioSt01);
    CheckNrWyc = make<QCheckBox>(Panel3, "CheckNrWyc", QStringLiteral("Pokazuj numer wyciągu"));
    CheckNrWyc->setToolTip(QStringLiteral("Numer wyciągu wprowadzany jest podczas rejestracji płatności, "
                                          "a wyświetlany w sumowaniu płatności."));
    auto *p3 = new QGridLayout;
    p3->addWidget(GroupBoxStalaP, 0, 0);
    p3->addWidget(GroupBox4, 0, 1);
    p3->addWidget(GroupBoxGodz, 1, 0);
    p3->addWidget(GroupBoxOdpis, 1, 1);
    p3->addWidget(GroupBoxZaok, 2, 0);
    p3->addWidget(CheckNrWyc, 2, 1, Qt::AlignTop);
    // The cast holds because frame() gives its box a QVBoxLayout; layout() returns a plain
    // QLayout, which has no addLayout.
    static_cast<QVBoxLayout *>(Panel3->layout())->addLayout(p3);
    auto *t2 = new QVBoxLayout(this);
    t2->addWidget(Panel3);
    t2->addStretch();
}

void DetailedSettingsPage::load(const Settings &s, bool employees)
{
    if (!employees)
        choose(RadioGodzinowoP, RadioCalyMP, s.hourlyType1);
    choose(RadioGodzinowoZ, RadioCalyMZ, s.hourlyType2);

    const FeeRounding rounding = s.feeRounding;
    CheckZaokSt->setChecked(rounding != FeeRounding::None);
    if (rounding == FeeRounding::WholeZloty)
        RadioStZl->setChecked(true);
    else if (rounding == FeeRounding::OneDecimal)
        RadioSt01->setChecked(true);
    else {
        // With no rounding neither radio may stay checked, and a plain setChecked(false) is
        // ignored for the checked one of an exclusive pair.
        unchoose(RadioStZl);
        unchoose(RadioSt01);
    }
    // This state reaches store as well: OneDecimal loaded for the employees checks RadioSt01 but
    // disables it, so store gives None while it stays disabled.
    RadioStZl->setEnabled(!employees && rounding != FeeRounding::None);
    RadioSt01->setEnabled(!employees && rounding != FeeRounding::None);

    choose(RadGodzMies, RadGodzDzien, s.hoursPerMonth);
    choose(RadOdpisMies, RadOdpisDz, s.refundByHours);
    CheckNrWyc->setChecked(s.showStatementNumber);
}

void DetailedSettingsPage::store(Settings &s) const
{
    s.hourlyType1 = RadioGodzinowoP->isChecked();
    s.hourlyType2 = RadioGodzinowoZ->isChecked();
    // The tick, the radio and its enabled state must all agree. Whole zlotys are tested first, so
    // the two flags are never both true, and with neither the result is None.
    const bool wholeZloty = CheckZaokSt->isChecked() && RadioStZl->isChecked() && RadioStZl->isEnabled();
    const bool oneDecimal =
        !wholeZloty && CheckZaokSt->isChecked() && RadioSt01->isChecked() && RadioSt01->isEnabled();
    s.feeRounding = wholeZloty ? FeeRounding::WholeZloty : oneDecimal ? FeeRounding::OneDecimal : FeeRounding::None;
    s.hoursPerMonth = RadGodzMies->isChecked();
    s.refundByHours = RadOdpisMies->isChecked();
    s.showStatementNumber = CheckNrWyc->isChecked();
}
