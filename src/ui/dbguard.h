#pragma once
#include "core/messages.h"
#include "db/dberror.h"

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
        showMessage(e.text(), QStringLiteral("Błąd"), MsgIcon::Error);
        return false;
    }
}
