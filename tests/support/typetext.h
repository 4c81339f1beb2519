#pragma once
#include <QTest>
#include <QWidget>

// Types a text key by key, as a user would, also letters outside Latin-1
// (QTest::keyClicks takes only Latin-1).
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}
