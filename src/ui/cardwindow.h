#pragma once
#include <QWidget>

// Base of the register cards that open as MDI children over their list: shown
// maximised without border icons, FormShow runs once when the card is first
// shown, and Esc presses the card's "Zamknij".
class TCardWindow : public QWidget
{
    Q_OBJECT
public:
    explicit TCardWindow(QWidget *parent = nullptr) : QWidget(parent) {}

    virtual void FormShow() = 0;
    virtual void ZamknijButClick() = 0;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_shown = false;
};
