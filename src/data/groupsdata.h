#pragma once
#include "core/modes.h"
#include "rowmap.h"

#include <QHash>
#include <QList>

class Connection;

// A group of persons; the employees' group is of type -1.
struct GroupRow
{
    qint64 ID_GRUPA = 0; // INTEGER
    QString NAZWA;       // VARCHAR(30)
    QString OPIS;        // VARCHAR(30)
    OptInt TYP;          // INTEGER, GroupType
    QString OPIEKUN;     // VARCHAR(60)
    OptInt ARCH;         // SMALLINT
    OptInt US;           // SMALLINT
};

// A group type with its stored name; DOMYSLNA 1 marks the type the lists start with.
struct GroupTypeRow
{
    qint64 ID_TYPG = 0; // INTEGER
    QString NAZWA;      // VARCHAR(30)
    OptInt DOMYSLNA;    // SMALLINT
};

const RowMap<GroupRow> &groupRowMap();
const RowMap<GroupTypeRow> &groupTypeRowMap();

// A group with the key and stored name of its type.
struct GroupOfTypeRow
{
    GroupRow group;
    qint64 typeId = 0;
    QString typeName;
};

// A row of the group lists: the group, its type's key and the name the lists
// give the type.
struct GroupListRow : GroupRow
{
    qint64 ID_TYPG = 0;
    QString TYPG;
};

// What a group list shows: groups of a type above 0 neither removed nor of the
// other archive state, by name.
struct GroupListFilter
{
    int arch = 0;
    GroupType groupType = GroupType::All; // All: every type
    // "G.NAZWA", "G.OPIS" or "G.OPIEKUN" whose text begins like `pattern` in
    // any letter case; anything else searches nothing.
    QString searchColumn;
    QString pattern;
};

// GRUPA and TYPG. Never commits.
class GroupsData
{
public:
    explicit GroupsData(Connection &connection);

    std::optional<GroupRow> loadGroup(qint64 groupId);
    qint64 insertGroup(const GroupRow &row); // the new ID_GRUPA
    // False (nothing written) when another workstation changed or deleted the
    // row since `loaded` was read.
    bool updateGroup(const GroupRow &loaded, const GroupRow &changed);
    bool removeGroup(qint64 groupId);

    // The group with its type; empty when the group or its type is missing.
    std::optional<GroupOfTypeRow> groupOfType(qint64 groupId);
    // Whether a group not removed (archived ones count) other than `exceptGroupId` has the name.
    bool nameTaken(const QString &name, qint64 exceptGroupId);
    // The person's group when it is archived.
    std::optional<GroupRow> archivedGroupOf(qint64 personId);

    std::optional<GroupTypeRow> loadType(qint64 typeId);
    bool updateType(const GroupTypeRow &loaded, const GroupTypeRow &changed);
    QList<GroupTypeRow> types(); // in key order
    // The type the lists start with: the kindergarten when its row is marked so,
    // the nursery otherwise.
    GroupType defaultType();

    // The groups of the filter, their type 2 named `type2Caption`.
    QList<GroupListRow> groupList(const GroupListFilter &filter, const QString &type2Caption);
    // Opens a list query on the groups of a type above 0 (0 every such type)
    // that are not removed and have the archive state: ID_GRUPA, NAZWA, OPIS,
    // OPIEKUN, by name.
    static void openGroupNames(Query &list, int arch, int groupType);
    // Opens a list query on the groups of one type as openGroupNames does; a
    // type not above 0 (GroupType::All too) lists none.
    static void openGroupNamesOfType(Query &list, int arch, GroupType type);
    // The groups of a type above 0 (every such type for GroupType::All) that
    // are not removed and have the archive state, by name.
    QList<GroupRow> groupsByName(int arch, GroupType type);

    // ID_GRUPA -> TYP (NULL as 0) of every group, archived and removed ones too.
    QHash<qint64, int> typesOfGroups();

private:
    KeyedTable<GroupRow> m_groups;
    KeyedTable<GroupTypeRow> m_types;
    Statement m_groupOfType;
    Statement m_nameTaken;
    Statement m_archivedGroupOf;
    Statement m_typeList;
    Statement m_defaultType;
    Statement m_groupsByName;
    Statement m_groupsOfTypeByName;
    Statement m_typesOfGroups;
    Statement m_groupList; // its text follows the filter's shape
};
