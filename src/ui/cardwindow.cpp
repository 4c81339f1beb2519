#include "cardwindow.h"
#include "windowfinish.h"

#include <QKeyEvent>
#include <QMdiSubWindow>

void TCardWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        sub->showMaximized();
    }
    keepBoxesReadable(this);
    FormShow();
}

void TCardWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        ZamknijButClick();
        return;
    }
    QWidget::keyPressEvent(event);
}
