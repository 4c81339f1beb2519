#pragma once
#include <QWidget>

// Base of the cards and work windows that open as MDI children: shown
// maximised without border icons, FormShow runs once when the window is first
// shown, and Esc, the frame's close box and the closing of the program run the
// window's "Zamknij", which ends with closeWhole (ui/windowfinish.h).
class TCardWindow : public QWidget
{
    Q_OBJECT
public:
    explicit TCardWindow(QWidget *parent = nullptr);

    virtual void FormShow() = 0;
    virtual void ZamknijButClick() = 0;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_shown = false;
};
