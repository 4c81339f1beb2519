#pragma once
// What the accounting summary's printouts share.

#include "ui/report.h"

#include <QDate>
#include <optional>

// The month list of the summary windows: "Styczeń" … "Grudzień".
QStringList summaryMonthNames();

// The month label: the month's name in capitals, two blanks and the year
// ("MARZEC  2026"); empty for year 0, only the year for a month outside 1..12.
QString monthLabelText(int month, int year);

// The page footer: `pageText` (with [PAGE#] and [TOTALPAGES#]) on the right and
// the line naming the program on the left.
ReportBand summaryPageFooter(qreal width, const QString &pageText);

// "dd.mm.yyyy", or empty for no date.
QString dateCell(const QDate &date);

// An amount cell: empty for no value, and, with MoneyBlankZero, for zero.
QString amountCell(const std::optional<Decimal> &value, int flags = MoneyPlain);
