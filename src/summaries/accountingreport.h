#pragma once
// "Drukuj zbiorcze": the accounting summary as its grid shows it, with its
// column sums and the group's note.

#include "ui/report.h"

#include <QDate>
#include <QVector>
#include <optional>

class Query;

struct AccountingSummaryRow
{
    QString surname;
    QString firstName;
    std::optional<int> S1, S2, O, P, K; // the meals the plan takes
    std::optional<Decimal> STALAODL, STALAPL, PRZYG, OPWYZ, ZWROTWYZYW, PROCOPZYW, WYZPL, ZMOPS, ODSETKIPL, ZAL,
        RAZEMPL;
};

struct AccountingSummaryPrintout
{
    QString monthLabel; // "MARZEC  2026"
    QDate printed;
    QString note;       // "Uwagi:" and the note are printed only when it is not empty
    QVector<AccountingSummaryRow> rows;
};

// A4 landscape: the title and print date on the first page, the column titles
// on every page, a line per row, "Suma:" with the sum of every amount column
// (not the percent), the note, and "Strona X z Y" at the foot of each page.
ReportDocument buildAccountingSummary(const AccountingSummaryPrintout &printout);

// The rows of the summary's grid query, in its order; the grid stays where it is.
QVector<AccountingSummaryRow> accountingSummaryRows(Query &grid);
