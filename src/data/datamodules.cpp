#include "datamodules.h"
#include "db/tdb.h"

DataModules &TDB::data()
{
    if (!m_data)
        m_data = DataHolder(new DataModules(IBD), [](DataModules *d) { delete d; });
    return *m_data;
}
