#include "tmainbase.h"

#include <QMdiArea>
#include <QMdiSubWindow>

TMainBase *Main = nullptr;

TMainBase::TMainBase(QWidget *parent) : QMainWindow(parent)
{
    if (!Main)
        Main = this;
}

TMainBase::~TMainBase()
{
    if (Main == this)
        Main = nullptr;
}

void TMainBase::showAsMdiChild(QWidget *window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = mdiArea()->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    sub->show();
}

QString TMainBase::groupTypeCaption(int type) const
{
    switch (type) {
    case 1: return QStringLiteral("Przedszkole");
    case 2: return schoolBuild ? QStringLiteral("Szkoła") : QStringLiteral("Żłobek");
    case -1: return QStringLiteral("Pracownicy");
    default: return QString();
    }
}
