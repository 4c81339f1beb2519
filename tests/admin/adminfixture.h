#pragma once
#include "ui/tmainbase.h"

#include <QMdiArea>

class Connection;

// The main window's shared fields without the real main window.
class FakeMain : public TMainBase
{
public:
    FakeMain() : m_area(new QMdiArea(this)) { setCentralWidget(m_area); }
    QMdiArea *mdiArea() const override { return m_area; }

private:
    QMdiArea *m_area;
};

// The settings tables of a fresh database, with their shipped rows.
void ensureSettingsTables(Connection &c);
