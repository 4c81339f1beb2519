/*
 * Prints the charged interest as a one-table report. The query's rows are first copied into
 * InterestRow records, the document is built from those records alone, and the preview shows it.
 * The sum is gathered while the rows are added, so its band has to come after the loop.
 */
#include "interestreport.h"

#include "reportpreview.h"
#include "reportrows.h"

ReportDocument buildInterestSummary(const QVector<InterestRow> &rows)
{
    const QString caption = QStringLiteral("Zestawienie naliczonych odsetek");
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Portrait, 10), caption);

    // The title is centred over the table (which spans 48 to 135 mm).
    ReportBand title(15);
    // The columns take 9 + 3 * 26 = 87 mm from 48, so the table's middle is 91.5 mm, which is also
    // 41.5 + 100 / 2.
    title.addText(41.5, 5, 100, 5, caption, ReportFont::boldFont(10), Qt::AlignCenter);
    b.addBand(title);

    const Qt::Alignment centre = Qt::AlignCenter;
    ReportTable table({
                          {QStringLiteral("L.p."), 9, centre},
                          {QStringLiteral("Imię"), 26, centre},
                          {QStringLiteral("Nazwisko"), 26, centre},
                          {QStringLiteral("Kwota odsetek"), 26, centre},
                      },
                      48);
    table.headerFont = ReportFont::normal(10).withCondensed();
    table.bodyFont = table.headerFont;
    table.totalsFont = table.headerFont;

    b.beginTable(table);
    Decimal sum(0, 2);
    int line = 0;
    for (const InterestRow &r : rows) {
        b.addBand(table.rowBand({QString::number(++line), r.imie, r.nazwisko, reportMoney(r.odsetki)}));
        sum = sum + r.odsetki;
    }
    b.endTable();
    // One cell per column, with the label beside the amount.
    b.addBand(table.totalsBand({QString(), QString(), QStringLiteral("Suma"), reportMoney(sum)}));
    return b.finish();
}

QVector<InterestRow> interestRows(Query &query)
{
    return readReportRows<InterestRow>(query, [](const Query &q) {
        // The values fill InterestRow by position, so their order must follow the struct's fields.
        return InterestRow{q.asString(QStringLiteral("IMIE")).trimmed(), q.asString(QStringLiteral("NAZWISKO")).trimmed(),
                           q.asDecimal(QStringLiteral("ODSKWOTA"))};
    });
}

ReportPreview *showInterestSummary(Query &query, QWidget *parent)
{
    return showReportPreview(buildInterestSummary(interestRows(query)), parent);
}
