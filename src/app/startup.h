#pragma once
#include <QApplication>

// The program's application object: an error that a handler let through is
// shown, as the application's error box would, and the program goes on.
class ParoventisApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override;
};

// Everything from the application object to the end of the message loop: the
// splash, the start-up windows, the main window (painted first, then the
// database opened) and the answer to the system's end requests. Returns the
// program's exit code. usePolishSystemLocale() comes before the application.
int runParoventis(QApplication &app);
