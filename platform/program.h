#pragma once
// The program's own process: its end, and the rule that only one copy runs.
#include <functional>

namespace platform {

// Runs the program: the interface is set up (quietly, see keepQuiet), start
// runs, and the event loop goes on until endProgram. The exit status. The
// readers are ended before it returns, and before the window system ends the
// program (status 1) when its connection breaks. Without a display to open,
// or any platform for the toolkit to run on, the program says so in one line
// on standard error and ends with status 1. Any other fatal message of the
// toolkit is a fault: it goes to standard error and the program aborts, not
// waiting for its readers.
int runProgram(int& argc, char** argv, const std::function<void()>& start);

// Ends the program: the event loop stops and the process exits with status 0
// once the current event is handled. Called before the event loop runs, the
// loop never starts (see endRequested).
void endProgram();
bool endRequested();

// The program logs nothing: messages of the libraries it uses (Qt's warnings
// among them) go nowhere instead of to standard error.
void keepQuiet();

// True when no other copy of the program runs for this user: the caller now
// holds the program's lock until the process ends. The lock is one the system
// drops with the process, so a copy that crashed leaves none behind. It lives
// in the user's runtime folder, or, in a session without one, in the user's
// cache folder; nothing is said either way.
// Asking again in the copy that holds the lock gives true. lockName: tests
// use their own.
bool claimSingleInstance(const char* lockName = "kalvera");

} // namespace platform
