/*
 * Turns the event loop for as long as a measurement needs it. untilIdle leaves once the dispatcher
 * is about to block. FirstFrame filters the whole application's events instead: arm resets its
 * stamps, eventFilter fills them from the clock, and wait turns the loop until the paint stamp is
 * there.
 */
#include "screenwait.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

void untilIdle()
{
    QEventLoop loop;
    const auto c = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                                    &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(c);
}

FirstFrame::FirstFrame(std::function<bool(QWidget *)> isTarget) : m_isTarget(std::move(isTarget))
{
    qApp->installEventFilter(this);
}

FirstFrame::~FirstFrame()
{
    qApp->removeEventFilter(this);
}

void FirstFrame::arm(const QElapsedTimer &clock)
{
    // Only the address is kept, so the clock must outlive the watch and any stamp still queued.
    m_clock = &clock;
    m_shownMs = m_paintedMs = -1;
    m_paintSeen = false;
}

bool FirstFrame::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (!m_clock || (type != QEvent::Show && type != QEvent::Paint) || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (!m_isTarget(widget->window()))
        return false;
    if (type == QEvent::Show && widget->isWindow() && m_shownMs < 0)
        m_shownMs = m_clock->nsecsElapsed() / 1e6;
    if (type == QEvent::Paint && !m_paintSeen) {
        m_paintSeen = true;
        // The frame is on the screen once the paint of all its widgets is over.
        QMetaObject::invokeMethod(
            this, [this] { m_paintedMs = m_clock->nsecsElapsed() / 1e6; }, Qt::QueuedConnection);
    }
    return false;
}

bool FirstFrame::wait(int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!painted() && waited.elapsed() < timeoutMs) {
        QEventLoop loop;
        // Without events the loop would sleep on, so the timer wakes it to test both conditions
        // again. The paint stamp is taken in eventFilter and does not depend on this step.
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return painted();
}
