#include "accountingreport.h"
#include "accountingprint.h"
#include "core/calendar.h"
#include "db/query.h"
#include "ui/reportrows.h"

namespace {

std::optional<Decimal> decimalOf(const Query &q, const char *field)
{
    const QString name = QLatin1String(field);
    if (q.isNull(name))
        return std::nullopt;
    return q.asDecimal(name);
}

std::optional<int> intOf(const Query &q, const char *field)
{
    const QString name = QLatin1String(field);
    if (q.isNull(name))
        return std::nullopt;
    return int(q.asInt(name));
}

QString flagCell(const std::optional<int> &v) { return v ? QString::number(*v) : QString(); }

} // namespace

QVector<AccountingSummaryRow> accountingSummaryRows(Query &grid)
{
    return readReportRows<AccountingSummaryRow>(grid, [](const Query &q) {
        AccountingSummaryRow r;
        r.surname = q.asString(QStringLiteral("NAZWISKO")).trimmed();
        r.firstName = q.asString(QStringLiteral("IMIE")).trimmed();
        r.S1 = intOf(q, "S1");
        r.S2 = intOf(q, "S2");
        r.O = intOf(q, "O");
        r.P = intOf(q, "P");
        r.K = intOf(q, "K");
        r.STALAODL = decimalOf(q, "STALAODL");
        r.STALAPL = decimalOf(q, "STALAPL");
        r.PRZYG = decimalOf(q, "PRZYG");
        r.OPWYZ = decimalOf(q, "OPWYZ");
        r.ZWROTWYZYW = decimalOf(q, "ZWROTWYZYW");
        r.PROCOPZYW = decimalOf(q, "PROCOPZYW");
        r.WYZPL = decimalOf(q, "WYZPL");
        r.ZMOPS = decimalOf(q, "ZMOPS");
        r.ODSETKIPL = decimalOf(q, "ODSETKIPL");
        r.ZAL = decimalOf(q, "ZAL");
        r.RAZEMPL = decimalOf(q, "RAZEMPL");
        return r;
    });
}

ReportDocument buildAccountingSummary(const AccountingSummaryPrintout &p)
{
    const QString title = QStringLiteral("Zestawienie należności za miesiąc ") + p.monthLabel;
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Landscape, 10), title);
    const qreal w = b.bodyWidth();
    b.setPageFooter(accounting::pageFooter(w, QStringLiteral("Strona [PAGE#] z [TOTALPAGES#]")));

    ReportBand head(14);
    head.addText(0, 1, w - 40, 8, title, ReportFont::boldFont(12));
    head.addText(w - 40, 1, 40, 6, dateText(p.printed), ReportFont::normal(9), Qt::AlignRight | Qt::AlignVCenter);
    b.addBand(head);

    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignCenter;
    const qreal money = 16.5;
    ReportTable table({{QStringLiteral("Lp."), 8, right},
                       {QStringLiteral("Nazwisko"), 30},
                       {QStringLiteral("Imię"), 22},
                       {QStringLiteral("S1"), 7, centre},
                       {QStringLiteral("S2"), 7, centre},
                       {QStringLiteral("O"), 7, centre},
                       {QStringLiteral("P"), 7, centre},
                       {QStringLiteral("K"), 7, centre},
                       {QStringLiteral("Odl. stał."), money, right},
                       {QStringLiteral("Opł.\nstała"), money, right},
                       {QStringLiteral("Przyg.\npos."), money, right},
                       {QStringLiteral("Wyż."), money, right},
                       {QStringLiteral("Odl. za\nwyż. nb"), money, right},
                       {QStringLiteral("% opł.\nza wyż."), money, right},
                       {QStringLiteral("Wyż.\ndo\nzapłaty"), money, right},
                       {QStringLiteral("MOPS"), money, right},
                       {QStringLiteral("Ods."), money, right},
                       {QStringLiteral("Zaległość"), money, right},
                       {QStringLiteral("Do\nzapłaty"), money, right}});
    table.headerHeight = 12;
    table.headerFont = ReportFont::boldFont(7).withCondensed();
    table.bodyFont = ReportFont::normal(8).withCondensed();
    table.totalsFont = ReportFont::boldFont(8).withCondensed();

    // The sums of the amount columns, in column order from "Odl. stał." on;
    // the percent (index 5 there) is not summed.
    const int amounts = 11, percent = 5;
    QVector<Decimal> sums(amounts, Decimal(0, 2));
    b.beginTable(table);
    int line = 0;
    for (const AccountingSummaryRow &r : p.rows) {
        const std::optional<Decimal> values[amounts] = {r.STALAODL, r.STALAPL,  r.PRZYG, r.OPWYZ,     r.ZWROTWYZYW, r.PROCOPZYW,
                                                        r.WYZPL,    r.ZMOPS,    r.ODSETKIPL, r.ZAL, r.RAZEMPL};
        QStringList cells{QString::number(++line), r.surname, r.firstName, flagCell(r.S1), flagCell(r.S2),
                          flagCell(r.O),           flagCell(r.P), flagCell(r.K)};
        for (int i = 0; i < amounts; ++i) {
            cells << accounting::amountCell(values[i]);
            if (values[i] && i != percent)
                sums[i] = sums[i] + *values[i];
        }
        b.addBand(table.rowBand(cells));
    }
    b.endTable();
    QStringList totals{QString(), QStringLiteral("Suma:"), QString(), QString(), QString(), QString(), QString(), QString()};
    for (int i = 0; i < amounts; ++i)
        totals << (i == percent ? QString() : reportMoney(sums[i]));
    b.addBand(table.totalsBand(totals));

    if (!p.note.isEmpty()) {
        const ReportFont font = ReportFont::normal(9);
        const qreal height = reportTextHeight(p.note, font, w - 20) + 2;
        ReportBand note(height + 4);
        note.addText(0, 4, 20, 5, QStringLiteral("Uwagi:"), ReportFont::boldFont(9));
        note.addText(20, 4, w - 20, height, p.note, font, Qt::AlignLeft | Qt::AlignTop);
        b.addBand(note);
    }
    return b.finish();
}
