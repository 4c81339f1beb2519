#pragma once
// A list printed from the description of its columns (listcolumns.h): the
// printed columns as a framed report table, in their printed order, after a
// column of running line numbers when the printout numbers its lines; a band
// per row; and the sums of the summed columns.

#include "listcolumns.h"

#include <algorithm>

class PrintedList
{
public:
    // `lineNumbers`: the title, width and alignment of the line numbers; none
    // when its title is empty. A list whose columns, from `left`, run past a
    // page body `bodyWidth` mm wide is refused: a programming error, thrown as
    // std::logic_error naming the `printout` and the widths, which the test of
    // every list printout meets long before the office could.
    PrintedList(const QString &printout, qreal bodyWidth, const QVector<ListColumnBase> &printed,
                const ReportColumn &lineNumbers, qreal left);

    // Its fonts and heights are the printout's to set.
    ReportTable table;

    // The next line: its number and its cells, one value per printed column.
    ReportBand rowBand(const QVector<QVariant> &values);
    // The sums so far under their columns, with `label` in the table's column
    // `labelColumn`, or by default in the column before the first of them.
    ReportBand totalsBand(const QString &label, int labelColumn = -1) const;
    // The sum so far of a summed column of the table.
    Decimal total(int tableColumn) const;
    // The sum written as its column writes it.
    QString totalText(int tableColumn) const;

private:
    int tableColumn(int printed) const { return printed + (m_numbered ? 1 : 0); }

    QVector<ListColumnBase> m_printed;
    bool m_numbered;
    int m_line = 0;
    QVector<Decimal> m_totals;
};

// The same for the rows of one record.
template <class Row>
class ListPrintout : public PrintedList
{
public:
    ListPrintout(const QString &printout, qreal bodyWidth, const ListColumns<Row> &columns,
                 const ReportColumn &lineNumbers = {QString(), 0}, qreal left = 0)
        : PrintedList(printout, bodyWidth, printedColumns(columns), lineNumbers, left)
    {
        for (int i : printedOrder(columns))
            m_values << columns.at(i).value;
    }

    ReportBand rowBand(const Row &row)
    {
        QVector<QVariant> values;
        values.reserve(m_values.size());
        for (const auto &value : m_values)
            values << (value ? value(row) : QVariant());
        return PrintedList::rowBand(values);
    }

private:
    // The positions of the printed columns, in the order they print.
    static QVector<int> printedOrder(const ListColumns<Row> &columns)
    {
        QVector<int> order;
        for (int i = 0; i < columns.size(); ++i)
            if (columns.at(i).printed())
                order << i;
        const auto place = [&columns](int i) {
            return columns.at(i).printAt >= 0 ? columns.at(i).printAt : i;
        };
        std::stable_sort(order.begin(), order.end(), [&place](int a, int b) { return place(a) < place(b); });
        return order;
    }
    static QVector<ListColumnBase> printedColumns(const ListColumns<Row> &columns)
    {
        QVector<ListColumnBase> out;
        for (int i : printedOrder(columns))
            out << columns.at(i);
        return out;
    }

    QVector<std::function<QVariant(const Row &)>> m_values;
};
