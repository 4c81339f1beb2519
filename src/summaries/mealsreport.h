#pragma once
// "Drukuj żywienie" and "Drukuj opł. stała" of the accounting summary: the
// month's meal charges and fixed-fee charges per person.

#include "data/chargesdata.h"
#include "data/summariesdata.h"
#include "ui/report.h"

#include <QDate>
#include <QList>

class DataModules;

// What the meals printout lists of the month: the filter's rows of every group
// (its group is not used).
QList<MealChargesRow> mealChargeRows(ChargesData &charges, const AccountingFilter &filter);

// Rebuilds TEMP (this attachment's rows) from the month's charges of every
// group (the filter's group is not used) and gives its rows by surname and
// first name: the charged fee goes to STO at a fee percent of 100 or more,
// otherwise to INNE. Never commits.
QList<FixedFeeTableRow> fillFixedFeeTable(DataModules &data, const AccountingFilter &filter);

// A4 landscape; titles and print date on the first page, "Suma:" under the
// amount columns, zero amounts left blank, "Strona X z Y" on each page.
ReportDocument buildMealsPrintout(const QString &monthLabel, const QDate &printed, const QList<MealChargesRow> &rows);
// The same with the column titles repeated on every page.
ReportDocument buildFixedFeePrintout(const QString &monthLabel, const QDate &printed,
                                     const QList<FixedFeeTableRow> &rows);
