#pragma once
#include <QString>

// The folder of the program file, where stale.ini and PAROVENTIS.GDB lie.
// Tests point it at a temporary folder.
QString programFolder();
void setProgramFolder(const QString &folder);
