// SPDX-License-Identifier: MIT
#include "state/temp_files.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <limits.h>
#include <fcntl.h>
#include <sys/syscall.h>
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
// The folders: their files are removed after the files above, then the folders.
constexpr std::size_t folder_slot_count = 2;
constinit Slot folder_slots[folder_slot_count];

// Claims a free slot of the table for path; -1 when none is free or the path too long.
template <std::size_t N>
int claim(Slot (&table)[N], const std::string& path)
{
    if (path.size() >= PATH_MAX)
        return -1;
    for (std::size_t k = 0; k < N; ++k) {
        Slot& slot = table[k];
        int expected = slot_free;
        if (!slot.state.compare_exchange_strong(expected, slot_claimed))
            continue;
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.state.store(slot_ready);
        return static_cast<int>(k);
    }
    return -1;
}

// Removes the entries of a flat folder and the folder, with system calls only (a signal
// handler may call no allocating function).
void remove_folder(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    alignas(8) char buffer[4096];
    for (;;) {
        const long got = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (long at = 0; at < got;) {
            // struct linux_dirent64: inode (8), offset (8), record length (2), type (1), name.
            unsigned short length = 0;
            std::memcpy(&length, buffer + at + 16, sizeof length);
            const char* name = buffer + at + 19;
            if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
                ::unlinkat(fd, name, 0);
            at += length;
        }
    }
    ::close(fd);
    ::rmdir(path);
}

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
    for (Slot& slot : folder_slots)
        if (slot.state.load() == slot_ready)
            remove_folder(slot.path);
    // End as the signal would have, with its status.
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

}  // namespace

TempFileRegistration::TempFileRegistration(const std::string& path) : slot_(claim(slots, path)) {}

TempFileCreation::TempFileCreation() { creating.fetch_add(1); }

TempFileCreation::~TempFileCreation() { creating.fetch_sub(1); }

TempFileRegistration::~TempFileRegistration()
{
    if (slot_ >= 0)
        slots[slot_].state.store(slot_free);
}

TempFolderRegistration::TempFolderRegistration(const std::string& path) : slot_(claim(folder_slots, path)) {}

TempFolderRegistration::~TempFolderRegistration()
{
    if (slot_ >= 0)
        folder_slots[slot_].state.store(slot_free);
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
