#pragma once
#include "batchinputs.h"

#include <functional>

class MonthStore;
struct MonthPlanRow;

// What the charges of month C look back to, read for the persons of C alone and
// only from the months they need: a person's previous month P (the latest month
// of C's year or the year before in which the person has a plan), the month
// before P, and the type's previous month, with their plans, the charges row
// that stands for each of those months (ChargesData::balanceRow: a child's
// departing row where the month has no regular one, never an employee's
// departing settlement), the payments on those, and the absences of those
// months and of C.
//
// A person with a plan in the type's previous month or later has P there, so
// those months are read for everybody at once by month; a person without one
// (new, or back after a gap) has every plan, charges row and payment of the
// span from December two years before C read by person. Of the arrears records
// only the unsettled ones count to what a person owes, and only those of the
// dates a charge may record arrears on can be a record already there. The
// inputs come out as reads of the whole span and of every arrears record would
// give them for the persons of C.
//
// `plansOf` gives the plans of one earlier month (the caller keeps what it
// read); `persons` are the persons of the type; `between` runs between the
// reads (the run's window takes in what is pending there). The rows read by
// month are handled one at a time: of each only what the charge wants is kept.
void readLookBack(BatchInputs &in, const QSet<qint64> &persons,
                  const std::function<QList<MonthPlanRow>(const MonthRef &)> &plansOf, MonthStore &store,
                  const std::function<void()> &between = {});
