// Reader threads: an ended pool drops what has not started and waits for what
// has; a pool let finish leaves its owner at once; the program's end waits for
// every reader still at work.
#include "platform/reader_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using platform::ReaderPool;

namespace {

using namespace std::chrono_literals;

// A job that runs until it is let go.
struct Blocker {
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> done{false};

    std::function<void()> job()
    {
        return [this] {
            started.set_value();
            released.wait();
            done = true;
        };
    }
};

// Runs call on a thread of its own; the future tells when it has returned.
std::future<void> onAThread(std::function<void()> call) { return std::async(std::launch::async, std::move(call)); }

// Whether the call is still under way after a good while: it waits for something.
bool stillWaiting(std::future<void>& call) { return call.wait_for(300ms) == std::future_status::timeout; }

} // namespace

TEST(ReaderPool, EndDropsTheJobsNotStartedAndWaitsForTheRunningOne)
{
    ReaderPool pool(1);
    Blocker first;
    std::atomic<int> later{0};
    ASSERT_TRUE(pool.start(first.job()));
    pool.start([&] { ++later; });
    pool.start([&] { ++later; });
    first.started.get_future().wait();

    std::future<void> ending = onAThread([&] { pool.end(); });
    EXPECT_TRUE(stillWaiting(ending)) << "end returned while a job ran";
    EXPECT_TRUE(pool.ended());
    first.release.set_value();
    ending.get();
    EXPECT_TRUE(first.done);
    EXPECT_EQ(later, 0) << "a job that had not started ran after the end";
    EXPECT_FALSE(pool.start([&] { ++later; }));
    pool.waitForDone();
    EXPECT_EQ(later, 0);
}

TEST(ReaderPool, WaitForDoneWaitsForTheJobsThatJobsStart)
{
    ReaderPool pool(2);
    std::atomic<int> ran{0};
    for (int i = 0; i < 4; ++i)
        pool.start([&] {
            ++ran;
            pool.start([&] { ++ran; });
        });
    pool.waitForDone();
    EXPECT_EQ(ran, 8);
}

TEST(ReaderPool, APoolLetFinishLeavesAtOnceAndTheProgramsEndWaitsForIt)
{
    auto pool = std::make_unique<ReaderPool>(1);
    Blocker running;
    std::atomic<bool> queuedRan{false};
    pool->start(running.job());
    pool->start([&] { queuedRan = true; });
    running.started.get_future().wait();

    std::future<void> letting = onAThread([&] { ReaderPool::letFinish(std::move(pool)); });
    ASSERT_EQ(letting.wait_for(10s), std::future_status::ready) << "letting a pool finish waited for its job";

    std::future<void> ending = onAThread([] { platform::endAllReaders(); });
    EXPECT_TRUE(stillWaiting(ending)) << "the program's end did not wait for a reader at work";
    running.release.set_value();
    ending.get();
    EXPECT_TRUE(running.done);
    EXPECT_FALSE(queuedRan);
}

TEST(ReaderPool, TheProgramsEndEndsEveryLivePool)
{
    ReaderPool pool(2);
    Blocker running;
    pool.start(running.job());
    running.started.get_future().wait();
    std::future<void> ending = onAThread([] { platform::endAllReaders(); });
    EXPECT_TRUE(stillWaiting(ending));
    running.release.set_value();
    ending.get();
    EXPECT_TRUE(pool.ended());
    EXPECT_FALSE(pool.start([] {}));
}
