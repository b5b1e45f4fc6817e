// SPDX-License-Identifier: MIT
#pragma once
// Large blocks straight from the system, a whole number of pages each. A run writes every
// byte of the state's arrays, and on a virtual machine the first write to each 4 KB page
// costs more than the run's own work on a usual recording. So the blocks of a state (the
// record and the first room of its arrays) share one 2 MB page, taken with one fault;
// blocks too large for it are mapped at once; blocks of several megabytes (long
// recordings) are merely reserved and asked to be backed by 2 MB pages, so that only what
// is written becomes memory in use, at one fault per 2 MB. Fresh blocks read 0. Small
// blocks stay with the ordinary heap.
#include <cstddef>
#include <new>

namespace vordalix {

// From here on a block comes from the system.
inline constexpr std::size_t page_block_bytes = std::size_t{64} << 10;
// From here on a block is reserved with large pages instead of mapped at once.
inline constexpr std::size_t large_page_block_bytes = std::size_t{4} << 20;

// A block of at least bytes bytes, aligned for any object; std::bad_alloc when the system
// has no room.
void* allocate_block(std::size_t bytes);
// Gives back a block of allocate_block(bytes).
void release_block(void* block, std::size_t bytes) noexcept;
// Gives the system back the memory of the shared 2 MB page that no block uses any more or
// has used yet: once an array of the state has grown out of its first room, the room and
// the rest of the page would otherwise stay in use for as long as the state lives.
void give_back_unused_block_memory() noexcept;

// Gives the system back the whole pages within bytes bytes from p, part of a block of
// allocate_block of at least large_page_block_bytes: they read 0 when next touched. For
// a block whose contents are used up while it still lives (values moved elsewhere a
// piece at a time).
void release_block_pages(void* p, std::size_t bytes) noexcept;

// For std::vector: its storage from allocate_block.
template <class T>
struct PageAllocator {
    using value_type = T;
    PageAllocator() = default;
    template <class U>
    PageAllocator(const PageAllocator<U>&) noexcept
    {}
    T* allocate(std::size_t n)
    {
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        return static_cast<T*>(allocate_block(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { release_block(p, n * sizeof(T)); }
    friend bool operator==(const PageAllocator&, const PageAllocator&) { return true; }
};

}  // namespace vordalix
