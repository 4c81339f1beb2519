#pragma once
#include <functional>

class QObject;

// Calls `end` once, on the user interface thread, when the system asks the
// program to end: SIGTERM (as at log-out or shutdown), SIGHUP (the session is
// gone) or SIGINT on Unix, the end of the session on Windows. Lives as long as
// `context`. Call it before the first attach.
//
// On Unix the signal only wakes the event loop (a byte on a socket pair), and
// Firebird's own answer to SIGINT and SIGTERM, which cuts every attachment of
// the process, is turned down, so `end` can still roll back and detach. A long
// handler (the month's charge run) takes the request in between its steps by
// letting the event loop handle what is pending. Should the process not have
// ended three seconds after the signal (a handler that takes no events, a long
// statement, a server that does not answer, an end that is slow to unwind), it
// ends outright with kForcedEndExitCode: the engine or the server then rolls
// back what was open.
void onEndRequest(QObject *context, std::function<void()> end);

// The exit code of a program that did not end by itself in time.
constexpr int kForcedEndExitCode = 2;
