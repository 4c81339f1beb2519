#pragma once
#include "data/activitiesdata.h"
#include "data/groupsdata.h"
#include "data/personsdata.h"
#include "ui/cardinput.h"
#include "ui/cardwindow.h"

#include <QWidget>

class ChildPage;
class FeesPage;
class GroupPage;
class ParentsPage;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The child card: the child, the parents or guardians, the group and the
// standing fee plan, with the child's standing activities carried through the
// working list DODTEMP from opening to saving. Opened by the children list for
// a new child or an existing one (its key); read-only from the archive view;
// the plan is locked once the child stands in any month. The group type the
// list shows gives the hourly fee panel its rates until the child's group does.
class TAddDzieci : public TCardWindow
{
    Q_OBJECT
public:
    TAddDzieci(const CardInput &input, GroupType listType, QWidget *parent = nullptr);
    ~TAddDzieci() override;

    QLabel *LDziecko;
    QTabWidget *PageControl1;
    ChildPage *childPage;
    ParentsPage *parentsPage;
    GroupPage *groupPage;
    FeesPage *feesPage;
    QPushButton *ZapiszBut;
    QPushButton *ZamknijBut;

    // The pages' controls, by the names the card has always given them.
    // "Dziecko"
    QLineEdit *EdImie, *EdImie2, *EdNazwisko, *EdUlica, *EdKod, *EdMiejscowosc, *EdGmina, *EdPesel, *EdDataur,
        *EdMiejsceur, *EdDluznik;
    QPlainTextEdit *EdUwagid;
    // "Rodzic/Opiekun": 1 the mother or guardian, 2 the father or guardian.
    QLineEdit *EdImieop1, *EdNazwiskoop1, *EdUlicaop1, *EdKodop1, *EdMiejscowoscop1, *EdTeldomop1,
        *EdTelpracaop1, *EdKomop1;
    QLineEdit *EdImieop2, *EdNazwiskoop2, *EdUlicaop2, *EdKodop2, *EdMiejscowoscop2, *EdTeldomop2,
        *EdTelpracaop2, *EdKomop2;
    QPlainTextEdit *EdUwagiop;
    // "Grupa"
    QLineEdit *EdNazwaG, *EdOpisG, *EdTypG, *EdOpiekunG;
    QPushButton *AddGrupaBut;
    // "Opłaty"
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
    QWidget *activitySection; // the working list, never shown

    // The radio group's chosen item: 0 "stawka 1", 1 "stawka 2", -1 none.
    int kwStalejD() const;
    void setKwStalejD(int index);

    void FormShow() override;
    void ZapiszButClick();
    void ZamknijButClick() override;
    void AddGrupaButClick();
    void EdNazwaGChange();

    // The controls of the plan that are locked once the child has months.
    QList<QWidget *> feeControls() const;
    bool feesLocked() const;
    bool hoursLocked() const { return m_hoursLocked; }

    // The child's group as the card holds it, 0 before one is chosen.
    qint64 groupId() const { return m_groupId; }
    // How many activities the working list holds.
    int activityCount() const { return m_activities.size(); }

    // The group chooser's pick ("Znajdź"): a group of another type than the
    // card shows empties the working list, and is refused for a child who
    // stands in a month. True when the card took the group.
    bool takeGroup(const GroupListRow &group);

signals:
    // The card closes, after saving the child with this key or without saving (0).
    void closed(qint64 savedKey);

private:
    void takeControlsOfPages();
    void loadChild();
    void loadActivities(const QList<int> &keys);
    // Reads the working list again.
    void readActivities();
    void buildHourlyPanel(GroupType type);
    void setGroup(const QString &name, const QString &description, const QString &typeName, const QString &teacher);
    bool checksPass();
    bool save(qint64 *savedKey);
    PersonRow personFromControls(PersonRow row) const;
    StandingPlanRow planFromControls(StandingPlanRow row, bool fees, bool hours) const;
    void backToList(qint64 savedKey);

    // The child and mode the card was opened for.
    const EditMode m_editMode;
    const qint64 m_id;
    const bool m_readOnly;
    const GroupType m_listType;
    qint64 m_groupId = 0;
    GroupType m_groupType = GroupType::All;
    QList<WorkingActivityRow> m_activities;
    bool m_hoursLocked = false;
    bool m_saved = false;
    // The rows as loaded: a save changes them only while nobody else has.
    std::optional<PersonRow> m_loadedPerson;
    std::optional<StandingPlanRow> m_loadedPlan;
};

// The one child card: the working list it carries belongs to the attachment.
extern TAddDzieci *AddDzieci;

// Whether the person stands in any billing month (has a DZIECIM row).
bool childHasMonths(qint64 id);
