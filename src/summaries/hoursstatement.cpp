/*
 * Turns charges rows into the lines of the hours statement and lays those lines out as a landscape
 * document. hoursStatementRows does the arithmetic and returns one line per source, in the order
 * given; buildHoursStatement formats finished lines and calculates no amounts. The two share no
 * state, so the caller computes the lines first and hands them over, with hours and fee already
 * multiplied by the days where that applies.
 */
#include "hoursstatement.h"
#include "ui/numbertext.h"

QVector<HoursStatementRow> hoursStatementRows(const QList<HoursStatementSource> &sources,
                                              const QList<float> &rates, bool hoursPerMonth)
{
    // Missing rates become 0, so the band loop can index all five bands even when the list is
    // short or empty; rates after the fifth are not read.
    long double rate[5];
    for (int i = 0; i < 5; ++i)
        rate[i] = i < rates.size() ? static_cast<long double>(rates.at(i)) : 0.0L;

    QVector<HoursStatementRow> rows;
    rows.reserve(sources.size());
    for (const HoursStatementSource &s : sources) {
        HoursStatementRow r;
        r.imie = s.imie;
        r.nazwisko = s.nazwisko;
        r.dniob = s.dniob;
        r.wyzpl = s.wyzpl;
        r.dod = s.dod;
        r.zal = s.zal;
        r.odsetkipl = s.odsetkipl;
        r.razempl = s.razempl;
        r.wplata = s.wplata;
        Decimal hours(0, 2);
        long double fee = 0;
        for (int i = 0; i < 5; ++i) {
            // A band at rate 0 adds nothing to the fee but may still add hours. Bands of 10 and 5
            // hours at rates 0 and 2 give a fee of 10; the hours are 5 when counted per month, or
            // 15 before the days are applied when counted per day.
            fee += s.bandHours[i].toLongDouble() * rate[i];
            // Per month, a band without a rate holds free hours.
            if (!hoursPerMonth || rate[i] != 0)
                hours = hours + s.bandHours[i];
        }
        if (!hoursPerMonth) {
            // The product is built from raw units and labelled scale 2, so the sum must be brought
            // to that scale first. 3,50 hours over 20 days: 350 units times 20 is 7000, read as
            // 70,00. With 0 days both hours and fee become 0.
            const Decimal perDay = hours.rescaled(2);
            hours = Decimal(perDay.units() * s.dniob, 2);
            fee *= s.dniob;
        }
        r.hoursBeyond = hours;
        r.feeBeyond = fee;
        rows.append(r);
    }
    return rows;
}

ReportDocument buildHoursStatement(const HoursStatementTexts &texts, const QVector<HoursStatementRow> &rows)
{
    const QString caption = QStringLiteral("Zestawienie należności zapłaconych i niezapłaconych za miesiąc");
    ReportPageSetup setup;
    setup.pageSize = QPageSize(QPageSize::Letter);
    setup.orientation = QPageLayout::Landscape;
    setup.margins = QMarginsF(10, 10, 10, 10);
    ReportBuilder b(setup, caption);

    ReportBand title(15);
    title.addText(0, 0, b.bodyWidth(), 7, caption + QLatin1Char(' ') + texts.month, ReportFont::boldFont(11),
                  Qt::AlignCenter);
    title.addText(0, 8, b.bodyWidth(), 5, texts.group, ReportFont::boldFont(9));
    b.addBand(title);

    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignCenter;
    // The twelve widths add up to 243, which fits the 259.4 mm that Letter landscape leaves
    // between 10 mm margins. The cells of each row below follow this column order.
    ReportTable table({{QStringLiteral("Lp."), 8, centre},
                       {QStringLiteral("Imię"), 24},
                       {QStringLiteral("Nazwisko"), 32},
                       {QStringLiteral("Dni żywienia\n(akt. mies.)"), 19, centre},
                       {QStringLiteral("Ilość godz. poza podst."), 20, right},
                       {QStringLiteral("Opł. poza podst. progr."), 20, right},
                       {QStringLiteral("Opł. wyżywienie"), 20, right},
                       {QStringLiteral("Opł. zaj. dodatkowe"), 20, right},
                       {QStringLiteral("Zaległość z poprz. m-cy"), 22, right},
                       {QStringLiteral("Odsetki"), 18, right},
                       {QStringLiteral("Razem do zapłaty"), 20, right},
                       {QStringLiteral("Wpłacono"), 20, right}});
    table.headerFont = ReportFont::boldFont(7).withCondensed();
    table.bodyFont = ReportFont::normal(8);
    table.headerHeight = 9;
    table.rowHeight = 6;

    b.beginTable(table);
    int line = 0;
    for (const HoursStatementRow &r : rows)
        b.addBand(table.rowBand({QString::number(++line), r.imie, r.nazwisko, QString::number(r.dniob),
                                 generalNumber(r.hoursBeyond.toLongDouble()), reportMoney(r.feeBeyond),
                                 reportMoney(r.wyzpl),
                                 reportMoney(r.dod), reportMoney(r.zal), reportMoney(r.odsetkipl),
                                 reportMoney(r.razempl), reportMoney(r.wplata)}));
    b.endTable();
    return b.finish();
}
