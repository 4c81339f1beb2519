/*
 * Prints payment slips, four to a landscape sheet for each row of charges: the fixed fee above and
 * the meals below, each as the payer's copy on the left and the bank's on the right.
 * printTransferForms passes two steps to runKwitPrintout: fillTransferFormsKwit writes the
 * selected charges into KwitData, and readTransferForms turns those rows, with the payee's
 * details, into the plain data that buildTransferForms draws. The rows have to be filled before
 * they are read, because KwitData carries the charges from one step to the other. Sizes on the
 * sheet are in millimetres.
 */
#include "transferforms.h"
#include "core/amountwords.h"
#include "core/textutil.h"
#include "kwitprint.h"

namespace {

const qreal kMargin = 5;
const qreal kFormWidth = 142.5; // half of the 285 mm between the margins
// The same for the height: 210 less two margins of 5 leaves 200, and two forms share it.
const qreal kFormHeight = 100;

const ReportFont kCaption = ReportFont::normal(6);
const ReportFont kField = ReportFont::boldFont(9);

// One form's fields; x and y are its top-left corner in the sheet's band.
struct Form
{
    QString copyCaption;
    QString receiverName, receiverAddress, account, amount, title;
};

void captionedField(ReportBand &band, qreal x, qreal y, qreal w, const QString &caption, const QString &text,
                    int frame = FrameAll)
{
    // The caption takes 3 and the field 5.5, so 8.5 in all; callers move down by 9 to leave a gap
    // of 0.5.
    band.addText(x, y, w, 3, caption, kCaption, Qt::AlignLeft | Qt::AlignBottom).padding = 0.2;
    band.addText(x, y + 3, w, 5.5, text, kField, Qt::AlignLeft | Qt::AlignVCenter, frame).wordWrap = false;
}

// A row of empty character cells for handwriting.
void cells(ReportBand &band, qreal x, qreal y, int count, qreal cell, qreal h)
{
    for (int i = 0; i < count; ++i)
        band.addBox(x + i * cell, y, cell, h);
}

void drawForm(ReportBand &band, qreal x0, qreal y0, const Form &f, const TransferFormRow &r)
{
    // Turned texts along both edges.
    band.addText(x0 + 1, y0 + 3, 5, kFormHeight - 6, QStringLiteral("Polecenie przelewu / Wpłata gotówkowa"),
                 ReportFont::boldFont(8), Qt::AlignCenter)
        .rotation = 90;
    band.addText(x0 + kFormWidth - 6, y0 + 3, 5, kFormHeight - 6, f.copyCaption, ReportFont::normal(6),
                 Qt::AlignCenter)
        .rotation = 90;

    // The 8 on each side clears the turned texts: the fields end at x0 + 134.5 and the right-hand
    // text starts at x0 + 136.5.
    const qreal x = x0 + 8;
    const qreal w = kFormWidth - 16;
    qreal y = y0 + 3;
    captionedField(band, x, y, w, QStringLiteral("nazwa odbiorcy"), f.receiverName);
    y += 9;
    captionedField(band, x, y, w, QStringLiteral("nazwa odbiorcy cd."), f.receiverAddress);
    y += 9;
    captionedField(band, x, y, w, QStringLiteral("nr rachunku odbiorcy"), f.account);
    y += 9;

    band.addText(x, y + 3, 5.5, 5.5, QStringLiteral("W"), kCaption, Qt::AlignCenter, FrameAll);
    band.addText(x + 7, y + 3, 5.5, 5.5, QStringLiteral("P"), kCaption, Qt::AlignCenter, FrameAll);
    captionedField(band, x + 16, y, 16, QStringLiteral("waluta"), QStringLiteral("PLN"));
    captionedField(band, x + 36, y, w - 36, QStringLiteral("kwota"), f.amount);
    y += 9;

    band.addText(x, y, w, 3, QStringLiteral("nr rachunku zleceniodawcy (polecenie przelewu) / kwota słownie "
                                            "(wpłata gotówkowa)"),
                 kCaption, Qt::AlignLeft | Qt::AlignBottom)
        .padding = 0.2;
    // Dividing w by the count makes the row end flush with the fields above.
    cells(band, x, y + 3, 26, w / 26, 5.5);
    y += 9;

    const qreal codeWidth = 16;
    captionedField(band, x, y, w - codeWidth - 2, QStringLiteral("nazwa zleceniodawcy"), r.imie + QLatin1Char(' ') + r.nazwisko,
                   FrameNone);
    band.addText(x + w - codeWidth, y + 3, codeWidth, 5.5, r.kod, kField, Qt::AlignCenter, FrameAll);
    y += 9;
    captionedField(band, x, y, w, QStringLiteral("nazwa zleceniodawcy cd."),
                   (r.miejscowosc + QLatin1Char(' ') + streetWithPrefix(r.ulica, QStringLiteral("ul. "))).trimmed(), FrameNone);
    y += 9;
    captionedField(band, x, y, w, QStringLiteral("tytułem"), f.title);
    y += 10;

    // The steps so far bring y to 76 below the form's top, and this box of 16 ends at 92, inside
    // the form's 100. A further field row of 9 would not fit.
    band.addBox(x, y, 62, 16);
    band.addText(x, y + 12, 62, 4, QStringLiteral("pieczęć, data i podpis(y) zleceniodawcy"), kCaption,
                 Qt::AlignCenter);
    band.addText(x + 66, y, 25, 3, QStringLiteral("opłata"), kCaption, Qt::AlignLeft | Qt::AlignBottom).padding = 0.2;
    cells(band, x + 66, y + 3, 5, 5, 5.5);
    band.addBox(x + w - 16, y, 16, 16);
    band.addEllipse(x + w - 14, y + 2, 12, 12);
}

} // namespace

ReportDocument buildTransferForms(const TransferForms &forms)
{
    ReportBuilder b(ReportPageSetup::custom(295, 210, QPageLayout::Landscape, kMargin), QStringLiteral("Przelewy"));
    const QString payerCopy = QStringLiteral("odcinek dla zleceniodawcy");
    const QString bankCopy = QStringLiteral("odcinek dla instytucji przyjmującej zlecenie");
    for (const TransferFormRow &r : forms.rows) {
        ReportBand sheet(2 * kFormHeight);
        const QString fixedFee = reportMoney(r.stalapl);
        const QString meals = reportMoney(r.wyzpl);
        const Form fixedForm{QString(), forms.receiverName, forms.receiverAddress, forms.accountFixedFee, fixedFee,
                             forms.titleFixedFee};
        const Form mealsForm{QString(), forms.receiverName, forms.receiverAddress, forms.accountMeals, meals,
                             forms.titleMeals};
        // Row 0 is the fixed fee and row 1 the meals; copy 0 is the payer's. The bank's copy for
        // the meals thus starts at 142.5, 100. An amount of zero still gets its forms.
        for (int row = 0; row < 2; ++row)
            for (int copy = 0; copy < 2; ++copy) {
                Form f = row == 0 ? fixedForm : mealsForm;
                f.copyCaption = copy == 0 ? payerCopy : bankCopy;
                drawForm(sheet, copy * kFormWidth, row * kFormHeight, f, r);
            }
        // The cut lines.
        sheet.addLine(0, kFormHeight, 2 * kFormWidth, kFormHeight, Qt::DotLine);
        sheet.addLine(kFormWidth, 0, kFormWidth, 2 * kFormHeight, Qt::DotLine);
        b.addSlip(sheet, 1);
    }
    return b.finish();
}

void fillTransferFormsKwit(KwitData &kwit, const StatementSelection &s)
{
    // Rows left in KwitData would be printed too, since readTransferForms takes all it finds.
    kwit.clear();
    for (const KwitCharges &c : kwit.selectCharges(kwitFilter(s, KwitPrintout::TransferForms))) {
        KwitRow k = kwitRowOf(c);
        const Decimal amount = selectedAmount(s, c);
        k.RAZEMPL = amount;
        k.SLOWNIE = amountInWords(amount.toDouble());
        if (s.interestFixedFeeOnly)
            k.STALAPL = c.STALAPL + c.ODSETKIPL;
        kwit.insert(k);
    }
}

TransferForms readTransferForms(KwitData &kwit, const StatementSelection &s)
{
    const KwitPayee p = kwit.payee(payeeInstitution(s));
    TransferForms forms;
    forms.receiverName = p.NAZWA.trimmed();
    forms.receiverAddress =
        (streetWithPrefix(p.UL, QStringLiteral("ul.")) + QStringLiteral("    ") + p.KOD + QLatin1Char(' ') + p.MIEJSCOWOSC.trimmed()).trimmed();
    // The payee has two accounts: NRB receives the fixed fee and NRBZ the meals.
    forms.accountFixedFee = p.NRB.trimmed();
    forms.accountMeals = p.NRBZ.trimmed();
    // "Marzec" and "2024" give "marzec 2024", which ends both titles.
    const QString month = s.monthText.toLower() + QLatin1Char(' ') + s.yearText;
    forms.titleFixedFee = QStringLiteral("Należność za opłatę stałą - ") + month;
    forms.titleMeals = QStringLiteral("Należność za wyżywienie - ") + month;
    // The initialiser goes by position, so its order has to follow the fields of TransferFormRow.
    // A missing amount becomes 0.00.
    for (const KwitRow &k : kwit.rows())
        forms.rows << TransferFormRow{k.IMIE, k.NAZWISKO, k.ULICA, k.KOD, k.MIEJSCOWOSC,
                                      k.STALAPL.value_or(Decimal(0, 2)), k.WYZPL.value_or(Decimal(0, 2))};
    return forms;
}

bool printTransferForms(QWidget *parent, const StatementSelection &selection)
{
    // Both lambdas hold selection by reference, so they may only be called before this function
    // returns.
    return runKwitPrintout(
        parent, false, [&](KwitData &kwit) { fillTransferFormsKwit(kwit, selection); },
        [&](KwitData &kwit) { return buildTransferForms(readTransferForms(kwit, selection)); });
}
