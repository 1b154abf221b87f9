// The timed wait that keeps the interface responsive.
#include "common/waitable_timer.h"
#include "platform/waitable_timers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Elapsed time of t in fractional milliseconds.
double msSince(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// Returns early in a second, so that what starts next starts in that second;
// gives the name of the timer a wait started now uses.
QString startEarlyInSecond()
{
    // Waits until at most 500 ms into the current second, leaving at least half a second before
    // the minutes-and-seconds part of the name changes.
    while (QTime::currentTime().msec() > 500)
        QThread::msleep(10);
    // The name is the executable's base name, "Timer", and the current minutes and seconds, e.g.
    // "app" at 12:34:07 gives "appTimer3407".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + "Timer"
           + QTime::currentTime().toString("mmss");
}

TEST(WaitableTimer, NothingOrLessReturnsAtOnceAndClosesItsTimer)
{
    // Zero, a negative count and the smallest qint32 each return within a second and leave no
    // handle open under that second's name.
    for (const qint32 ms : {0, -5, std::numeric_limits<qint32>::min()}) {
        const QString name = startEarlyInSecond();
        clsWaitableTimer timer;
        QElapsedTimer t;
        t.start();
        timer.Wait(ms);
        EXPECT_LT(msSince(t), 1000) << ms;
        EXPECT_EQ(platform::timerHandleCount(name), 0) << ms;
    }
}

TEST(WaitableTimer, TimerTicksWhileItWaits)
{
    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(20);
    // A 20 ms ticker must fire at least 5 times in a 250 ms wait, which holds only if Wait keeps
    // processing events.
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start();
    QElapsedTimer t;
    t.start();
    clsWaitableTimer().Wait(250);
    EXPECT_GE(msSince(t), 250);
    EXPECT_LT(msSince(t), 3000);
    EXPECT_GE(ticks, 5);
}

TEST(WaitableTimer, TwoWaitsInTheSameSecondShareOneTimerAndEachLastsItsOwnTime)
{
    const QString name = startEarlyInSecond();
    clsWaitableTimer outer, inner;
    int sharedBy = 0;
    double innerTook = 0;
    // A handler that runs inside the first wait starts the second.
    QTimer::singleShot(0, [&] {
        // 10 ms into the inner wait both waits hold a handle under the same name, so the count is
        // 2; after both end it is 0.
        QTimer::singleShot(10, [&] { sharedBy = platform::timerHandleCount(name); });
        QElapsedTimer t;
        t.start();
        inner.Wait(60);
        innerTook = msSince(t);
    });
    QElapsedTimer t;
    t.start();
    outer.Wait(1000);
    EXPECT_EQ(sharedBy, 2);
    EXPECT_GE(innerTook, 60);
    EXPECT_LT(innerTook, 800);
    EXPECT_GE(msSince(t), 1000);
    EXPECT_EQ(platform::timerHandleCount(name), 0);
}

// The same object nested: the inner 50 ms wait ends on its own time and the outer still lasts its
// full 200 ms.
TEST(WaitableTimer, ShorterWaitInsideALongerOneOfTheSameObject)
{
    clsWaitableTimer timer;
    double innerTook = 0;
    QTimer::singleShot(0, [&] {
        QElapsedTimer t;
        t.start();
        timer.Wait(50);
        innerTook = msSince(t);
    });
    QElapsedTimer t;
    t.start();
    timer.Wait(200);
    EXPECT_GE(innerTook, 50);
    EXPECT_GE(msSince(t), 200);
    EXPECT_LT(msSince(t), 3000);
}

} // namespace
