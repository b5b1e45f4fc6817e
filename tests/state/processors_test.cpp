// SPDX-License-Identifier: MIT
// The processors a process may use follow its CPU affinity mask, as a cluster's scheduler
// or taskset sets it, not the machine's core count.
#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <thread>

#include "state/processors.h"

namespace vordalix {
namespace {

TEST(Processors, FollowTheAffinityMask)
{
    cpu_set_t before;
    ASSERT_EQ(::sched_getaffinity(0, sizeof before, &before), 0);
    EXPECT_EQ(available_processors(), static_cast<unsigned>(CPU_COUNT(&before)));
    // The thread's mask narrowed to its first processor, then put back.
    std::size_t first = 0;
    while (!CPU_ISSET(first, &before))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    const unsigned narrowed = available_processors();
    ASSERT_EQ(::sched_setaffinity(0, sizeof before, &before), 0);
    EXPECT_EQ(narrowed, 1u);
    EXPECT_LE(available_processors(), std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace
}  // namespace vordalix
