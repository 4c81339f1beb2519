/*
 * Lays out a list's printed columns as a report table. The constructor checks that they fit the
 * page, rowBand formats each row while adding to the line number and the totals, and totalsBand
 * prints what has been added up so far. So rowBand must run once per printed row, in order, and
 * totalsBand after the last.
 */
#include "listprint.h"
#include "core/calendar.h"

#include <stdexcept>

namespace {

// A line number column comes first, which moves every described column one place to the right in
// the table.
QVector<ReportColumn> reportColumns(const QVector<ListColumnBase> &printed, const ReportColumn &lineNumbers)
{
    QVector<ReportColumn> out;
    if (!lineNumbers.title.isEmpty())
        out << lineNumbers;
    for (const ListColumnBase &c : printed)
        out << ReportColumn{c.printTitle, c.printWidth, c.printAlign};
    return out;
}

Decimal amountOf(const QVariant &v)
{
    // An empty amount counts as zero, so it leaves a total unchanged.
    if (!v.isValid())
        return Decimal(0, 2);
    if (v.userType() == qMetaTypeId<Decimal>())
        return v.value<Decimal>();
    return Decimal::fromDouble(v.toDouble(), 2);
}

} // namespace

QString CellFormat::print(const QVariant &value) const
{
    switch (kind) {
    case Count:
        if (!value.isValid())
            return blankWhenEmpty ? QString() : QStringLiteral("0");
        return QString::number(value.toLongLong());
    case Money:
        // Without blankWhenEmpty an empty amount goes on to amountOf and prints as zero.
        if (!value.isValid() && blankWhenEmpty)
            return QString();
        return reportMoney(amountOf(value), moneyFlags);
    case Date:
        return dateText(value.toDate());
    case Text:
        break;
    }
    return value.toString().trimmed();
}

PrintedList::PrintedList(const QString &printout, qreal bodyWidth, const QVector<ListColumnBase> &printed,
                         const ReportColumn &lineNumbers, qreal left)
    : table(reportColumns(printed, lineNumbers), left), m_printed(printed), m_numbered(!lineNumbers.title.isEmpty()),
      m_totals(printed.size(), Decimal(0, 2))
{
    // A hundredth of a millimetre is what sums of widths in tenths may miss by.
    if (table.left() + table.width() <= bodyWidth + 0.01)
        return;
    // The message spells out the sum: a left edge of 10 with columns of 9 and 26 reads "10 + 9 +
    // 26 = 45 mm".
    QStringList widths;
    if (left != 0)
        widths << QString::number(left);
    for (const ReportColumn &c : table.columns())
        widths << QString::number(c.width);
    throw std::logic_error(QStringLiteral("Wydruk „%1”: kolumny (%2 = %3 mm) nie mieszczą się w szerokości strony %4 mm.")
                               .arg(printout, widths.join(QStringLiteral(" + ")))
                               .arg(table.left() + table.width())
                               .arg(bodyWidth)
                               .toStdString());
}

ReportBand PrintedList::rowBand(const QVector<QVariant> &values)
{
    QStringList cells;
    if (m_numbered)
        cells << QString::number(++m_line);
    for (int i = 0; i < m_printed.size(); ++i) {
        // value(i) gives an invalid QVariant past the end, so a row with too few values prints its
        // last cells as empty ones.
        const QVariant &v = values.value(i);
        cells << m_printed.at(i).format.print(v);
        if (m_printed.at(i).totalled)
            m_totals[i] = m_totals.at(i) + amountOf(v);
    }
    return table.rowBand(cells);
}

ReportBand PrintedList::totalsBand(const QString &label, int labelColumn) const
{
    QStringList cells;
    for (int column = 0; column < table.columns().size(); ++column)
        cells << QString();
    // With a labelColumn outside the table, the label goes into the cell left of the first
    // totalled column. For line number, name and a totalled amount that is cell 1, with the sum in
    // cell 2.
    bool labelled = labelColumn >= 0 && labelColumn < cells.size();
    if (labelled)
        cells[labelColumn] = label;
    for (int i = 0; i < m_printed.size(); ++i) {
        if (!m_printed.at(i).totalled)
            continue;
        if (!labelled && tableColumn(i) > 0)
            cells[tableColumn(i) - 1] = label;
        // Set even if the first total stands in column 0 and leaves no room for the label, so that
        // no later total takes it.
        labelled = true;
        cells[tableColumn(i)] = totalText(tableColumn(i));
    }
    return table.totalsBand(cells);
}

Decimal PrintedList::total(int column) const
{
    // Columns are counted as in the table: with line numbers, column 2 is the described column 1,
    // and column 0 gives -1 and thus zero.
    const int i = column - (m_numbered ? 1 : 0);
    return i >= 0 && i < m_totals.size() ? m_totals.at(i) : Decimal(0, 2);
}

QString PrintedList::totalText(int column) const
{
    const int i = column - (m_numbered ? 1 : 0);
    if (i < 0 || i >= m_printed.size())
        return QString();
    return m_printed.at(i).format.print(QVariant::fromValue(total(column)));
}
