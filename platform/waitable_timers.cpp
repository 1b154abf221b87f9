#include "platform/waitable_timers.h"

#include "platform/forms/errors.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <limits>
#include <map>

namespace platform {
namespace {

struct Handle {
    QString name;
    bool set = false;
    QDeadlineTimer due;
};

std::map<TimerHandle, Handle>& handles()
{
    static std::map<TimerHandle, Handle> open;
    return open;
}

Handle& openHandle(TimerHandle handle)
{
    auto it = handles().find(handle);
    if (it == handles().end())
        throw forms::FormsError(forms::InvalidProcedureCall, QStringLiteral("The timer handle is not open"));
    return it->second;
}

bool isDue(const Handle& h) { return h.set && h.due.hasExpired(); }

// Whole milliseconds until the handle is due, rounded up.
qint64 msUntilDue(const Handle& h)
{
    return (h.due.remainingTimeNSecs() + 999'999) / 1'000'000;
}

} // namespace

TimerHandle createWaitableTimer(const QString& name)
{
    static TimerHandle last = 0;
    const TimerHandle handle = ++last;
    handles()[handle] = Handle{name, false, {}};
    return handle;
}

void setWaitableTimer(TimerHandle handle, qint64 dueTime)
{
    Handle& h = openHandle(handle);
    h.set = true;
    if (dueTime >= 0) {
        h.due = QDeadlineTimer(0);
        return;
    }
    // 100-nanosecond units to nanoseconds; the negation cannot overflow past
    // the 32-bit millisecond counts the waits give.
    h.due = QDeadlineTimer(std::chrono::nanoseconds(-dueTime * 100), Qt::PreciseTimer);
}

int waitForTimerOrEvents(TimerHandle handle)
{
    {
        const Handle& h = openHandle(handle);
        if (isDue(h))
            return 0;
        if (!QCoreApplication::instance()) {
            // No event loop to serve: sleep the time out.
            if (h.set)
                QThread::usleep(static_cast<unsigned long>(h.due.remainingTimeNSecs() / 1000 + 1));
            return isDue(h) ? 0 : 1;
        }
        // A wake-up when the time is out, so that the wait below ends then at
        // the latest. The handle's entry is read again afterwards: the events
        // handled may open and close other handles.
        QTimer wake;
        wake.setSingleShot(true);
        wake.setTimerType(Qt::PreciseTimer);
        if (h.set) {
            wake.start(static_cast<int>(qMin<qint64>(msUntilDue(h), std::numeric_limits<int>::max())));
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return isDue(openHandle(handle)) ? 0 : 1;
}

bool closeTimerHandle(TimerHandle handle)
{
    return handles().erase(handle) == 1;
}

int timerHandleCount(const QString& name)
{
    int count = 0;
    for (const auto& [handle, h] : handles())
        if (h.name == name)
            ++count;
    return count;
}

} // namespace platform
