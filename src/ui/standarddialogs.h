#pragma once
#include <QString>

class QCoreApplication;

// Qt's own dialogs (file pickers, printing, the preview's buttons) in Polish:
// Qt's translations as the system's package installs them. False when they are
// not installed; the dialogs then stay in English.
bool loadPolishQtTranslations(QCoreApplication *app);

// Where a file picker starts: the folder last picked in this run, else the
// program's folder.
QString pickerFolder();
// Remembers the folder of a picked file or folder (nothing for an empty path).
void rememberPickedPath(const QString &path);
