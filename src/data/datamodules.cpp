/*
 * Hangs the data modules on the database object at the first request and returns that same set
 * afterwards.
 */
#include "datamodules.h"
#include "db/tdb.h"

namespace {

struct AttachedModules : TDB::Attached
{
    explicit AttachedModules(Connection &c) : modules(c) {}
    DataModules modules;
};

} // namespace

DataModules &dataModules(TDB &db)
{
    if (!db.attached)
        db.attached = std::make_unique<AttachedModules>(db.IBD);
    return static_cast<AttachedModules &>(*db.attached).modules;
}
