/*
 * Builds the named input boxes of the child card, so that object names and length limits are set
 * in one way.
 */
#include "cardboxes.h"
#include "ui/textboxes.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

QLineEdit *cardLineEdit(QWidget *parent, const QString &name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    // A length of 0 or less keeps the default limit of QLineEdit; the number boxes of the fees
    // page pass 0.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QCheckBox *cardCheckBox(QWidget *parent, const QString &name, const QString &caption)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

QPlainTextEdit *cardMemo(QWidget *parent, const QString &name, int maxLength)
{
    auto *m = new QPlainTextEdit(parent);
    m->setObjectName(name);
    m->setFixedHeight(80);
    m->setTabChangesFocus(true); // notes never need a tab character; Tab goes on to the next box
    limitLength(m, maxLength);
    return m;
}

// The row starts without a parent, and the layout moves `box` into it, so the caller must place
// the returned widget in a layout.
QWidget *withUnit(QLineEdit *box, const QString &unit)
{
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    box->setMaximumWidth(90);
    l->addWidget(box);
    if (!unit.isEmpty())
        l->addWidget(new QLabel(unit));
    l->addStretch();
    return w;
}
