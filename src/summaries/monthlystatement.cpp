#include "monthlystatement.h"
#include "printoutparts.h"

ReportDocument buildMonthlyStatement(const MonthlyStatementTexts &texts, const QVector<MonthlyStatementRow> &rows)
{
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Landscape, 10), texts.title);
    b.setPageFooter(pageNumberFooter(b.bodyWidth(), true));

    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignCenter;
    ReportTable table({{QStringLiteral("Lp."), 8, centre},
                       {QStringLiteral("Imię"), 22},
                       {QStringLiteral("Nazwisko"), 36},
                       {QStringLiteral("Dni żyw.\n(akt.mies.)"), 15, centre},
                       {QStringLiteral("Dni\nnieob."), 13, centre},
                       {QStringLiteral("Dni nieob.\nobn. opł. stałą"), 17, centre},
                       {QStringLiteral("Dni nieob.\nobn. opł. wyż."), 17, centre},
                       {QStringLiteral("Opł. za zaj.\ndodatkowe"), 18, right},
                       {QStringLiteral("Odliczenie\nopł. stałej"), 19, right},
                       {texts.fixedFeeHeading, 22, right},
                       {QStringLiteral("Odliczenie\nza wyż."), 19, right},
                       {QStringLiteral("Wyżywienie"), 19, right},
                       {QStringLiteral("Do zapłaty"), 20, right},
                       {QStringLiteral("Podpis"), 32}});
    table.headerFont = ReportFont::boldFont(7).withCondensed();
    table.bodyFont = ReportFont::normal(8);
    table.totalsFont = ReportFont::boldFont(8);
    table.headerHeight = 9;
    table.rowHeight = 6;

    ReportBand title(22);
    title.addText(0, 0, b.bodyWidth(), 7, texts.title, ReportFont::boldFont(11), Qt::AlignCenter);
    title.addText(0, 8, b.bodyWidth() / 2, 5, texts.group, ReportFont::boldFont(9));
    title.addText(b.bodyWidth() / 2, 8, b.bodyWidth() / 2, 5, printDateText(), ReportFont::normal(8), right);
    b.addBand(title);
    b.addBand(table.headerBand());

    const Decimal zero(0, 2);
    Decimal dod = zero, stalanb = zero, stalapl = zero, wyznb = zero, wyzpl = zero, razempl = zero;
    int line = 0;
    for (const MonthlyStatementRow &r : rows) {
        b.addBand(table.rowBand({QString::number(++line), r.imie, r.nazwisko, QString::number(r.dniob),
                                 QString::number(r.dninb), QString::number(r.dninsa), QString::number(r.dninz),
                                 reportMoney(r.dod), reportMoney(r.stalanb), reportMoney(r.stalapl),
                                 reportMoney(r.wyznb), reportMoney(r.wyzpl), reportMoney(r.razempl)}));
        dod = dod + r.dod;
        stalanb = stalanb + r.stalanb;
        stalapl = stalapl + r.stalapl;
        wyznb = wyznb + r.wyznb;
        wyzpl = wyzpl + r.wyzpl;
        razempl = razempl + r.razempl;
    }
    b.addBand(table.totalsBand({QString(), QString(), QString(), QString(), QString(), QString(),
                                QStringLiteral("Suma:"), reportMoney(dod), reportMoney(stalanb),
                                reportMoney(stalapl), reportMoney(wyznb), reportMoney(wyzpl), reportMoney(razempl)}));
    return b.finish();
}
