#pragma once
#include <functional>

class QObject;

// Calls `end` on the user interface thread when the system asks the program to
// end: SIGTERM (as at log-out or shutdown) or SIGHUP on Unix, the end of the
// session on Windows. Lives as long as `context`.
void onEndRequest(QObject *context, std::function<void()> end);
