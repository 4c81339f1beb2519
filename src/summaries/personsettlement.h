#pragma once
// "Rozliczenie dziecka": one person's charges month by month with what was paid.

#include "ui/report.h"

struct PersonSettlementRow
{
    int rok = 0;
    int miesiac = 0;
    int dniob = 0;
    int dninb = 0;
    int dninsa = 0;
    int dninz = 0;
    Decimal dod, stalanb, stalapl, wyznb, wyzpl, razempl, wplata;
};

// A4 landscape: the title ("Rozliczenie dziecka " and the person's name), the
// print date and the column titles on the first page, a line per row, the sum
// paid ("Razem wpłacono:"), and "Strona X z Y" at the foot of every page.
ReportDocument buildPersonSettlement(const QString &title, const QVector<PersonSettlementRow> &rows);
