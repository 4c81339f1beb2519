/*
 * Builds the input and result boxes, check boxes, labels and tool bar of the charge window and
 * moves numbers between the boxes and float figures. On a change of an input box, numberEntered
 * first gives an emptied box its zero and otherwise judges the text; keepNumber takes the number
 * over separately. Text set by code goes in through setQuietly when the change handling must stay
 * still. Nothing is remembered between calls: the functions work on the widgets and values handed
 * to them.
 */
#include "chargeedits.h"
#include "core/money.h"
#include "ui/listwindow.h"
#include "ui/numberbox.h"
#include "ui/numbertext.h"
#include "ui/numerickeyfilter.h"
#include "ui/yearbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace chargeedits {

QLineEdit *numberEdit(QWidget *parent, const char *name, bool filtered)
{
    auto *e = new QLineEdit(QStringLiteral("0"), parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaximumWidth(110);
    e->setAlignment(Qt::AlignRight);
    if (filtered)
        NumericKeyFilter::install(e);
    return e;
}

QLineEdit *resultEdit(QWidget *parent, const char *name)
{
    // No key filter is needed, as a read-only box takes no typing.
    QLineEdit *e = numberEdit(parent, name, false);
    e->setReadOnly(true);
    return e;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

void addRow(QGridLayout *grid, const QString &caption, QWidget *box, int column)
{
    // An empty QGridLayout already counts one row, so the first pair goes into row 1 and the next
    // into row 2. A new row is taken for a `column` other than 0 too.
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(caption, box->parentWidget()), row, column);
    grid->addWidget(box, row, column + 1);
}

NumberLimit limitOf(const QList<NumberInput> &inputs, const QLineEdit *box)
{
    // Boxes are matched by address, and the first entry for a box wins.
    for (const NumberInput &input : inputs)
        if (input.box == box)
            return input.limit;
    return NumberLimit::decimal();
}

void keepNumber(const QLineEdit *edit, float &value, const NumberLimit &limit)
{
    // What the box's change rule refused (a text, too many decimals) is not
    // taken either: the figures stay as they were until the box holds a number.
    Decimal v;
    if (numberInBox(edit, &v, limit, EmptyBox::Zero))
        value = v.toFloat();
}

bool numberEntered(QLineEdit *edit, const NumberLimit &limit, const QString &zero)
{
    // Stops here because putting the zero in is a change of its own, which is judged in its own
    // run.
    if (zeroWhenEmpty(edit, zero))
        return false;
    // Only the verdict counts here; the number itself is dropped, and keepNumber reads it again.
    Decimal ignored;
    return readNumberBox(edit, &ignored, limit, EmptyBox::Zero);
}

QString plainNumber(float value) { return generalNumber(value, 7); }

QString moneyText(float value) { return formatMoney(value); }

bool zeroWhenEmpty(QLineEdit *edit, const QString &zero)
{
    if (!edit->text().isEmpty())
        return false;
    edit->setText(zero);
    // Must follow setText, which clears the selection and moves the cursor to the end.
    edit->selectAll();
    return true;
}

void setQuietly(QLineEdit *edit, const QString &text)
{
    // Blocks all signals of the box until the function returns, then restores the earlier state,
    // so a block set by the caller stays in force.
    const QSignalBlocker block(edit);
    edit->setText(text);
}

QLabel *boldLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    // Changes a copy of the label's own font, which keeps its family and size.
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    return l;
}

PersonMonthBar personMonthBar(QWidget *parent)
{
    PersonMonthBar b;
    b.EdWg = new QComboBox(parent);
    b.EdWg->setObjectName(QStringLiteral("EdWg"));
    b.EdSzukaj = new QLineEdit(parent);
    b.EdSzukaj->setObjectName(QStringLiteral("EdSzukaj"));
    b.EdMiesiac = new QComboBox(parent);
    b.EdMiesiac->setObjectName(QStringLiteral("EdMiesiac"));
    b.EdMiesiac->addItems(monthNames());
    // Has to come after addItems: filling an empty combo box selects its first entry, which would
    // leave January chosen.
    b.EdMiesiac->setCurrentIndex(-1);
    b.EdRok = new YearBox(parent);
    b.LDziecko = boldLabel(parent, "LDziecko", nobodyName());
    // Created without a parent, so the caller must put it into a widget or another layout, which
    // then owns it.
    b.layout = new QHBoxLayout;
    b.layout->addWidget(new QLabel(QStringLiteral("Szukaj wg"), parent));
    b.layout->addWidget(b.EdWg);
    b.layout->addWidget(b.EdSzukaj);
    b.layout->addWidget(new QLabel(QStringLiteral("Miesiąc"), parent));
    b.layout->addWidget(b.EdMiesiac);
    b.layout->addWidget(new QLabel(QStringLiteral("Rok"), parent));
    b.layout->addWidget(b.EdRok);
    b.layout->addWidget(b.LDziecko, 1);
    return b;
}

QStringList monthNames()
{
    return {QStringLiteral("Styczeń"),  QStringLiteral("Luty"),        QStringLiteral("Marzec"),
            QStringLiteral("Kwiecień"), QStringLiteral("Maj"),         QStringLiteral("Czerwiec"),
            QStringLiteral("Lipiec"),   QStringLiteral("Sierpień"),    QStringLiteral("Wrzesień"),
            QStringLiteral("Październik"), QStringLiteral("Listopad"), QStringLiteral("Grudzień")};
}

QString monthNameCaps(int month)
{
    const QStringList names = monthNames();
    // The list counts from 0: month 10 takes names.at(9) and gives "PAŹDZIERNIK", while 0 and 13
    // fail the range check.
    return month >= 1 && month <= names.size() ? names.at(month - 1).toUpper() : QString();
}

} // namespace chargeedits
