#include "tempdatabase.h"
#include "testsql.h"
#include "db/programfolder.h"
#include "db/schema.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

// Each test process keeps a Firebird lock folder of its own: its databases are
// its own, and a process elsewhere that hangs holding the shared folder's locks
// cannot stall it. Programs it starts (gbak) inherit the setting.
void isolateFirebirdLocks()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/pv-fblock-XXXXXX"));
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK") && dir.isValid())
        qputenv("FIREBIRD_LOCK", QFile::encodeName(dir.path()));
}

// Building the schema costs a second or more of synced writes; each test process
// builds it once and every TempDatabase starts from a copy of that file.
QString schemaTemplate()
{
    static QTemporaryDir dir;
    static QString path;
    if (path.isEmpty()) {
        const QString file = dir.filePath(QStringLiteral("TEMPLATE.GDB"));
        createFreshDatabase(file);
        // Test databases need no synced writes; each commit then costs far less.
        QProcess::execute(QStringLiteral("gfix"), {QStringLiteral("-write"), QStringLiteral("async"), file});
        path = file;
    }
    return path;
}

} // namespace

TempDatabase::TempDatabase(bool withSchema)
{
    isolateFirebirdLocks();
    setProgramFolder(m_dir.path());
    if (withSchema) {
        if (!QFile::copy(schemaTemplate(), path()))
            throw DbError(QStringLiteral("Cannot copy the template database to %1").arg(path()));
        QFile(path()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    } else {
        Connection::createDatabase(path());
    }
    m_db = std::make_unique<TDB>();
    DB = m_db.get();
    m_db->DataModuleCreate();
}

TempDatabase::~TempDatabase()
{
    m_db.reset();
    setProgramFolder(QString());
}

QString TempDatabase::path() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("PAROVENTIS.GDB"));
}

QStringList selectRows(const QString &sql)
{
    TestQuery query;
    Query *q = &query;
    DB->openQuery(q, sql);
    QStringList out;
    for (q->first(); !q->eof(); q->next()) {
        QStringList cells;
        for (int c = 0; c < q->fieldNames().size(); ++c) {
            const QVariant v = q->value(q->row(), c);
            if (!v.isValid())
                cells << QStringLiteral("null");
            else if (v.userType() == qMetaTypeId<Decimal>())
                cells << v.value<Decimal>().toString();
            else if (v.userType() == QMetaType::QDate)
                cells << v.toDate().toString(Qt::ISODate);
            else
                cells << v.toString().trimmed();
        }
        out << cells.join(QLatin1Char('|'));
    }
    q->close();
    return out;
}

qint64 selectNumberFrom(const QString &database, const QString &sql)
{
    Connection c;
    c.setDatabaseName(database);
    Query q(&c, QStringLiteral("number"));
    q.setSql(sql);
    q.open();
    const qint64 value = q.asInt(q.fieldNames().constFirst());
    q.close();
    c.detach();
    return value;
}
