#pragma once
#include "monthopening.h"
#include "core/modes.h"
#include "ui/cardwindow.h"
#include "ui/yearbox.h"

#include <QList>
#include <array>

class DayStrip;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The new-month window of one group type, told when it is made: the user chooses a
// month, the window shows what the month will get (carried from the type's
// previous month, or defaults for the type's first month), the days off and the
// parameters, and "Zapisz" opens the month and charges it in one unit. An open
// month without charges offers "Nalicz"; an open and charged month is shown
// read-only.
class TNowyMiesiac : public TCardWindow
{
    Q_OBJECT
public:
    explicit TNowyMiesiac(GroupType type, QWidget *parent = nullptr);

    // What the last month load found.
    enum class Loaded { None, TypeFirst, NewCarried, OpenUncharged, OpenCharged };

    YearBox *EdRok;
    QComboBox *EdMiesiac;
    QLabel *LMiesiac, *Label50;
    QPushButton *ZapiszBut, *ZamknijBut, *LMDButton1;
    QGroupBox *GroupBox1, *GroupBox2, *GroupBox3, *GroupBox4, *GroupBox5, *GroupBox6, *GroupBox7;
    // The "Dni wolne" strip's days, indexed by day (index 0 unused).
    QLabel **L;
    QLabel **D;
    QCheckBox **C;
    QDateEdit *EdDatap;
    QLineEdit *EdOplataSt, *EdMinH, *DodGodzinyKw;
    QLabel *LOplataSt, *LMinH;
    std::array<QLineEdit *, 9> Stawka{};
    QButtonGroup *RadioStala;
    QRadioButton *RadioProporcjonalnie, *RadioKwotowe;
    QLineEdit *EdKwStalej, *EdKwStalej2;
    std::array<QLineEdit *, 6> kw{}, od{}, do_{};
    QLineEdit *EdS1, *EdS2, *EdO, *EdP, *EdK, *EdRazem, *EdPrzygPos, *EdZwrotWyz;
    QLabel *LZwrotWyz, *LZwrotWyzUnit;
    QComboBox *EdNalOdsetek;
    QButtonGroup *SposobOds;
    QRadioButton *SposobProcentowe, *SposobKwotowe;
    QLineEdit *EdOdsetki;
    QLabel *LOdsetkiUnit;

    int month = 0;
    int year = 0;
    int previousMonth = 0;
    int previousYear = 0;
    int workingDays = 0;
    int weekendWorkDays = 0;
    std::array<int, 32> dayOff{};
    int monthId = 0;
    int absenceMode = 0;
    Loaded loaded = Loaded::None;

    void FormShow() override;
    void ZamknijButClick() override;
    void EdMiesiacChange();
    void EdRokChange();
    void loadMonth();
    void ZapiszButClick();
    void LMDButton1Click();
    void dayClick(int day);
    void updateMealTotals();
    void EdNalOdsetekChange();
    void RadioStalaClick();

    GroupType groupType() const { return m_type; }
    bool hourly() const;
    int daysOfMonth() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const GroupType m_type;
    DayStrip *m_days;
    void resetGrid();
    void paintDayGrid();
    void tickDaysOff(const QList<int> &days);
    void fillFromMonthRow(const MonthParams &row, bool openMonth);
    void fillBands(const QList<BandRow> &bands);
    void setTypeDefaults();
    void setGroupsEnabled(bool enabled);
    bool checkBoxes();
    MonthParams formParams() const;
    void closeWindow();
    QLineEdit *numberBox(const QString &name);
    QLineEdit *textBox(const QString &name);
};
