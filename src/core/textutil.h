#pragma once
#include <QString>

// Removes every blank (character 32) wherever it stands; tabs and every other
// character keep their place. Used for debtor ids typed on the cards and read
// from bank statements.
QString stripSpaces(const QString &text);
