#pragma once
#include <QString>

// A box's text as a column stores it: an empty box is an empty text, never NULL.
inline QString storedText(const QString &text) { return text.isNull() ? QStringLiteral("") : text; }
