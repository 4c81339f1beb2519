/*
 * Reads and writes the groups and their types, and answers the questions other code asks of them:
 * which type a group has, whether a name is in use, which groups to offer in a list. Single rows
 * go through the keyed tables, fixed questions through statements set up in the constructor, and
 * the filtered lists through SQL put together at the call. The two row maps supply the column
 * lists for the keyed tables and for the joined selects. Lists meant for choosing a group keep to
 * rows with US = 0 and a type above 0.
 */
#include "groupsdata.h"
#include "selectlist.h"

const RowMap<GroupRow> &groupRowMap()
{
    // Built on the first call and shared from then on. The joined selects take their columns from
    // it through groupColumns(), so a column added here reaches them as well.
    static const RowMap<GroupRow> map(QStringLiteral("GRUPA"), QStringLiteral("ID_GRUPA"), true,
                                      {PV_COLUMN(GroupRow, ID_GRUPA), PV_COLUMN(GroupRow, NAZWA),
                                       PV_COLUMN(GroupRow, OPIS), PV_COLUMN(GroupRow, TYP),
                                       PV_COLUMN(GroupRow, OPIEKUN), PV_COLUMN(GroupRow, ARCH),
                                       PV_COLUMN(GroupRow, US)});
    return map;
}

const RowMap<GroupTypeRow> &groupTypeRowMap()
{
    static const RowMap<GroupTypeRow> map(QStringLiteral("TYPG"), QStringLiteral("ID_TYPG"), false,
                                          {PV_COLUMN(GroupTypeRow, ID_TYPG), PV_COLUMN(GroupTypeRow, NAZWA),
                                           PV_COLUMN(GroupTypeRow, DOMYSLNA)});
    return map;
}

namespace {

// Every GRUPA column of alias G.
QString groupColumns()
{
    // The prefix is needed because the joined tables repeat names: NAZWA is also in TYPG and
    // ID_GRUPA also in DZIECI. The result reads "G.ID_GRUPA, G.NAZWA, G.OPIS" and so on.
    QStringList out;
    for (const QString &n : groupRowMap().names())
        out << QStringLiteral("G.") + n;
    return out.join(QStringLiteral(", "));
}

const SelectList<GroupListRow> &groupListSelect()
{
    static const SelectList<GroupListRow> list(
        groupRowMap(), QStringLiteral("G"),
        {PV_SELECT(GroupListRow, ID_TYPG, "TG.ID_TYPG"), PV_SELECT(GroupListRow, TYPG, "TG.NAZWA")});
    return list;
}

// A column name cannot be bound as a parameter and is pasted into the SQL, so only these three
// exact spellings are let through; with any other the list is read without a search.
bool isGroupSearchColumn(const QString &column)
{
    return column == QLatin1String("G.NAZWA") || column == QLatin1String("G.OPIS")
        || column == QLatin1String("G.OPIEKUN");
}

// Opens `list` on `sql`, setting the text only when it differs, so a list
// reopened with the same shape stays prepared.
void reopen(Query &list, const QString &sql, const std::function<void(Query &)> &bind)
{
    list.close();
    if (list.sql() != sql)
        list.setSql(sql);
    // The values are bound after the text is in place, since the parameters belong to it, and
    // before the open that uses them.
    bind(list);
    list.open();
}

// The groups' keys, names, descriptions and carers of the archive state, of
// every type above 0 or only of `groupType`.
void openNames(Query &list, int arch, std::optional<int> groupType)
{
    // The type condition and its parameter hang on the same test and must stay together. The
    // condition is added to TYP > 0, so a given type of 0 finds nothing, while no type at all
    // lists every type above 0.
    QString sql = QStringLiteral("SELECT ID_GRUPA, NAZWA, OPIS, OPIEKUN FROM GRUPA "
                                 "WHERE ARCH = :ARCH AND US = 0 AND TYP > 0");
    if (groupType)
        sql += QStringLiteral(" AND TYP = :TYP");
    sql += QStringLiteral(" ORDER BY NAZWA");
    reopen(list, sql, [&](Query &q) {
        q.setParam(QStringLiteral("ARCH"), arch);
        if (groupType)
            q.setParam(QStringLiteral("TYP"), *groupType);
    });
}

} // namespace

// TYP_NAZWA renames the type's name because the group's own NAZWA is in the same result. The list
// query starts without text, as groupList() writes it to suit each filter.
GroupsData::GroupsData(Connection &c)
    : m_groups(c, groupRowMap()),
      m_types(c, groupTypeRowMap()),
      m_groupOfType(c, QStringLiteral("SELECT %1, T.ID_TYPG, T.NAZWA AS TYP_NAZWA FROM GRUPA G JOIN TYPG T "
                                      "ON G.TYP = T.ID_TYPG WHERE G.ID_GRUPA = :ID_GRUPA")
                           .arg(groupColumns())),
      m_nameTaken(c, QStringLiteral("SELECT FIRST 1 ID_GRUPA FROM GRUPA WHERE NAZWA = :NAZWA AND US = 0 "
                                    "AND ID_GRUPA <> :ID_GRUPA")),
      m_archivedGroupOf(c, QStringLiteral("SELECT %1 FROM GRUPA G JOIN DZIECI D ON D.ID_GRUPA = G.ID_GRUPA "
                                          "WHERE D.ID_DZIECI = :ID_DZIECI AND G.ARCH = 1")
                               .arg(groupColumns())),
      m_typeList(c, groupTypeRowMap().selectSql(QStringLiteral("ORDER BY ID_TYPG"))),
      m_defaultType(c, QStringLiteral("SELECT DOMYSLNA FROM TYPG WHERE ID_TYPG = 1")),
      m_groupsByName(c, groupRowMap().selectSql(QStringLiteral("WHERE ARCH = :ARCH AND US = 0 AND TYP > 0 ORDER BY NAZWA"))),
      m_groupsOfTypeByName(c, groupRowMap().selectSql(
                                  QStringLiteral("WHERE ARCH = :ARCH AND US = 0 AND TYP > 0 AND TYP = :TYP ORDER BY NAZWA"))),
      m_typesOfGroups(c, QStringLiteral("SELECT ID_GRUPA, TYP FROM GRUPA")),
      m_groupList(c, QString())
{
}

std::optional<GroupRow> GroupsData::loadGroup(qint64 groupId) { return m_groups.load(groupId); }
qint64 GroupsData::insertGroup(const GroupRow &row) { return m_groups.insert(row); }
bool GroupsData::updateGroup(const GroupRow &loaded, const GroupRow &changed)
{
    return m_groups.update(loaded, changed);
}
bool GroupsData::removeGroup(qint64 groupId) { return m_groups.remove(groupId); }

// The inner join means that a group whose TYP has no row in TYPG comes back empty, just like an
// unknown key.
std::optional<GroupOfTypeRow> GroupsData::groupOfType(qint64 groupId)
{
    m_groupOfType->setParam(QStringLiteral("ID_GRUPA"), groupId);
    m_groupOfType->open();
    std::optional<GroupOfTypeRow> out;
    if (!m_groupOfType->isEmpty()) {
        GroupOfTypeRow r;
        r.group = groupRowMap().read(*m_groupOfType);
        r.typeId = m_groupOfType->asInt(QStringLiteral("ID_TYPG"));
        r.typeName = m_groupOfType->asString(QStringLiteral("TYP_NAZWA"));
        out = r;
    }
    m_groupOfType->close();
    return out;
}

// The group being edited is left out by its key, so keeping its own name does not count as a
// clash. Archived groups do count, as ARCH is not tested; rows with US other than 0 do not.
bool GroupsData::nameTaken(const QString &name, qint64 exceptGroupId)
{
    m_nameTaken->setParam(QStringLiteral("NAZWA"), name);
    m_nameTaken->setParam(QStringLiteral("ID_GRUPA"), exceptGroupId);
    m_nameTaken->open();
    const bool taken = !m_nameTaken->isEmpty();
    m_nameTaken->close();
    return taken;
}

// Empty when the person is unknown, has no group, or has one whose ARCH is not 1, so an empty
// result does not tell these cases apart.
std::optional<GroupRow> GroupsData::archivedGroupOf(qint64 personId)
{
    m_archivedGroupOf->setParam(QStringLiteral("ID_DZIECI"), personId);
    const QList<GroupRow> rows = m_groups.rows(m_archivedGroupOf);
    return rows.isEmpty() ? std::nullopt : std::optional<GroupRow>(rows.first());
}

std::optional<GroupTypeRow> GroupsData::loadType(qint64 typeId) { return m_types.load(typeId); }
bool GroupsData::updateType(const GroupTypeRow &loaded, const GroupTypeRow &changed)
{
    return m_types.update(loaded, changed);
}
QList<GroupTypeRow> GroupsData::types() { return m_types.rows(m_typeList); }

// The row of type 1 alone decides: DOMYSLNA 1 there gives Kindergarten, another value gives
// Nursery.
GroupType GroupsData::defaultType()
{
    m_defaultType->open();
    const bool kindergarten = m_defaultType->asInt(QStringLiteral("DOMYSLNA")) == 1;
    m_defaultType->close();
    return kindergarten ? GroupType::Kindergarten : GroupType::Nursery;
}

// The two flags steer both the text and the binding, so a parameter is set only when the text
// names it. With type All and a search in G.OPIS, for example, ARCH and SZUKAJ are bound and TYP
// is not. The pattern is used as given, so wildcards have to come from the caller; UPPER on both
// sides makes "ab%" find "Abc".
QList<GroupListRow> GroupsData::groupList(const GroupListFilter &filter, const QString &type2Caption)
{
    QString sql = QStringLiteral("SELECT %1 FROM GRUPA G JOIN TYPG TG ON TG.ID_TYPG = G.TYP "
                                 "WHERE G.ARCH = :ARCH AND G.US = 0 AND G.TYP > 0")
                      .arg(groupListSelect().columns());
    const bool byType = filter.groupType != GroupType::All;
    if (byType)
        sql += QStringLiteral(" AND G.TYP = :TYP");
    const bool search = isGroupSearchColumn(filter.searchColumn);
    if (search)
        sql += QStringLiteral(" AND UPPER(%1) LIKE UPPER(:SZUKAJ)").arg(filter.searchColumn);
    sql += QStringLiteral(" ORDER BY G.NAZWA");
    Query &q = *m_groupList;
    q.setSql(sql);
    q.setParam(QStringLiteral("ARCH"), filter.arch);
    if (byType)
        q.setParam(QStringLiteral("TYP"), code(filter.groupType));
    if (search)
        q.setParam(QStringLiteral("SZUKAJ"), filter.pattern);
    QList<GroupListRow> rows = readRows(m_groupList, groupListSelect());
    // The caller's caption replaces the stored type name after reading, which leaves the order
    // alone because the rows are sorted by group name.
    for (GroupListRow &r : rows)
        if (r.ID_TYPG == code(GroupType::Nursery))
            r.TYPG = type2Caption;
    return rows;
}

// Here 0 stands for every type and is turned into no type condition. The caller's query is left
// open on the result for the caller to read.
void GroupsData::openGroupNames(Query &list, int arch, int groupType)
{
    openNames(list, arch, groupType != 0 ? std::optional<int>(groupType) : std::nullopt);
}

// Passes the type's code on as it is, so unlike openGroupNames() no value widens the list to every
// type.
void GroupsData::openGroupNamesOfType(Query &list, int arch, GroupType type) { openNames(list, arch, code(type)); }

QList<GroupRow> GroupsData::groupsByName(int arch, GroupType type)
{
    // Only the second statement has a TYP parameter, so the choice made here must match the test
    // before TYP is bound.
    Statement &s = type == GroupType::All ? m_groupsByName : m_groupsOfTypeByName;
    s->setParam(QStringLiteral("ARCH"), arch);
    if (type != GroupType::All)
        s->setParam(QStringLiteral("TYP"), code(type));
    return m_groups.rows(s);
}

// Covers the whole table, archived groups and those with US other than 0 included, so a type can
// be looked up for groups the lists leave out.
QHash<qint64, int> GroupsData::typesOfGroups()
{
    Query &q = *m_typesOfGroups;
    q.open();
    QHash<qint64, int> out;
    for (q.first(); !q.eof(); q.next())
        out.insert(q.asInt(QStringLiteral("ID_GRUPA")), int(q.asInt(QStringLiteral("TYP"))));
    q.close();
    return out;
}
