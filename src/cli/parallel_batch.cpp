// SPDX-License-Identifier: MIT
#include "cli/parallel_batch.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace vordalix {

// Workers and the calling thread meet in next, done and done_count, all guarded by one mutex. A
// worker claims an index under it, works without it, then marks the item done and signals; the
// calling thread waits, reports progress and delivers finished items from the front. An item that
// finishes early stays marked until those before it are delivered.
void run_parallel_batch(std::size_t count, unsigned jobs, const ParallelBatch& batch)
{
    // Jobs 8 with 3 items gives 3 threads, jobs 0 gives 1, and count 0 gives none.
    const auto threads = static_cast<unsigned>(std::min<std::size_t>(std::max(1u, jobs), count));
    std::mutex lock;
    std::condition_variable changed;
    std::size_t next = 0;  // the next item a worker takes
    std::size_t done_count = 0;
    std::vector<char> done(count, 0);

    std::vector<std::jthread> workers;
    workers.reserve(threads);
    for (unsigned w = 0; w < threads; ++w)
        workers.emplace_back([&, w] {
            for (;;) {
                std::size_t k = 0;
                {
                    const std::lock_guard<std::mutex> hold(lock);
                    if (next == count)
                        return;
                    k = next++;
                }
                batch.work(w, k);
                {
                    const std::lock_guard<std::mutex> hold(lock);
                    done[k] = 1;
                    ++done_count;
                }
                changed.notify_one();
            }
        });

    std::size_t delivered = 0;
    std::size_t shown = 0;
    std::unique_lock<std::mutex> hold(lock);
    while (delivered < count) {
        // Wakes for progress too: if item 1 finishes before item 0, done_count is 1 while done[0]
        // is still 0.
        changed.wait(hold, [&] { return done_count != shown || done[delivered] != 0; });
        const std::size_t now_done = done_count;
        // The results and the progress are handed on without the lock, so that the
        // workers take their next items meanwhile.
        hold.unlock();
        if (now_done != shown && batch.progress)
            batch.progress(now_done);
        shown = now_done;
        hold.lock();
        while (delivered < count && done[delivered] != 0) {
            hold.unlock();
            batch.deliver(delivered);
            hold.lock();
            ++delivered;
        }
    }
    // Workers need the lock once more to find next == count and return, so joining while holding
    // it would deadlock.
    hold.unlock();
    for (std::jthread& worker : workers)
        worker.join();
}

}  // namespace vordalix
