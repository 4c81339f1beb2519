#pragma once
#include <QApplication>

class TSplash;

// The program's application object: an error that a handler let through is
// shown, as the application's error box would, and the program goes on.
class ParoventisApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override;
};

// After the main window is built: shows it, maximised, and once it is painted
// loads Qt's own Polish texts, sets the program's icon and the finish of its
// dialogs (installWindowFinish), builds the other start-up windows, closes and
// frees `splash` (when there is one) and runs the main window's start-up work
// (the database).
void showMainWindow(TSplash *splash = nullptr);

// Everything after the application object (the caller's) to the end of the
// message loop: the splash, the start-up windows, the main window (painted
// first, then the database opened) and the answer to the system's end
// requests. Returns the program's exit code. usePolishSystemLocale() comes
// before the application.
int runParoventis();
