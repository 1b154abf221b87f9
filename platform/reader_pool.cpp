#include "platform/reader_pool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

struct ReaderPool::Shared {
    explicit Shared(int most) : maxThreads(std::max(1, most)) {}

    const int maxThreads;
    // Guards everything below; changed tells of a job queued or done, and of the end.
    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::function<void()>> queue;
    std::vector<std::thread> threads;
    int idle = 0;               // threads waiting for a job
    int running = 0;            // jobs under way
    bool ended = false;
    // Held by whoever joins the threads, so that a second end waits for the first.
    std::mutex joining;
};

namespace {

using Shared = ReaderPool::Shared;

// Every pool of the process, for endAllReaders: the live ones by their
// owners' handles, and those let finish until their threads are joined.
// Never destroyed: the program's end may come through the exit handlers.
struct Registry {
    std::mutex lock;
    std::vector<std::weak_ptr<Shared>> live;
    std::vector<std::shared_ptr<Shared>> finishing;
};

Registry& registry()
{
    static auto* r = new Registry;
    return *r;
}

// The pool whose job runs on this thread; none on any other thread.
thread_local const Shared* poolOfThisThread = nullptr;

void work(const std::shared_ptr<Shared>& s)
{
    poolOfThisThread = s.get();
    std::unique_lock<std::mutex> locker(s->lock);
    for (;;) {
        ++s->idle;
        s->changed.wait(locker, [&] { return s->ended || !s->queue.empty(); });
        --s->idle;
        if (s->queue.empty())
            return;             // ended, and nothing left
        std::function<void()> job = std::move(s->queue.front());
        s->queue.pop_front();
        ++s->running;
        locker.unlock();
        try {
            job();
        } catch (...) {
            // A job that failed (no memory for a large file, say) ends alone:
            // whoever waits for its result finds none, and the readers go on.
        }
        job = nullptr;          // what it holds goes on this thread, outside the lock
        locker.lock();
        --s->running;
        s->changed.notify_all();
    }
}

// Stops taking jobs and drops the queued ones (outside the lock: they may
// hold what takes a while to let go).
void stop(Shared& s)
{
    std::deque<std::function<void()>> dropped;
    {
        const std::lock_guard<std::mutex> locker(s.lock);
        s.ended = true;
        dropped.swap(s.queue);
        s.changed.notify_all();
    }
}

// Waits for the threads of a stopped pool to leave.
void join(Shared& s)
{
    const std::lock_guard<std::mutex> joining(s.joining);
    std::vector<std::thread> threads;
    {
        const std::lock_guard<std::mutex> locker(s.lock);
        threads.swap(s.threads);
    }
    for (std::thread& t : threads)
        t.join();
}

// Stops the pool and waits for its threads to leave.
void endAndJoin(Shared& s)
{
    stop(s);
    join(s);
}

// Joins the threads of the pools let finish whose last job is over.
void reapFinished(Registry& r)
{
    std::vector<std::shared_ptr<Shared>> done;
    {
        const std::lock_guard<std::mutex> locker(r.lock);
        auto over = std::stable_partition(r.finishing.begin(), r.finishing.end(), [](const auto& s) {
            const std::lock_guard<std::mutex> poolLocker(s->lock);
            return s->running > 0;
        });
        done.assign(std::make_move_iterator(over), std::make_move_iterator(r.finishing.end()));
        r.finishing.erase(over, r.finishing.end());
    }
    for (const auto& s : done)
        endAndJoin(*s);
}

} // namespace

ReaderPool::ReaderPool(int threads) : shared_(std::make_shared<Shared>(threads))
{
    Registry& r = registry();
    const std::lock_guard<std::mutex> locker(r.lock);
    std::erase_if(r.live, [](const std::weak_ptr<Shared>& w) { return w.expired(); });
    r.live.push_back(shared_);
}

ReaderPool::~ReaderPool()
{
    if (shared_)
        endAndJoin(*shared_);
}

bool ReaderPool::start(std::function<void()> job)
{
    Shared& s = *shared_;
    const std::lock_guard<std::mutex> locker(s.lock);
    if (s.ended)
        return false;
    s.queue.push_back(std::move(job));
    if (s.idle == 0 && int(s.threads.size()) < s.maxThreads)
        s.threads.emplace_back(work, shared_);
    else
        s.changed.notify_one();
    return true;
}

void ReaderPool::waitForDone()
{
    Shared& s = *shared_;
    std::unique_lock<std::mutex> locker(s.lock);
    s.changed.wait(locker, [&] { return s.queue.empty() && s.running == 0; });
}

void ReaderPool::end() { endAndJoin(*shared_); }

bool ReaderPool::ended() const
{
    const std::lock_guard<std::mutex> locker(shared_->lock);
    return shared_->ended;
}

void ReaderPool::letFinish(std::unique_ptr<ReaderPool> pool)
{
    if (!pool)
        return;
    Registry& r = registry();
    reapFinished(r);
    stop(*pool->shared_);
    {
        const std::lock_guard<std::mutex> locker(r.lock);
        r.finishing.push_back(std::move(pool->shared_));
    }
    // The handle goes without waiting: its pool lives on in the registry.
}

void endAllReaders()
{
    Registry& r = registry();
    std::vector<std::shared_ptr<Shared>> pools;
    {
        const std::lock_guard<std::mutex> locker(r.lock);
        for (const std::weak_ptr<Shared>& w : r.live)
            if (std::shared_ptr<Shared> s = w.lock())
                pools.push_back(std::move(s));
        // A pool let finish stays listed while one of its own readers asks
        // (a later end joins it).
        auto own = std::stable_partition(r.finishing.begin(), r.finishing.end(),
                                         [](const auto& s) { return s.get() == poolOfThisThread; });
        pools.insert(pools.end(), std::make_move_iterator(own), std::make_move_iterator(r.finishing.end()));
        r.finishing.erase(own, r.finishing.end());
    }
    // Every pool is told first, so that a long job of one sees the end while
    // the readers of another are waited for.
    for (const auto& s : pools)
        stop(*s);
    // A reader that asks does not wait for itself: its own pool is left to
    // whoever ends it.
    for (const auto& s : pools)
        if (s.get() != poolOfThisThread)
            join(*s);
}

} // namespace platform
