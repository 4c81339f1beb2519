/*
 * Builds the month label, page footer and amount cells that the accounting printouts have in
 * common.
 */
#include "accountingprint.h"

namespace accounting {

QString monthLabel(int month, int year)
{
    static const char *const names[] = {"STYCZEŃ", "LUTY",     "MARZEC",   "KWIECIEŃ",    "MAJ",      "CZERWIEC",
                                        "LIPIEC",  "SIERPIEŃ", "WRZESIEŃ", "PAŹDZIERNIK", "LISTOPAD", "GRUDZIEŃ"};
    if (year == 0)
        return QString();
    // The range test protects the array index: month 3 reads names[2], while 13 leaves an empty
    // name before the blanks and the year.
    const QString name = month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
    return name + QStringLiteral("  ") + QString::number(year);
}

ReportBand pageFooter(qreal width, const QString &pageText)
{
    // The two texts take half the width each, so they cannot overlap.
    ReportBand footer(7);
    footer.addLine(0, 1, width, 1);
    footer.addText(0, 2, width / 2, 5, QStringLiteral("Wydruk wygenerowany z programu Paroventis"),
                   ReportFont::normal(7));
    footer.addText(width / 2, 2, width / 2, 5, pageText, ReportFont::normal(8), Qt::AlignRight | Qt::AlignVCenter);
    return footer;
}

QString amountCell(const std::optional<Decimal> &value, int flags)
{
    return value ? reportMoney(*value, flags) : QString();
}

} // namespace accounting
