#pragma once
// Pieces shared by the statement printouts.

#include "ui/report.h"

// "Strona [PAGE#] z [TOTALPAGES#]" centred over `width`, with the line naming
// the program under it when asked.
ReportBand pageNumberFooter(qreal width, bool programLine);
// The print date as the printouts show it: "Data wydruku: 17.12.2026".
QString printDateText();
