#include "accountingwindow.h"
#include "db/query.h"
#include "ui/dbguard.h"
#include "ui/tmainbase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QSignalBlocker>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>

AccountingWindow::AccountingWindow(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    ZamknijBut = new QPushButton(QStringLiteral("Zamknij"), this);
    ZamknijBut->setObjectName(QStringLiteral("ZamknijBut"));
    connect(ZamknijBut, &QPushButton::clicked, this, [this] { ZamknijButClick(); });
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, ZamknijBut, &QPushButton::click);
}

void AccountingWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous() || m_formShown)
        return;
    m_formShown = true;
    TMainBase::maximiseWithoutButtons(this);
    Main->holdBusyFlag(this);
    guardDb([this] { FormShow(); });
}

void AccountingWindow::ZamknijButClick()
{
    Main->dialogOpen = 0;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void AccountingWindow::tickDefaultType(QCheckBox *kindergarten, QCheckBox *second)
{
    const bool first = Main->defaultGroupType == 1;
    kindergarten->setChecked(first);
    second->setChecked(!first);
    second->setText(Main->groupTypeCaption(2));
    Main->groupType = first ? 1 : 2;
}

int AccountingWindow::fillYears(QComboBox *box, const QList<int> &years)
{
    const int latest = years.isEmpty() ? 0 : years.last();
    const QSignalBlocker block(box);
    box->clear();
    for (int y : years)
        box->addItem(QString::number(y));
    box->addItem(QString::number(latest + 1));
    box->setCurrentText(QString::number(latest));
    return latest;
}

void AccountingWindow::fillGroups(QComboBox *box, Query *groups)
{
    const QSignalBlocker block(box);
    box->clear();
    box->addItem(QString(), 0);
    for (groups->first(); !groups->eof(); groups->next())
        box->addItem(groups->asString(QStringLiteral("NAZWA")).trimmed(), groups->asInt(QStringLiteral("ID_GRUPA")));
    box->setCurrentIndex(0);
}
