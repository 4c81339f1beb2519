/*
 * Funnels every way of showing or dismissing a dialog into two virtual handlers, FormShow and
 * ZamknijButClick, and supplies the buttons and button rows.
 */
#include "formdialog.h"
#include "dbguard.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>

FormDialog::FormDialog(QWidget *parent) : QDialog(parent) {}

void FormDialog::ZamknijButClick()
{
    // The qualified name is needed: a plain reject() would reach the override below, which calls
    // this handler again without end.
    QDialog::reject();
}

QPushButton *FormDialog::makeButton(const QString &objectName, const QString &caption)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    return b;
}

QHBoxLayout *FormDialog::buttonRow(std::initializer_list<QPushButton *> left,
                                   std::initializer_list<QPushButton *> right)
{
    auto *row = new QHBoxLayout;
    for (QPushButton *b : left)
        row->addWidget(b);
    row->addStretch(1);
    for (QPushButton *b : right)
        row->addWidget(b);
    return row;
}

void FormDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised window,
    // and must not repeat the set-up.
    if (!event->spontaneous())
        guardDb([this] { FormShow(); });
}

void FormDialog::reject()
{
    ZamknijButClick();
}
