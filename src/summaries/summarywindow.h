#pragma once
#include "ui/dbgrid.h"

#include <QWidget>

class QPushButton;

// Base of the summary windows: an MDI child opened maximised without caption
// buttons, set up by FormShow when first shown, closed only by "Zamknij" (Esc
// presses it), which clears the busy flag. Handlers run inside guardDb, so a
// database error is shown and ends only that handler.
class SummaryWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SummaryWindow(QWidget *parent = nullptr);

    QPushButton *ZamknijBut;

    virtual void ZamknijButClick();

protected:
    virtual void FormShow() = 0;
    void showEvent(QShowEvent *event) override;

private:
    bool m_formShown = false;
};

// A control of a summary window, found by tests under its own name.
template <class W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}
