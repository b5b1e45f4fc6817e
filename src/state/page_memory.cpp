// SPDX-License-Identifier: MIT
#include "state/page_memory.h"

#include <sys/mman.h>

#include <cstdint>

namespace vordalix {

namespace {

constexpr std::size_t page_bytes = 4096;
constexpr std::size_t large_page_bytes = std::size_t{2} << 20;

constexpr std::size_t rounded_up(std::size_t bytes, std::size_t unit) { return (bytes + unit - 1) / unit * unit; }

// The size of the mapping a block of bytes bytes lives in; 0 for a block of the heap.
std::size_t mapping_bytes(std::size_t bytes)
{
    if (bytes < page_block_bytes)
        return 0;
    return rounded_up(bytes, bytes < large_page_block_bytes ? page_bytes : large_page_bytes);
}

void* map(std::size_t bytes, int extra_flags)
{
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | extra_flags, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    return p;
}

// A reservation that starts on a 2 MB boundary, so that every 2 MB of it can be one page.
void* map_large(std::size_t bytes)
{
    if (bytes > SIZE_MAX - large_page_bytes)
        throw std::bad_alloc();
    auto* const whole = static_cast<char*>(map(bytes + large_page_bytes, 0));
    const auto address = reinterpret_cast<std::uintptr_t>(whole);
    auto* const start = whole + (rounded_up(address, large_page_bytes) - address);
    // The parts before and after the aligned block go back at once.
    if (start != whole)
        ::munmap(whole, static_cast<std::size_t>(start - whole));
    const std::size_t after = large_page_bytes - static_cast<std::size_t>(start - whole);
    if (after != 0)
        ::munmap(start + bytes, after);
    // Only a wish: without large pages the block works as well, page by page.
    ::madvise(start, bytes, MADV_HUGEPAGE);
    return start;
}

}  // namespace

void* allocate_block(std::size_t bytes)
{
    const std::size_t mapped = mapping_bytes(bytes);
    if (mapped == 0)
        return ::operator new(bytes);
    if (bytes >= large_page_block_bytes)
        return map_large(mapped);
    return map(mapped, MAP_POPULATE);
}

void release_block(void* block, std::size_t bytes) noexcept
{
    if (block == nullptr)
        return;
    const std::size_t mapped = mapping_bytes(bytes);
    if (mapped == 0)
        ::operator delete(block);
    else
        ::munmap(block, mapped);
}

}  // namespace vordalix
