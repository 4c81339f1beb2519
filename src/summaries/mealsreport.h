#pragma once
// "Drukuj żywienie" and "Drukuj opł. stała" of the accounting summary: the
// month's meal charges and fixed-fee charges per person.

#include "data/rowmap.h"
#include "ui/report.h"

#include <QDate>
#include <QVector>
#include <optional>

class Connection;
struct AccountingFilter;

struct MealChargeRow
{
    QString surname;
    QString firstName;
    std::optional<Decimal> PROCOPZYW, BIEZACA, WYZNB, ODSETZYW, ZYWZAL, WYZZW, ZWOLWYZ, MOPS, WYZPL, WPLATA;
    QDate DATAZAP;
};

// A row of the working table TEMP as the fixed-fee printout writes it: the
// charged fee goes to STO at a fee percent of 100 or more, otherwise to INNE.
struct FixedFeeRow
{
    QString surname;
    QString firstName;
    std::optional<Decimal> STO, INNE, STALANB, ODSETSTAL, STALAZAL, STALPLUS, STALMINUS, STALAPL, WPLATA;
    QDate DATAZAP;
};

// What the meals printout lists of the month (the filter's group is not used).
QVector<MealChargeRow> mealChargeRows(Connection &connection, const AccountingFilter &filter);

// Rebuilds TEMP (this attachment's rows) from the month's charges and gives its
// rows by surname and first name. Never commits.
QVector<FixedFeeRow> fillFixedFeeTable(Connection &connection, const AccountingFilter &filter);

// A4 landscape; titles and print date on the first page, "Suma:" under the
// amount columns, zero amounts left blank, "Strona X z Y" on each page.
ReportDocument buildMealsPrintout(const QString &monthLabel, const QDate &printed, const QVector<MealChargeRow> &rows);
// The same with the column titles repeated on every page.
ReportDocument buildFixedFeePrintout(const QString &monthLabel, const QDate &printed, const QVector<FixedFeeRow> &rows);
