// SPDX-License-Identifier: MIT
#include "state/processors.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace vordalix {

// Counts the processors in the affinity mask; when that fails, takes the hardware count, with its
// 0 for "unknown" raised to 1.
unsigned available_processors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0)
            return static_cast<unsigned>(count);
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace vordalix
