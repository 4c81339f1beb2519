#pragma once
#include "ui/tmainbase.h"

#include <QMdiArea>

// A main window for tests: the shared fields and an MDI area, nothing else.
class TestMain : public TMainBase
{
public:
    TestMain()
    {
        m_area = new QMdiArea(this);
        setCentralWidget(m_area);
        resize(1000, 700);
    }
    QMdiArea *mdiArea() const override { return m_area; }

private:
    QMdiArea *m_area;
};
