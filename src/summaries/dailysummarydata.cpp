/*
 * Runs the small reads behind the daily summaries: the groups by name, one group's name and a
 * type's absence entry mode. Each method binds its parameters, copies the result out and closes
 * the statement before it returns, so callers hold no open cursor.
 */
#include "dailysummarydata.h"

namespace {
// Left without ORDER BY so that the constructor can still append the type condition before the
// sort.
const QString groupList = QStringLiteral("SELECT ID_GRUPA, NAZWA FROM GRUPA WHERE ARCH = :ARCH AND US = '0' AND TYP > 0");
} // namespace

DailySummaryData::DailySummaryData(Connection &c)
    : m_groups(c, groupList + QStringLiteral(" ORDER BY NAZWA")),
      m_groupsOfType(c, groupList + QStringLiteral(" AND TYP = :TYP ORDER BY NAZWA")),
      m_groupName(c, QStringLiteral("SELECT NAZWA FROM GRUPA WHERE ID_GRUPA = :ID_GRUPA")),
      m_absenceMode(c, QStringLiteral("SELECT RODZAJ FROM USTAW WHERE GR = :GR"))
{
}

QList<QPair<qint64, QString>> DailySummaryData::groups(int groupType, int archiveView)
{
    Statement &s = groupType == code(GroupType::All) ? m_groups : m_groupsOfType;
    s->setParam(QStringLiteral("ARCH"), archiveView);
    // TYP is bound only when the chosen SQL has that parameter; the statement for all types has
    // ARCH alone.
    if (groupType != code(GroupType::All))
        s->setParam(QStringLiteral("TYP"), groupType);
    s->open();
    QList<QPair<qint64, QString>> out;
    for (s->first(); !s->eof(); s->next())
        out.append({s->asInt(QStringLiteral("ID_GRUPA")), s->asString(QStringLiteral("NAZWA")).trimmed()});
    s->close();
    return out;
}

QString DailySummaryData::groupName(qint64 groupId)
{
    m_groupName->setParam(QStringLiteral("ID_GRUPA"), groupId);
    m_groupName->open();
    const QString name = m_groupName->isEmpty() ? QString() : m_groupName->asString(QStringLiteral("NAZWA")).trimmed();
    m_groupName->close();
    return name;
}

AbsenceMode DailySummaryData::absenceEntryMode(int groupType)
{
    m_absenceMode->setParam(QStringLiteral("GR"), groupType);
    m_absenceMode->open();
    // The stored number is cast as it is, so the values of AbsenceMode must stay equal to those
    // kept in RODZAJ.
    const AbsenceMode mode = m_absenceMode->isEmpty()
                                 ? AbsenceMode::NotSet
                                 : static_cast<AbsenceMode>(m_absenceMode->asInt(QStringLiteral("RODZAJ")));
    m_absenceMode->close();
    return mode;
}
