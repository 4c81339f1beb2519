/*
 * Paints the start-up picture entirely in code, with no image file: the constructor fixes the
 * size, places the progress bar and centres the window, and each repaint draws the background,
 * texts and frame again. The bar is a child widget, so its progress is set from outside through
 * the public pointer.
 */
#include "tsplash.h"
#include "version.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>

TSplash::TSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Splash"));
    setFixedSize(473, 473);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    // Puts the bar at x 24, y 433, 425 wide and 16 high, which leaves 24 pixels free at the left,
    // right and bottom.
    ProgressBar1->setGeometry(24, 473 - 40, 473 - 48, 16);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TSplash::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(0x2f, 0x6f, 0xb3));
    sky.setColorAt(1, QColor(0xc9, 0xe3, 0xf6));
    p.fillRect(rect(), sky);

    p.setPen(Qt::white);
    QFont title = font();
    title.setPointSize(34);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(0, 120, width(), 70), Qt::AlignCenter, QStringLiteral("Paroventis"));

    QFont line = font();
    line.setPointSize(13);
    p.setFont(line);
    p.drawText(QRect(0, 195, width(), 30), Qt::AlignCenter,
               QStringLiteral("Opłaty w przedszkolu i żłobku"));
    p.drawText(QRect(0, 225, width(), 30), Qt::AlignCenter, QStringLiteral("wersja ") + programVersion());

    // The rectangle is drawn inside the edge because a 2-pixel pen straddles its line and would
    // otherwise be clipped.
    p.setPen(QPen(QColor(255, 255, 255, 160), 2));
    p.drawRect(rect().adjusted(1, 1, -2, -2));
}
