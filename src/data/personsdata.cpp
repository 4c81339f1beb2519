/*
 * Keeps persons (DZIECI) and their standing plans (DZIECIMG) and produces the person lists. Whole
 * rows travel through m_persons and m_plans, which work from the row maps below, while narrower
 * lists are described by a SelectList that both names the columns and reads them. Statements with
 * a fixed text are written in the constructor. The filtered lists start with an empty text there
 * and build it on each call, adding a condition and binding its parameter under the same test.
 */
#include "personsdata.h"
#include "selectlist.h"
#include "db/concurrentchange.h"

// The map also supplies the select text of personsOfType() and employees(), so a column added here
// reaches those lists as well as loading and saving a single person.
const RowMap<PersonRow> &personRowMap()
{
    static const RowMap<PersonRow> map(QStringLiteral("DZIECI"), QStringLiteral("ID_DZIECI"), true,
                                {PV_COLUMN(PersonRow, ID_DZIECI),
                                 PV_COLUMN(PersonRow, ID_GRUPA),
                                 PV_COLUMN(PersonRow, IMIE),
                                 PV_COLUMN(PersonRow, IMIE2),
                                 PV_COLUMN(PersonRow, NAZWISKO),
                                 PV_COLUMN(PersonRow, ULICA),
                                 PV_COLUMN(PersonRow, KOD),
                                 PV_COLUMN(PersonRow, MIEJSCOWOSC),
                                 PV_COLUMN(PersonRow, DATAUR),
                                 PV_COLUMN(PersonRow, MIEJSCEUR),
                                 PV_COLUMN(PersonRow, UWAGID),
                                 PV_COLUMN(PersonRow, IMIEOP1),
                                 PV_COLUMN(PersonRow, NAZWISKOOP1),
                                 PV_COLUMN(PersonRow, ULICAOP1),
                                 PV_COLUMN(PersonRow, KODOP1),
                                 PV_COLUMN(PersonRow, MIEJSCOWOSCOP1),
                                 PV_COLUMN(PersonRow, TELDOMOP1),
                                 PV_COLUMN(PersonRow, TELPRACAOP1),
                                 PV_COLUMN(PersonRow, KOMOP1),
                                 PV_COLUMN(PersonRow, IMIEOP2),
                                 PV_COLUMN(PersonRow, NAZWISKOOP2),
                                 PV_COLUMN(PersonRow, ULICAOP2),
                                 PV_COLUMN(PersonRow, KODOP2),
                                 PV_COLUMN(PersonRow, MIEJSCOWOSCOP2),
                                 PV_COLUMN(PersonRow, TELDOMOP2),
                                 PV_COLUMN(PersonRow, TELPRACAOP2),
                                 PV_COLUMN(PersonRow, KOMOP2),
                                 PV_COLUMN(PersonRow, UWAGIOP),
                                 PV_COLUMN(PersonRow, ARCH),
                                 PV_COLUMN(PersonRow, US),
                                 PV_COLUMN(PersonRow, ID_DLUZNIKA),
                                 PV_COLUMN(PersonRow, PESEL),
                                 PV_COLUMN(PersonRow, GMINA)});
    return map;
}

// The key is ID_DZIECI, the person's own key, so a plan is loaded and removed by the person's
// number. The map also gives plansOfType() its columns.
const RowMap<StandingPlanRow> &standingPlanRowMap()
{
    static const RowMap<StandingPlanRow> map(QStringLiteral("DZIECIMG"), QStringLiteral("ID_DZIECI"), false,
                                {PV_COLUMN(StandingPlanRow, ID_DZIECI),
                                 PV_COLUMN(StandingPlanRow, ZYWIENIE),
                                 PV_COLUMN(StandingPlanRow, ZYWIENIEOD),
                                 PV_COLUMN(StandingPlanRow, ZYWIENIEDO),
                                 PV_COLUMN(StandingPlanRow, ZYWIENIEDOB),
                                 PV_COLUMN(StandingPlanRow, S1),
                                 PV_COLUMN(StandingPlanRow, S2),
                                 PV_COLUMN(StandingPlanRow, O),
                                 PV_COLUMN(StandingPlanRow, P),
                                 PV_COLUMN(StandingPlanRow, K),
                                 PV_COLUMN(StandingPlanRow, GODZINY),
                                 PV_COLUMN(StandingPlanRow, PROCOPSTAL),
                                 PV_COLUMN(StandingPlanRow, PROCOPZYW),
                                 PV_COLUMN(StandingPlanRow, ZWOLWYZ),
                                 PV_COLUMN(StandingPlanRow, ZOBIAD),
                                 PV_COLUMN(StandingPlanRow, STAWKA1),
                                 PV_COLUMN(StandingPlanRow, STAWKA2),
                                 PV_COLUMN(StandingPlanRow, STAWKA3),
                                 PV_COLUMN(StandingPlanRow, STAWKA4),
                                 PV_COLUMN(StandingPlanRow, ZD1),
                                 PV_COLUMN(StandingPlanRow, ZD2),
                                 PV_COLUMN(StandingPlanRow, ZD3),
                                 PV_COLUMN(StandingPlanRow, ZD4),
                                 PV_COLUMN(StandingPlanRow, ZD5),
                                 PV_COLUMN(StandingPlanRow, ZD6),
                                 PV_COLUMN(StandingPlanRow, ZD7),
                                 PV_COLUMN(StandingPlanRow, ZD8),
                                 PV_COLUMN(StandingPlanRow, ZD9),
                                 PV_COLUMN(StandingPlanRow, ZD10),
                                 PV_COLUMN(StandingPlanRow, KWSTALEJD),
                                 PV_COLUMN(StandingPlanRow, ZALL),
                                 PV_COLUMN(StandingPlanRow, STAWKA5),
                                 PV_COLUMN(StandingPlanRow, STAWKA6),
                                 PV_COLUMN(StandingPlanRow, STAWKA7),
                                 PV_COLUMN(StandingPlanRow, STAWKA8),
                                 PV_COLUMN(StandingPlanRow, DODGODZINY),
                                 PV_COLUMN(StandingPlanRow, SG1),
                                 PV_COLUMN(StandingPlanRow, SG2),
                                 PV_COLUMN(StandingPlanRow, SG3),
                                 PV_COLUMN(StandingPlanRow, SG4),
                                 PV_COLUMN(StandingPlanRow, SG5)});
    return map;
}

// The columns carry the alias D, so a statement using this list has to name its table "DZIECI D",
// as activePersons() and journalPersons() do.
const SelectList<PersonNameRow> &personNameList()
{
    static const SelectList<PersonNameRow> list({PV_SELECT(PersonNameRow, ID_DZIECI, "D.ID_DZIECI"),
                                                 PV_SELECT(PersonNameRow, IMIE, "D.IMIE"),
                                                 PV_SELECT(PersonNameRow, NAZWISKO, "D.NAZWISKO")});
    return list;
}

namespace {

// Needs the aliases D, G and T that childRegister() joins. ID_GRUPA, ARCH and US are more than
// display data: moveToGroupAsShown() compares them with the stored row, so they must stay in the
// list.
const SelectList<ChildRegisterRow> &childRegisterList()
{
    static const SelectList<ChildRegisterRow> list(
        {PV_SELECT(ChildRegisterRow, ID_DZIECI, "D.ID_DZIECI"), PV_SELECT(ChildRegisterRow, IMIE, "D.IMIE"),
         PV_SELECT(ChildRegisterRow, NAZWISKO, "D.NAZWISKO"), PV_SELECT(ChildRegisterRow, DATAUR, "D.DATAUR"),
         PV_SELECT(ChildRegisterRow, ULICA, "D.ULICA"), PV_SELECT(ChildRegisterRow, KOD, "D.KOD"),
         PV_SELECT(ChildRegisterRow, MIEJSCOWOSC, "D.MIEJSCOWOSC"),
         PV_SELECT(ChildRegisterRow, MIEJSCEUR, "D.MIEJSCEUR"), PV_SELECT(ChildRegisterRow, IMIEOP1, "D.IMIEOP1"),
         PV_SELECT(ChildRegisterRow, NAZWISKOOP1, "D.NAZWISKOOP1"), PV_SELECT(ChildRegisterRow, IMIEOP2, "D.IMIEOP2"),
         PV_SELECT(ChildRegisterRow, NAZWISKOOP2, "D.NAZWISKOOP2"), PV_SELECT(ChildRegisterRow, ID_GRUPA, "D.ID_GRUPA"),
         PV_SELECT(ChildRegisterRow, ARCH, "D.ARCH"), PV_SELECT(ChildRegisterRow, US, "D.US"),
         PV_SELECT(ChildRegisterRow, NAZWA, "G.NAZWA"), PV_SELECT(ChildRegisterRow, ID_TYPG, "T.ID_TYPG")});
    return list;
}

// The search columns a person list takes; anything else searches nothing.
bool isNameColumn(const QString &column, const QString &alias)
{
    // The alias comes with its dot: "D." accepts "D.IMIE", and an empty alias accepts plain
    // "IMIE". The match has to be exact because callers paste the column into the SQL text.
    return column == alias + QLatin1String("IMIE") || column == alias + QLatin1String("NAZWISKO");
}

} // namespace

// The condition on ID_DLUZNIKA also leaves out persons where it is null, as a comparison with null
// is never true. The move to another group uses IS NOT DISTINCT FROM for the opposite reason:
// there a null that was shown has to match a null that is stored. The two group checks differ only
// in the condition on ARCH. Members with an empty text get theirs from the list method of the same
// name, m_picker from personPicker().
PersonsData::PersonsData(Connection &connection)
    : m_persons(connection, personRowMap()),
      m_plans(connection, standingPlanRowMap()),
      m_debtors(connection, QStringLiteral("SELECT D.ID_DZIECI, D.ID_DLUZNIKA, G.TYP, D.IMIE, D.NAZWISKO "
                                           "FROM DZIECI D LEFT JOIN GRUPA G ON G.ID_GRUPA = D.ID_GRUPA "
                                           "WHERE D.ID_DLUZNIKA <> ''")),
      m_picker(connection, QString()),
      m_personsOfType(connection, personRowMap().selectSql(QStringLiteral(
                                      "WHERE ID_GRUPA IN (SELECT ID_GRUPA FROM GRUPA WHERE TYP = :TYP) ORDER BY ID_DZIECI"))),
      m_plansOfType(connection, standingPlanRowMap().selectSql(QStringLiteral(
                                    "WHERE ID_DZIECI IN (SELECT ID_DZIECI FROM DZIECI WHERE ID_GRUPA IN "
                                    "(SELECT ID_GRUPA FROM GRUPA WHERE TYP = :TYP)) ORDER BY ID_DZIECI"))),
      m_setArchived(connection, QStringLiteral("UPDATE DZIECI SET ARCH = :ARCH WHERE ID_DZIECI = :ID_DZIECI")),
      m_markRemoved(connection, QStringLiteral("UPDATE DZIECI SET US = 1 WHERE ID_DZIECI = :ID_DZIECI")),
      m_moveToGroupAsShown(connection,
                           QStringLiteral("UPDATE DZIECI SET ID_GRUPA = :ID_GRUPA WHERE ID_DZIECI = :ID_DZIECI "
                                          "AND ID_GRUPA IS NOT DISTINCT FROM :O_ID_GRUPA "
                                          "AND ARCH IS NOT DISTINCT FROM :O_ARCH AND US IS NOT DISTINCT FROM :O_US")),
      m_groupType(connection, QStringLiteral("SELECT G.TYP FROM GRUPA G JOIN DZIECI D ON D.ID_GRUPA = G.ID_GRUPA "
                                             "WHERE D.ID_DZIECI = :ID_DZIECI")),
      m_inGroup(connection, QStringLiteral("SELECT FIRST 1 ID_DZIECI FROM DZIECI WHERE ID_GRUPA = :ID_GRUPA AND US = 0")),
      m_activeInGroup(connection, QStringLiteral("SELECT FIRST 1 ID_DZIECI FROM DZIECI WHERE ID_GRUPA = :ID_GRUPA "
                                                 "AND US = 0 AND ARCH = 0")),
      m_childRegister(connection, QString()),
      m_employees(connection, QString()),
      m_activePersons(connection, QString()),
      m_journalPersons(connection, QString())
{
}

// The left join keeps a debtor who has no group. Neither ARCH nor US is tested, so archived
// persons and those marked as removed are returned too; a caller that does not want them has to
// leave them out by other means. Texts are trimmed so that padding does not get into comparisons
// of ID_DLUZNIKA.
QList<DebtorRow> PersonsData::debtors()
{
    QList<DebtorRow> out;
    m_debtors->open();
    for (; !m_debtors->eof(); m_debtors->next())
        out.append({m_debtors->asInt(QStringLiteral("ID_DZIECI")),
                    m_debtors->asString(QStringLiteral("ID_DLUZNIKA")).trimmed(),
                    int(m_debtors->asInt(QStringLiteral("TYP"))),
                    m_debtors->asString(QStringLiteral("IMIE")).trimmed(),
                    m_debtors->asString(QStringLiteral("NAZWISKO")).trimmed()});
    m_debtors->close();
    return out;
}

// The type is found through the person's present group, so persons without a group belong to no
// type. ARCH and US are not tested here: archived persons and those marked as removed are among
// the rows.
QList<PersonRow> PersonsData::personsOfType(int groupType)
{
    m_personsOfType->setParam(QStringLiteral("TYP"), groupType);
    return m_persons.rows(m_personsOfType);
}

// Runs on the same statement as the version above, so the callback must not call either of them on
// this object before the last row has come.
void PersonsData::personsOfType(int groupType, const EachRow<PersonRow> &each)
{
    m_personsOfType->setParam(QStringLiteral("TYP"), groupType);
    m_persons.forEach(m_personsOfType, each);
}

// Follows the same groups and the same order by ID_DZIECI as personsOfType(), so the two lists can
// be walked side by side. They need not be equally long: a person without a plan has no row here,
// so match them by key and not by position.
QList<StandingPlanRow> PersonsData::plansOfType(int groupType)
{
    m_plansOfType->setParam(QStringLiteral("TYP"), groupType);
    return m_plans.rows(m_plansOfType);
}

// Writes the flag whatever its stored value is, so with two users the last one wins.
// moveToGroupAsShown() is the one that compares first.
void PersonsData::setArchived(qint64 personId, bool archived)
{
    m_setArchived->setParam(QStringLiteral("ARCH"), archived ? 1 : 0);
    m_setArchived->setParam(QStringLiteral("ID_DZIECI"), personId);
    m_setArchived->exec();
}

// The row stays in the table, so rows that hold the person's ID_DZIECI can still be joined to it.
// The lists that ask for US = 0 no longer show the person, while debtors(), personsOfType() and
// journalPersons() do not look at the mark.
void PersonsData::markRemoved(qint64 personId)
{
    m_markRemoved->setParam(QStringLiteral("ID_DZIECI"), personId);
    m_markRemoved->exec();
}

// Moves the person only if group, ARCH and US are still what the user saw in the register. If the
// list showed group 3 and someone has since moved the person to group 4, the WHERE matches no row
// and the later move is not overwritten.
void PersonsData::moveToGroupAsShown(const ChildRegisterRow &shown, qint64 groupId)
{
    m_moveToGroupAsShown->setParam(QStringLiteral("ID_GRUPA"), groupId);
    m_moveToGroupAsShown->setParam(QStringLiteral("ID_DZIECI"), shown.ID_DZIECI);
    // The O_ parameters carry the values as shown, including empty ones, which have to arrive as
    // null to match a null column.
    m_moveToGroupAsShown->setParam(QStringLiteral("O_ID_GRUPA"), rowvalue::toVariant(shown.ID_GRUPA));
    m_moveToGroupAsShown->setParam(QStringLiteral("O_ARCH"), rowvalue::toVariant(shown.ARCH));
    m_moveToGroupAsShown->setParam(QStringLiteral("O_US"), rowvalue::toVariant(shown.US));
    m_moveToGroupAsShown->exec();
    // Has to follow exec() directly, since it judges the statement by the rows it has just
    // changed; none means the person is no longer as shown.
    requireRowsChanged(*m_moveToGroupAsShown);
}

// The join is an inner one, so an unknown person and a person without a group give the same
// answer, type 0. The filters use 0 for all types, so a caller must not pass the result on as a
// filter without checking it.
GroupType PersonsData::groupTypeOf(qint64 personId)
{
    m_groupType->setParam(QStringLiteral("ID_DZIECI"), personId);
    m_groupType->open();
    const int type = m_groupType->isEmpty() ? 0 : static_cast<int>(m_groupType->asInt(QStringLiteral("TYP")));
    m_groupType->close();
    return GroupType(type);
}

std::optional<PersonRow> PersonsData::loadPerson(qint64 personId) { return m_persons.load(personId); }
qint64 PersonsData::insertPerson(const PersonRow &row) { return m_persons.insert(row); }
bool PersonsData::updatePerson(const PersonRow &loaded, const PersonRow &changed)
{
    return m_persons.update(loaded, changed);
}
// Asks for the DZIECI row only; the plan has its own removePlan(). To take a person out of the
// lists but keep the row, use markRemoved().
bool PersonsData::removePerson(qint64 personId) { return m_persons.remove(personId); }

std::optional<StandingPlanRow> PersonsData::loadPlan(qint64 personId) { return m_plans.load(personId); }
// A plan has no key of its own: row.ID_DZIECI must already hold the number of the person it
// belongs to, so a new person is inserted before the plan.
void PersonsData::insertPlan(const StandingPlanRow &row) { m_plans.insert(row); }
bool PersonsData::updatePlan(const StandingPlanRow &loaded, const StandingPlanRow &changed)
{
    return m_plans.update(loaded, changed);
}
bool PersonsData::removePlan(qint64 personId) { return m_plans.remove(personId); }

// The condition on the type is always in the text, so the filter has to name one type;
// GroupType::All is not taken as "every type" here, as it is in childRegister(). The inner join
// leaves out persons without a group.
QList<PersonNameRow> PersonsData::activePersons(const ActivePersonFilter &filter)
{
    QString sql = QStringLiteral("SELECT %1 FROM DZIECI D JOIN GRUPA G ON G.ID_GRUPA = D.ID_GRUPA "
                                 "WHERE D.ARCH = 0 AND D.US = 0 AND G.TYP = :TYPG")
                      .arg(personNameList().columns());
    // One answer decides both the condition and its parameter, so a column that is not accepted
    // leaves neither behind.
    const bool search = isNameColumn(filter.searchColumn, QStringLiteral("D."));
    if (search)
        sql += QStringLiteral(" AND UPPER(%1) LIKE UPPER(:SZUKAJ)").arg(filter.searchColumn);
    sql += QStringLiteral(" ORDER BY D.NAZWISKO, D.IMIE");
    Query &q = *m_activePersons;
    q.setSql(sql);
    q.setParam(QStringLiteral("TYPG"), code(filter.groupType));
    // An empty pattern is widened to "%", so that an empty search box shows all the persons
    // instead of none.
    if (search)
        q.setParam(QStringLiteral("SZUKAJ"), filter.pattern.isEmpty() ? QStringLiteral("%") : filter.pattern);
    return readRows(m_activePersons, personNameList());
}

// Unlike activePersons(), this does not join GRUPA: active persons of every type are offered, and
// those without a group too.
QList<PersonNameRow> PersonsData::personPicker(const QString &column, const QString &text)
{
    static const SelectList<PersonNameRow> names({PV_SELECT(PersonNameRow, ID_DZIECI, "D.ID_DZIECI"),
                                                  PV_SELECT(PersonNameRow, IMIE, "D.IMIE"),
                                                  PV_SELECT(PersonNameRow, NAZWISKO, "D.NAZWISKO")});
    // The column comes without an alias here; the "D." is added when it goes into the text.
    // "D.IMIE" would therefore not be accepted and the whole list would come back.
    const bool search = column == QLatin1String("IMIE") || column == QLatin1String("NAZWISKO");
    QString sql = QStringLiteral("SELECT %1 FROM DZIECI D WHERE D.US = '0' AND D.ARCH = '0'").arg(names.columns());
    if (search)
        sql += QStringLiteral(" AND UPPER(D.%1) LIKE UPPER(:SZUKAJ)").arg(column);
    sql += QStringLiteral(" ORDER BY D.NAZWISKO, D.IMIE");
    Query &q = *m_picker;
    q.setSql(sql);
    // The text is the beginning of a name, and the "%" is added here, so callers must not add
    // their own. Typing "an" gives "an%", which finds "Anna" because both sides are put in upper
    // case; an empty text gives "%". A "%" or "_" typed by the user works as a wildcard.
    if (search)
        q.setParam(QStringLiteral("SZUKAJ"), text + QLatin1Char('%'));
    return readRows(m_picker, names);
}

// Lists the persons who have a DZIECIM row for the month. ARCH and US are not tested, so a person
// archived since then still appears in the journal of an earlier month. The group is the present
// one from DZIECI, so a person who has moved is found under the new group even for past months.
QList<PersonNameRow> PersonsData::journalPersons(const JournalListFilter &f)
{
    QString sql = QStringLiteral("SELECT %1 FROM DZIECI D, DZIECIM DM, GRUPA G WHERE D.ID_DZIECI=DM.ID_DZIECI "
                                 "and DM.MIESIAC=:MIESIAC and DM.ROK=:ROK and D.ID_GRUPA=G.ID_GRUPA")
                      .arg(personNameList().columns());
    // With groupOnly the group alone decides and the type is ignored. Otherwise the type is
    // required and a groupId other than 0 narrows it: groupId 5 asks for the type and group 5,
    // groupId 0 for the type alone.
    const bool byGroup = f.groupOnly || f.groupId != 0;
    if (f.groupOnly)
        sql += QStringLiteral(" and G.ID_GRUPA=:ID_GRUPA");
    else {
        sql += QStringLiteral(" and G.TYP=:TYPGR");
        if (byGroup)
            sql += QStringLiteral(" and D.ID_GRUPA=:ID_GRUPA");
    }
    const bool search = isNameColumn(f.searchColumn, QStringLiteral("D."));
    if (search)
        sql += QStringLiteral(" and UPPER(%1) like UPPER(:SZUKAJ)").arg(f.searchColumn);
    // With bySurnameOnly the order among persons of the same surname is left to the engine, so
    // callers must not count on it.
    sql += f.bySurnameOnly ? QStringLiteral(" ORDER BY D.NAZWISKO") : QStringLiteral(" ORDER BY D.NAZWISKO, D.IMIE");
    Query &q = *m_journalPersons;
    q.setSql(sql);
    q.setParam(QStringLiteral("MIESIAC"), f.month);
    q.setParam(QStringLiteral("ROK"), f.year);
    // The tests repeat those that wrote the text: :TYPGR is missing with groupOnly, and :ID_GRUPA
    // is there with groupOnly or a chosen group.
    if (!f.groupOnly)
        q.setParam(QStringLiteral("TYPGR"), code(f.groupType));
    if (byGroup)
        q.setParam(QStringLiteral("ID_GRUPA"), f.groupId);
    // The pattern goes in as it is, without the "%" that activePersons() puts in for an empty one,
    // so the caller has to supply its wildcards.
    if (search)
        q.setParam(QStringLiteral("SZUKAJ"), f.pattern);
    return readRows(m_journalPersons, personNameList());
}

// Persons marked as removed do not count in either case. For a group whose only person is archived
// the answer is true with withArchived and false without it. The statement is taken by reference,
// so the member itself is run, and it is closed before returning to be ready for the next call.
bool PersonsData::groupHasPersons(qint64 groupId, bool withArchived)
{
    Statement &s = withArchived ? m_inGroup : m_activeInGroup;
    s->setParam(QStringLiteral("ID_GRUPA"), groupId);
    s->open();
    const bool found = !s->isEmpty();
    s->close();
    return found;
}

// The inner joins and G.TYP > 0 limit the register to persons in a group with a positive type that
// TYPG knows. ARCH is compared with one value, so active and archived persons are two separate
// lists and never come together.
QList<ChildRegisterRow> PersonsData::childRegister(const ChildRegisterFilter &filter)
{
    QString sql = QStringLiteral("SELECT %1 FROM DZIECI D JOIN GRUPA G ON G.ID_GRUPA = D.ID_GRUPA "
                                 "JOIN TYPG T ON G.TYP = T.ID_TYPG WHERE D.ARCH = :ARCH AND D.US = 0 AND G.TYP > 0")
                      .arg(childRegisterList().columns());
    const bool search = isNameColumn(filter.searchColumn, QStringLiteral("D."));
    if (search)
        sql += QStringLiteral(" AND UPPER(%1) LIKE UPPER(:SZUKAJ)").arg(filter.searchColumn);
    // The type narrows the list only when it is not GroupType::All, and the group only when
    // groupId is above 0. When both are set they both apply, so a group of another type gives an
    // empty list.
    const bool byType = filter.groupType != GroupType::All;
    if (byType)
        sql += QStringLiteral(" AND T.ID_TYPG = :ID_TYPG");
    if (filter.groupId > 0)
        sql += QStringLiteral(" AND D.ID_GRUPA = :ID_GRUPA");
    sql += QStringLiteral(" ORDER BY D.NAZWISKO, D.IMIE");
    Query &q = *m_childRegister;
    q.setSql(sql);
    q.setParam(QStringLiteral("ARCH"), filter.arch);
    // The pattern is bound unchanged; for all names the caller has to pass "%" or a column that is
    // not searched.
    if (search)
        q.setParam(QStringLiteral("SZUKAJ"), filter.pattern);
    if (byType)
        q.setParam(QStringLiteral("ID_TYPG"), code(filter.groupType));
    if (filter.groupId > 0)
        q.setParam(QStringLiteral("ID_GRUPA"), filter.groupId);
    return readRows(m_childRegister, childRegisterList());
}

// Returns whole person rows, so the result can be loaded into the same structures as a single
// person. Employees are chosen by the group key 1 itself and not by the group's type, which spares
// a join with GRUPA; persons of any other group are not found, whatever its type.
QList<PersonRow> PersonsData::employees(int arch, const QString &column, const QString &pattern)
{
    // The select text from the row map has no table alias, so the column is expected bare:
    // "NAZWISKO" is searched, "D.NAZWISKO" is not.
    const bool search = isNameColumn(column, QString());
    QString tail = QStringLiteral("WHERE US = 0");
    if (search)
        tail += QStringLiteral(" AND UPPER(%1) LIKE UPPER(:SZUKAJ)").arg(column);
    tail += QStringLiteral(" AND ARCH = :ARCH AND ID_GRUPA = 1 ORDER BY NAZWISKO, IMIE");
    Query &q = *m_employees;
    // The text comes from the row map because m_persons reads the rows below and works with the
    // columns of that map.
    q.setSql(personRowMap().selectSql(tail));
    q.setParam(QStringLiteral("ARCH"), arch);
    if (search)
        q.setParam(QStringLiteral("SZUKAJ"), pattern);
    return m_persons.rows(m_employees);
}
