/*
 * Strips blanks and completes street names through two independent, stateless helpers.
 */
#include "textutil.h"

QString stripSpaces(const QString &text)
{
    QString out = text;
    out.remove(QLatin1Char(' '));
    return out;
}

QString streetWithPrefix(const QString &street, const QString &prefix)
{
    const QString s = street.trimmed();
    if (s.isEmpty())
        return s;
    // Inside the loop `prefix` hides the parameter, which the last return uses again.
    for (const char *prefix : {"ul.", "ul ", "ulica "})
        if (s.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
            return s;
    return prefix + s;
}
