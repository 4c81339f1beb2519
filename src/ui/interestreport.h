#pragma once
// "Zestawienie naliczonych odsetek": the interest charged at quarter closes and
// not yet paid, one line per person, with its sum.

#include "report.h"

class Query;
class QWidget;
class ReportPreview;

struct InterestRow
{
    QString imie;
    QString nazwisko;
    Decimal odsetki; // ODSKWOTA
};

// A4 portrait: the title, a framed table of line number, first name, surname
// and amount (titles repeated on every page), and the line "Suma".
ReportDocument buildInterestSummary(const QVector<InterestRow> &rows);

// Every row of the interest query (IMIE, NAZWISKO, ODSKWOTA), in its order; the
// query stays on its current row.
QVector<InterestRow> interestRows(Query &query);

// "Pokaż wydruk": the list of the interest query's rows, shown in the preview.
ReportPreview *showInterestSummary(Query &query, QWidget *parent = nullptr);
