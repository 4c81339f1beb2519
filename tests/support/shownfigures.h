#pragma once
#include "typetext.h"

#include <QLineEdit>
#include <QStringList>
#include <QWidget>

// Every figure a window works out, as "box=text" for each read-only box, in
// name order (a tab page shown is raised among its siblings).
inline QStringList shownFigures(const QWidget *window)
{
    QStringList out;
    for (const QLineEdit *box : window->findChildren<QLineEdit *>())
        if (box->isReadOnly())
            out << box->objectName() + QLatin1Char('=') + box->text();
    out.sort();
    return out;
}

// Types `entry` over what `box` holds, key by key, and gives the window's
// figures as they stood before its last key.
inline QStringList figuresBeforeLastKey(const QWidget *window, QLineEdit *box, const QString &entry)
{
    box->setFocus();
    box->selectAll();
    typeText(box, entry.chopped(1));
    const QStringList figures = shownFigures(window);
    typeText(box, entry.right(1));
    return figures;
}
