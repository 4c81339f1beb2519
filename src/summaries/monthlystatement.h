#pragma once
// "Zestawienie należności …": the monthly statement window's list on paper.

#include "ui/report.h"

struct MonthlyStatementRow
{
    QString imie;
    QString nazwisko;
    int dniob = 0;
    int dninb = 0;
    int dninsa = 0;
    int dninz = 0;
    Decimal dod, stalanb, stalapl, wyznb, wyzpl;
    Decimal razempl; // still to pay, or what was paid when the window lists payments
};

struct MonthlyStatementTexts
{
    QString title;           // the filter's title followed by the month label
    QString group;           // the chosen group's name, empty for all groups
    QString fixedFeeHeading; // "Opłata stała" or, for hourly fees, "Opł. za godz. ponad prog."
};

// A4 landscape: the title, group line, print date and column titles on the first
// page, a line per row, the sums of the six amounts, and "Strona X z Y" with the
// program's line at the foot of every page.
ReportDocument buildMonthlyStatement(const MonthlyStatementTexts &texts, const QVector<MonthlyStatementRow> &rows);
