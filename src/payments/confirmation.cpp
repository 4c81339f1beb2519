/*
 * Lays out two printed confirmations from a filled ConfirmationData, which it only reads. Each
 * builder opens an A4 portrait report and adds bands from top to bottom, so the order of the
 * addBand() calls is the order on paper. The sign of the amount chooses between payment and refund
 * wording, and the figures are then printed without the sign. Both layouts share the interest
 * table: the standard one leaves it out when there are no rows, the detailed one prints it
 * regardless.
 */
#include "confirmation.h"
#include "core/amountwords.h"

namespace {

// Refunds are held as negative amounts; -25.50 becomes 25.50 here, as the label beside it already
// tells the direction.
Decimal absolute(const Decimal &d) { return d < Decimal(0, 2) ? Decimal(0, 2) - d : d; }
QString dateText(const QDate &d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }
QString words(const Decimal &amount) { return amountInWords(amount.toDouble()); }

// "Rozliczenie odsetek": title, column titles, one line per row and "RAZEM".
void addInterestSection(ReportBuilder &b, const QVector<ConfirmationInterest> &rows)
{
    ReportBand title(8);
    title.addText(0, 2, b.bodyWidth(), 6, QStringLiteral("Rozliczenie odsetek"), ReportFont::boldFont(10));
    // Asked for before the title is added, so that the title (8) and the column header (9) are not
    // left alone at the foot of a page.
    b.keepSpace(25);
    b.addBand(title);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // The widths add up to 190 (42 + 22 + 40 + 46 + 40), the A4 width of 210 less a margin of 10
    // on each side. Widening one column means narrowing another.
    ReportTable t({{QStringLiteral("Data powstania zaległości"), 42, Qt::AlignCenter},
                   {QStringLiteral("Ilość dni"), 22, Qt::AlignCenter},
                   {QStringLiteral("Kwota zaległości"), 40, right},
                   {QStringLiteral("Kwota pokrycia zaległości"), 46, right},
                   {QStringLiteral("Kwota odsetek"), 40, right}});
    t.headerHeight = 9;
    b.beginTable(t);
    // Summed from the rows as they are printed; with no rows the "RAZEM" line shows zeros.
    Decimal arrears(0, 2), covered(0, 2), interest(0, 2);
    for (const ConfirmationInterest &r : rows) {
        b.addBand(t.rowBand({dateText(r.arisen), QString::number(r.days), reportMoney(r.arrears),
                             reportMoney(r.covered), reportMoney(r.interest)}));
        arrears = arrears + r.arrears;
        covered = covered + r.covered;
        interest = interest + r.interest;
    }
    b.endTable();
    b.addBand(t.totalsBand({QStringLiteral("RAZEM"), QString(), reportMoney(arrears), reportMoney(covered),
                            reportMoney(interest)}));
}

// A label and its value on one line.
void addField(ReportBand &band, qreal y, const QString &label, const QString &value, qreal labelWidth = 45)
{
    band.addText(0, y, labelWidth, 6, label, ReportFont::normal(10));
    // The value takes what the label leaves of the 190 wide body, 145 by default. The 190 is fixed
    // here, so other page margins would need it changed.
    band.addText(labelWidth, y, 190 - labelWidth, 6, value, ReportFont::boldFont(10));
}

} // namespace

void ConfirmationData::setPayee(const Institution &payee)
{
    // Fills the payee block alone. The institutionName printed by the detailed confirmation has to
    // be set separately.
    payeeName = payee.NAZWAP;
    payeeStreet = payee.ULP;
    payeePostCode = payee.KODP;
    payeeTown = payee.MIEJSCOWOSCP;
    payeeAccount = payee.NRB;
}

ReportDocument buildStandardConfirmation(const ConfirmationData &d)
{
    const QString title = d.refund() ? QStringLiteral("Potwierdzenie wypłaty") : QStringLiteral("Potwierdzenie wpłaty");
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Portrait, 10), title);
    const qreal w = b.bodyWidth();

    ReportBand head(30);
    const QStringList payee{d.payeeName.trimmed(), d.payeeStreet.trimmed(),
                            d.payeePostCode.trimmed() + QLatin1Char(' ') + d.payeeTown.trimmed(),
                            d.payeeAccount.trimmed()};
    for (int i = 0; i < payee.size(); ++i)
        head.addText(0, i * 5, 110, 5, payee.at(i), ReportFont::normal(9));
    head.addText(120, 0, 20, 6, QStringLiteral("Nr"), ReportFont::normal(10), Qt::AlignRight | Qt::AlignVCenter);
    head.addText(142, 0, 48, 6, QString::number(d.receiptNumber), ReportFont::boldFont(10));
    head.addText(100, 7, 40, 6, QStringLiteral("Data wystawienia:"), ReportFont::normal(10),
                 Qt::AlignRight | Qt::AlignVCenter);
    head.addText(142, 7, 48, 6, d.date.toString(QStringLiteral("dd.MM.yyyy")), ReportFont::boldFont(10));
    if (d.showStatementNumber)
        head.addText(100, 14, 40, 6, QStringLiteral("Nr wyc."), ReportFont::normal(10),
                     Qt::AlignRight | Qt::AlignVCenter);
    head.addText(142, 14, 48, 6, d.statementNumber.trimmed(), ReportFont::boldFont(10));
    b.addBand(head);

    ReportBand titleBand(14);
    titleBand.addText(0, 3, w, 9, title, ReportFont::boldFont(14), Qt::AlignCenter);
    b.addBand(titleBand);

    ReportBand body(52);
    addField(body, 0, QStringLiteral("Odpłatność za:"), d.person);
    addField(body, 8, QStringLiteral("Miesiąc:"), d.monthName);
    addField(body, 16, d.refund() ? QStringLiteral("Wypłata:") : QStringLiteral("Wpłata:"),
             reportMoney(absolute(d.amount)));
    // Room for a second line; the first stands beside its label.
    const Qt::Alignment top = Qt::AlignLeft | Qt::AlignTop;
    body.addText(0, 24, 45, 6, QStringLiteral("Słownie:"), ReportFont::normal(10), top);
    // Two lines high: it runs from 24 to 36, and the description from 38 to 50, within the band of
    // 52. Making either taller means moving what follows and raising the band.
    body.addText(45, 24, w - 45, 12, words(d.amount), ReportFont::boldFont(10), top);
    body.addText(0, 38, 45, 6, QStringLiteral("Dodatkowy opis:"), ReportFont::normal(10), top);
    body.addText(45, 38, w - 45, 12, d.description, ReportFont::normal(10), top);
    b.addBand(body);

    if (!d.interest.isEmpty())
        addInterestSection(b, d.interest);

    ReportBand summary(30);
    // Starts 80 from the right edge, as does the caption 5 below it, so the dotted line and its
    // caption are centred on each other.
    summary.addText(w - 80, 12, 80, 5, QStringLiteral("............................................................"),
                    ReportFont::normal(9), Qt::AlignCenter);
    summary.addText(w - 80, 17, 80, 5, QStringLiteral("(dokument wystawił)"), ReportFont::normal(8), Qt::AlignCenter);
    summary.addText(0, 24, 110, 5, QStringLiteral("Wydruk wygenerowany z programu Paroventis"), ReportFont::normal(7));
    b.addBand(summary);
    return b.finish();
}

ReportDocument buildDetailedConfirmation(const ConfirmationData &d)
{
    const bool refund = d.refund();
    const QString title = refund ? QStringLiteral("Potwierdzenie wypłaty") : QStringLiteral("Potwierdzenie wpłaty");
    ReportBuilder b(ReportPageSetup::a4(QPageLayout::Portrait, 10), title);
    const Decimal zero(0, 2);

    // The ruled block: a row of labels over a row of values, in two lines.
    struct Cell
    {
        QString label;
        QString value;
        // The widths of each line must add up to 190 for the frames to end at the same right edge:
        // 60 + 60 + 35 + 35, and six times 27 plus 28.
        qreal width;
    };
    // ZAL holds arrears when positive and an overpayment when negative, so at least one of the
    // first two amounts is zero: -30.00 prints as 0 and 30.00. The current charge is worked back
    // from the total: with RAZEMPL 280, WYZNB 20, STALANB 30 and ZAL 40 it is 280 + 50 - 40 = 290,
    // and "Odpis" is 50.
    const QVector<QVector<Cell>> lines{
        {{QStringLiteral("Imię i nazwisko"), d.person, 60},
         {QStringLiteral("Nazwa placówki:"), d.institutionName.trimmed(), 60},
         {QStringLiteral("Nr wyciągu"), d.statementNumber.trimmed(), 35},
         {QStringLiteral("Nr pokwitowania"), QString::number(d.receiptNumber), 35}},
        {{QStringLiteral("Zaległa"), reportMoney(zero < d.ZAL ? d.ZAL : zero), 27},
         {QStringLiteral("Nadpłata"), reportMoney(d.ZAL < zero ? zero - d.ZAL : zero), 27},
         {QStringLiteral("Bieżąca"), reportMoney(d.RAZEMPL + d.WYZNB + d.STALANB - d.ZAL), 27},
         {QStringLiteral("Odpis"), reportMoney(d.WYZNB + d.STALANB), 27},
         {refund ? QStringLiteral("Wypłata") : QStringLiteral("Wpłata"), reportMoney(absolute(d.amount)), 27},
         {refund ? QStringLiteral("Data wypłaty") : QStringLiteral("Data wpłaty"), dateText(d.date), 27},
         {QStringLiteral("Należność za:"), d.monthName, 28}},
    };
    for (const QVector<Cell> &line : lines) {
        ReportBand band(16);
        // Moves right by each cell's width. The label (7) and the value (9) fill the band's height
        // of 16, so the second line's frames meet the first's.
        qreal x = 0;
        for (const Cell &c : line) {
            band.addText(x, 0, c.width, 7, c.label, ReportFont::boldFont(8), Qt::AlignCenter, FrameAll);
            band.addText(x, 7, c.width, 9, c.value, ReportFont::normal(9), Qt::AlignCenter, FrameAll);
            x += c.width;
        }
        b.addBand(band);
    }
    ReportBand wordsBand(24);
    wordsBand.addText(0, 0, 40, 12, QStringLiteral("Słownie złotych"), ReportFont::boldFont(8), Qt::AlignCenter,
                      FrameAll);
    wordsBand.addText(40, 0, 110, 12, words(d.amount), ReportFont::normal(9), Qt::AlignLeft | Qt::AlignVCenter,
                      FrameAll);
    wordsBand.addText(150, 0, 40, 5, QStringLiteral("Podpis"), ReportFont::boldFont(8), Qt::AlignCenter, FrameAll);
    // An empty frame to sign in, below its 5 high heading. It ends at 17, and the rest of the 24
    // high band sets the interest table apart.
    wordsBand.addBox(150, 5, 40, 12);
    b.addBand(wordsBand);

    // Called without a check for rows, so a payment that settled no interest still gets the table,
    // with a "RAZEM" line of zeros.
    addInterestSection(b, d.interest);
    return b.finish();
}
