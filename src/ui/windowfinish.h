#pragma once
#include <functional>

class QApplication;
class QWidget;

// What every window of both programs shares: the program's own icon, and
// dialogs at least as wide as their whole title (a narrow dialog cut "Dodawanie
// grupy" down to "Dodaw… grupy"). Installed once on the application.
void installWindowFinish(QApplication &app);

// The width a window needs to show its whole title: the text in bold, the
// window icon and the title bar's buttons. Dialogs and message boxes alike.
int titleBarWidth(const QWidget *window);
// Widens a window whose title does not fit and keeps it from being narrowed again.
void fitTitle(QWidget *window);

// The width at which a text box of `maxLength` characters stays readable: a
// card shown maximised on a wide screen must not stretch its boxes across it.
int readableWidth(const QWidget *box, int maxLength);
// Caps the text, date and list boxes and the notes of a card at their readable width.
void keepBoxesReadable(QWidget *card);

class QPushButton;
// Enter in a box of the dialog presses `button` (its save or choose); Enter on a
// button that has the focus presses that one, as on any Windows dialog.
void makeDefaultButton(QPushButton *button);

// How every window the program opens ends. `closeSteps` is the window's own
// "Zamknij": Esc runs it, and so do the close box of its MDI frame (or of the
// window itself, shown on its own) and the closing of the program, so that
// what the window does when it ends is done however it is closed. The steps
// end with closeWhole(window) when the window is to go; steps that keep the
// window open keep its frame open too.
void closesThrough(QWidget *window, std::function<void()> closeSteps);

// Closes a window whole: an MDI child together with its frame (a frame left
// without its window stays on screen, and the menu refuses every command while
// it is there); a window shown on its own by itself.
void closeWhole(QWidget *window);
