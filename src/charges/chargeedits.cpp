#include "chargeedits.h"
#include "core/money.h"
#include "ui/numerickeyfilter.h"

#include <QCheckBox>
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
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(caption, box->parentWidget()), row, column);
    grid->addWidget(box, row, column + 1);
}

bool readNumber(const QLineEdit *edit, float *value)
{
    const QString text = edit->text().trimmed();
    if (text.isEmpty()) {
        *value = 0;
        return true;
    }
    long double v = 0;
    if (!parseNumber(text, &v))
        return false;
    *value = float(v);
    return true;
}

float number(const QLineEdit *edit)
{
    float v = 0;
    readNumber(edit, &v);
    return v;
}

QString plainNumber(float value)
{
    QString s = QString::number(double(value), 'g', 7);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString moneyText(float value) { return formatMoney(value); }

bool zeroWhenEmpty(QLineEdit *edit, const QString &zero)
{
    if (!edit->text().isEmpty())
        return false;
    edit->setText(zero);
    edit->selectAll();
    return true;
}

void setQuietly(QLineEdit *edit, const QString &text)
{
    const QSignalBlocker block(edit);
    edit->setText(text);
}

} // namespace chargeedits
