#pragma once
// Waiting for the screen, as the user does: until the program has nothing left
// to do, or until a window's first frame is painted.
#include <QElapsedTimer>
#include <QObject>
#include <functional>

class QWidget;

// Returns when the program has nothing left to do: the event dispatcher is
// about to wait for the user. Needs QT_NO_GLIB=1 (the generic dispatcher says so).
void untilIdle();

// Watches the application for the first frame of a top-level window that
// `isTarget` accepts, from the moment it is armed: when the window was shown
// and when its first paint was over (everything in that frame painted).
class FirstFrame : public QObject
{
public:
    explicit FirstFrame(std::function<bool(QWidget *window)> isTarget);
    ~FirstFrame() override;

    // Watches anew; the times count on `clock`, which is running.
    void arm(const QElapsedTimer &clock);
    bool painted() const { return m_paintedMs >= 0; }
    double shownMs() const { return m_shownMs; }
    double paintedMs() const { return m_paintedMs; }
    // Runs the event loop until the frame is painted or `timeoutMs` passed;
    // whether it was painted.
    bool wait(int timeoutMs = 120000);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<bool(QWidget *)> m_isTarget;
    const QElapsedTimer *m_clock = nullptr;
    double m_shownMs = -1;
    double m_paintedMs = -1;
    bool m_paintSeen = false;
};
