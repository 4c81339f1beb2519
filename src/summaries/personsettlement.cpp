/*
 * Lists one person's charges by month and prints them from the same column description the grid
 * uses. buildPersonSettlement sets the footer and the table's look, adds the heading, the column
 * titles once and a line per charge, and closes with the sum paid. That closing line is put
 * together by hand, from the table's geometry and the list's total, instead of with totalsBand.
 */
#include "personsettlement.h"
#include "printoutparts.h"
#include "ui/listprint.h"

// Only WPLATA is marked with total(), and it has to stay the last column, because
// buildPersonSettlement takes its sum and position from the last index. The printed widths add up
// to 253 of the 277 available, so 24 is left for wider or further columns.
ListColumns<ChargesListRow> personSettlementColumns()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignCenter;
    const CellFormat count = CellFormat::count();
    const CellFormat money = CellFormat::money();
    return {
        PV_LIST_FIELD(ChargesListRow, ROK).grid(QStringLiteral("ROK")).print(QStringLiteral("Rok"), 13, centre).as(count),
        PV_LIST_FIELD(ChargesListRow, MIESIAC).grid(QStringLiteral("MIESIĄC")).print(QStringLiteral("Miesiąc"), 15, centre).as(count),
        PV_LIST_FIELD(ChargesListRow, DNIOB)
            .grid(QStringLiteral("DNI ŻYW.\n(AKT.MIES.)"))
            .print(QStringLiteral("Dni żyw.\n(akt. mies.)"), 17, centre)
            .as(count),
        PV_LIST_FIELD(ChargesListRow, DNINB).grid(QStringLiteral("DNI NOB.")).print(QStringLiteral("Dni\nnieobecne"), 17, centre).as(count),
        PV_LIST_FIELD(ChargesListRow, DNINSA)
            .grid(QStringLiteral("DNI NOB. STAŁ."))
            .print(QStringLiteral("Dni nieob.\nobn. opł. stałą"), 19, centre)
            .as(count),
        PV_LIST_FIELD(ChargesListRow, DNINZ)
            .grid(QStringLiteral("DNI ODL. WYŻ."))
            .print(QStringLiteral("Dni nieob.\nobn. opł. wyż."), 19, centre)
            .as(count),
        PV_LIST_FIELD(ChargesListRow, DOD).grid(QStringLiteral("DOD.")).print(QStringLiteral("Opłaty\ndodatkowe"), 21, right).as(money),
        PV_LIST_FIELD(ChargesListRow, STALANB)
            .grid(QStringLiteral("ODL. STAŁEJ"))
            .print(QStringLiteral("Odliczenie\nopł. stałej"), 22, right)
            .as(money),
        PV_LIST_FIELD(ChargesListRow, STALAPL).grid(QStringLiteral("STAŁA")).print(QStringLiteral("Opłata\nstała"), 22, right).as(money),
        PV_LIST_FIELD(ChargesListRow, WYZNB).grid(QStringLiteral("ODL. WYŻ.")).print(QStringLiteral("Odliczenie\nza wyż."), 22, right).as(money),
        PV_LIST_FIELD(ChargesListRow, WYZPL).grid(QStringLiteral("WYŻYWIENIE")).print(QStringLiteral("Wyżywienie"), 22, right).as(money),
        PV_LIST_FIELD(ChargesListRow, RAZEMPL).grid(QStringLiteral("DO ZAPŁATY")).print(QStringLiteral("Do zapłaty"), 22, right).as(money),
        PV_LIST_FIELD(ChargesListRow, WPLATA).grid(QStringLiteral("WPŁACONO")).print(QStringLiteral("Wpłacono"), 22, right).as(money).total(),
    };
}

ReportDocument buildPersonSettlement(const QString &title, const QList<ChargesListRow> &rows)
{
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Landscape, 10), title);
    b.setPageFooter(pageNumberFooter(b.bodyWidth(), false));

    // No line-number column is passed here, so the printed lines start with the year.
    ListPrintout<ChargesListRow> list(title, b.bodyWidth(), personSettlementColumns());
    // The list's own table: fonts and heights set through this reference hold for the column
    // titles, the rows and the closing line, so they are set before any of these is made.
    ReportTable &table = list.table;
    table.headerFont = ReportFont::boldFont(7).withCondensed();
    table.bodyFont = ReportFont::normal(8);
    table.totalsFont = ReportFont::boldFont(8);
    table.headerHeight = 9;
    table.rowHeight = 6;

    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    ReportBand head(16);
    head.addText(0, 0, b.bodyWidth(), 7, title, ReportFont::boldFont(11), Qt::AlignCenter);
    head.addText(0, 9, b.bodyWidth(), 5, printDateText(), ReportFont::normal(8), right);
    b.addBand(head);
    b.addBand(table.headerBand());
    for (const ChargesListRow &r : rows)
        b.addBand(list.rowBand(r));
    // The label runs left of the paid column, whose sum is framed like its cells.
    const int last = table.columns().size() - 1;
    // Taken from the table rather than worked out from the widths, so the closing line follows
    // when a column before it is resized.
    const qreal x = table.columnLeft(last);
    ReportBand total(table.rowHeight);
    // Right-aligned and ending 2 short of the paid column, so that the label does not touch the
    // frame of the sum.
    total.addText(0, 0, x - 2, table.rowHeight, QStringLiteral("Razem wpłacono:"), table.totalsFont, right);
    // totalText is read after the row loop, since the list learns the amounts only from rowBand.
    total.addText(x, 0, table.columns().at(last).width, table.rowHeight, list.totalText(last), table.totalsFont, right,
                  FrameAll);
    b.addBand(total);
    return b.finish();
}
