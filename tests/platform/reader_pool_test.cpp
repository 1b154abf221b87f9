// Reader threads: an ended pool drops what has not started and waits for what
// has; a pool let finish leaves its owner at once; the program's end waits for
// every reader still at work, tells every pool before it waits for any, and
// asked by a reader does not wait for that reader; a job that throws ends
// alone.
#include "platform/reader_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <new>
#include <stdexcept>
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

// A long job of a later pool sees the program's end while the readers of an
// earlier one are still waited for, and can stop early.
TEST(ReaderPool, TheProgramsEndTellsEveryPoolBeforeItWaitsForAny)
{
    ReaderPool first(1);
    ReaderPool later(1);
    Blocker busy;
    first.start(busy.job());
    busy.started.get_future().wait();
    std::promise<void> working, sawEnd;
    std::future<void> seen = sawEnd.get_future();
    later.start([&] {
        working.set_value();
        while (!later.ended())
            std::this_thread::sleep_for(1ms);
        sawEnd.set_value();
    });
    working.get_future().wait();        // (a job not started yet is dropped by the end)

    std::future<void> ending = onAThread([] { platform::endAllReaders(); });
    EXPECT_EQ(seen.wait_for(60s), std::future_status::ready)
        << "a pool's job did not see the end while another pool's reader was waited for";
    EXPECT_TRUE(stillWaiting(ending));
    busy.release.set_value();
    ending.get();
}

// A reader that ends the program (a message of the toolkit on its thread)
// ends every pool, its own too, and waits for the others' readers but not
// for itself.
TEST(ReaderPool, TheProgramsEndAskedByAReaderWaitsForTheOthersOnly)
{
    ReaderPool own(2);
    ReaderPool other(1);
    Blocker busy;
    other.start(busy.job());
    busy.started.get_future().wait();
    std::promise<void> returned;
    std::future<void> hasReturned = returned.get_future();
    own.start([&] {
        platform::endAllReaders();
        returned.set_value();
    });

    EXPECT_TRUE(stillWaiting(hasReturned)) << "the end asked by a reader did not wait for another pool's reader";
    busy.release.set_value();
    ASSERT_EQ(hasReturned.wait_for(60s), std::future_status::ready)
        << "the end asked by a reader did not return (it waited for itself)";
    EXPECT_TRUE(own.ended());
    EXPECT_TRUE(other.ended());
    EXPECT_FALSE(own.start([] {}));
}

// A job that throws (out of memory reading a large file) ends alone: the
// program goes on, and so do the pool's readers.
TEST(ReaderPool, AJobThatThrowsEndsAloneAndThePoolGoesOn)
{
    ReaderPool pool(1);
    std::atomic<int> ran{0};
    pool.start([] { throw std::bad_alloc(); });
    pool.start([&] { ++ran; });
    pool.start([] { throw std::runtime_error("unreadable"); });
    pool.start([&] { ++ran; });
    pool.waitForDone();
    EXPECT_EQ(ran, 2);
    EXPECT_FALSE(pool.ended());
}
