// SPDX-License-Identifier: MIT
#include "state/temp_files.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <limits.h>
#include <sched.h>
#include <unistd.h>

namespace vordalix {

namespace {

// Fixed slots, so that the signal handler reads no memory that could be changing under
// it. A writer claims a free slot in one step (threads of the Python module write at
// once), writes its path, and only then marks it ready; the handler removes ready ones.
// Each thread writes one file at a time: there are more slots than the threads of a
// batch (vordalix-cli runs at most 256) or of a Python program that writes side by side.
constexpr int slot_count = 512;

enum SlotState : int { slot_free, slot_claimed, slot_ready };

struct Slot {
    std::atomic<int> state{slot_free};
    char path[PATH_MAX]{};
};

// Constant-initialized: no code runs for them at start, and their pages stay untouched
// until a file is written.
constinit Slot slots[slot_count];

// The threads between creating a temporary file and registering it.
constinit std::atomic<int> creating{0};

static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the slots' states");

extern "C" void remove_and_end(int signal_number)
{
    // A thread that is creating a file holds the signals and needs no lock to finish:
    // it registers its file in a moment.
    while (creating.load() != 0)
        ::sched_yield();
    for (Slot& slot : slots)
        if (slot.state.load() == slot_ready)
            ::unlink(slot.path);
    // End as the signal would have, with its status.
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

}  // namespace

TempFileRegistration::TempFileRegistration(const std::string& path)
{
    if (path.size() >= PATH_MAX)
        return;
    for (int k = 0; k < slot_count; ++k) {
        Slot& slot = slots[k];
        int expected = slot_free;
        if (!slot.state.compare_exchange_strong(expected, slot_claimed))
            continue;
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.state.store(slot_ready);
        slot_ = k;
        return;
    }
}

TempFileCreation::TempFileCreation() { creating.fetch_add(1); }

TempFileCreation::~TempFileCreation() { creating.fetch_sub(1); }

TempFileRegistration::~TempFileRegistration()
{
    if (slot_ >= 0)
        slots[slot_].state.store(slot_free);
}

void remove_temp_files_on_signals()
{
    struct sigaction action {};
    action.sa_handler = remove_and_end;
    sigemptyset(&action.sa_mask);
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        // A signal the caller's parent ignored (nohup) stays ignored.
        struct sigaction old {};
        if (::sigaction(signal_number, nullptr, &old) == 0 && old.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signal_number, &action, nullptr);
    }
}

void ignore_file_size_signal() { std::signal(SIGXFSZ, SIG_IGN); }

int registered_temp_files()
{
    int count = 0;
    for (const Slot& slot : slots)
        count += slot.state.load() == slot_ready ? 1 : 0;
    return count;
}

}  // namespace vordalix
