#pragma once
#include <QString>

class QCoreApplication;

// Qt's own views format sizes and dates by the system locale, which Qt reads
// once from the environment (the file picker's "368 bytes", "17 Dec"): it is
// read as Polish, whatever the workstation's settings. The C library's locale
// and the environment that programs started from here inherit stay as they are.
// Call before the application object is created.
void usePolishSystemLocale();

// Qt's own dialogs (file pickers, printing, the preview's buttons) in Polish:
// Qt's translations as the system's package installs them. False when they are
// not installed; the dialogs then stay in English.
bool loadPolishQtTranslations(QCoreApplication *app);

// Where a file picker starts: the folder last picked in this run, else the
// program's folder.
QString pickerFolder();
// Remembers the folder of a picked file or folder (nothing for an empty path).
void rememberPickedPath(const QString &path);
