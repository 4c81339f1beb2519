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

// What another workstation sees of a select: committed rows only, each row's
// fields joined with "|" (null as "null", CHAR padding trimmed).
inline QStringList committedRows(const QString &databasePath, const QString &sql)
{
    Connection other;
    other.setDatabaseName(databasePath);
    QStringList out;
    {
        Query q(&other, QStringLiteral("other"));
        q.setSql(sql);
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            QStringList fields;
            for (const QString &f : q.fieldNames())
                fields << (q.isNull(f) ? QStringLiteral("null") : q.asString(f).trimmed());
            out << fields.join(QLatin1Char('|'));
        }
    }
    other.detach();
    return out;
}

// What a save says when the row changed under its window.
inline QString changedMeanwhileText()
{
    return QStringLiteral("Te dane zostały zmienione na innym stanowisku po ich wczytaniu. Nic nie zostało "
                          "zapisane.\nAby zobaczyć aktualne dane, zamknij okno i otwórz je ponownie.");
}
