/*
 * Describes the summary's columns once and lays out the printed summary from that description.
 * buildAccountingSummary takes the columns through ListPrintout, which makes the row and totals
 * bands, and ReportBuilder receives the bands in the order they are to be printed. A column added
 * or changed in accountingSummaryColumns therefore shows up on paper without a change to the
 * layout code, as long as the widths still fit.
 */
#include "accountingreport.h"
#include "accountingprint.h"
#include "core/calendar.h"
#include "ui/listprint.h"

// List order is the grid's order. printedAt swaps two neighbours on paper: counted from 0,
// PROCOPZYW is 11 here and prints at 12, while ZWROTWYZYW is 12 here and prints at 11. A column
// inserted before them shifts these numbers, so both have to be adjusted together. A column
// without total(), such as the percent, gets no sum.
ListColumns<AccountingSummaryRow> accountingSummaryColumns()
{
    using R = AccountingSummaryRow;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignCenter;
    const CellFormat flag = CellFormat::count(true);
    const CellFormat money = CellFormat::money(MoneyPlain, true);
    // Eleven columns use this width, 181.5 in all. With 52 for the names, 35 for the five flags
    // and 8 for "Lp." that makes 276.5, just inside the 277 left of an A4 landscape page between
    // margins of 10. A wider column has to take its room from another.
    const qreal amount = 16.5;
    return {
        PV_LIST_FIELD(R, NAZWISKO).grid(QStringLiteral("NAZWISKO")).print(QStringLiteral("Nazwisko"), 30),
        PV_LIST_FIELD(R, IMIE).grid(QStringLiteral("IMIĘ")).print(QStringLiteral("Imię"), 22),
        PV_LIST_FIELD(R, S1).grid(QStringLiteral("S1")).print(QStringLiteral("S1"), 7, centre).as(flag),
        PV_LIST_FIELD(R, S2).grid(QStringLiteral("S2")).print(QStringLiteral("S2"), 7, centre).as(flag),
        PV_LIST_FIELD(R, O).grid(QStringLiteral("O")).print(QStringLiteral("O"), 7, centre).as(flag),
        PV_LIST_FIELD(R, P).grid(QStringLiteral("P")).print(QStringLiteral("P"), 7, centre).as(flag),
        PV_LIST_FIELD(R, K).grid(QStringLiteral("K")).print(QStringLiteral("K"), 7, centre).as(flag),
        PV_LIST_FIELD(R, STALAODL)
            .grid(QStringLiteral("ODL. STAŁEJ"))
            .print(QStringLiteral("Odl. stał."), amount, right)
            .as(money)
            .total(),
        PV_LIST_FIELD(R, STALAPL)
            .grid(QStringLiteral("OPŁATA STAŁA"))
            .print(QStringLiteral("Opł.\nstała"), amount, right)
            .as(money)
            .total(),
        PV_LIST_FIELD(R, PRZYG)
            .grid(QStringLiteral("PRZYG. POS."))
            .print(QStringLiteral("Przyg.\npos."), amount, right)
            .as(money)
            .total(),
        PV_LIST_FIELD(R, OPWYZ)
            .grid(QStringLiteral("WYŻ."))
            .print(QStringLiteral("Wyż."), amount, right)
            .as(money)
            .total(),
        PV_LIST_FIELD(R, PROCOPZYW)
            .grid(QStringLiteral("% OPŁ. ZA WYŻ."))
            .print(QStringLiteral("% opł.\nza wyż."), amount, right)
            .as(money)
            .printedAt(12),
        PV_LIST_FIELD(R, ZWROTWYZYW)
            .grid(QStringLiteral("ODL. ZA WYŻ. NB"))
            .print(QStringLiteral("Odl. za\nwyż. nb"), amount, right)
            .as(money)
            .total()
            .printedAt(11),
        PV_LIST_FIELD(R, WYZPL)
            .grid(QStringLiteral("WYŻ. DO ZAPŁATY"))
            .print(QStringLiteral("Wyż.\ndo\nzapłaty"), amount, right)
            .as(money)
            .total(),
        PV_LIST_FIELD(R, ZMOPS)
            .grid(QStringLiteral("MOPS"))
            .print(QStringLiteral("MOPS"), amount, right)
            .as(money)
            .total(),
        PV_LIST_FIELD(R, ODSETKIPL)
            .grid(QStringLiteral("ODS."))
            .print(QStringLiteral("Ods."), amount, right)
            .as(money)
            .total(),
        PV_LIST_FIELD(R, ZAL)
            .grid(QStringLiteral("ZAL"))
            .print(QStringLiteral("Zaległość"), amount, right)
            .as(money)
            .total(),
        PV_LIST_FIELD(R, RAZEMPL)
            .grid(QStringLiteral("SUMA DO ZAPŁATY"))
            .print(QStringLiteral("Do\nzapłaty"), amount, right)
            .as(money)
            .total(),
    };
}

ReportDocument buildAccountingSummary(const AccountingSummaryPrintout &p)
{
    const QString title = QStringLiteral("Zestawienie należności za miesiąc ") + p.monthLabel;
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Landscape, 10), title);
    const qreal w = b.bodyWidth();
    b.setPageFooter(accounting::pageFooter(w, QStringLiteral("Strona [PAGE#] z [TOTALPAGES#]")));

    // Added as an ordinary band and not with setPageHeader, which is why it does not come back on
    // later pages. The title ends at w - 40, where the date begins.
    ReportBand head(14);
    head.addText(0, 1, w - 40, 8, title, ReportFont::boldFont(12));
    head.addText(w - 40, 1, 40, 6, dateText(p.printed), ReportFont::normal(9), Qt::AlignRight | Qt::AlignVCenter);
    b.addBand(head);

    ListPrintout<AccountingSummaryRow> list(title, w, accountingSummaryColumns(),
                                            {QStringLiteral("Lp."), 8, Qt::AlignRight | Qt::AlignVCenter});
    // A reference and not a copy: the settings below change the list's own table, and they are
    // made before any row or totals band is built.
    ReportTable &table = list.table;
    // Leaves room for titles of three lines, such as the one of WYZPL.
    table.headerHeight = 12;
    table.headerFont = ReportFont::boldFont(7).withCondensed();
    table.bodyFont = ReportFont::normal(8).withCondensed();
    table.totalsFont = ReportFont::boldFont(8).withCondensed();

    b.beginTable(table);
    for (const AccountingSummaryRow &r : p.rows)
        b.addBand(list.rowBand(r));
    // The sums follow the closed table. Their label index 1 counts "Lp." as column 0.
    b.endTable();
    // "Suma:" stands under the surnames.
    b.addBand(list.totalsBand(QStringLiteral("Suma:"), 1));

    if (!p.note.isEmpty()) {
        const ReportFont font = ReportFont::normal(9);
        // Measured with the font and width the note is drawn with, or long notes would be cut off.
        // A text measuring 10 gives a height of 12 and a band of 16, because the text starts 4
        // below the band's top.
        const qreal height = reportTextHeight(p.note, font, w - 20) + 2;
        ReportBand note(height + 4);
        note.addText(0, 4, 20, 5, QStringLiteral("Uwagi:"), ReportFont::boldFont(9));
        note.addText(20, 4, w - 20, height, p.note, font, Qt::AlignLeft | Qt::AlignTop);
        b.addBand(note);
    }
    return b.finish();
}
