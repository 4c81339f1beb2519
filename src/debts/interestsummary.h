#pragma once
// The main window's menu "Naliczanie" > "Odsetki": the quarter close "Nalicz
// wszystkim" and its printout "Zestawienie naliczonych odsetek" (the interest
// charged at quarter closes and not yet paid, one line per person, with its sum).

#include "ui/report.h"

class Query;
class QWidget;
class ReportPreview;

// "Nalicz wszystkim": asks, charges interest at quarter close to everyone
// (chargeQuarterInterest, as of today, with the interest rounding setting),
// commits once and shows the printout. After a failed run or commit the
// printout is not shown.
void Naliczwszystkim1Click();
// "Pokaż wydruk": the printout alone.
void Pokawydruk1Click();

// The quarter close as one unit: committed at the end; on a database error or a
// failed commit everything is rolled back, the error shown, and false given.
bool chargeInterestToEveryone();

struct InterestSummaryRow
{
    QString imie;
    QString nazwisko;
    Decimal odsetki; // ODSKWOTA
};

// A4 portrait: the title, a framed table of line number, first name, surname
// and amount (titles repeated on every page), and the line "Suma".
ReportDocument buildInterestSummary(const QVector<InterestSummaryRow> &rows);

// Every row of the interest query (IMIE, NAZWISKO, ODSKWOTA), in its order; the
// query stays on its current row.
QVector<InterestSummaryRow> interestRows(Query &query);

// Opens the printout's query on DB->Query19, the printout's data source: per
// person the interest charged at quarter closes and not paid by a payment, by
// surname and first name.
void openInterestList();

// "Zestawienie naliczonych odsetek" of the list as it stands.
ReportDocument interestPrintout();

// The list of the interest query's rows, shown in the preview.
ReportPreview *showInterestSummary(Query &query, QWidget *parent = nullptr);
