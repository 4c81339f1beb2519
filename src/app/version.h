#pragma once
#include <QString>

// The program's version: the title bar, the contact box and the splash show it.
inline QString programVersion() { return QStringLiteral("2.1.039"); }
