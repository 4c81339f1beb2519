#include "tmainbase.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
// Marks a window whose showing set the busy flag, and whether it is closing.
const char kHoldsBusy[] = "pvHoldsBusyFlag";
const char kClosing[] = "pvClosing";
} // namespace

TMainBase *Main = nullptr;

TMainBase::TMainBase(QWidget *parent) : QMainWindow(parent)
{
    if (!Main)
        Main = this;
}

TMainBase::~TMainBase()
{
    // The area outlives this part of the window and activates its windows as it closes them.
    if (m_followedArea)
        disconnect(m_followedArea, nullptr, this, nullptr);
    if (Main == this)
        Main = nullptr;
}

void TMainBase::showAsMdiChild(QWidget *window)
{
    if (m_followedArea != mdiArea()) {
        m_followedArea = mdiArea();
        connect(m_followedArea, &QMdiArea::subWindowActivated, this, &TMainBase::followActiveWindow);
    }
    window->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = mdiArea()->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // A closing window puts back the title it found only when it is freed, after
    // the next one was activated.
    connect(sub, &QObject::destroyed, this, &TMainBase::followActiveWindow, Qt::QueuedConnection);
    // A window that closed itself by any way leaves no empty frame behind. Looked at
    // once the events of its going are done: the frame may be going already.
    const QPointer<QMdiSubWindow> frame = sub;
    connect(window, &QObject::destroyed, this, [frame] {
        QMetaObject::invokeMethod(
            qApp, [frame] {
                if (frame && !frame->widget())
                    frame->close();
            },
            Qt::QueuedConnection);
    });
    window->show();
    sub->show();
}

void TMainBase::followActiveWindow()
{
    // Qt names a maximised window in the main title while it is shown, but when
    // it closes over another maximised window the title names neither.
    if (!m_followedArea)
        return;
    QMdiSubWindow *current = m_followedArea->currentSubWindow();
    const QString own = windowTitle().section(QStringLiteral(" - ["), 0, 0);
    if (current && current->isVisible() && current->isMaximized() && !current->windowTitle().isEmpty())
        setWindowTitle(QStringLiteral("%1 - [%2]").arg(own, current->windowTitle()));
    else
        setWindowTitle(own);
}

void TMainBase::maximiseWithoutButtons(QWidget *window)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget())) {
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        sub->showMaximized();
    }
}

bool TMainBase::childWindowOpen()
{
    // A closed child lingers in the list until it is freed: only shown ones count.
    QMdiSubWindow *child = mdiArea()->currentSubWindow();
    if (child && !child->isVisible())
        child = nullptr;
    if (!child) {
        const QList<QMdiSubWindow *> open = mdiArea()->subWindowList(QMdiArea::StackingOrder);
        for (QMdiSubWindow *w : open)
            if (w->isVisible())
                child = w;
    }
    activeChild = child;
    return child != nullptr;
}

void TMainBase::holdBusyFlag(QWidget *window)
{
    dialogOpen = 1;
    if (window->property(kHoldsBusy).toBool())
        return;
    window->setProperty(kHoldsBusy, true);
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, this, [this] { dialogOpen = 0; });
}

bool TMainBase::eventFilter(QObject *watched, QEvent *event)
{
    if (watched->property(kHoldsBusy).toBool()) {
        switch (event->type()) {
        case QEvent::Close:
            watched->setProperty(kClosing, true);
            break;
        case QEvent::Show:
            watched->setProperty(kClosing, false);
            break;
        case QEvent::Hide:
            // A dialog ends by hiding; other windows by a close that went through.
            // A minimised MDI child, or a window the system hides, stays busy.
            if (event->spontaneous())
                break;
            if (qobject_cast<QDialog *>(watched) || watched->property(kClosing).toBool())
                dialogOpen = 0;
            break;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
