/*
 * Uses a flag to tell the first showing from later ones, so showing the window again leaves its
 * contents alone.
 */
#include "cardwindow.h"
#include "tmainbase.h"
#include "windowfinish.h"

TCardWindow::TCardWindow(QWidget *parent) : QWidget(parent)
{
    closesThrough(this, [this] { ZamknijButClick(); });
}

void TCardWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    // Set before the calls below, so a show event they cause cannot repeat them.
    m_shown = true;
    TMainBase::maximiseWithoutButtons(this);
    keepBoxesReadable(this);
    FormShow();
}
