#include "tempdatabase.h"
#include "db/programfolder.h"
#include "db/schema.h"

#include <QDir>
#include <QFile>

namespace {

// Building the schema costs a second or more of synced writes; each test process
// builds it once and every TempDatabase starts from a copy of that file.
QString schemaTemplate()
{
    static QTemporaryDir dir;
    static QString path;
    if (path.isEmpty()) {
        const QString file = dir.filePath(QStringLiteral("TEMPLATE.GDB"));
        createFreshDatabase(file);
        path = file;
    }
    return path;
}

} // namespace

TempDatabase::TempDatabase(bool withSchema)
{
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
