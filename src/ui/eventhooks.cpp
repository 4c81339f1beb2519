/*
 * Turns a plain function into a Qt event filter, so a widget's events can be handled without
 * subclassing it.
 */
#include "eventhooks.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace {

class EventHook : public QObject
{
public:
    EventHook(QObject *target, std::function<bool(QEvent *)> hook) : QObject(target), m_hook(std::move(hook)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override { return m_hook(event); }

private:
    std::function<bool(QEvent *)> m_hook;
};

} // namespace

void hookEvents(QObject *target, std::function<bool(QEvent *)> hook)
{
    // Qt runs the filter installed last first, so a later hook on the same target sees events
    // before an earlier one.
    target->installEventFilter(new EventHook(target, std::move(hook)));
}

void selectTextOnEntry(QLineEdit *box)
{
    hookEvents(box, [box](QEvent *event) {
        // After the box has placed its cursor for the click or the focus.
        if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
        // False lets the box handle the event itself too.
        return false;
    });
}
