#pragma once
#include "ui/dbgrid.h"

#include <QStringList>

// What a list window's grid shows of one field, in the grid's order.
inline QStringList gridTexts(const DbGrid *grid, const QString &field)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << grid->cellText(r, field);
    return out;
}

// Selects the first row whose field shows the text, as a click would; false
// when no row does.
inline bool selectRowShowing(DbGrid *grid, const QString &field, const QString &text)
{
    const int row = gridTexts(grid, field).indexOf(text);
    if (row >= 0)
        grid->selectRow(row);
    return row >= 0;
}
