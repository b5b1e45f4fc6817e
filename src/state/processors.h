// SPDX-License-Identifier: MIT
#pragma once
// How many threads the machine gives this process, for the programs that evaluate files
// side by side (vordalix-cli's batches, the Python module's evaluate_many).

namespace vordalix {

// The processors of the process's CPU affinity mask (a cluster job limited to 2 cores,
// or taskset, gets 2), else the machine's cores; at least 1.
unsigned available_processors();

}  // namespace vordalix
