/*
 * Gives the summary windows one way to close, through the button's handler, and runs the
 * subclass's setup once, on the first real show, inside the database guard.
 */
#include "summarywindow.h"
#include "ui/dbguard.h"
#include "ui/tmainbase.h"
#include "ui/windowfinish.h"

#include <QPushButton>
#include <QShowEvent>

SummaryWindow::SummaryWindow(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    ZamknijBut = new QPushButton(QStringLiteral("Zamknij"), this);
    ZamknijBut->setObjectName(QStringLiteral("ZamknijBut"));
    connect(ZamknijBut, &QPushButton::clicked, this, [this] { ZamknijButClick(); });
    closesThrough(this, [this] { ZamknijBut->click(); });
}

void SummaryWindow::ZamknijButClick()
{
    Main->dialogOpen = 0;
    closeWhole(this);
}

void SummaryWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window, and must not run the setup.
    if (event->spontaneous() || m_formShown)
        return;
    m_formShown = true;
    TMainBase::maximiseWithoutButtons(this);
    Main->holdBusyFlag(this);
    guardDb([this] { FormShow(); });
}
