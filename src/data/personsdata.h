#pragma once
#include "core/modes.h"
#include "rowmap.h"

#include <QList>

class Connection;

// A person (child or employee).
struct PersonRow
{
    qint64 ID_DZIECI = 0; // INTEGER
    OptKey ID_GRUPA; // INTEGER
    QString IMIE; // VARCHAR(30)
    QString IMIE2; // VARCHAR(30)
    QString NAZWISKO; // VARCHAR(30)
    QString ULICA; // VARCHAR(50)
    QString KOD; // VARCHAR(6)
    QString MIEJSCOWOSC; // VARCHAR(45)
    QString DATAUR; // VARCHAR(14)
    QString MIEJSCEUR; // VARCHAR(45)
    QString UWAGID; // VARCHAR(255)
    QString IMIEOP1; // VARCHAR(30)
    QString NAZWISKOOP1; // VARCHAR(30)
    QString ULICAOP1; // VARCHAR(50)
    QString KODOP1; // VARCHAR(6)
    QString MIEJSCOWOSCOP1; // VARCHAR(45)
    QString TELDOMOP1; // VARCHAR(15)
    QString TELPRACAOP1; // VARCHAR(15)
    QString KOMOP1; // VARCHAR(15)
    QString IMIEOP2; // VARCHAR(30)
    QString NAZWISKOOP2; // VARCHAR(30)
    QString ULICAOP2; // VARCHAR(50)
    QString KODOP2; // VARCHAR(6)
    QString MIEJSCOWOSCOP2; // VARCHAR(45)
    QString TELDOMOP2; // VARCHAR(15)
    QString TELPRACAOP2; // VARCHAR(15)
    QString KOMOP2; // VARCHAR(15)
    QString UWAGIOP; // VARCHAR(255)
    OptInt ARCH; // SMALLINT
    OptInt US; // SMALLINT
    QString ID_DLUZNIKA; // CHAR(16)
    QString PESEL; // CHAR(11)
    QString GMINA; // CHAR(30)
};

// A person's standing plan, keyed by the person.
struct StandingPlanRow
{
    qint64 ID_DZIECI = 0; // INTEGER
    OptInt ZYWIENIE; // SMALLINT
    QDate ZYWIENIEOD; // DATE
    QDate ZYWIENIEDO; // DATE
    OptInt ZYWIENIEDOB; // SMALLINT
    OptInt S1; // SMALLINT
    OptInt S2; // SMALLINT
    OptInt O; // SMALLINT
    OptInt P; // SMALLINT
    OptInt K; // SMALLINT
    OptDecimal GODZINY; // NUMERIC(18,4)
    OptDecimal PROCOPSTAL; // NUMERIC(18,4)
    OptDecimal PROCOPZYW; // NUMERIC(18,4)
    OptDecimal ZWOLWYZ; // NUMERIC(7,2)
    OptDecimal ZOBIAD; // NUMERIC(18,4)
    OptInt STAWKA1; // SMALLINT
    OptInt STAWKA2; // SMALLINT
    OptInt STAWKA3; // SMALLINT
    OptInt STAWKA4; // SMALLINT
    OptInt ZD1; // INTEGER
    OptInt ZD2; // INTEGER
    OptInt ZD3; // INTEGER
    OptInt ZD4; // INTEGER
    OptInt ZD5; // INTEGER
    OptInt ZD6; // INTEGER
    OptInt ZD7; // INTEGER
    OptInt ZD8; // INTEGER
    OptInt ZD9; // INTEGER
    OptInt ZD10; // INTEGER
    OptInt KWSTALEJD; // INTEGER
    OptDecimal ZALL; // NUMERIC(7,2)
    OptInt STAWKA5; // INTEGER
    OptInt STAWKA6; // INTEGER
    OptInt STAWKA7; // INTEGER
    OptInt STAWKA8; // INTEGER
    OptDecimal DODGODZINY; // NUMERIC(7,2)
    OptDecimal SG1; // NUMERIC(3,2)
    OptDecimal SG2; // NUMERIC(3,2)
    OptDecimal SG3; // NUMERIC(3,2)
    OptDecimal SG4; // NUMERIC(3,2)
    OptDecimal SG5; // NUMERIC(3,2)
};

const RowMap<PersonRow> &personRowMap();
const RowMap<StandingPlanRow> &standingPlanRowMap();

// A person's key and names, as the person lists show them.
struct PersonNameRow
{
    qint64 ID_DZIECI = 0;
    QString IMIE;
    QString NAZWISKO;
};

// DZIECI and DZIECIMG. Never commits: the caller commits its unit.
// A person who has a debtor id, with the person's name and group type.
struct DebtorRow
{
    qint64 ID_DZIECI = 0;
    QString ID_DLUZNIKA; // blanks removed when stored
    int TYP = 0;
    QString IMIE, NAZWISKO;
};

// A row of the children list and of its register printout: the child, the
// parents' names, and the child's group with its type.
struct ChildRegisterRow
{
    qint64 ID_DZIECI = 0;
    QString IMIE;
    QString NAZWISKO;
    QString DATAUR; // as typed on the card
    QString ULICA;
    QString KOD;
    QString MIEJSCOWOSC;
    QString MIEJSCEUR;
    QString IMIEOP1; // OP1 the mother or guardian
    QString NAZWISKOOP1;
    QString IMIEOP2; // OP2 the father or guardian
    QString NAZWISKOOP2;
    OptKey ID_GRUPA;
    OptInt ARCH;
    OptInt US;
    QString NAZWA; // the group's
    qint64 ID_TYPG = 0;
};

template <class Row>
class SelectList;
// D.ID_DZIECI, D.IMIE, D.NAZWISKO of DZIECI D.
const SelectList<PersonNameRow> &personNameList();

// Which active persons a picker lists: those of groups of the type; with a
// search column ("D.IMIE" or "D.NAZWISKO"; anything else searches nothing)
// those whose column matches the LIKE pattern ("%" when empty), ignoring case.
struct ActivePersonFilter
{
    GroupType groupType = GroupType::All;
    QString searchColumn;
    QString pattern;
};

// What the child register lists: children of groups of a type above 0 who are
// not removed and have the archive state, by surname and first name.
struct ChildRegisterFilter
{
    int arch = 0;
    GroupType groupType = GroupType::All; // All: every type
    qint64 groupId = 0; // 0 every group
    // "D.IMIE" or "D.NAZWISKO" whose text begins like `pattern` in any letter
    // case; anything else searches nothing.
    QString searchColumn;
    QString pattern;
};

class PersonsData
{
public:
    explicit PersonsData(Connection &connection);

    std::optional<PersonRow> loadPerson(qint64 personId);
    // The persons neither removed nor archived, children and employees alike,
    // by surname and first name; with `column` "IMIE" or "NAZWISKO" only those
    // whose column begins with `text` in any letter case ("%" and "_" act as
    // wildcards).
    QList<PersonNameRow> personPicker(const QString &column = QString(), const QString &text = QString());
    qint64 insertPerson(const PersonRow &row); // the new ID_DZIECI
    // False (nothing written) when another workstation changed or deleted the
    // row since `loaded` was read.
    bool updatePerson(const PersonRow &loaded, const PersonRow &changed);
    bool removePerson(qint64 personId);
    // The persons whose present group is of the type, in key order.
    QList<PersonRow> personsOfType(int groupType);
    void personsOfType(int groupType, const EachRow<PersonRow> &each); // one at a time
    // The list commands: ARCH, US ("deleted", the row stays) and the group.
    void setArchived(qint64 personId, bool archived);
    void markRemoved(qint64 personId);
    // Moves the person into the group only while the person is still in the
    // group and has the archive and removal flags the list showed;
    // ConcurrentChange when another workstation changed them meanwhile.
    void moveToGroupAsShown(const ChildRegisterRow &shown, qint64 groupId);

    std::optional<StandingPlanRow> loadPlan(qint64 personId);
    void insertPlan(const StandingPlanRow &row); // ID_DZIECI given
    bool updatePlan(const StandingPlanRow &loaded, const StandingPlanRow &changed);
    bool removePlan(qint64 personId);
    // The standing plans of the persons of a group type, in key order.
    QList<StandingPlanRow> plansOfType(int groupType);

    // Every person with a debtor id, in the database's order.
    QList<DebtorRow> debtors();
    // TYP of the person's group; All when the person or the group is missing.
    GroupType groupTypeOf(qint64 personId);

    // The persons of groups of the type who are neither archived nor removed,
    // by surname and first name; with a search column those whose column
    // matches the pattern.
    QList<PersonNameRow> activePersons(const ActivePersonFilter &filter);

    // The persons with a plan of the month, as the attendance journals list
    // them: of one group when `groupOnly`, otherwise of groups of the type and,
    // when `groupId` is not 0, of that group; with a search column ("D.IMIE" or
    // "D.NAZWISKO") those whose column matches the LIKE pattern, ignoring case.
    // By surname, then first name unless `bySurnameOnly`.
    struct JournalListFilter
    {
        int month = 0;
        int year = 0;
        GroupType groupType = GroupType::All;
        qint64 groupId = 0;
        bool groupOnly = false;
        QString searchColumn;
        QString pattern;
        bool bySurnameOnly = false;
    };
    QList<PersonNameRow> journalPersons(const JournalListFilter &filter);

    // Whether a person not removed is in the group; archived persons count only
    // with `withArchived`.
    bool groupHasPersons(qint64 groupId, bool withArchived);
    QList<ChildRegisterRow> childRegister(const ChildRegisterFilter &filter);
    // The employees (group 1) not removed with the archive state, by surname and
    // first name; with `column` "IMIE" or "NAZWISKO" only those whose column
    // begins like `pattern` in any letter case.
    QList<PersonRow> employees(int arch, const QString &column, const QString &pattern);

private:
    KeyedTable<PersonRow> m_persons;
    KeyedTable<StandingPlanRow> m_plans;
    Statement m_debtors;
    Statement m_picker; // its text follows the search column
    Statement m_personsOfType;
    Statement m_plansOfType;
    Statement m_setArchived;
    Statement m_markRemoved;
    Statement m_moveToGroupAsShown;
    Statement m_groupType;
    Statement m_inGroup;
    Statement m_activeInGroup;
    // Their text follows the filter's shape.
    Statement m_childRegister;
    Statement m_employees;
    Statement m_activePersons;
    Statement m_journalPersons;
};
