#pragma once
#include <QList>
#include <QMargins>
#include <QRect>
#include <QString>

class QTemporaryDir;

// Without a display (the offscreen platform), gives the windows these screens,
// each of it free to the windows; with a display, changes nothing. Called before
// the QApplication is made; the file written into `dir` must stay until then.
// False when the file cannot be written.
bool useVirtualScreens(const QTemporaryDir &dir, const QList<QRect> &screens);

// Where a window whose inside is `inside` stands off `free`, a screen's free
// area, once a window manager has put `frame` round it; empty when it is whole
// on it.
QString offFreeArea(const QRect &inside, const QMargins &frame, const QRect &free);
