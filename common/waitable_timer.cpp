/*
 * Waits by arming a named waitable timer and handling events until it fires. mlTimer holds the
 * open handle, so the destructor can close one that a throwing wait left open.
 */
#include "common/waitable_timer.h"

#include "platform/forms/do_events.h"
#include "platform/forms/errors.h"
#include "platform/paths.h"

#include <QTime>

clsWaitableTimer::~clsWaitableTimer()
{
    if (mlTimer != 0)
        platform::closeTimerHandle(mlTimer);
}

void clsWaitableTimer::Wait(qint32 MilliSeconds)
{
    try {
        const QString name = platform::programName() + QStringLiteral("Timer")
                             + QTime::currentTime().toString(QStringLiteral("mmss"));
        // The wait holds its own handle: a wait of this same object started by
        // a handler inside this one replaces mlTimer.
        const platform::TimerHandle timer = platform::createWaitableTimer(name);
        mlTimer = timer;
        // 10000 units per millisecond, negated: a 250 ms wait passes -2500000.
        platform::setWaitableTimer(timer, -qint64(MilliSeconds) * 10000);
        int woke;
        // Every wake, by the timer or by events, handles pending events; the loop ends only when
        // the wait returns 0.
        do {
            woke = platform::waitForTimerOrEvents(timer);
            forms::DoEvents();
        } while (woke != 0);
        platform::closeTimerHandle(timer);
        // A nested wait may have replaced mlTimer; only this wait's own handle is cleared.
        if (mlTimer == timer)
            mlTimer = 0;
    } catch (const forms::FormsError& e) {
        throw forms::FormsError(e.number(), QStringLiteral("[clsWaitableTimer.Wait]") + QString::fromStdString(e.what()));
    }
}
