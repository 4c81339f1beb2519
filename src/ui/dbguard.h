#pragma once
#include "core/messages.h"
#include "db/concurrentchange.h"
#include "db/dberror.h"
#include "db/dberrortext.h"
#include "db/tdb.h"

#include <QString>

// Runs one step of an event handler. A database error (or a value that does not
// convert) is shown with its own text, as the default error box would, and the
// handler stops there instead of the error leaving the event loop. Gives false
// after an error.
template <typename F>
bool guardDb(F &&step)
{
    try {
        step();
        return true;
    } catch (const DbError &e) {
        showDbError(e);
        return false;
    }
}

// Runs the writes of one save as a unit of the shared transaction: they are
// committed together at the end; when one of them fails, everything of the unit
// is rolled back and the error shown. Gives true only after a successful commit
// (commitWork shows its own message on a failed one), so the caller keeps the
// user's input open otherwise. A row that another workstation changed since the
// window loaded it (ConcurrentChange) is told as such, and nothing is written.
template <typename F>
bool commitUnit(F &&writes)
{
    try {
        writes();
    } catch (const ConcurrentChange &e) {
        DB->rollbackWork();
        showMessage(e.text(), QStringLiteral("Ostrzeżenie"), MsgIcon::Warning);
        return false;
    } catch (const DbError &e) {
        DB->rollbackWork();
        showDbError(e);
        return false;
    }
    return DB->commitWork();
}
