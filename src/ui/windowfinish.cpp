#include "windowfinish.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

namespace {

// A box of unlimited length is as wide as one of this many characters.
constexpr int kLongestReadable = 48;

class TitleFitter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A dialog may set its title while it is set up for showing (FormShow).
        const QEvent::Type type = event->type();
        if (type == QEvent::Show || type == QEvent::WindowTitleChange) {
            // Dialogs, and the modeless windows shown as dialogs; a message box
            // sizes itself to its caption.
            auto *dialog = qobject_cast<QWidget *>(watched);
            if (dialog && dialog->isWindow() && dialog->windowType() == Qt::Dialog
                && !qobject_cast<QMessageBox *>(dialog) && (type == QEvent::Show || dialog->isVisible()))
                fitTitle(dialog);
        }
        return QObject::eventFilter(watched, event);
    }
};

// Set on a window while closeWhole closes it.
const char kClosingWhole[] = "pvClosingWhole";

// A window's closing steps, run by Esc and by whatever closes its frame.
class WindowEnd : public QObject
{
public:
    WindowEnd(QWidget *window, std::function<void()> steps)
        : QObject(window), m_window(window), m_steps(std::move(steps))
    {
        auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), window);
        esc->setContext(Qt::WidgetWithChildrenShortcut);
        connect(esc, &QShortcut::activated, this, [this] { m_steps(); });
        window->installEventFilter(this);
        followFrame();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::ParentChange) {
            followFrame();
        } else if (watched == m_window && event->type() == QEvent::Show) {
            m_window->setProperty(kClosingWhole, false); // a window shown again
        } else if (watched == m_frame && event->type() == QEvent::Close && !m_window->property(kClosingWhole).toBool()) {
            // The close box, the system menu or the program closing: the window's
            // own steps decide, and the frame closes only if they closed the window.
            const QPointer<QWidget> window = m_window;
            m_steps();
            if (!window || !window->property(kClosingWhole).toBool()) {
                event->ignore();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The frame is the MDI subwindow holding the window, or the window itself
    // while it is shown on its own.
    void followFrame()
    {
        QWidget *frame = qobject_cast<QMdiSubWindow *>(m_window->parentWidget());
        if (!frame && m_window->isWindow())
            frame = m_window;
        if (frame == m_frame)
            return;
        if (m_frame && m_frame != m_window)
            m_frame->removeEventFilter(this);
        m_frame = frame;
        if (frame && frame != m_window)
            frame->installEventFilter(this);
    }

    QWidget *m_window;
    QPointer<QWidget> m_frame;
    std::function<void()> m_steps;
};

} // namespace

void closesThrough(QWidget *window, std::function<void()> closeSteps)
{
    new WindowEnd(window, std::move(closeSteps));
}

void closeWhole(QWidget *window)
{
    auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    QWidget *closing = frame ? static_cast<QWidget *>(frame) : window;
    window->setProperty(kClosingWhole, true);
    // Inside a close of the frame this only marks the window: that close goes on.
    const QPointer<QWidget> alive = window;
    if (!closing->close() && alive)
        window->setProperty(kClosingWhole, false);
}

void installWindowFinish(QApplication &app)
{
    Q_INIT_RESOURCE(windowfinish);
    QIcon icon;
    for (int size : {16, 32, 48, 256})
        icon.addFile(QStringLiteral(":/icons/paroventis-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    app.installEventFilter(new TitleFitter(&app));
}

int titleBarWidth(const QWidget *window)
{
    // The window manager's title bar, not Qt's: the caption is often bold, and
    // beside it stand the window's icon and up to three buttons, each about
    // twice the font's height wide, and as much again in margins.
    QFont bold = window->font();
    bold.setBold(true);
    const int titleBarButton = 2 * window->fontMetrics().height();
    return QFontMetrics(bold).horizontalAdvance(window->windowTitle()) + 5 * titleBarButton;
}

void fitTitle(QWidget *window)
{
    const int need = titleBarWidth(window);
    if (window->maximumWidth() < need)
        window->setMaximumWidth(need);
    if (window->minimumWidth() < need)
        window->setMinimumWidth(need);
    if (window->width() < need)
        window->resize(need, window->height());
}

int readableWidth(const QWidget *box, int maxLength)
{
    const int chars = maxLength > 0 && maxLength < kLongestReadable ? qMax(maxLength, 4) : kLongestReadable;
    // The average letter is narrower than a capital: a little over is kept for those.
    return box->fontMetrics().averageCharWidth() * chars * 6 / 5 + 16;
}

void keepBoxesReadable(QWidget *card)
{
    // Boxes given a width of their own keep it.
    for (QLineEdit *e : card->findChildren<QLineEdit *>()) {
        QWidget *owner = e->parentWidget();
        if (e->maximumWidth() == QWIDGETSIZE_MAX && !qobject_cast<QComboBox *>(owner)
            && !qobject_cast<QAbstractSpinBox *>(owner))
            e->setMaximumWidth(readableWidth(e, e->maxLength()));
    }
    // Dates and lists: the longest date ("środa, 30 września 2026") or name.
    for (QAbstractSpinBox *s : card->findChildren<QAbstractSpinBox *>())
        if (s->maximumWidth() == QWIDGETSIZE_MAX)
            s->setMaximumWidth(readableWidth(s, 30));
    for (QComboBox *c : card->findChildren<QComboBox *>())
        if (c->maximumWidth() == QWIDGETSIZE_MAX)
            c->setMaximumWidth(readableWidth(c, 30));
    for (QPlainTextEdit *m : card->findChildren<QPlainTextEdit *>()) {
        if (m->maximumWidth() == QWIDGETSIZE_MAX)
            m->setMaximumWidth(readableWidth(m, 0) * 3 / 2);
    }
}

void makeDefaultButton(QPushButton *button)
{
    for (QPushButton *b : button->window()->findChildren<QPushButton *>())
        b->setAutoDefault(true);
    button->setDefault(true);
}
