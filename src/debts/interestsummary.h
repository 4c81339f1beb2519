#pragma once
// The main window's menu "Naliczanie" > "Odsetki": the quarter close "Nalicz
// wszystkim" and its printout "Zestawienie naliczonych odsetek" (the interest
// charged at quarter closes and not yet paid, one line per person, with its sum).

#include "ui/report.h"

struct QuarterInterestRow;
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

// The printout's rows from the data module's: names trimmed, a sum without an
// amount as 0,00.
QVector<InterestSummaryRow> interestRows(const QList<QuarterInterestRow> &rows);

// "Zestawienie naliczonych odsetek" of the interest charged at quarter closes
// and not paid by a payment, per person, by surname and first name.
ReportDocument interestPrintout();

// The printout of the rows, shown in the preview.
ReportPreview *showInterestSummary(const QVector<InterestSummaryRow> &rows, QWidget *parent = nullptr);
