#pragma once
#include "core/calendar.h"
#include "core/modes.h"
#include "data/monthsdata.h"
#include "data/personsdata.h"
#include "db/decimal.h"
#include "ui/cardinput.h"
#include "ui/yearbox.h"

#include <QSet>
#include <QWidget>
#include <functional>

class DataModules;
class DbGrid;
class ListSearch;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QVBoxLayout;
template <class Row>
class RowList;

// The frame both attendance journals are built on: an MDI child, opened
// maximised with "Zamknij" as the only way out, working on one billing month
// (`month`, `year`) of one group type, told at opening which type and which
// months (JournalInput). It lists the persons with a plan row in that month,
// filtered by group and searched by first name or surname; for children the
// type boxes act as a pair, one always ticked; a person can be added to the
// month (TAddNowe) or taken out of it. The journal's own panel (day strip or
// monthly totals) is the subclass's.
class TJournalFrame : public QWidget
{
    Q_OBJECT
public:
    TJournalFrame(const JournalInput &input, QWidget *parent);
    ~TJournalFrame() override;

    int month = 1;
    int year = 0;
    // The type shown: the one opened on, or the one a type box switched to.
    GroupType groupType() const { return m_type; }
    // The person clicked and loaded into the panel, 0 for none.
    qint64 person() const { return m_person; }

    QToolBar *ToolBar1;
    QComboBox *EdGrupa;
    QComboBox *EdWg;
    QLineEdit *EdSzukaj;
    QLabel *LDziecko;
    DbGrid *SMDBGrid1;
    QGroupBox *GroupBox1;
    QCheckBox *CheckPrzedsz;
    QCheckBox *CheckZlobek;
    QComboBox *EdMiesiac;
    YearBox *EdRok;
    QPushButton *ZapiszBut;
    QPushButton *ZamknijBut;
    QPushButton *WszyscyBut;
    QPushButton *AddDzieckoBut;
    QPushButton *UsunDzieckoBut;
    // The read-only view of the selected person's plan of the month.
    QCheckBox *CheckZywienie;
    QLabel *Label29;
    QDateEdit *ZywienieOd;
    QLabel *Label30;
    QCheckBox *CheckZywienieB;
    QLabel *Label31;
    QDateEdit *ZywienieDo;
    QCheckBox *ChS1, *ChS2, *ChO, *ChP, *ChK;
    QLabel *Label26;
    QLineEdit *EdGodziny;

    void ZamknijButClick();
    void WszyscyButClick();
    void EdGrupaCloseUp();
    void CheckPrzedszClick();
    void CheckZlobekClick();
    void EdMiesiacChange();
    void EdRokChange();
    void SMDBGrid1CellClick();
    void AddDzieckoButClick();
    void UsunDzieckoButClick();
    virtual void ZapiszButClick() = 0;

    // The person list read again as last asked for (after the persons of the
    // month changed).
    void reopenLists();

protected:
    // 0 daily, 1 monthly totals.
    virtual int kind() const = 0;
    // The journal's refresh after the month, year or type changed; `opening`
    // is true for the one run while the window opens. Gives false when the
    // window is to close.
    virtual bool refreshStep(bool opening) = 0;
    // Loads the person clicked (person()) for the shown month.
    virtual void loadPerson() = 0;
    // What the journal does at opening before the lists are built.
    virtual void openingSetUp() {}
    // What else goes with the person when taken out of the month.
    virtual void removePersonData(qint64 personId) {}
    // The shown month's caption: its name in capitals when the month is set up,
    // as the month list shows it once a month or a year has been chosen.
    virtual void monthShown(bool /*asListed*/) {}

    // The person the panel shows was loaded for the month, year and type now
    // shown; a change of them asks for a new click before a save.
    bool loadedForShownMonth() const;
    void noteLoaded();
    void forgetLoaded() { m_loadedPerson = 0; }

    // "Należy wybrać dziecko." unless a person is loaded for the shown month.
    bool requirePerson();
    // Runs the writes of a save as one unit; `writes` gives false when another
    // workstation changed the data since it was loaded: then nothing is
    // written and the user is told so. Gives true after a commit.
    // `refusal` (with its caption) replaces the message of a change elsewhere.
    bool saveUnit(const std::function<bool()> &writes, const QString &refusal = QString(),
                  const QString &caption = QString());
    // After a save: the lists again, the remembered row, the confirmation.
    void afterSave();

    // The plan of the month in the meal panel; without a row the panel is
    // cleared, so it never shows the previous person's plan.
    void showMonthPlan(const std::optional<MonthPlanRow> &plan);
    void clearMealPanel(bool indefinite, const QString &hours);

    QVBoxLayout *panelArea() const { return m_panelArea; }
    bool children() const;
    bool previousMonths() const { return m_input.mode == JournalMode::Previous; }

private:
    void FormShow();
    void setUpJournalMonth();
    void switchType(GroupType type);
    void fillGroupList();
    enum class ListTrigger { Opening, TypeBox, Group, Search, MonthYear };
    void listPersons(ListTrigger trigger);
    void fillMonthNames();
    void cutMonthList(int lastMonth);
    qint64 currentRowPerson() const;
    // As a click on the list's current row; with the list empty, nobody.
    void followCurrentRow();
    bool handle(const std::function<void()> &step);
    // The charge that "Usuń" takes out of the shown month, when a later month of
    // the person has carried its balance (RAZEMPL - WPLATA of the row that
    // stands for the month). Raises UnitRefused when that later month was
    // charged after the list was read; `later` is none when no later month is
    // charged, the balance is 0 or the month charged nothing of its own;
    // `charge` is that own charge, which the later balance still takes in.
    struct CarriedCharge
    {
        MonthRef later;
        Decimal charge;
    };
    CarriedCharge carriedCharge(DataModules &data, qint64 person);

    const JournalInput m_input;
    GroupType m_type;
    qint64 m_person = 0;
    RowList<PersonNameRow> *m_rows;
    PersonsData::JournalListFilter m_listed; // what the list last showed
    QSet<qint64> m_laterSeen; // laterChargesSeen() of the month when the list was read
    ListSearch *m_search;
    QVBoxLayout *m_panelArea;
    QList<qint64> m_groupIds;
    bool m_formShown = false;
    qint64 m_loadedPerson = 0;
    int m_loadedMonth = 0;
    int m_loadedYear = 0;
    GroupType m_loadedType = GroupType::All;
    qint64 m_rememberedRow = 0;

protected:
    void showEvent(QShowEvent *event) override;
};

// A number in its shortest text, with the Polish comma ("7", "2,5").
QString shortDecimal(const Decimal &value);
// The Polish month name, 1..12.
QString monthName(int month);
