#include "personsettlement.h"
#include "printoutparts.h"

ReportDocument buildPersonSettlement(const QString &title, const QVector<PersonSettlementRow> &rows)
{
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Landscape, 10), title);
    b.setPageFooter(pageNumberFooter(b.bodyWidth(), false));

    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignCenter;
    ReportTable table({{QStringLiteral("Rok"), 13, centre},
                       {QStringLiteral("Miesiąc"), 15, centre},
                       {QStringLiteral("Dni żyw.\n(akt. mies.)"), 17, centre},
                       {QStringLiteral("Dni\nnieobecne"), 17, centre},
                       {QStringLiteral("Dni nieob.\nobn. opł. stałą"), 19, centre},
                       {QStringLiteral("Dni nieob.\nobn. opł. wyż."), 19, centre},
                       {QStringLiteral("Opłaty\ndodatkowe"), 21, right},
                       {QStringLiteral("Odliczenie\nopł. stałej"), 22, right},
                       {QStringLiteral("Opłata\nstała"), 22, right},
                       {QStringLiteral("Odliczenie\nza wyż."), 22, right},
                       {QStringLiteral("Wyżywienie"), 22, right},
                       {QStringLiteral("Do zapłaty"), 22, right},
                       {QStringLiteral("Wpłacono"), 22, right}});
    table.headerFont = ReportFont::boldFont(7).withCondensed();
    table.bodyFont = ReportFont::normal(8);
    table.totalsFont = ReportFont::boldFont(8);
    table.headerHeight = 9;
    table.rowHeight = 6;

    ReportBand head(16);
    head.addText(0, 0, b.bodyWidth(), 7, title, ReportFont::boldFont(11), Qt::AlignCenter);
    head.addText(0, 9, b.bodyWidth(), 5, printDateText(), ReportFont::normal(8), right);
    b.addBand(head);
    b.addBand(table.headerBand());

    Decimal paid(0, 2);
    for (const PersonSettlementRow &r : rows) {
        b.addBand(table.rowBand({QString::number(r.rok), QString::number(r.miesiac), QString::number(r.dniob),
                                 QString::number(r.dninb), QString::number(r.dninsa), QString::number(r.dninz),
                                 reportMoney(r.dod), reportMoney(r.stalanb), reportMoney(r.stalapl),
                                 reportMoney(r.wyznb), reportMoney(r.wyzpl), reportMoney(r.razempl),
                                 reportMoney(r.wplata)}));
        paid = paid + r.wplata;
    }
    // The label runs left of the paid column, whose sum is framed like its cells.
    const int last = table.columns().size() - 1;
    const qreal x = table.columnLeft(last);
    ReportBand total(table.rowHeight);
    total.addText(0, 0, x - 2, table.rowHeight, QStringLiteral("Razem wpłacono:"), table.totalsFont, right);
    total.addText(x, 0, table.columns().at(last).width, table.rowHeight, reportMoney(paid), table.totalsFont, right,
                  FrameAll);
    b.addBand(total);
    return b.finish();
}
