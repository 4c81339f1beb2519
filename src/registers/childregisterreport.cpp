#include "childregisterreport.h"

#include "ui/reportpreview.h"
#include "ui/reportrows.h"

ReportDocument buildChildRegister(const QVector<ChildRegisterRow> &rows)
{
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Landscape, 10), QStringLiteral("KARTOTEKI DZIECI"));

    ReportBand title(10);
    title.addText(0, 0, b.bodyWidth(), 8, QStringLiteral("KARTOTEKI DZIECI"), ReportFont::boldFont(10), Qt::AlignCenter);
    b.addBand(title);

    // Father's columns before the mother's, as the register has always printed them.
    ReportTable table({
        {QStringLiteral("L.p."), 10, Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("Imię"), 20},
        {QStringLiteral("Nazwisko"), 26},
        {QStringLiteral("Data ur."), 16},
        {QStringLiteral("Miejsce ur."), 33},
        {QStringLiteral("Ulica"), 35},
        {QStringLiteral("Kod"), 10},
        {QStringLiteral("Miejscowość"), 33},
        {QStringLiteral("Imię ojca"), 20},
        {QStringLiteral("Nazwisko ojca"), 26},
        {QStringLiteral("Imię matki"), 20},
        {QStringLiteral("Nazwisko matki"), 26},
    });
    table.headerFont = ReportFont::boldFont(8).withCondensed();
    table.bodyFont = ReportFont::normal(8).withCondensed();
    table.headerHeight = 5;
    table.rowHeight = 5;

    b.beginTable(table);
    int line = 0;
    for (const ChildRegisterRow &r : rows) {
        b.addBand(table.rowBand({QString::number(++line), r.imie, r.nazwisko, r.dataUr, r.miejsceUr, r.ulica, r.kod,
                                 r.miejscowosc, r.imieOp2, r.nazwiskoOp2, r.imieOp1, r.nazwiskoOp1}));
    }
    b.endTable();
    return b.finish();
}

QVector<ChildRegisterRow> childRegisterRows(Query &list)
{
    return readReportRows<ChildRegisterRow>(list, [](const Query &q) {
        auto text = [&q](const char *field) { return q.asString(QLatin1String(field)).trimmed(); };
        ChildRegisterRow r;
        r.imie = text("IMIE");
        r.nazwisko = text("NAZWISKO");
        r.dataUr = text("DATAUR");
        r.miejsceUr = text("MIEJSCEUR");
        r.ulica = text("ULICA");
        r.kod = text("KOD");
        r.miejscowosc = text("MIEJSCOWOSC");
        r.imieOp1 = text("IMIEOP1");
        r.nazwiskoOp1 = text("NAZWISKOOP1");
        r.imieOp2 = text("IMIEOP2");
        r.nazwiskoOp2 = text("NAZWISKOOP2");
        return r;
    });
}

ReportPreview *showChildRegister(Query &list, QWidget *parent)
{
    return showReportPreview(buildChildRegister(childRegisterRows(list)), parent);
}
