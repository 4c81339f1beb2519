/*
 * Runs the quarter close from the menu and shows what closes have charged. The charging goes
 * through commitUnit as a single unit, and a false from it ends the click handler before the
 * printout. The printout reads its summary from the database afresh, passes it through
 * interestRows for trimming and defaults, and lets buildInterestSummary lay it out. That last step
 * reads only the rows it is given, so showInterestSummary can preview rows obtained elsewhere.
 */
#include "interestsummary.h"
#include "quarterclose.h"
#include "core/clock.h"
#include "core/messages.h"
#include "data/datamodules.h"
#include "data/summariesdata.h"
#include "db/tdb.h"
#include "ui/dbguard.h"
#include "ui/reportpreview.h"
#include "ui/tmainbase.h"

bool chargeInterestToEveryone()
{
    // One unit: half a run must not wait in the transaction for somebody else's commit.
    const int rounding = DB ? code(DB->data().settings().current().interestRounding) : 0;
    // Taken once and captured by value, so the whole run counts interest up to the same day even
    // if it passes midnight.
    const QDate day = today();
    return commitUnit([rounding, day] { chargeQuarterInterest(rounding, day); });
}

void Naliczwszystkim1Click()
{
    if (askYesNo(QStringLiteral("Czy chcesz naliczyć odsetki dla wszystkich osób?"), QStringLiteral("Pytanie"),
                 MsgIcon::Question)) {
        // A run that did not reach the database shows no list as if it had.
        if (!chargeInterestToEveryone())
            return;
    }
    // Answering no also leads here: it skips the charging, not the printout.
    Pokawydruk1Click();
}

void Pokawydruk1Click()
{
    ReportDocument doc;
    // The document is filled inside the guard and previewed only when that gives true, so a failed
    // read does not open an empty report.
    if (guardDb([&doc] { doc = interestPrintout(); }))
        showReportPreview(doc, Main);
}

ReportDocument interestPrintout()
{
    return buildInterestSummary(interestRows(DB->data().arrears().quarterInterestSummary()));
}

ReportDocument buildInterestSummary(const QVector<InterestSummaryRow> &rows)
{
    const QString caption = QStringLiteral("Zestawienie naliczonych odsetek");
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Portrait, 10), caption);

    // The title is centred over the table (which spans 48 to 135 mm).
    ReportBand title(15);
    // The box runs from 41.5 to 141.5 mm, so its middle is 91.5; the table's is 48 + (9 + 3 * 26)
    // / 2 = 91.5 too. Changing a column width means moving the title.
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
    // With no rows the sum stays zero and the "Suma" line is still printed.
    Decimal sum(0, 2);
    int line = 0;
    for (const InterestSummaryRow &r : rows) {
        b.addBand(table.rowBand({QString::number(++line), r.imie, r.nazwisko, reportMoney(r.odsetki)}));
        sum = sum + r.odsetki;
    }
    b.endTable();
    b.addBand(table.totalsBand({QString(), QString(), QStringLiteral("Suma"), reportMoney(sum)}));
    return b.finish();
}

QVector<InterestSummaryRow> interestRows(const QList<QuarterInterestRow> &rows)
{
    QVector<InterestSummaryRow> out;
    out.reserve(rows.size());
    for (const QuarterInterestRow &r : rows)
        out.append({r.IMIE.trimmed(), r.NAZWISKO.trimmed(), r.ODSKWOTA.value_or(Decimal(0, 2))});
    return out;
}

ReportPreview *showInterestSummary(const QVector<InterestSummaryRow> &rows, QWidget *parent)
{
    return showReportPreview(buildInterestSummary(rows), parent);
}
