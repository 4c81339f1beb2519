/*
 * Builds the page-number footer and print-date text shared by the printouts; the numbers are
 * placeholder fields, as the page total is unknown while pages are being made.
 */
#include "printoutparts.h"
#include "core/calendar.h"
#include "core/clock.h"

ReportBand pageNumberFooter(qreal width, bool programLine)
{
    // The program line occupies 5 to 9, hence the taller band.
    ReportBand footer(programLine ? 10 : 6);
    footer.addText(0, 1, width, 4,
                   QStringLiteral("Strona %1 z %2").arg(ReportBuilder::PageNumberField, ReportBuilder::TotalPagesField),
                   ReportFont::normal(8), Qt::AlignCenter);
    if (programLine)
        footer.addText(0, 5, width, 4, QStringLiteral("Wydruk z programu Paroventis"), ReportFont::normal(7),
                       Qt::AlignRight | Qt::AlignVCenter);
    return footer;
}

QString printDateText()
{
    return QStringLiteral("Data wydruku: ") + dateText(today());
}
