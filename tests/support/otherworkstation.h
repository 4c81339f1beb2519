#pragma once
#include "db/connection.h"
#include "db/query.h"

#include <QString>
#include <QStringList>

// A second attachment to the same database, as another workstation would hold:
// each call commits its statements at once.
class OtherWorkstation
{
public:
    explicit OtherWorkstation(const QString &database) { m_connection.setDatabaseName(database); }
    void commit(const QStringList &statements)
    {
        for (const QString &s : statements)
            m_connection.executeImmediate(s);
        m_connection.commit();
    }

private:
    Connection m_connection;
};

// Another workstation: a second attachment to the same database that runs one
// statement and commits it, while this one keeps what it loaded.
inline void commitOnOtherWorkstation(const QString &databasePath, const QString &sql)
{
    Connection other;
    other.setDatabaseName(databasePath);
    {
        Query q(&other, QStringLiteral("other"));
        q.setSql(sql);
        q.exec();
        other.commit();
    }
    other.detach();
}

// What a save says when the row changed under its window.
inline QString changedMeanwhileText()
{
    return QStringLiteral("Te dane zostały zmienione na innym stanowisku po ich wczytaniu. Nic nie zostało "
                          "zapisane.\nAby zobaczyć aktualne dane, zamknij okno i otwórz je ponownie.");
}
