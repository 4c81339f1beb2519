/*
 * Describes the children list once, for the grid and for the printed register, and builds the
 * register from rows already read. The rows go through a ListPrintout, which holds the table
 * layout and makes one band for each row, into a ReportBuilder that yields the finished document.
 * Nothing is sorted or filtered on the way, so the print follows the order of the rows it is
 * given.
 */
#include "childregisterreport.h"

#include "ui/listprint.h"
#include "ui/reportpreview.h"

// Only the first two columns have a grid part; the rest are only printed. The grid starts with the
// surname, while printedAt puts the first name at 0 and the surname at 1. The print widths add up
// to 265, and the "L.p." column brings the table to 275, so a column can hardly grow on a
// landscape A4 page, 297 mm wide, unless another shrinks.
ListColumns<ChildRegisterRow> childRegisterColumns()
{
    return {
        PV_LIST_FIELD(ChildRegisterRow, NAZWISKO)
            .grid(QStringLiteral("NAZWISKO"), 220)
            .print(QStringLiteral("Nazwisko"), 26)
            .printedAt(1),
        PV_LIST_FIELD(ChildRegisterRow, IMIE)
            .grid(QStringLiteral("IMIĘ"), 180)
            .print(QStringLiteral("Imię"), 20)
            .printedAt(0),
        PV_LIST_FIELD(ChildRegisterRow, DATAUR).print(QStringLiteral("Data ur."), 16),
        PV_LIST_FIELD(ChildRegisterRow, MIEJSCEUR).print(QStringLiteral("Miejsce ur."), 33),
        PV_LIST_FIELD(ChildRegisterRow, ULICA).print(QStringLiteral("Ulica"), 35),
        PV_LIST_FIELD(ChildRegisterRow, KOD).print(QStringLiteral("Kod"), 10),
        PV_LIST_FIELD(ChildRegisterRow, MIEJSCOWOSC).print(QStringLiteral("Miejscowość"), 33),
        // Father's columns before the mother's, as the register has always printed them.
        PV_LIST_FIELD(ChildRegisterRow, IMIEOP2).print(QStringLiteral("Imię ojca"), 20),
        PV_LIST_FIELD(ChildRegisterRow, NAZWISKOOP2).print(QStringLiteral("Nazwisko ojca"), 26),
        PV_LIST_FIELD(ChildRegisterRow, IMIEOP1).print(QStringLiteral("Imię matki"), 20),
        PV_LIST_FIELD(ChildRegisterRow, NAZWISKOOP1).print(QStringLiteral("Nazwisko matki"), 26),
    };
}

ReportDocument buildChildRegister(const QList<ChildRegisterRow> &rows)
{
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Landscape, 10), QStringLiteral("KARTOTEKI DZIECI"));

    ReportBand title(10);
    title.addText(0, 0, b.bodyWidth(), 8, QStringLiteral("KARTOTEKI DZIECI"), ReportFont::boldFont(10), Qt::AlignCenter);
    b.addBand(title);

    ListPrintout<ChildRegisterRow> list(QStringLiteral("KARTOTEKI DZIECI"), b.bodyWidth(), childRegisterColumns(),
                                        {QStringLiteral("L.p."), 10, Qt::AlignRight | Qt::AlignVCenter});
    // A reference, so these settings change the table inside `list`; they have to be made before
    // beginTable receives it.
    ReportTable &table = list.table;
    table.headerFont = ReportFont::boldFont(8).withCondensed();
    table.bodyFont = ReportFont::normal(8).withCondensed();
    table.headerHeight = 5;
    table.rowHeight = 5;

    b.beginTable(table);
    // Without rows the loop adds nothing, and the document still has its title and table.
    for (const ChildRegisterRow &r : rows)
        b.addBand(list.rowBand(r));
    b.endTable();
    return b.finish();
}

ReportPreview *showChildRegister(const QList<ChildRegisterRow> &rows, QWidget *parent)
{
    return showReportPreview(buildChildRegister(rows), parent);
}
