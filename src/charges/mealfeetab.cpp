/*
 * Builds the meal fee tab and carries its five typed values to and from the plan in a ChargeForm.
 * fill() loads them, accepted edits go out as signals, and read() stores them back. The calculated
 * amounts come from the form's meals through showResults(), never from this tab. inputs() ties
 * each typed box to its limit for both typing and reading.
 */
#include "mealfeetab.h"
#include "chargeedits.h"
#include "chargeform.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace chargeedits;

// Boxes made with numberEdit are typed into and listed in inputs(); those made with resultEdit
// only display amounts. A new typed box needs an entry in inputs(), fill() and read(), and a
// change signal below.
MealFeeTab::MealFeeTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabOplZywienie"));
    EdProcentZyw = numberEdit(this, "EdProcentZyw");
    EdPrzygPosilki = resultEdit(this, "EdPrzygPosilki");
    EdZObiad = numberEdit(this, "EdZObiad");
    EdZAll = numberEdit(this, "EdZAll");
    EdKorektaPos = resultEdit(this, "EdKorektaPos");
    EdOdlZywienie = resultEdit(this, "EdOdlZywienie");
    EdZwolWyz = numberEdit(this, "EdZwolWyz");
    EdZwiekszenie = numberEdit(this, "EdZwiekszenie");
    EdZywienieKoniec = resultEdit(this, "EdZywienieKoniec");
    LZywienie = new QLabel(QStringLiteral("Opłata za wyżywienie - do zapłaty"), this);
    LZywienie->setObjectName(QStringLiteral("LZywienie"));

    auto *grid = new QGridLayout;
    addRow(grid, QStringLiteral("Procent opłaty za wyżywienie"), EdProcentZyw);
    addRow(grid, QStringLiteral("Wyżywienie"), EdPrzygPosilki);
    addRow(grid, QStringLiteral("Zwolnienie obiadu (MOPS)"), EdZObiad);
    addRow(grid, QStringLiteral("Zwolnienie z całego dnia (MOPS)"), EdZAll);
    addRow(grid, QStringLiteral("Wyżywienie po korekcie"), EdKorektaPos);
    addRow(grid, QStringLiteral("Odliczenia za wyżywienie -\n- nieobecność"), EdOdlZywienie);
    addRow(grid, QStringLiteral("Zwolnienie za wyżywienie"), EdZwolWyz);
    addRow(grid, QStringLiteral("Zwiększenie opłaty"), EdZwiekszenie);
    const int row = grid->rowCount();
    grid->addWidget(LZywienie, row, 0);
    grid->addWidget(EdZywienieKoniec, row, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);

    // The percent and the two exemptions share one signal. Each handler captures its own box by
    // value, because the loop variable is gone by the time the text changes.
    for (QLineEdit *e : {EdProcentZyw, EdZObiad, EdZAll})
        connect(e, &QLineEdit::textChanged, this, [this, e] {
            if (numberEntered(e, limitOf(inputs(), e)))
                emit mealInputChanged();
        });
    connect(EdZwolWyz, &QLineEdit::textChanged, this, [this] {
        if (numberEntered(EdZwolWyz, limitOf(inputs(), EdZwolWyz)))
            emit otherExemptionChanged();
    });
    connect(EdZwiekszenie, &QLineEdit::textChanged, this, [this] {
        if (numberEntered(EdZwiekszenie, limitOf(inputs(), EdZwiekszenie)))
            emit increaseChanged();
    });
}

// Zeroes typed and calculated boxes alike. The text of LZywienie stays as it was until
// showResults() sets it.
void MealFeeTab::reset()
{
    for (QLineEdit *e : {EdProcentZyw, EdPrzygPosilki, EdZObiad, EdZAll, EdKorektaPos, EdOdlZywienie, EdZwolWyz,
                         EdZwiekszenie, EdZywienieKoniec})
        setQuietly(e, QStringLiteral("0"));
}

// Loads just the typed boxes; the calculated ones keep their content until showResults() runs.
void MealFeeTab::fill(const ChargeForm &form)
{
    const PlanRow &p = form.in.planC;
    setQuietly(EdProcentZyw, plainNumber(p.PROCOPZYW));
    setQuietly(EdZObiad, plainNumber(p.ZOBIAD));
    setQuietly(EdZAll, plainNumber(p.ZALL));
    setQuietly(EdZwolWyz, moneyText(p.ZWOLWYZ));
    setQuietly(EdZwiekszenie, moneyText(p.WYZZW));
}

void MealFeeTab::read(ChargeForm &form) const
{
    PlanRow &p = form.in.planC;
    // The list is built once and serves all five lookups below.
    const QList<NumberInput> boxes = inputs();
    keepNumber(EdProcentZyw, p.PROCOPZYW, limitOf(boxes, EdProcentZyw));
    keepNumber(EdZObiad, p.ZOBIAD, limitOf(boxes, EdZObiad));
    keepNumber(EdZAll, p.ZALL, limitOf(boxes, EdZAll));
    keepNumber(EdZwolWyz, p.ZWOLWYZ, limitOf(boxes, EdZwolWyz));
    keepNumber(EdZwiekszenie, p.WYZZW, limitOf(boxes, EdZwiekszenie));
}

// The percent and EdZObiad go in without a limit of their own and take the default of NumberInput;
// the other three use the amount limit.
QList<NumberInput> MealFeeTab::inputs() const
{
    const NumberLimit amount = NumberLimit::amount();
    return {EdProcentZyw, EdZObiad, {EdZAll, amount}, {EdZwolWyz, amount}, {EdZwiekszenie, amount}};
}

// The absence refund depends on planK, not on the planC that this tab edits. When planK has no
// meals its box keeps the earlier text, so reset() has to clear it between people.
void MealFeeTab::showResults(const ChargeForm &form)
{
    const Meals &m = form.meals;
    setQuietly(EdPrzygPosilki, moneyText(m.BIEZ));
    // The test is on WYZYW but the amount shown is WYZKOR: without a positive meal charge the
    // corrected amount appears as a plain 0.
    setQuietly(EdKorektaPos, m.WYZYW > 0 ? moneyText(m.WYZKOR) : QStringLiteral("0"));
    // Without meals in the counted month there is no refund to show.
    if (form.in.planK.ZYWIENIE == 1)
        setQuietly(EdOdlZywienie, moneyText(m.WYZNB));
    setQuietly(EdZywienieKoniec, moneyText(m.WYZPL));
    // Only an amount above zero reads as a payment: 35.00 shows the first text, while 0 and -12.00
    // both show the second.
    LZywienie->setText(m.WYZPL > 0 ? QStringLiteral("Opłata za wyżywienie - do zapłaty")
                                   : QStringLiteral("Zwrot za wyżywienie\nz poprzedniego miesiąca"));
}
