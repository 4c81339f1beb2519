/*
 * Supports tests of window placement: one function describes made-up screens to Qt's offscreen
 * platform through a JSON file, the other tells whether a framed window fits a free area.
 */
#include "virtualscreens.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

bool useVirtualScreens(const QTemporaryDir &dir, const QList<QRect> &screens)
{
    // Only the bare name is acted on. Once options have been added below, a second call changes
    // nothing and returns true.
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("offscreen"))
        return true;
    QJsonArray list;
    for (int i = 0; i < screens.size(); ++i) {
        const QRect &r = screens.at(i);
        list.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("screen%1").arg(i + 1)},
                                {QStringLiteral("x"), r.x()},
                                {QStringLiteral("y"), r.y()},
                                {QStringLiteral("width"), r.width()},
                                {QStringLiteral("height"), r.height()},
                                {QStringLiteral("logicalDpi"), 96}});
    }
    const QString path = dir.filePath(QStringLiteral("screens.json"));
    QFile config(path);
    if (!config.open(QIODevice::WriteOnly)
        || config.write(QJsonDocument(QJsonObject{{QStringLiteral("screens"), list}}).toJson()) < 0)
        return false;
    // Closing flushes the JSON to disk before the platform is told where to read it.
    config.close();
    qputenv("QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=%1").arg(path).toLocal8Bit());
    return true;
}

QString offFreeArea(const QRect &inside, const QMargins &frame, const QRect &free)
{
    // An inside of 800×600 at 0,0 with a frame of 4 at the sides and bottom and 30 on top becomes
    // 808×634 at -4,-30, which is off a free area starting at 0,0.
    const QRect framed = inside.marginsAdded(frame);
    if (free.contains(framed))
        return QString();
    const auto text = [](const QRect &r) {
        return QStringLiteral("%1,%2 %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    return QStringLiteral("framed, %1 is off the free %2").arg(text(framed), text(free));
}
