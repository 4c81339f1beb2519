/*
 * Builds the fixed fee tab and moves its values between the widgets and a ChargeForm; the fee
 * itself is calculated elsewhere. A form is shown by reset(), then fill(), with showBands() and
 * setHoursPerMonth() supplying the band texts and the hours mode. Edits leave the tab as signals,
 * read() takes the entries back into the form, and showResults() displays the calculated amounts.
 * The special rate is held partly in six check boxes and partly in m_hiddenRate, which stands for
 * the two rates without a box.
 */
#include "fixedfeetab.h"
#include "chargeedits.h"
#include "chargeform.h"
#include "core/messages.h"
#include "core/money.h"
#include "ui/eventhooks.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace chargeedits;

FixedFeeTab::FixedFeeTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabStala"));

    GroupStawki = new QGroupBox(QStringLiteral("Stawki opłaty stałej"), this);
    GroupStawki->setObjectName(QStringLiteral("GroupStawki"));
    auto *bands = new QGridLayout(GroupStawki);
    const QStringList heads = {QStringLiteral("Nazwa:"), QStringLiteral("od godz."), QStringLiteral("do godz."),
                               QStringLiteral("Kwota:"), QStringLiteral("Ilość godzin:")};
    for (int c = 0; c < heads.size(); ++c)
        bands->addWidget(new QLabel(heads[c], GroupStawki), 0, c);
    // Arrays count from 0 while object names and captions count from 1, so od[0] is "od1" and
    // stands in grid row 1, below the headings.
    for (int i = 0; i < 5; ++i) {
        const auto label = [this, i](const char *prefix) {
            auto *l = new QLabel(GroupStawki);
            l->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i + 1));
            return l;
        };
        od[i] = label("od");
        doH[i] = label("do");
        kw[i] = label("kw");
        godz[i] = numberEdit(GroupStawki, "godz", false);
        godz[i]->setObjectName(QStringLiteral("godz%1").arg(i + 1));
        selectTextOnEntry(godz[i]);
        bands->addWidget(new QLabel(QStringLiteral("Stawka %1").arg(i + 1), GroupStawki), i + 1, 0);
        bands->addWidget(od[i], i + 1, 1);
        bands->addWidget(doH[i], i + 1, 2);
        bands->addWidget(kw[i], i + 1, 3);
        bands->addWidget(godz[i], i + 1, 4);
        godz[i]->setAccessibleName(QStringLiteral("Ilość godzin, stawka %1").arg(i + 1));
        // The signal goes out only when numberEntered() accepts the text. The handler calls
        // inputs(), which lists boxes created further down, so no hours text may change before the
        // constructor has made them all.
        connect(godz[i], &QLineEdit::textChanged, this, [this, i] {
            if (numberEntered(godz[i], limitOf(inputs(), godz[i])))
                emit feeInputChanged();
        });
    }
    RadGodzDzien = new QRadioButton(QStringLiteral("Dzienna\nliczba godzin"), GroupStawki);
    RadGodzDzien->setObjectName(QStringLiteral("RadGodzDzien"));
    RadGodzMies = new QRadioButton(QStringLiteral("Miesięczna\nliczba godzin"), GroupStawki);
    RadGodzMies->setObjectName(QStringLiteral("RadGodzMies"));
    bands->addWidget(RadGodzDzien, 1, 5);
    bands->addWidget(RadGodzMies, 2, 5);
    // clicked comes from the user and not from setChecked(), so setHoursPerMonth() can set the
    // mode without sending hoursModeChosen back.
    connect(RadGodzDzien, &QRadioButton::clicked, this, [this] { emit hoursModeChosen(false); });
    connect(RadGodzMies, &QRadioButton::clicked, this, [this] { emit hoursModeChosen(true); });

    RStawka = new QGroupBox(QStringLiteral("Niestandardowe stawki opłaty stałej"), this);
    RStawka->setObjectName(QStringLiteral("RStawka"));
    auto *rates = new QGridLayout(RStawka);
    for (int n = 0; n < 6; ++n) {
        Stawka[n] = checkBox(RStawka, "Stawka", QStringLiteral("Stawka%1").arg(n + 1));
        Stawka[n]->setObjectName(QStringLiteral("Stawka%1").arg(n + 1));
        // Six boxes fall into two rows of three: n = 4, the fifth rate, lands in row 1, column 1.
        rates->addWidget(Stawka[n], n / 3, n % 3);
        // Bound to clicked so that the setChecked() calls in fill(), reset() and rateClicked()
        // itself do not run the check for a single rate.
        connect(Stawka[n], &QCheckBox::clicked, this, [this] { rateClicked(); });
    }

    RKwStalejD = new QGroupBox(QStringLiteral("Kwota odliczenia opł. stałej za dzień"), this);
    RKwStalejD->setObjectName(QStringLiteral("RKwStalejD"));
    RKwStalejD1 = new QRadioButton(QStringLiteral("stawka 1"), RKwStalejD);
    RKwStalejD1->setObjectName(QStringLiteral("RKwStalejD1"));
    RKwStalejD2 = new QRadioButton(QStringLiteral("stawka 2"), RKwStalejD);
    RKwStalejD2->setObjectName(QStringLiteral("RKwStalejD2"));
    auto *daily = new QHBoxLayout(RKwStalejD);
    daily->addWidget(RKwStalejD1);
    daily->addWidget(RKwStalejD2);
    // Both buttons send the same signal without a value; which one is ticked reaches the form
    // through read().
    connect(RKwStalejD1, &QRadioButton::clicked, this, &FixedFeeTab::dailyDeductionChosen);
    connect(RKwStalejD2, &QRadioButton::clicked, this, &FixedFeeTab::dailyDeductionChosen);

    EdStala = resultEdit(this, "EdStala");
    EdProcentOp = numberEdit(this, "EdProcentOp");
    EdOplataSt = resultEdit(this, "EdOplataSt");
    EdOdlStalej = resultEdit(this, "EdOdlStalej");
    EdInneZSt = numberEdit(this, "EdInneZSt");
    EdStalaZwie = numberEdit(this, "EdStalaZwie");
    EdStalaKoniec = resultEdit(this, "EdStalaKoniec");
    Label20 = new QLabel(QStringLiteral("Opłata stała - do zapłaty"), this);
    Label20->setObjectName(QStringLiteral("Label20"));

    auto *grid = new QGridLayout;
    addRow(grid, QStringLiteral("Opłata stała"), EdStala);
    addRow(grid, QStringLiteral("Procent opłaty stałej"), EdProcentOp);
    addRow(grid, QStringLiteral("Opłata stała po korekcie"), EdOplataSt);
    addRow(grid, QStringLiteral("Odliczenie opłaty stałej\nza nieobecność"), EdOdlStalej);
    addRow(grid, QStringLiteral("Inne zwolnienia z opłaty stałej"), EdInneZSt);
    addRow(grid, QStringLiteral("Zwiększenie opłaty"), EdStalaZwie);
    // Taken after the rows above were added, so the final amount comes last. It is placed by hand
    // because showResults() changes its label, which therefore has to be a member.
    const int row = grid->rowCount();
    grid->addWidget(Label20, row, 0);
    grid->addWidget(EdStalaKoniec, row, 1);

    // Under the bands the rate choices stand beside the amounts: in one column
    // the tab would not fit a laptop's screen.
    auto *choices = new QVBoxLayout;
    choices->addWidget(RStawka);
    choices->addWidget(RKwStalejD);
    choices->addStretch(1);
    auto *lower = new QHBoxLayout;
    lower->addLayout(choices, 1);
    lower->addSpacing(12);
    lower->addLayout(grid, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupStawki);
    layout->addLayout(lower);
    layout->addStretch(1);

    connect(EdProcentOp, &QLineEdit::textChanged, this, [this] {
        if (numberEntered(EdProcentOp, limitOf(inputs(), EdProcentOp)))
            emit feeInputChanged();
    });
    connect(EdInneZSt, &QLineEdit::textChanged, this, [this] {
        if (numberEntered(EdInneZSt, limitOf(inputs(), EdInneZSt)))
            emit otherExemptionsChanged();
    });
    connect(EdStalaZwie, &QLineEdit::textChanged, this, [this] {
        if (numberEntered(EdStalaZwie, limitOf(inputs(), EdStalaZwie)))
            emit increaseChanged();
    });
}

// Combines the ticked boxes as bits: the third box alone gives 1 << 2 = 4. More than one bit can
// be set just after a click, which rateClicked() relies on. The hidden rate counts only while no
// box is ticked.
int FixedFeeTab::rateValue() const
{
    int v = 0;
    for (int n = 0; n < 6; ++n)
        if (Stawka[n]->isChecked())
            v |= 1 << n;
    return v != 0 ? v : m_hiddenRate;
}

void FixedFeeTab::rateClicked()
{
    // A click on a box, even one that unticks it, gives up a rate 7 or 8 kept from the plan. It
    // must be cleared before rateValue(), which would otherwise return it when no box is ticked.
    m_hiddenRate = 0;
    const int v = rateValue();
    // v & (v - 1) removes the lowest set bit, so anything left means two rates. Boxes 1 and 3 give
    // 5 & 4 = 4 and are refused; box 3 alone gives 4 & 3 = 0 and passes.
    if (v != 0 && (v & (v - 1)) != 0) {
        showMessage(QStringLiteral("Można zaznaczyć tylko jedną stawkę lub żadną."), QStringLiteral("Błąd"),
                    MsgIcon::Warning);
        for (QCheckBox *box : Stawka)
            box->setChecked(false);
    }
    // Sent after a refusal too, since clearing the boxes has changed the rate to none.
    emit rateChanged();
}

// Returns the amounts, the rate and the daily deduction to their empty state. The band hours are
// not touched here; fill() overwrites all five.
void FixedFeeTab::reset()
{
    for (QLineEdit *e : {EdStala, EdProcentOp, EdOplataSt, EdOdlStalej, EdInneZSt, EdStalaZwie, EdStalaKoniec})
        setQuietly(e, QStringLiteral("0"));
    for (QCheckBox *box : Stawka)
        box->setChecked(false);
    m_hiddenRate = 0;
    // Qt does not let the ticked button of an exclusive group be unticked, so exclusiveness is
    // lifted while both are cleared and then restored.
    RKwStalejD1->setAutoExclusive(false);
    RKwStalejD2->setAutoExclusive(false);
    RKwStalejD1->setChecked(false);
    RKwStalejD2->setChecked(false);
    RKwStalejD1->setAutoExclusive(true);
    RKwStalejD2->setAutoExclusive(true);
}

// Ticks what the plan has set but unticks nothing, so reset() must run first. Otherwise an earlier
// rate or daily deduction would stay beside the new plan's, or in place of none.
void FixedFeeTab::fill(const ChargeForm &form)
{
    const PlanRow &p = form.in.planC;
    setQuietly(EdProcentOp, plainNumber(p.PROCOPSTAL));
    setQuietly(EdInneZSt, moneyText(form.in.STALAINNE));
    setQuietly(EdStalaZwie, p.STALZW > 0 ? moneyText(p.STALZW) : QStringLiteral("0"));
    for (int n = 0; n < 5; ++n)
        setQuietly(godz[n], plainNumber(p.SG[n]));
    // The first flag set wins. Indexes 0 to 5 tick a box; 6 and 7 have none and are remembered as
    // 64 and 128, the same bit form that rateValue() returns.
    for (int n = 0; n < 8; ++n)
        if (p.STAWKA[n] == 1) {
            if (n < 6)
                Stawka[n]->setChecked(true);
            else
                m_hiddenRate = 1 << n;
            break;
        }
    if (p.KWSTALEJD == 1)
        RKwStalejD1->setChecked(true);
    else if (p.KWSTALEJD == 2)
        RKwStalejD2->setChecked(true);
}

// Writes the entries into planC, the exemption amount, the band rates and the settings of the
// form, using the limits from inputs().
void FixedFeeTab::read(ChargeForm &form) const
{
    PlanRow &p = form.in.planC;
    const QList<NumberInput> boxes = inputs();
    const int v = rateValue();
    // Turns the bit value back into flags: 4 sets STAWKA[2] and clears the rest, while 0 clears
    // all eight. A hidden 64 sets STAWKA[6], so a plan on rate 7 comes through an edit unchanged.
    for (int n = 0; n < 8; ++n)
        p.STAWKA[n] = v == (1 << n) ? 1 : 0;
    p.KWSTALEJD = RKwStalejD1->isChecked() ? 1 : (RKwStalejD2->isChecked() ? 2 : 0);
    for (int n = 0; n < 5; ++n) {
        keepNumber(godz[n], p.SG[n], limitOf(boxes, godz[n]));
        long double rate = 0; // a band without a rate counts 0
        // The rate is parsed from the label's own text, so showBands() must have put the month's
        // bands there before the form is read.
        parseNumber(kw[n]->text(), &rate);
        form.in.bandRates[n] = float(rate);
    }
    keepNumber(EdProcentOp, p.PROCOPSTAL, limitOf(boxes, EdProcentOp));
    keepNumber(EdStalaZwie, p.STALZW, limitOf(boxes, EdStalaZwie));
    keepNumber(EdInneZSt, form.in.STALAINNE, limitOf(boxes, EdInneZSt));
    form.in.settings.hoursPerMonth = RadGodzMies->isChecked();
}

// The constructor's handlers and read() both look their limits up here, so a box missing from this
// list has no limit of its own to be found.
QList<NumberInput> FixedFeeTab::inputs() const
{
    QList<NumberInput> boxes;
    for (QLineEdit *hours : godz)
        boxes.append({hours, NumberLimit::smallNumeric()});
    return boxes << NumberInput(EdProcentOp) << NumberInput(EdInneZSt, NumberLimit::amount())
                 << NumberInput(EdStalaZwie, NumberLimit::amount());
}

void FixedFeeTab::showResults(const ChargeForm &form)
{
    const FixedFee &f = form.fee;
    // A person written off, or below the month's minimum hours, pays no fee.
    const bool charged = f.base != 0 || f.STALAKOR != 0;
    setQuietly(EdStala, charged ? moneyText(f.base) : QStringLiteral("0"));
    setQuietly(EdOplataSt, charged ? moneyText(f.STALAKOR) : QStringLiteral("0"));
    // Without a deduction the box is left as it was, so an earlier amount stays until reset() or a
    // later result replaces it.
    if (f.deducted)
        setQuietly(EdOdlStalej, moneyText(f.deduction));
    setQuietly(EdStalaKoniec, moneyText(f.STALAPL));
    // Zero still reads as an amount to pay; only a negative result, such as -12.50, changes the
    // label to a refund.
    Label20->setText(f.STALAPL >= 0 ? QStringLiteral("Opłata stała - do zapłaty")
                                    : QStringLiteral("Opłata stała - do zwrotu"));
}

// Fills the rows in order and blanks the rest: with three bands, rows four and five become empty,
// and read() then takes their rates as 0. Bands past the fifth are not shown. The texts are set
// even when the group is hidden.
void FixedFeeTab::showBands(bool shown, const QList<BandText> &bands)
{
    GroupStawki->setVisible(shown);
    for (int i = 0; i < 5; ++i) {
        const bool has = i < bands.size();
        kw[i]->setText(has ? bands[i].kwota : QString());
        od[i]->setText(has ? bands[i].od : QString());
        doH[i]->setText(has ? bands[i].doGodz : QString());
    }
}

void FixedFeeTab::setHoursPerMonth(bool perMonth)
{
    // Ticking one of the two exclusive buttons unticks the other. Unticking the ticked one is
    // ignored by Qt, so whichever call passes true makes the change.
    RadGodzMies->setChecked(perMonth);
    RadGodzDzien->setChecked(!perMonth);
}
