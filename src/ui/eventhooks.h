#pragma once
#include <functional>

class QEvent;
class QLineEdit;
class QObject;

// Runs `hook` on every event sent to `target` before the target sees it; the
// event goes no further when the hook gives true. The hook lives as long as
// the target.
void hookEvents(QObject *target, std::function<bool(QEvent *)> hook);

// The box's whole text is selected when it is entered, by a click or from the
// keyboard, so that the next key replaces it.
void selectTextOnEntry(QLineEdit *box);
