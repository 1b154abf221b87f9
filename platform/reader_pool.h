#pragma once
// Reader threads: work on files (decoding pictures, reading a database) away
// from the interface thread, on behalf of one owner. Jobs run in the order
// they were started, on at most the pool's number of threads, made when the
// first job comes.
//
// A job that throws (no memory for a large file, say) ends there: the pool
// catches it and goes on. A job whose result someone waits for gives an
// empty one when it fails.
//
// No reader outlives what it uses. end() refuses new jobs, drops the ones
// not started and waits for the ones running; the pool's destructor ends it.
// An owner that must not wait (a decode that nobody wants any more) lets the
// pool finish on its own instead: its running job goes on, unseen, and the
// pool goes with it. Whichever way the program ends of itself (its own end,
// the window system ending it), endAllReaders() runs first and waits for
// every reader still at work, so that nothing the readers use is torn down
// under them. A fault of the program ends it at once, readers or not.
#include <functional>
#include <memory>

namespace platform {

class ReaderPool {
public:
    explicit ReaderPool(int threads);
    ~ReaderPool();
    ReaderPool(const ReaderPool&) = delete;
    ReaderPool& operator=(const ReaderPool&) = delete;

    // Queues the job; false (and the job dropped) once the pool has ended.
    bool start(std::function<void()> job);
    // Waits until every job started, and every job those started, has run.
    void waitForDone();
    // Refuses new jobs, drops the queued ones and waits for the running ones.
    void end();
    // Whether end() has been asked for; a long job may look and stop early.
    bool ended() const;

    // Ends the pool without waiting: its queued jobs are dropped, its running
    // one finishes unseen (endAllReaders waits for it).
    static void letFinish(std::unique_ptr<ReaderPool> pool);

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

// Ends every reader pool of the process and waits for every reader thread
// still at work, those of pools let finish included. Every pool is ended
// before the first is waited for, so that the long jobs of all of them can
// see the end (ReaderPool::ended) and stop early. Safe to call more than once
// and from any thread; called by a reader, it ends that reader's pool too but
// does not wait for it.
void endAllReaders();

} // namespace platform
