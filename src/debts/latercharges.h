#pragma once
#include "core/calendar.h"
#include "db/dberror.h"

#include <QSet>
#include <QString>

class DataModules;

// A month's balance is carried into the person's later months once they are
// charged. A change that reaches that balance afterwards (a payment, its
// correction or deletion, a charge taken out of the month) is not on those
// later bills: such a change is refused when the later month was charged after
// the window read its rows, and otherwise told to the user.

// The keys of the charges rows of every month after a window's month, read
// with the window's rows. A later month charged after that is told by a key
// not among them.
QSet<qint64> laterChargesSeen(DataModules &data, int month, int year);
// The same of one person's rows, for a window that reads one person.
QSet<qint64> laterChargesSeen(DataModules &data, qint64 personId, int month, int year);

// Another workstation charged a later month of the person after the window
// read its rows: that month carries on a balance the user's change would
// no longer reach.
class ChargedMeanwhile : public DbError
{
public:
    explicit ChargedMeanwhile(const QString &text) : DbError(text) {}
};

// Checks, once the billing of the person's type is held, the months after
// `month` of the person against what the window read (`seen`). Raises
// ChargedMeanwhile, naming the latest month charged since, saying that
// `notDone` and what to do (`advice`, where %1 stands for that month); gives
// the latest month charged before (none when isNone()).
MonthRef requireNoLaterCharge(DataModules &data, qint64 personId, int month, int year, const QSet<qint64> &seen,
                              const QString &notDone, const QString &advice);

// "maj 2013"
QString monthText(const MonthRef &month);
