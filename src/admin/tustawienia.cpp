#include "tustawienia.h"
#include "core/messages.h"
#include "data/datamodules.h"
#include "db/dberrortext.h"
#include "db/tdb.h"
#include "ui/dbguard.h"
#include "ui/tmainbase.h"
#include "ui/windowfinish.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

TUstawienia *Ustawienia = nullptr;

namespace {

template <typename W>
W *make(QWidget *parent, const char *name, const QString &text)
{
    auto *w = new W(text, parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

QGroupBox *frame(QWidget *parent, const char *name, const QString &title)
{
    auto *g = make<QGroupBox>(parent, name, title);
    new QVBoxLayout(g);
    return g;
}

void add(QGroupBox *box, QWidget *w) { box->layout()->addWidget(w); }

// Two controls of one frame, one under the other.
template <typename W>
void twoIn(QGroupBox *box, W *&first, const char *name1, const QString &text1, W *&second,
           const char *name2, const QString &text2)
{
    first = make<W>(box, name1, text1);
    second = make<W>(box, name2, text2);
    add(box, first);
    add(box, second);
}

// An hourly fixed fee needs absences as day counts: locked on "Ręcznie".
void lockDayCounts(QCheckBox *calendar, QCheckBox *manual)
{
    manual->setChecked(true);
    calendar->setChecked(false);
    calendar->setEnabled(false);
    manual->setEnabled(false);
}

void unlockAbsence(QCheckBox *calendar, QCheckBox *manual)
{
    calendar->setEnabled(true);
    manual->setEnabled(true);
}

// A choice among auto-exclusive radios can only be emptied with exclusivity off.
void unchoose(QRadioButton *r)
{
    r->setAutoExclusive(false);
    r->setChecked(false);
    r->setAutoExclusive(true);
}

void choose(QRadioButton *yes, QRadioButton *no, bool first)
{
    (first ? yes : no)->setChecked(true);
}

// RODZAJ of an absence frame: by calendar, day counts, else not chosen (null).
OptInt absenceMode(const QCheckBox *calendar, const QCheckBox *manual)
{
    if (calendar->isChecked())
        return code(AbsenceMode::DailyMarks);
    if (manual->isChecked())
        return code(AbsenceMode::MonthlyTotals);
    return std::nullopt;
}

void showAbsence(QCheckBox *calendar, QCheckBox *manual, AbsenceMode mode)
{
    calendar->setChecked(mode == AbsenceMode::DailyMarks);
    manual->setChecked(mode == AbsenceMode::MonthlyTotals);
}

QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

TUstawienia::TUstawienia(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Ustawienia"));
    setWindowTitle(QStringLiteral("Ustawienia"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    if (!Ustawienia)
        Ustawienia = this;

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Ogólne"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Szczegółowe"));

    // Page "Ogólne": general settings, then the absence entry per type.
    Panel2 = frame(TabSheet1, "Panel2", QStringLiteral("Ustawienia ogólne"));
    GroupBoxTyp = frame(Panel2, "GroupBoxTyp", QStringLiteral("Domyślnie zaznaczona grupa"));
    twoIn(GroupBoxTyp, RadioP, "RadioP", QStringLiteral("Przedszkole"),
          RadioZ, "RadioZ", QStringLiteral("Żłobek"));

    GroupBoxOdsetki = frame(Panel2, "GroupBoxOdsetki", QStringLiteral("Naliczanie odsetek"));
    RadioBM = make<QRadioButton>(GroupBoxOdsetki, "RadioBM", QStringLiteral("Do bieżącego miesiąca"));
    RadioPM = make<QRadioButton>(GroupBoxOdsetki, "RadioPM", QStringLiteral("Do przyszłego miesiąca"));
    CheckZaokOds = make<QCheckBox>(GroupBoxOdsetki, "CheckZaokOds", QStringLiteral("Zaokrąglaj odsetki do 1"));
    Label4 = make<QLabel>(GroupBoxOdsetki, "Label4", QStringLiteral("miejsca po przecinku"));
    CheckOdsDoSt = make<QCheckBox>(GroupBoxOdsetki, "CheckOdsDoSt", QStringLiteral("Odsetki tylko od stałej"));
    CheckRozdzOds = make<QCheckBox>(GroupBoxOdsetki, "CheckRozdzOds", QStringLiteral("Rozdzielaj odsetki"));
    add(GroupBoxOdsetki, RadioBM);
    add(GroupBoxOdsetki, RadioPM);
    auto *zaokRow = new QHBoxLayout;
    zaokRow->addWidget(CheckZaokOds);
    zaokRow->addWidget(Label4);
    zaokRow->addStretch();
    static_cast<QVBoxLayout *>(GroupBoxOdsetki->layout())->addLayout(zaokRow);
    add(GroupBoxOdsetki, CheckOdsDoSt);
    add(GroupBoxOdsetki, CheckRozdzOds);

    CheckRadaZD = make<QCheckBox>(Panel2, "CheckRadaZD", QStringLiteral("Rada zamiast zaj. dod."));
    CheckPrzenZajDod = make<QCheckBox>(Panel2, "CheckPrzenZajDod", QStringLiteral("Przenoszenie zaj. dod."));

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
    p2->addWidget(GroupBoxOdsetki, 0, 1, 2, 1);
    p2->addWidget(GroupBoxOplaty, 1, 0);
    p2->addWidget(CheckRadaZD, 2, 0);
    p2->addWidget(CheckPrzenZajDod, 2, 1);
    static_cast<QVBoxLayout *>(Panel2->layout())->addLayout(p2);

    Panel1 = new QGroupBox(TabSheet1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Label1 = make<QLabel>(Panel1, "Label1", QStringLiteral("Sposób wprowadzania nieobecności:"));
    BoxPrzedsz = frame(Panel1, "BoxPrzedsz", QStringLiteral("Przedszkole"));
    twoIn(BoxPrzedsz, CheckKalendarzP, "CheckKalendarzP", QStringLiteral("Wg kalendarza"),
          CheckRecznieP, "CheckRecznieP", QStringLiteral("Ręcznie liczba dni"));
    BoxSzkola = frame(Panel1, "BoxSzkola", QStringLiteral("Żłobek"));
    twoIn(BoxSzkola, CheckKalendarzS, "CheckKalendarzS", QStringLiteral("Wg kalendarza"),
          CheckRecznieS, "CheckRecznieS", QStringLiteral("Ręcznie liczba dni"));
    auto *p1 = new QGridLayout(Panel1);
    p1->addWidget(Label1, 0, 0, 1, 2);
    p1->addWidget(BoxPrzedsz, 1, 0);
    p1->addWidget(BoxSzkola, 1, 1);

    auto *t1 = new QVBoxLayout(TabSheet1);
    t1->addWidget(Panel2);
    t1->addWidget(Panel1);
    t1->addStretch();

    // Page "Szczegółowe": how the fixed fee is charged and rounded.
    Panel3 = frame(TabSheet2, "Panel3", QStringLiteral("Sposób naliczania opłaty stałej/za usługę:"));
    GroupBoxStalaP = frame(Panel3, "GroupBoxStalaP", QStringLiteral("Przedszkole"));
    twoIn(GroupBoxStalaP, RadioCalyMP, "RadioCalyMP", QStringLiteral("Za cały miesiąc (stała)"),
          RadioGodzinowoP, "RadioGodzinowoP", QStringLiteral("Godzinowo (za usługę)"));
    GroupBox4 = frame(Panel3, "GroupBox4", QStringLiteral("Żłobek"));
    twoIn(GroupBox4, RadioCalyMZ, "RadioCalyMZ", QStringLiteral("Za cały miesiąc (stała)"),
          RadioGodzinowoZ, "RadioGodzinowoZ", QStringLiteral("Godzinowo (za usługę)"));
    GroupBoxGodz = frame(Panel3, "GroupBoxGodz", QStringLiteral("Godzinowe naliczanie opłaty za usługę:"));
    twoIn(GroupBoxGodz, RadGodzDzien, "RadGodzDzien", QStringLiteral("dzienna liczba godzin"),
          RadGodzMies, "RadGodzMies", QStringLiteral("miesięczna liczba godzin"));
    GroupBoxOdpis = frame(Panel3, "GroupBoxOdpis", QStringLiteral("Godzinowy odpis opłaty za usługę:"));
    twoIn(GroupBoxOdpis, RadOdpisDz, "RadOdpisDz", QStringLiteral("liczba dni"),
          RadOdpisMies, "RadOdpisMies", QStringLiteral("liczba godzin"));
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
    static_cast<QVBoxLayout *>(Panel3->layout())->addLayout(p3);
    auto *t2 = new QVBoxLayout(TabSheet2);
    t2->addWidget(Panel3);
    t2->addStretch();

    ZapiszBut = make<QPushButton>(this, "ZapiszBut", QStringLiteral("Zapisz"));
    ZamknijBut = make<QPushButton>(this, "ZamknijBut", QStringLiteral("Zamknij"));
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

TUstawienia::~TUstawienia()
{
    if (Ustawienia == this)
        Ustawienia = nullptr;
}

void TUstawienia::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    try {
        FormShow();
    } catch (const DbError &e) {
        showDbError(e);
    }
}

void TUstawienia::FormShow()
{
    Main->dialogOpen = 1;
    CheckKalendarzP->setChecked(false);
    CheckRecznieP->setChecked(false);

    const bool employees = employeesMode();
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

    const QString type2 = Main->groupTypeCaption(2);
    RadioZ->setText(type2);
    GroupBox4->setTitle(type2);
    BoxSzkola->setTitle(type2);

    // Only the absence entry modes come from the database; the rest from the
    // shared fields that start-up and the last save filled.
    loadRows();
    SettingsData &settings = DB->data().settings();
    if (employees) {
        showAbsence(CheckKalendarzP, CheckRecznieP, settings.absenceMode(GroupType::Employees));
    } else {
        showAbsence(CheckKalendarzP, CheckRecznieP, settings.absenceMode(GroupType::Kindergarten));
        showAbsence(CheckKalendarzS, CheckRecznieS, settings.absenceMode(GroupType::Nursery));
    }

    choose(RadioP, RadioZ, Main->defaultGroupType == code(GroupType::Kindergarten));
    choose(RadioBM, RadioPM, Main->interestCurrentMonth == 1);

    auto hourly = [employees](bool on, QRadioButton *hourlyRadio, QRadioButton *monthly,
                              QCheckBox *calendar, QCheckBox *manual) {
        choose(hourlyRadio, monthly, on);
        if (employees)
            return;
        if (on)
            lockDayCounts(calendar, manual);
        else
            unlockAbsence(calendar, manual);
    };
    if (!employees)
        hourly(Main->hourlyType1 == 1, RadioGodzinowoP, RadioCalyMP, CheckKalendarzP, CheckRecznieP);
    hourly(Main->hourlyType2 == 1, RadioGodzinowoZ, RadioCalyMZ, CheckKalendarzS, CheckRecznieS);

    const auto rounding = static_cast<FeeRounding>(Main->feeRounding);
    CheckZaokSt->setChecked(rounding != FeeRounding::None);
    if (rounding == FeeRounding::WholeZloty)
        RadioStZl->setChecked(true);
    else if (rounding == FeeRounding::OneDecimal)
        RadioSt01->setChecked(true);
    else {
        unchoose(RadioStZl);
        unchoose(RadioSt01);
    }
    RadioStZl->setEnabled(!employees && rounding != FeeRounding::None);
    RadioSt01->setEnabled(!employees && rounding != FeeRounding::None);

    CheckZaokOds->setChecked(static_cast<InterestRounding>(Main->interestRounding) == InterestRounding::OneDecimal);
    CheckRadaZD->setChecked(Main->parentsCouncil);
    CheckOdsDoSt->setChecked(Main->interestFixedFeeOnly);
    choose(RadOplZaBiez, RadOplZaPop, Main->chargeCurrentMonth);
    choose(RadGodzMies, RadGodzDzien, Main->hoursPerMonth);
    choose(RadOdpisMies, RadOdpisDz, Main->refundByHours);
    CheckNrWyc->setChecked(Main->showStatementNumber);
    CheckPrzenZajDod->setChecked(Main->copyActivities);
    CheckRozdzOds->setChecked(Main->splitInterest);
}

void TUstawienia::CheckKalendarzPClick() { CheckRecznieP->setChecked(!CheckKalendarzP->isChecked()); }
void TUstawienia::CheckReczniePClick() { CheckKalendarzP->setChecked(!CheckRecznieP->isChecked()); }
void TUstawienia::CheckKalendarzSClick() { CheckRecznieS->setChecked(!CheckKalendarzS->isChecked()); }
void TUstawienia::CheckRecznieSClick() { CheckKalendarzS->setChecked(!CheckRecznieS->isChecked()); }

void TUstawienia::RadioGodzinowoPClick() { lockDayCounts(CheckKalendarzP, CheckRecznieP); }
void TUstawienia::RadioCalyMPClick() { unlockAbsence(CheckKalendarzP, CheckRecznieP); }
void TUstawienia::RadioGodzinowoZClick() { lockDayCounts(CheckKalendarzS, CheckRecznieS); }
void TUstawienia::RadioCalyMZClick() { unlockAbsence(CheckKalendarzS, CheckRecznieS); }

void TUstawienia::CheckZaokStClick()
{
    RadioStZl->setEnabled(CheckZaokSt->isChecked());
    RadioSt01->setEnabled(CheckZaokSt->isChecked());
}

void TUstawienia::RadioStZlClick()
{
    if (!CheckZaokSt->isChecked())
        CheckZaokSt->setChecked(true);
}

void TUstawienia::RadioSt01Click() { RadioStZlClick(); }

void TUstawienia::loadRows()
{
    DataModules &data = DB->data();
    m_settings = data.settings().settingRows();
    m_types = data.groups().types();
}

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
        row = changed;
    }
}

void TUstawienia::setDefaultType(int type)
{
    GroupsData &groups = DB->data().groups();
    for (GroupTypeRow &row : m_types) {
        GroupTypeRow changed = row;
        changed.DOMYSLNA = row.ID_TYPG == type ? 1 : 0;
        if (!groups.updateType(row, changed))
            throw ConcurrentChange();
        row = changed;
    }
}

bool TUstawienia::saveGroup(const std::function<void()> &statements,
                            const std::function<void()> &onCommitted)
{
    const QList<SettingRow> settingsBefore = m_settings;
    const QList<GroupTypeRow> typesBefore = m_types;
    statements();
    if (!DB->commitWork()) {
        // the rows hold what they held
        m_settings = settingsBefore;
        m_types = typesBefore;
        return false;
    }
    if (onCommitted)
        onCommitted();
    return true;
}

void TUstawienia::ZapiszButClick()
{
    const bool employees = employeesMode();
    auto general = [&](QString SettingRow::*column, bool on) {
        setSetting(GroupType::All, [&](SettingRow &row) { row.*column = flag(on); });
    };
    auto absence = [&](GroupType group, const QCheckBox *calendar, const QCheckBox *manual) {
        const OptInt mode = absenceMode(calendar, manual);
        setSetting(group, [&](SettingRow &row) { row.RODZAJ = mode; });
    };
    auto hourly = [&](GroupType group, bool on) {
        setSetting(group, [&](SettingRow &row) { row.GODZINOWO = flag(on); });
    };

    // The values are taken from the controls before anything is written.
    const int typ = code(RadioP->isChecked() ? GroupType::Kindergarten : GroupType::Nursery);
    const bool interestCurrent = RadioBM->isChecked();
    const bool hourly1 = RadioGodzinowoP->isChecked();
    const bool hourly2 = RadioGodzinowoZ->isChecked();
    const bool wholeZloty = CheckZaokSt->isChecked() && RadioStZl->isChecked() && RadioStZl->isEnabled();
    const bool oneDecimal = !wholeZloty && CheckZaokSt->isChecked() && RadioSt01->isChecked()
                            && RadioSt01->isEnabled();
    const bool interestRound = CheckZaokOds->isChecked();
    const bool council = CheckRadaZD->isChecked();
    const bool fixedOnly = CheckOdsDoSt->isChecked();
    const bool chargeCurrent = RadOplZaBiez->isChecked();
    const bool perMonth = RadGodzMies->isChecked();
    const bool refundHours = RadOdpisMies->isChecked();
    const bool statementNo = CheckNrWyc->isChecked();

    bool saved = true;
    try {
        // Settings another workstation saved since the dialog opened are not
        // overwritten, not even in part.
        if (!rowsUnchanged())
            throw ConcurrentChange();
        saved &= saveGroup(
            [&] {
                absence(employees ? GroupType::Employees : GroupType::Kindergarten, CheckKalendarzP, CheckRecznieP);
                if (!employees)
                    absence(GroupType::Nursery, CheckKalendarzS, CheckRecznieS);
            },
            {});

        saved &= saveGroup(
            [&] {
                setDefaultType(typ);
                setSetting(GroupType::All, [&](SettingRow &row) { row.ODSDOBIEZ = interestCurrent ? 1 : 0; });
            },
            [&] {
                Main->defaultGroupType = static_cast<qint16>(typ);
                Main->interestCurrentMonth = interestCurrent ? 1 : 0;
            });

        if (!employees) {
            saved &= saveGroup(
                [&] { hourly(GroupType::Kindergarten, hourly1); },
                [&] { Main->hourlyType1 = hourly1 ? 1 : 0; });
            saved &= saveGroup(
                [&] { hourly(GroupType::Nursery, hourly2); },
                [&] { Main->hourlyType2 = hourly2 ? 1 : 0; });
            saved &= saveGroup(
                [&] {
                    general(&SettingRow::ZAOKSTZL, wholeZloty);
                    general(&SettingRow::ZAOKST01, oneDecimal);
                },
                [&] {
                    const FeeRounding rounding = wholeZloty ? FeeRounding::WholeZloty
                        : oneDecimal                        ? FeeRounding::OneDecimal
                                                            : FeeRounding::None;
                    Main->feeRounding = static_cast<quint8>(code(rounding));
                });
        }

        saved &= saveGroup([&] { general(&SettingRow::ZAOKODS01, interestRound); },
                           [&] {
                               Main->interestRounding = static_cast<quint8>(
                                   code(interestRound ? InterestRounding::OneDecimal : InterestRounding::Grosz));
                           });
        saved &= saveGroup([&] { general(&SettingRow::RADAZD, council); },
                           [&] { Main->parentsCouncil = council ? 1 : 0; });

        saved &= saveGroup(
            [&] {
                general(&SettingRow::ODSDOST, fixedOnly);
                general(&SettingRow::OPLZABIEZ, chargeCurrent);
                general(&SettingRow::GODZMIES, perMonth);
                general(&SettingRow::ODPISGODZMIES, refundHours);
                general(&SettingRow::NRWYC, statementNo);
            },
            [&] {
                Main->interestFixedFeeOnly = fixedOnly ? 1 : 0;
                Main->chargeCurrentMonth = chargeCurrent ? 1 : 0;
                Main->hoursPerMonth = perMonth ? 1 : 0;
                Main->refundByHours = refundHours ? 1 : 0;
                Main->showStatementNumber = statementNo ? 1 : 0;
            });
    } catch (const ConcurrentChange &e) {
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
    auto writeLocal = [&](const char *key, bool value, bool &field) {
        if (ini && ini->writeBool(QStringLiteral("USTAW"), QLatin1String(key), value)) {
            field = value;
            return true;
        }
        showMessage(QStringLiteral("Nie można zapisać pliku %1.").arg(ini ? ini->path() : TDB::settingsPath()),
                    QStringLiteral("Błąd"), MsgIcon::Error);
        return false;
    };
    saved &= writeLocal("AUTOSAVEDOD", CheckPrzenZajDod->isChecked(), Main->copyActivities)
             && writeLocal("ROZDZODS", CheckRozdzOds->isChecked(), Main->splitInterest);

    // A failed step keeps the dialog open with the user's choices.
    if (saved) {
        Main->dialogOpen = 0;
        accept();
    }
}

void TUstawienia::ZamknijButClick()
{
    Main->dialogOpen = 0;
    QDialog::reject();
}

void TUstawienia::reject() { ZamknijButClick(); }

void TUstawienia::closeEvent(QCloseEvent *event)
{
    Main->dialogOpen = 0;
    QDialog::closeEvent(event);
}
