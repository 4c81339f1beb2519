#pragma once
// "Zestawienie należności …": the monthly statement window's list and its
// printout, both from one description of the columns.

#include "data/chargesdata.h"
#include "ui/listcolumns.h"

struct MonthlyStatementTexts
{
    QString title;           // the filter's title followed by the month label
    QString group;           // the chosen group's name, empty for all groups
    QString fixedFeeHeading; // "Opłata stała" or, for hourly fees, "Opł. za godz. ponad prog."
};

// The statement's columns: the grid's and the printout's (its line numbers
// aside). RAZEMPL is what the last column shows: still to pay, or what was paid
// when the window lists payments (ChargesData::monthlyStatement).
ListColumns<ChargesListRow> monthlyStatementColumns(const QString &fixedFeeHeading = QStringLiteral("Opłata stała"));

// A4 landscape: the title, group line, print date and column titles on the first
// page, a line per row, the sums of the six amounts, and "Strona X z Y" with the
// program's line at the foot of every page.
ReportDocument buildMonthlyStatement(const MonthlyStatementTexts &texts, const QList<ChargesListRow> &rows);
