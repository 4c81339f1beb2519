#include "textutil.h"

namespace {
QDate fixedToday;
}

QString stripSpaces(const QString &text)
{
    QString out = text;
    out.remove(QLatin1Char(' '));
    return out;
}

QDate today() { return fixedToday.isValid() ? fixedToday : QDate::currentDate(); }

void setToday(const QDate &date) { fixedToday = date; }
