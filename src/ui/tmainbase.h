#pragma once
#include "cardinput.h"

#include <QMainWindow>
#include <QPointer>

class QMdiArea;

// The main window's shared state: the fields every window reads and writes
// through the global `Main`. The main window itself (menu, start-up) derives
// from this class, so windows of every subsystem need only this header.
class TMainBase : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMainBase(QWidget *parent = nullptr);
    ~TMainBase() override;

    // The MDI area that list and work windows open in.
    virtual QMdiArea *mdiArea() const = 0;
    // Shows a window as an MDI child of the main window.
    void showAsMdiChild(QWidget *window);
    // A list or work window shown as an MDI child fills the area and has no
    // caption buttons: its "Zamknij" is the way out. Nothing for a window shown
    // on its own.
    static void maximiseWithoutButtons(QWidget *window);

    // The open-child guard of the menu: stores the MDI child that is open (the
    // active one, else the topmost) in `activeChild` and tells whether there is one.
    bool childWindowOpen();
    // Sets the busy flag for a window that is being shown and clears it when that
    // window closes by any means (its button, the title bar, Esc, being freed), so
    // a forgotten clear can never keep the program from closing.
    void holdBusyFlag(QWidget *window);

    QPointer<QWidget> activeChild;
    qint32 archiveView = 0;
    quint8 dialogOpen = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The main title names the MDI child in front while it is maximised.
    void followActiveWindow();
    QPointer<QMdiArea> m_followedArea;
};

extern TMainBase *Main;
