#pragma once
// "Zestawienie do księgowości": the summary's grid and its printout "Drukuj
// zbiorcze", both from one description of the columns, with the printout's
// column sums and the group's note.

#include "data/chargesdata.h"
#include "ui/listcolumns.h"

#include <QDate>
#include <QList>

// The summary's columns: the grid's and the printout's (its line numbers
// aside), which prints the meal deduction before the percent.
ListColumns<AccountingSummaryRow> accountingSummaryColumns();

struct AccountingSummaryPrintout
{
    QString monthLabel; // "MARZEC  2026"
    QDate printed;
    QString note;       // "Uwagi:" and the note are printed only when it is not empty
    QList<AccountingSummaryRow> rows;
};

// A4 landscape: the title and print date on the first page, the column titles
// on every page, a line per row, "Suma:" with the sum of every amount column
// (not the percent), the note, and "Strona X z Y" at the foot of each page.
ReportDocument buildAccountingSummary(const AccountingSummaryPrintout &printout);
