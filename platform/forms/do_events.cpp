/*
 * Thin wrappers over Qt: handle the waiting events once, or block the calling thread.
 */
#include "platform/forms/do_events.h"

#include <QCoreApplication>
#include <QThread>

namespace forms {

void DoEvents() { QCoreApplication::processEvents(); }

void Sleep(int milliseconds)
{
    // A zero or negative wait returns at once.
    if (milliseconds > 0)
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

} // namespace forms
