/*
 * Prints the given rows as a numbered A4 list of names and amounts to pay, in the order they come;
 * one set of column definitions gives both headings and cells.
 */
#include "informationlist.h"
#include "ui/listprint.h"

ListColumns<InformationRow> informationListColumns()
{
    // With the 12 wide number column these add up to 177, which fits the 190 wide body.
    return {
        PV_LIST_FIELD(InformationRow, nazwisko).print(QStringLiteral("Nazwisko"), 70),
        PV_LIST_FIELD(InformationRow, imie).print(QStringLiteral("Imię"), 60),
        PV_LIST_FIELD(InformationRow, brak)
            .print(QStringLiteral("Do zapłaty"), 35, Qt::AlignRight | Qt::AlignVCenter)
            .as(CellFormat::money()),
    };
}

ReportDocument buildInformationList(const QVector<InformationRow> &rows)
{
    const QString caption = QStringLiteral("Informacje dla rodziców");
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Portrait, 10), caption);
    ReportBand title(14);
    title.addText(0, 3, b.bodyWidth(), 8, caption, ReportFont::boldFont(12), Qt::AlignCenter);
    b.addBand(title);

    ListPrintout<InformationRow> list(caption, b.bodyWidth(), informationListColumns(),
                                      {QStringLiteral("L.p."), 12, Qt::AlignCenter}, 6.5);
    // A reference, not a copy, so the fonts and heights set here belong to the list whose
    // rowBand() makes the rows below.
    ReportTable &table = list.table;
    table.headerFont = ReportFont::boldFont(10);
    table.bodyFont = ReportFont::normal(10);
    table.rowHeight = 6;
    table.headerHeight = 6;
    b.beginTable(table);
    for (const InformationRow &r : rows)
        b.addBand(list.rowBand(r));
    b.endTable();
    return b.finish();
}
