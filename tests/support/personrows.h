#pragma once
#include "gridrows.h"
#include "ui/dbgrid.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>

// Helpers of the person-list tests (children, employees).

// The listed persons as "SURNAME FIRSTNAME", in the grid's order.
inline QStringList personRows(const DbGrid *grid)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << grid->cellText(r, "NAZWISKO") + " " + grid->cellText(r, "IMIE");
    return out;
}

// Selects the first row of that surname; false when none is listed.
inline bool selectPerson(DbGrid *grid, const QString &surname)
{
    return selectRowShowing(grid, QStringLiteral("NAZWISKO"), surname);
}

// Lets windows closed with WA_DeleteOnClose really go.
inline void settleDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
