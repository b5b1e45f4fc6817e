// SPDX-License-Identifier: MIT
#include "write_faults.h"

#include <utility>

#include "state/write_faults.h"

namespace vordalix {

namespace {

WriteFaultHook& fault_hook()
{
    static WriteFaultHook hook;
    return hook;
}

}  // namespace

void set_write_fault_hook_for_testing(WriteFaultHook hook) { fault_hook() = std::move(hook); }

int injected_fault(std::string_view call)
{
    // An empty std::function tests false, and calling it would throw std::bad_function_call, so
    // without a hook the answer is 0, no failure.
    const WriteFaultHook& hook = fault_hook();
    return hook ? hook(call) : 0;
}

}  // namespace vordalix
