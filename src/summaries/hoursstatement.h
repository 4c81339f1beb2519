#pragma once
// The hours statement ("Drukuj zestawienie z godzinami") of the monthly
// statement window: for a type charged by hourly bands, every person's hours
// beyond the free base and the fee for them, with meals, activities, arrears,
// interest, the total and what was paid.

#include "data/chargesdata.h"
#include "ui/report.h"

struct HoursStatementRow
{
    QString imie;
    QString nazwisko;
    int dniob = 0;
    Decimal hoursBeyond;      // GODZPOZA
    long double feeBeyond = 0; // OPLPOZA
    Decimal wyzpl, dod, zal, odsetkipl, razempl, wplata;
};

// The statement's lines from the charges rows and the month's band rates, taken
// in band order; bands without a rate row (fewer than five rows) are free. Rates
// are single-precision numbers, as the fee rules hold them. With hours per month
// the hours beyond the base are those of the paid bands (0 when every band is
// free); with hours per day all five bands count, times the days of meals, and
// so does the fee.
QVector<HoursStatementRow> hoursStatementRows(const QList<HoursStatementSource> &sources,
                                              const QList<float> &rates, bool hoursPerMonth);

struct HoursStatementTexts
{
    QString month; // the month's name in capitals and the year: "PAŹDZIERNIK 2026"
    QString group; // the chosen group's name, empty for all groups
};

// Letter landscape: the title and the group, the column titles on every page,
// a line per row, the hours as they come (3,5 or 170), the amounts with two
// decimals; no sums and no page footer.
ReportDocument buildHoursStatement(const HoursStatementTexts &texts, const QVector<HoursStatementRow> &rows);
