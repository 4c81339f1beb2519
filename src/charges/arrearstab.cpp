/*
 * Shows a balance and takes one typed amount, the increase of the fee. Typing passes through
 * numberEntered() and, if accepted, raises increaseChanged; read() puts the amount into
 * form.in.totalIncrease, and showBalance() writes the figures of form.balance to the other boxes.
 */
#include "arrearstab.h"
#include "chargeedits.h"
#include "chargeform.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace chargeedits;

ArrearsTab::ArrearsTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabZaleglosci"));
    EdNiedopl = resultEdit(this, "EdNiedopl");
    EdNadpl = resultEdit(this, "EdNadpl");
    EdOdsetki = resultEdit(this, "EdOdsetki");
    EdDniZwl = resultEdit(this, "EdDniZwl");
    EdZwieksz = numberEdit(this, "EdZwieksz", false);
    auto *grid = new QGridLayout;
    addRow(grid, QStringLiteral("Niedopłata"), EdNiedopl);
    addRow(grid, QStringLiteral("Nadpłata"), EdNadpl);
    addRow(grid, QStringLiteral("Odsetki"), EdOdsetki);
    addRow(grid, QStringLiteral("Dni zwłoki łącznie"), EdDniZwl);
    addRow(grid, QStringLiteral("Zwiększenie opłaty"), EdZwieksz);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);

    connect(EdZwieksz, &QLineEdit::textChanged, this, [this] {
        if (numberEntered(EdZwieksz, limitOf(inputs(), EdZwieksz)))
            emit increaseChanged();
    });
}

// EdZwieksz is left out: it holds what the user typed, not a result.
void ArrearsTab::reset()
{
    for (QLineEdit *e : {EdNiedopl, EdNadpl, EdOdsetki, EdDniZwl})
        setQuietly(e, QStringLiteral("0"));
}

void ArrearsTab::read(ChargeForm &form) const
{
    keepNumber(EdZwieksz, form.in.totalIncrease, limitOf(inputs(), EdZwieksz));
}

void ArrearsTab::showBalance(const ChargeForm &form)
{
    // The two balances arrive as finished texts, while the interest is a number and still needs
    // moneyText().
    const Balance &b = form.balance;
    setQuietly(EdNiedopl, b.underpaymentText);
    setQuietly(EdNadpl, b.overpaymentText);
    setQuietly(EdOdsetki, moneyText(b.ODSETKIPL));
    setQuietly(EdDniZwl, QStringLiteral("0"));
}
