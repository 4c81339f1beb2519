#pragma once
#include "db/connection.h"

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
