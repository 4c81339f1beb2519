#pragma once
#include "core/messages.h"
#include "db/concurrentchange.h"
#include "db/dberror.h"
#include "db/dberrortext.h"
#include "db/tdb.h"

#include <QString>
#include <utility>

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

// What a unit raises to stop itself with words of its own, such as a payment
// booked on another workstation since the window read its rows: everything of
// the unit is rolled back and `text` shown as a warning under `caption`.
class UnitRefused : public DbError
{
public:
    explicit UnitRefused(const QString &text, const QString &caption = QStringLiteral("Ostrzeżenie"))
        : DbError(text),
          m_caption(caption)
    {
    }
    QString caption() const { return m_caption; }

private:
    QString m_caption;
};

// How a unit's failure is told unless the window has words of its own: a
// refusal and a row changed meanwhile as warnings, any other error as the
// database's error explained.
inline void tellUnitFailure(const DbError &e)
{
    if (const auto *refused = dynamic_cast<const UnitRefused *>(&e))
        showMessage(e.text(), refused->caption(), MsgIcon::Warning);
    else if (dynamic_cast<const ConcurrentChange *>(&e))
        showMessage(e.text(), QStringLiteral("Ostrzeżenie"), MsgIcon::Warning);
    else
        showDbError(e);
}

// Runs the writes of one save as a unit of the shared transaction: they are
// committed together at the end; when one of them fails, everything of the unit
// is rolled back and `tell` tells the user why. Gives true only after a
// successful commit (commitWork shows its own message on a failed one), so the
// caller keeps the user's input open otherwise.
template <typename F, typename Tell>
bool commitUnit(F &&writes, Tell &&tell)
{
    try {
        writes();
    } catch (const DbError &e) {
        DB->rollbackWork();
        tell(e);
        return false;
    }
    return DB->commitWork();
}

// The same, told by tellUnitFailure: a row that another workstation changed
// since the window loaded it (ConcurrentChange) is told as such.
template <typename F>
bool commitUnit(F &&writes)
{
    return commitUnit(std::forward<F>(writes), tellUnitFailure);
}
