// SPDX-License-Identifier: MIT
#pragma once
// Arms the file writer's failures in a test: linked into every test executable, it
// replaces the program's definition of injected_fault (state/write_faults.h).
#include <functional>
#include <string_view>

namespace vordalix {

// Called before each system call of write_file_replacing with the call's name ("create",
// "created", "attributes", "write", "sync", "close", "rename"); a non-zero result is taken as the errno
// of a failure of that call. An empty hook injects nothing.
using WriteFaultHook = std::function<int(std::string_view call)>;
void set_write_fault_hook_for_testing(WriteFaultHook hook);

}  // namespace vordalix
