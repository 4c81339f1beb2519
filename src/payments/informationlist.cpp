#include "informationlist.h"

ReportDocument buildInformationList(const QVector<InformationRow> &rows)
{
    const QString caption = QStringLiteral("Informacje dla rodziców");
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Portrait, 10), caption);
    ReportBand title(14);
    title.addText(0, 3, b.bodyWidth(), 8, caption, ReportFont::boldFont(12), Qt::AlignCenter);
    b.addBand(title);

    ReportTable table({{QStringLiteral("L.p."), 12, Qt::AlignCenter},
                       {QStringLiteral("Nazwisko"), 70},
                       {QStringLiteral("Imię"), 60},
                       {QStringLiteral("Do zapłaty"), 35, Qt::AlignRight | Qt::AlignVCenter}},
                      6.5);
    table.headerFont = ReportFont::boldFont(10);
    table.bodyFont = ReportFont::normal(10);
    table.rowHeight = 6;
    table.headerHeight = 6;
    b.beginTable(table);
    int line = 0;
    for (const InformationRow &r : rows)
        b.addBand(table.rowBand({QString::number(++line), r.nazwisko, r.imie, reportMoney(r.brak)}));
    b.endTable();
    return b.finish();
}
