/*
 * Prints payment notices in two stages with the KWIT table between them. fillFirstNoticesKwit
 * empties the table and writes one row per selected charges row, adding up the payments booked on
 * it; readFirstNotices then reads the table back in the chosen order as plain display rows, and
 * buildFirstNotices places those on the pages. The fill must therefore run before the read, which
 * printNoticesFirstLayout arranges through runKwitPrintout. Both stages take the date range from
 * byDates, so they agree on whether one applies.
 */
#include "noticesfirst.h"
#include "data/datamodules.h"
#include "db/tdb.h"

#include <QHash>

namespace {

// Has to hold footerBand's lowest line, which starts at 18 and is 4 high. The height is taken from
// the space the three notices share.
const qreal kFooterHeight = 24;
const ReportFont kText = ReportFont::normal(8);
const ReportFont kBold = ReportFont::boldFont(8);

// The start value of the sums and the replacement for null amounts.
Decimal zero() { return Decimal(0, 2); }

// A caption with its amount after it.
void amountLine(ReportBand &band, qreal x, qreal y, const QString &caption, const QString &value,
                const ReportFont &font = kText, qreal captionWidth = 30, qreal valueWidth = 24)
{
    // Wrapping is off so that a long caption is not broken into a second line, for which a height
    // of 4.5 has no room.
    band.addText(x, y, captionWidth, 4.5, caption, font).wordWrap = false;
    band.addText(x + captionWidth, y, valueWidth, 4.5, value, font, Qt::AlignRight | Qt::AlignVCenter);
}

// Positions count from the top, except for the stamp and the dotted line, which hang on the
// height. In a slot of about 84.3 the paid block ends at 74 and the stamp is placed at about 77.3,
// so one more line of 4.5 would run into it. The three amount columns start 64 apart and take 54
// each (30 + 24), so the last ends at 182 of the page's 190.
ReportBand noticeBand(const FirstNotices &n, const FirstNoticeRow &r, qreal height, qreal width)
{
    ReportBand band(height);
    band.addText(0, 0, 100, 5, n.heading.payee.name, ReportFont::boldFont(9));
    band.addText(0, 5, 100, 4.5, n.heading.payee.address, kText);
    for (int i = 0; i < n.heading.payee.accountLines.size(); ++i)
        band.addText(100, i * 4, width - 100, 4, n.heading.payee.accountLines.at(i), ReportFont::normal(7)).wordWrap = false;

    band.addText(0, 17, 120, 5, r.imie + QLatin1Char(' ') + r.nazwisko, ReportFont::boldFont(10));
    band.addText(0, 22, 120, 4.5, r.ulica, kText);
    band.addText(0, 26.5, 120, 4.5, r.kod + QLatin1Char(' ') + r.miejscowosc, kText);
    band.addText(0, 32.5, width, 5, n.monthLine, ReportFont::boldFont(10));

    const qreal col = 64;
    qreal y = 39;
    amountLine(band, 0, y, QStringLiteral("Opł. za pobyt:"), reportMoney(r.stalakor));
    amountLine(band, col, y, QStringLiteral("Wyżywienie:"), reportMoney(r.wyzyw));
    amountLine(band, 2 * col, y, n.heading.activitiesCaption, reportMoney(r.dod));
    y += 4.5;
    amountLine(band, 0, y, QStringLiteral("Odl. za pobyt:"), reportMoney(r.ostalanb));
    amountLine(band, col, y, QStringLiteral("Odl. za wyż."), reportMoney(r.wyznb));
    amountLine(band, 2 * col, y, QStringLiteral("Niedopłata:"), reportMoney(r.zal));
    y += 4.5;
    amountLine(band, 0, y, QStringLiteral("Za pobyt do zap."), reportMoney(r.stalapl));
    amountLine(band, col, y, QStringLiteral("Wyż. do zap."), reportMoney(r.wyzpl));
    amountLine(band, 2 * col, y, QStringLiteral("Odsetki:"), reportMoney(r.odsetkipl));
    y += 6;
    amountLine(band, 0, y, QStringLiteral("Razem do zapłaty:"), reportMoney(r.razempl), ReportFont::boldFont(9), 40, 20);
    y += 6;

    // Without payments the block is left out and its space stays blank, since every notice gets
    // the same height.
    if (r.paid) {
        amountLine(band, 0, y, QStringLiteral("Wpłacono:"), reportMoney(r.wplata), kBold);
        band.addText(col, y, 22, 4.5, QStringLiteral("Data wplaty:"), kText);
        band.addText(col + 22, y, 30, 4.5, noticeDate(r.data), kText);
        band.addText(2 * col, y, 10, 4.5, QStringLiteral("Nr:"), kText);
        band.addText(2 * col + 10, y, 20, 4.5, QString::number(r.nra), kText);
        y += 4.5;
        amountLine(band, 0, y, QStringLiteral("Pobyt:"), reportMoney(r.wplatastala));
        amountLine(band, col, y, QStringLiteral("Wyżywienie:"), reportMoney(r.wplatazyw));
        amountLine(band, 2 * col, y, QStringLiteral("Dodatkowe:"), reportMoney(r.wplatadod));
        y += 5;
        amountLine(band, 0, y, QStringLiteral("Pozostało do zapłaty:"), reportMoney(r.pozostalo), kBold, 40, 20);
    }
    if (n.heading.stampAndSignature)
        addStampAndSignature(band, width - 80, height - 7, 80);
    band.addLine(0, height - 1, width, height - 1, Qt::DotLine);
    return band;
}

// Sums of what is to be paid, after deductions; the fees before deduction are not totalled.
struct Totals
{
    Decimal stalapl = zero(), wyzpl = zero(), odsetkipl = zero(), dod = zero(), zal = zero(), razempl = zero();
};

ReportBand footerBand(const Totals &t, qreal width)
{
    ReportBand band(kFooterHeight);
    ReportFont heading = ReportFont::boldFont(8);
    heading.underline = true;
    band.addText(0, 1, 40, 4.5, QStringLiteral("Podsumowanie:"), heading);
    const qreal col = 64;
    amountLine(band, 0, 6, QStringLiteral("Opłata stała:"), reportMoney(t.stalapl));
    amountLine(band, col, 6, QStringLiteral("Wyżywienie:"), reportMoney(t.wyzpl));
    amountLine(band, 2 * col, 6, QStringLiteral("Odsetki:"), reportMoney(t.odsetkipl));
    amountLine(band, 0, 10.5, QStringLiteral("Opł. dodatkowe:"), reportMoney(t.dod));
    amountLine(band, col, 10.5, QStringLiteral("Niedopłata:"), reportMoney(t.zal));
    amountLine(band, 2 * col, 10.5, QStringLiteral("Do zapłaty:"), reportMoney(t.razempl));
    const ReportFont small = ReportFont::normal(7);
    band.addText(0, 18, 100, 4, QStringLiteral("Wydruk z programu Paroventis"), small);
    band.addText(width - 60, 18, 60, 4, QStringLiteral("Strona [PAGE#] z [TOTALPAGES#]"), small,
                 Qt::AlignRight | Qt::AlignVCenter);
    return band;
}

// There is no default branch, so a compiler can warn when a new order is not handled here; Surname
// leaves the switch and gets the final return.
KwitData::NoticeOrder kwitOrder(StatementSelection::NoticeOrder order)
{
    switch (order) {
    case StatementSelection::NoticeOrder::PaymentDate:
        return KwitData::NoticeOrder::PaymentDate;
    case StatementSelection::NoticeOrder::ReceiptNumber:
        return KwitData::NoticeOrder::ReceiptNumber;
    case StatementSelection::NoticeOrder::Surname:
        break;
    }
    return KwitData::NoticeOrder::Surname;
}

// One missing or invalid end switches the whole range off, rather than leaving it open on that
// side.
bool byDates(const StatementSelection &s)
{
    return s.useDateRange && s.dateFrom.isValid() && s.dateTo.isValid();
}

// Both ends belong to the range. For 1 to 31 March a payment of 31 March counts and one without a
// date does not; with no range in force, undated payments count too.
bool inRange(const StatementSelection &s, const QDate &date)
{
    return !byDates(s) || (date.isValid() && date >= s.dateFrom && date <= s.dateTo);
}

// Later by date, then by registration; a payment without a date counts as the oldest.
bool later(const PaymentRow &a, const PaymentRow &b)
{
    // The dates differ here, so at most one of them is missing. If b has none, a is later; if a
    // has none, it is not. Equal dates, two missing ones included, are decided by ID_WPLATY.
    if (a.DATA != b.DATA)
        return !b.DATA.isValid() || (a.DATA.isValid() && a.DATA > b.DATA);
    return a.ID_WPLATY > b.ID_WPLATY;
}

} // namespace

ReportDocument buildFirstNotices(const FirstNotices &n)
{
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Portrait, 10), QStringLiteral("Kwitki 1"));
    const qreal width = b.bodyWidth();
    Totals totals;
    // Totals is captured by reference because the footer is built again as pages are made; a copy
    // would print zeros throughout. The sums run on: with 175 to pay on page one and 40 on page
    // two, the second footer shows 215.
    b.setPageFooter([&totals, width] { return footerBand(totals, width); });
    // Must come after setPageFooter and before the first slip. A4 portrait leaves 277 between the
    // margins; less the footer's 24 that is 253, so a notice gets about 84.3.
    const qreal slot = b.remainingHeight() / 3; // the footer already left out
    for (const FirstNoticeRow &r : n.rows) {
        b.addSlip(noticeBand(n, r, slot, width), 3);
        // Counted after the slip is placed, so a page's footer holds the notices up to its own.
        totals.stalapl = totals.stalapl + r.stalapl;
        totals.wyzpl = totals.wyzpl + r.wyzpl;
        totals.odsetkipl = totals.odsetkipl + r.odsetkipl;
        totals.dod = totals.dod + r.dod;
        totals.zal = totals.zal + r.zal;
        totals.razempl = totals.razempl + r.razempl;
    }
    return b.finish();
}

void fillFirstNoticesKwit(KwitData &kwit, PaymentsData &payments, const StatementSelection &s)
{
    // Cleared before the selection is checked, so an empty selection leaves no rows of an earlier
    // run to be printed.
    kwit.clear();
    const QList<KwitCharges> charges = kwit.selectCharges(kwitFilter(s, KwitPrintout::FirstLayout));
    if (charges.isEmpty())
        return;
    // The month's payments in one read, each with the charges row it was booked on.
    QHash<qint64, QList<PaymentRow>> paymentsOf;
    // Payments not tied to a charges row are skipped, as no notice could show them. The range is
    // applied here, so the sums and the latest payment below cover only payments inside it.
    for (const PaymentRow &p : payments.onChargesOfMonth(s.month, s.year))
        if (p.ID_NALEZNOSC && inRange(s, p.DATA))
            paymentsOf[*p.ID_NALEZNOSC] << p;

    for (const KwitCharges &c : charges) {
        KwitRow k = kwitRowOf(c);
        k.RAZEMPL = c.RAZEMPL;
        k.STALAKOR = c.STALAKOR;
        // Uses the paid amount of the charges row, not the sum below, so the date range does not
        // change what remains. With 500 to pay, 300 paid and only 200 of that in the range, the
        // notice shows 200 paid and 200 remaining.
        k.POZOSTALO = c.RAZEMPL - c.WPLATA;
        k.WPLATA = zero();
        k.NRA = 0;
        const QList<PaymentRow> paid = paymentsOf.value(c.ID_NALEZNOSC);
        if (!paid.isEmpty()) {
            // The shares are set exactly when there are payments: the notice shows
            // them even when they add up to nothing.
            Decimal fixedFee = zero(), meals = zero(), activities = zero(), sum = zero();
            // Points into the list, which is const and stays unchanged while the pointer is used.
            // The first payment is also compared with itself, which later() answers with false.
            const PaymentRow *latest = &paid.first();
            for (const PaymentRow &p : paid) {
                sum = sum + p.KWOTA.value_or(zero());
                fixedFee = fixedFee + p.WPLATASTALA.value_or(zero());
                meals = meals + p.WPLATAZYW.value_or(zero());
                activities = activities + p.WPLATADOD.value_or(zero());
                if (later(p, *latest))
                    latest = &p;
            }
            k.WPLATA = sum;
            k.WPLATASTALA = fixedFee;
            k.WPLATAZYW = meals;
            k.WPLATADOD = activities;
            k.NRA = latest->NRA.value_or(0);
            k.DATA = latest->DATA;
        }
        kwit.insert(k);
    }
}

FirstNotices readFirstNotices(KwitData &kwit, const StatementSelection &s)
{
    FirstNotices n;
    n.heading = noticeHeading(kwit, s);
    n.monthLine = QStringLiteral("Opłata za miesiąc ") + s.monthLabel;
    const QDate from = byDates(s) ? s.dateFrom : QDate();
    const QDate to = byDates(s) ? s.dateTo : QDate();
    for (const KwitFirstNotice &row : kwit.firstNotices(kwitOrder(s.noticeOrder), from, to)) {
        const KwitRow &k = row.kwit;
        FirstNoticeRow r;
        r.imie = k.IMIE;
        r.nazwisko = k.NAZWISKO;
        r.ulica = k.ULICA;
        r.kod = k.KOD;
        r.miejscowosc = k.MIEJSCOWOSC;
        r.stalakor = k.STALAKOR.value_or(zero());
        r.ostalanb = row.OSTALANB;
        r.stalapl = k.STALAPL.value_or(zero());
        r.wyzyw = row.WYZYW;
        r.wyznb = row.WYZNB;
        r.wyzpl = k.WYZPL.value_or(zero());
        r.dod = k.DOD.value_or(zero());
        r.zal = k.ZAL.value_or(zero());
        r.odsetkipl = k.ODSETKIPL.value_or(zero());
        r.razempl = k.RAZEMPL.value_or(zero());
        // The fixed-fee share is the mark of a paid row. WPLATA cannot serve, because the fill
        // sets it to zero on rows without payments.
        r.paid = k.WPLATASTALA.has_value();
        r.wplata = k.WPLATA.value_or(zero());
        r.wplatastala = k.WPLATASTALA.value_or(zero());
        r.wplatazyw = k.WPLATAZYW.value_or(zero());
        r.wplatadod = k.WPLATADOD.value_or(zero());
        r.data = k.DATA;
        r.nra = k.NRA.value_or(0);
        r.pozostalo = k.POZOSTALO.value_or(zero());
        n.rows << r;
    }
    return n;
}

bool printNoticesFirstLayout(QWidget *parent, const StatementSelection &selection)
{
    // The lambdas hold the selection by reference, so they have to be run before this call
    // returns.
    return runKwitPrintout(
        parent, true, [&](KwitData &kwit) { fillFirstNoticesKwit(kwit, DB->data().payments(), selection); },
        [&](KwitData &kwit) { return buildFirstNotices(readFirstNotices(kwit, selection)); });
}
