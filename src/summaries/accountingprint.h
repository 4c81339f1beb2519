#pragma once
// What the accounting-office summaries and their printouts share.

#include "ui/report.h"

#include <QDate>
#include <QStringList>
#include <optional>

namespace accounting {

// The month label: the month's name in capitals, two blanks and the year
// ("MARZEC  2026"); empty for year 0, only the year for a month outside 1..12.
QString monthLabel(int month, int year);

// The page footer: `pageText` (with [PAGE#] and [TOTALPAGES#]) on the right and
// the line naming the program on the left.
ReportBand pageFooter(qreal width, const QString &pageText);

// An amount cell: empty for no value, and, with MoneyBlankZero, for zero.
QString amountCell(const std::optional<Decimal> &value, int flags = MoneyPlain);

} // namespace accounting
