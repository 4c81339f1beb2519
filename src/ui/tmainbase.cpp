#include "tmainbase.h"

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
    if (Main == this)
        Main = nullptr;
}

void TMainBase::showAsMdiChild(QWidget *window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = mdiArea()->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    sub->show();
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

QString TMainBase::groupTypeCaption(int type) const
{
    switch (type) {
    case 1: return QStringLiteral("Przedszkole");
    case 2: return schoolBuild ? QStringLiteral("Szkoła") : QStringLiteral("Żłobek");
    case -1: return QStringLiteral("Pracownicy");
    default: return QString();
    }
}
