/*
 * Loads and writes a group's monthly note under optimistic locking: load gives the caller a
 * snapshot, and save checks the database against it. The snapshot has to be passed back unchanged,
 * and loaded again after a save, because save does not refresh it.
 */
#include "groupnotes.h"
#include "db/concurrentchange.h"

// IS NOT DISTINCT FROM also matches NULL with NULL; with a plain = a note stored as NULL could not
// be updated.
GroupNotes::GroupNotes(Connection &c)
    : m_find(c, QStringLiteral("SELECT ID_GRUPAMIES, UWAGI FROM GRUPAMIES WHERE ID_GRUPA = :G AND MIESIAC = :M "
                               "AND ROK = :R ORDER BY ID_GRUPAMIES")),
      m_insert(c, QStringLiteral("INSERT INTO GRUPAMIES (ID_GRUPA, MIESIAC, ROK, UWAGI) VALUES (:G, :M, :R, :U)")),
      m_update(c, QStringLiteral("UPDATE GRUPAMIES SET UWAGI = :U WHERE ID_GRUPAMIES = :ID "
                                 "AND UWAGI IS NOT DISTINCT FROM :O_U"))
{
}

QString GroupNote::text() const
{
    QString t = stored.toString();
    // Only spaces at the end go; leading spaces and line breaks stay.
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

GroupNote GroupNotes::load(qint64 groupId, int month, int year)
{
    GroupNote note;
    if (groupId == 0)
        return note;
    m_find->setParam(QStringLiteral("G"), groupId);
    m_find->setParam(QStringLiteral("M"), month);
    m_find->setParam(QStringLiteral("R"), year);
    m_find->open();
    if (!m_find->isEmpty()) {
        note.id = m_find->asInt(QStringLiteral("ID_GRUPAMIES"));
        note.stored = m_find->value(QStringLiteral("UWAGI"));
    }
    m_find->close();
    return note;
}

void GroupNotes::save(const GroupNote &loaded, qint64 groupId, int month, int year, const QString &text)
{
    if (loaded.id == 0) {
        // Nobody else may have added the note since it was found missing.
        if (load(groupId, month, year).id != 0)
            throw ConcurrentChange();
        m_insert->setParam(QStringLiteral("G"), groupId);
        m_insert->setParam(QStringLiteral("M"), month);
        m_insert->setParam(QStringLiteral("R"), year);
        m_insert->setParam(QStringLiteral("U"), text);
        m_insert->exec();
        return;
    }
    m_update->setParam(QStringLiteral("U"), text);
    m_update->setParam(QStringLiteral("ID"), loaded.id);
    // The raw value is bound, not text(), which would turn NULL into an empty string.
    m_update->setParam(QStringLiteral("O_U"), loaded.stored);
    m_update->exec();
    // No row changed means that the note was removed or its text differs from the snapshot.
    requireRowsChanged(*m_update);
}
