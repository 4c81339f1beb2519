#include "tempdatabase.h"
#include "db/programfolder.h"

#include <QDir>

void (*TempDatabase::createSchema)(Connection &) = nullptr;

TempDatabase::TempDatabase(bool withSchema)
{
    setProgramFolder(m_dir.path());
    Connection::createDatabase(path());
    m_db = std::make_unique<TDB>();
    DB = m_db.get();
    m_db->DataModuleCreate();
    if (withSchema && createSchema) {
        createSchema(m_db->IBD);
        m_db->IBD.commit();
    }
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
