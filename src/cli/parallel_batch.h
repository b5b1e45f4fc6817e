// SPDX-License-Identifier: MIT
#pragma once
// The files of a batch on several threads. At most jobs items are in work at once, each
// on a worker thread that keeps what it needs (its own evaluation state) for every item
// it takes; the items are taken in input order, and their results are handed back on the
// calling thread in input order, each as soon as it and all before it are done, so that
// the lines of a batch read the same however many threads it ran on.
#include <cstddef>
#include <functional>

#include "state/processors.h"

namespace vordalix {

// The largest number of threads a batch runs on.
inline constexpr unsigned max_jobs = 256;

struct ParallelBatch {
    // Works on item k on the worker thread worker (0 .. jobs − 1); must not throw.
    std::function<void(unsigned worker, std::size_t k)> work;
    // Hands on item k's result, on the calling thread, in input order.
    std::function<void(std::size_t k)> deliver;
    // How many items are done, on the calling thread, after each one is done.
    std::function<void(std::size_t done)> progress;
};

// Runs items 0 .. count − 1 on min(jobs, count) worker threads and returns once every
// item is delivered.
void run_parallel_batch(std::size_t count, unsigned jobs, const ParallelBatch& batch);

}  // namespace vordalix
