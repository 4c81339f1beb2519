/*
 * Prints the shorter notice, four to a page, by way of the KWIT table: fillSecondNoticesKwit
 * replaces its rows with the selected charges, readSecondNotices turns them into display rows, and
 * buildSecondNotices draws them. The fill has to come first, as the read sees only what the table
 * holds. No payments are read, and there is no page footer or running total.
 */
#include "noticessecond.h"

namespace {

const ReportFont kText = ReportFont::normal(7);
const ReportFont kBold = ReportFont::boldFont(7);

Decimal zero() { return Decimal(0, 2); }

// Fixed offsets from the top bring the last line, the amount to pay, to 51.5 and its end to 56.
// The stamp hangs on the height and is placed at 62.25 in a slot of 69.25, which leaves about 6
// for further lines. Four account lines of 3.5 end at 14, where the person's name starts.
ReportBand noticeBand(const SecondNotices &n, const SecondNoticeRow &r, qreal height, qreal width)
{
    ReportBand band(height);
    band.addText(0, 0, 100, 4.5, n.heading.payee.name, ReportFont::boldFont(8));
    band.addText(0, 4.5, 100, 4, n.heading.payee.address, kText);
    for (int i = 0; i < n.heading.payee.accountLines.size(); ++i)
        band.addText(100, i * 3.5, width - 100, 3.5, n.heading.payee.accountLines.at(i), ReportFont::normal(6.5)).wordWrap =
            false;

    band.addText(0, 14, 120, 4.5, r.imie + QLatin1Char(' ') + r.nazwisko, ReportFont::boldFont(8));
    // join keeps empty parts, so a missing street or postcode still leaves its space in the line.
    band.addText(0, 18.5, 130, 4, QStringList{r.ulica, r.kod, r.miejscowosc}.join(QLatin1Char(' ')), kText);
    band.addText(0, 23, 14, 4, QStringLiteral("Grupa:"), kText);
    band.addText(14, 23, 80, 4, r.groupName, kBold);

    qreal y = 28;
    band.addText(0, y, 70, 4, n.title, kBold);
    band.addText(70, y, 24, 4, reportMoney(r.stalakor), kBold, Qt::AlignRight | Qt::AlignVCenter);
    y += 4.5;
    band.addText(0, y, 50, 4, QStringLiteral("Odliczenie nieobecności za miesiąc"), kText);
    band.addText(50, y, 40, 4, r.previousMonth, kText);
    y += 4.5;
    // Days, amount per day and deduction are three separate values from the row; nothing is
    // multiplied here. For 3 days at 12.50 the line reads 37.50 only if that is the deduction
    // stored.
    band.addText(0, y, 22, 4, QStringLiteral("odl. za usługę:"), kText);
    band.addText(22, y, 10, 4, QString::number(r.dninsa), kText, Qt::AlignRight | Qt::AlignVCenter);
    band.addText(33, y, 4, 4, QStringLiteral("x"), kText, Qt::AlignCenter);
    band.addText(37, y, 20, 4, reportMoney(r.ststalej, MoneyGrouped), kText);
    band.addText(70, y, 24, 4, reportMoney(r.stalanb, MoneyGrouped), kText, Qt::AlignRight | Qt::AlignVCenter);
    y += 4.5;
    band.addText(0, y, 22, 4, QStringLiteral("Razem:"), kBold);
    band.addText(70, y, 24, 4, reportMoney(r.stalapl, MoneyGrouped), kBold, Qt::AlignRight | Qt::AlignVCenter);
    y += 5;
    band.addText(0, y, 24, 4, n.heading.activitiesCaption, kText);
    band.addText(24, y, 20, 4, reportMoney(r.dod), kText, Qt::AlignRight | Qt::AlignVCenter);
    band.addText(50, y, 20, 4, QStringLiteral("Zaległości:"), kText);
    band.addText(70, y, 24, 4, reportMoney(r.zal), kText, Qt::AlignRight | Qt::AlignVCenter);
    y += 5;
    band.addText(0, y, 30, 4.5, QStringLiteral("Do zapłaty:"), ReportFont::boldFont(8));
    band.addText(70, y, 24, 4.5, reportMoney(r.razempl), ReportFont::boldFont(8), Qt::AlignRight | Qt::AlignVCenter);

    if (n.heading.stampAndSignature)
        addStampAndSignature(band, width - 80, height - 7, 80);
    band.addLine(0, height - 1, width, height - 1, Qt::DotLine);
    return band;
}

} // namespace

ReportDocument buildSecondNotices(const SecondNotices &n)
{
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Portrait, 10), QStringLiteral("Kwitki 2"));
    const qreal width = b.bodyWidth();
    // With no footer set, the full 277 between the margins is shared, giving 69.25 for each
    // notice. The 4 passed to addSlip has to match this divisor.
    const qreal slot = b.remainingHeight() / 4;
    for (const SecondNoticeRow &r : n.rows)
        b.addSlip(noticeBand(n, r, slot, width), 4);
    return b.finish();
}

void fillSecondNoticesKwit(KwitData &kwit, const StatementSelection &s)
{
    kwit.clear();
    for (const KwitCharges &c : kwit.selectCharges(kwitFilter(s, KwitPrintout::SecondLayout))) {
        KwitRow k = kwitRowOf(c);
        k.DNINSA = c.DNINSA;
        // The amount comes from selectedAmount, which also takes the selection into account,
        // whereas the first layout copies RAZEMPL straight from the charges row.
        k.RAZEMPL = selectedAmount(s, c);
        k.MIESIAC = c.MIESIAC;
        k.ROK = c.ROK;
        k.MIESIACOLD = c.MIESIACOLD;
        k.STALANB = c.STALANB;
        k.STALAKOR = c.STALAKOR;
        kwit.insert(k);
    }
}

SecondNotices readSecondNotices(KwitData &kwit, const StatementSelection &s)
{
    SecondNotices n;
    n.heading = noticeHeading(kwit, s);
    n.title = QStringLiteral("Opłata za usługę - miesiąc ") + s.monthLabel;
    for (const KwitSecondNotice &row : kwit.secondNotices()) {
        const KwitRow &k = row.kwit;
        // The values are matched to SecondNoticeRow's fields by position alone. Seven strings come
        // first, then the day count, then seven amounts, so swapping two neighbours of the same
        // type would still compile and print them under the wrong caption. A new field in the
        // struct needs its value at the same place here.
        n.rows << SecondNoticeRow{k.IMIE,
                                  k.NAZWISKO,
                                  k.ULICA,
                                  k.KOD,
                                  k.MIEJSCOWOSC,
                                  row.NAZWAGR,
                                  row.NAZWAMIES,
                                  k.DNINSA.value_or(0),
                                  k.STALAKOR.value_or(zero()),
                                  row.STSTALEJ,
                                  k.STALANB.value_or(zero()),
                                  k.STALAPL.value_or(zero()),
                                  k.DOD.value_or(zero()),
                                  k.ZAL.value_or(zero()),
                                  k.RAZEMPL.value_or(zero())};
    }
    return n;
}

bool printNoticesSecondLayout(QWidget *parent, const StatementSelection &selection)
{
    // Both lambdas refer to the caller's selection, so fill and read work from the same choices.
    return runKwitPrintout(
        parent, false, [&](KwitData &kwit) { fillSecondNoticesKwit(kwit, selection); },
        [&](KwitData &kwit) { return buildSecondNotices(readSecondNotices(kwit, selection)); });
}
