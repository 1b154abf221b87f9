#pragma once
// Named timers that a wait can block on while the interface goes on handling
// its events. A timer lives as long as a handle to it is open; creating a
// timer whose name is taken opens that timer instead. The names belong to this
// process: no other program sees them.
#include <QString>
#include <QtGlobal>

namespace platform {

using TimerHandle = quintptr;   // 0: no timer

// A new handle to the manual-reset timer of that name (made when no timer of
// that name is open), not yet set.
TimerHandle createWaitableTimer(const QString& name);

// Sets the timer as seen through this handle: dueTime is a count of 100-
// nanosecond units; negative, it is relative to now; zero or positive, an
// absolute time, long past for any clock the program runs on: due at once.
// Each handle keeps its own due time, so one wait does not move another's.
// Throws forms::FormsError for a handle that is not open.
void setWaitableTimer(TimerHandle handle, qint64 dueTime);

// Blocks until the timer is due through this handle or interface events come
// in, and handles those events. 0 when the timer is due (it stays due until
// it is set again), 1 when events woke the wait first. Throws
// forms::FormsError for a handle that is not open.
int waitForTimerOrEvents(TimerHandle handle);

// Closes the handle; false when it was not open. The timer goes with its last handle.
bool closeTimerHandle(TimerHandle handle);

// How many handles are open to the timer of that name (0: no such timer).
int timerHandleCount(const QString& name);

} // namespace platform
