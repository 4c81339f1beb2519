/*
 * Creates small databases with a single table of names, so that a test can tell by the names which
 * content a file holds. createDatabase() fills a new file through setNames(), and names() reads
 * the list back in the same order. Holder keeps a database attached from a second process for as
 * long as the object lives.
 */
#include "restorefixture.h"
#include "db/connection.h"
#include "db/query.h"

#include <QDir>
#include <QFile>

namespace restorefixture {

void createDatabase(const QString &path, const QStringList &names)
{
    Connection::createDatabase(path);
    {
        Connection c;
        c.setDatabaseName(path);
        c.executeImmediate(QStringLiteral("CREATE TABLE PROBA (ID INTEGER NOT NULL PRIMARY KEY, "
                                          "NAZWISKO VARCHAR(40))"));
        c.commit();
    }
    setNames(path, names);
}

// Replaces the whole content in one transaction. Ids run from 1 in list order, and an empty list
// leaves an empty table.
void setNames(const QString &database, const QStringList &list)
{
    Connection c;
    c.setDatabaseName(database);
    {
        Query del(&c, QStringLiteral("del"));
        del.setSql(QStringLiteral("DELETE FROM PROBA"));
        del.exec();
        Query ins(&c, QStringLiteral("ins"));
        ins.setSql(QStringLiteral("INSERT INTO PROBA (ID, NAZWISKO) VALUES (:ID, :NAZWISKO)"));
        for (int i = 0; i < list.size(); ++i) {
            ins.setParam(QStringLiteral("ID"), i + 1);
            ins.setParam(QStringLiteral("NAZWISKO"), list.at(i));
            ins.exec();
        }
        c.commit();
    }
    c.detach();
}

QStringList names(const QString &database)
{
    Connection c;
    c.setDatabaseName(database);
    QStringList out;
    {
        // The inner block destroys the query before its connection detaches.
        Query q(&c, QStringLiteral("names"));
        q.setSql(QStringLiteral("SELECT NAZWISKO FROM PROBA ORDER BY ID"));
        q.open();
        for (q.first(); !q.eof(); q.next())
            out << q.asString(QStringLiteral("NAZWISKO"));
    }
    c.detach();
    return out;
}

QStringList files(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

Holder::Holder(const QString &database)
{
    m_process.setProgram(QStringLiteral(PV_HOLDDB));
    m_process.setArguments({database});
    m_process.start();
    if (m_process.waitForStarted() && m_process.waitForReadyRead(30000))
        m_ready = m_process.readAllStandardOutput().startsWith("ready");
    if (!m_ready)
        qWarning("holder: %s", m_process.readAllStandardError().constData());
}

// Closing its input ends the helper's read loop, so it detaches by itself; it is killed only after
// 30 seconds.
Holder::~Holder()
{
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(30000))
        m_process.kill();
    m_process.waitForFinished();
}

} // namespace restorefixture
