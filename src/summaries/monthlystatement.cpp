/*
 * Describes the month's charges list once, as columns shared by grid and printout, and lays the
 * list out as a landscape report. buildMonthlyStatement sets the page footer, wraps the columns in
 * a ListPrintout with a line-number column, sets the table's fonts and heights, then adds title,
 * column titles, rows and sums in that order. The list sees the rows only through rowBand, so the
 * sums depend on every row having passed through it first.
 */
#include "monthlystatement.h"
#include "printoutparts.h"
#include "ui/listprint.h"

// The printed widths add up to 269; with the 8 of the line-number column in buildMonthlyStatement
// that makes 277, which is A4 landscape (297) less a margin of 10 on both sides. Widening one
// column therefore means narrowing another. The grid has the surname first, while printedAt(1) and
// printedAt(0) put the first name first on paper. fixedFeeHeading changes the printed title only;
// the grid keeps its own.
ListColumns<ChargesListRow> monthlyStatementColumns(const QString &fixedFeeHeading)
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignCenter;
    const CellFormat count = CellFormat::count();
    const CellFormat money = CellFormat::money();
    return {
        PV_LIST_FIELD(ChargesListRow, NAZWISKO).grid(QStringLiteral("NAZWISKO")).print(QStringLiteral("Nazwisko"), 36).printedAt(1),
        PV_LIST_FIELD(ChargesListRow, IMIE).grid(QStringLiteral("IMIĘ")).print(QStringLiteral("Imię"), 22).printedAt(0),
        PV_LIST_FIELD(ChargesListRow, DNIOB)
            .grid(QStringLiteral("DNI ŻYW.\n(AKT.MIES.)"))
            .print(QStringLiteral("Dni żyw.\n(akt.mies.)"), 15, centre)
            .as(count),
        PV_LIST_FIELD(ChargesListRow, DNINB).grid(QStringLiteral("DNI NOB.")).print(QStringLiteral("Dni\nnieob."), 13, centre).as(count),
        PV_LIST_FIELD(ChargesListRow, DNINSA)
            .grid(QStringLiteral("DNI NOB. STAŁ."))
            .print(QStringLiteral("Dni nieob.\nobn. opł. stałą"), 17, centre)
            .as(count),
        PV_LIST_FIELD(ChargesListRow, DNINZ)
            .grid(QStringLiteral("DNI ODL. WYŻ."))
            .print(QStringLiteral("Dni nieob.\nobn. opł. wyż."), 17, centre)
            .as(count),
        PV_LIST_FIELD(ChargesListRow, DOD)
            .grid(QStringLiteral("DOD."))
            .print(QStringLiteral("Opł. za zaj.\ndodatkowe"), 18, right)
            .as(money)
            .total(),
        PV_LIST_FIELD(ChargesListRow, STALANB)
            .grid(QStringLiteral("ODL. STAŁEJ"))
            .print(QStringLiteral("Odliczenie\nopł. stałej"), 19, right)
            .as(money)
            .total(),
        PV_LIST_FIELD(ChargesListRow, STALAPL).grid(QStringLiteral("STAŁA")).print(fixedFeeHeading, 22, right).as(money).total(),
        PV_LIST_FIELD(ChargesListRow, WYZNB)
            .grid(QStringLiteral("ODL. WYŻ."))
            .print(QStringLiteral("Odliczenie\nza wyż."), 19, right)
            .as(money)
            .total(),
        PV_LIST_FIELD(ChargesListRow, WYZPL).grid(QStringLiteral("WYŻYWIENIE")).print(QStringLiteral("Wyżywienie"), 19, right).as(money).total(),
        PV_LIST_FIELD(ChargesListRow, RAZEMPL).grid(QStringLiteral("DO ZAPŁATY")).print(QStringLiteral("Do zapłaty"), 20, right).as(money).total(),
        blankColumn<ChargesListRow>(QStringLiteral("Podpis"), 32),
    };
}

ReportDocument buildMonthlyStatement(const MonthlyStatementTexts &texts, const QList<ChargesListRow> &rows)
{
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Landscape, 10), texts.title);
    b.setPageFooter(pageNumberFooter(b.bodyWidth(), true));

    ListPrintout<ChargesListRow> list(texts.title, b.bodyWidth(), monthlyStatementColumns(texts.fixedFeeHeading),
                                      {QStringLiteral("Lp."), 8, Qt::AlignCenter});
    // A reference into the list, so the settings reach the bands made below; they have to be in
    // place before headerBand and the first rowBand.
    ReportTable &table = list.table;
    table.headerFont = ReportFont::boldFont(7).withCondensed();
    table.bodyFont = ReportFont::normal(8);
    table.totalsFont = ReportFont::boldFont(8);
    table.headerHeight = 9;
    table.rowHeight = 6;

    ReportBand title(22);
    title.addText(0, 0, b.bodyWidth(), 7, texts.title, ReportFont::boldFont(11), Qt::AlignCenter);
    title.addText(0, 8, b.bodyWidth() / 2, 5, texts.group, ReportFont::boldFont(9));
    title.addText(b.bodyWidth() / 2, 8, b.bodyWidth() / 2, 5, printDateText(), ReportFont::normal(8),
                  Qt::AlignRight | Qt::AlignVCenter);
    b.addBand(title);
    b.addBand(table.headerBand());
    for (const ChargesListRow &r : rows)
        b.addBand(list.rowBand(r));
    // Has to follow the row loop: asked for earlier, the sums would lack the rows not yet passed
    // to rowBand.
    b.addBand(list.totalsBand(QStringLiteral("Suma:")));
    return b.finish();
}
