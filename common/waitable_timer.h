#pragma once
// Waits a given time while the interface goes on handling its events. No page
// uses it.
#include "platform/waitable_timers.h"

#include <QtGlobal>

class clsWaitableTimer {
public:
    clsWaitableTimer() = default;
    clsWaitableTimer(const clsWaitableTimer&) = delete;
    clsWaitableTimer& operator=(const clsWaitableTimer&) = delete;
    // Closes the timer a failed wait left open.
    ~clsWaitableTimer();

    // Returns after MilliSeconds milliseconds (at once for 0 or less); events
    // are handled meanwhile, so other handlers may run inside it. The timer is
    // named after the program and the minute and second the wait starts, so
    // waits started in the same second share it. A failure throws
    // forms::FormsError with its number and "[clsWaitableTimer.Wait]" before
    // its description.
    void Wait(qint32 MilliSeconds);

private:
    platform::TimerHandle mlTimer = 0;
};
