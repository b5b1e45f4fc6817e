// SPDX-License-Identifier: MIT
#include "python/call_separator.h"

#include <mutex>
#include <shared_mutex>

#include "state/locale_separator.h"
#include "state/number_text.h"

namespace vordalix::python {

namespace {

// Shared by the calls that use the separator, taken alone to change it.
std::shared_mutex& separator_lock()
{
    static std::shared_mutex lock;
    return lock;
}

}  // namespace

char separator_at_call() { return decimal_separator_from_environment(); }

HeldSeparator::HeldSeparator(char separator)
{
    std::shared_mutex& lock = separator_lock();
    lock.lock_shared();
    while (decimal_separator() != separator) {
        lock.unlock_shared();
        {
            const std::unique_lock<std::shared_mutex> alone(lock);
            set_decimal_separator(separator);
        }
        lock.lock_shared();
    }
}

HeldSeparator::~HeldSeparator() { separator_lock().unlock_shared(); }

}  // namespace vordalix::python
