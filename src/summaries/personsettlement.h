#pragma once
// "Rozliczenie dziecka": one person's charges month by month with what was
// paid; the window's list and its printout, both from one description of the
// columns.

#include "data/chargesdata.h"
#include "ui/listcolumns.h"

// The settlement's columns, the grid's and the printout's.
ListColumns<ChargesListRow> personSettlementColumns();

// A4 landscape: the title ("Rozliczenie dziecka " and the person's name), the
// print date and the column titles on the first page, a line per row, the sum
// paid ("Razem wpłacono:"), and "Strona X z Y" at the foot of every page.
ReportDocument buildPersonSettlement(const QString &title, const QList<ChargesListRow> &rows);
