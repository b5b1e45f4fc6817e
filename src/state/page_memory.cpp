// SPDX-License-Identifier: MIT
#include "state/page_memory.h"

#include <sys/mman.h>

#include <bitset>
#include <cstdint>
#include <mutex>

namespace vordalix {

namespace {

constexpr std::size_t page_bytes = 4096;
constexpr std::size_t large_page_bytes = std::size_t{2} << 20;

constexpr std::size_t rounded_up(std::size_t bytes, std::size_t unit) { return (bytes + unit - 1) / unit * unit; }

void* map(std::size_t bytes, int extra_flags)
{
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | extra_flags, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    return p;
}

// A reservation of bytes (a multiple of 2 MB) that starts on a 2 MB boundary, so that
// every 2 MB of it can be one page.
char* map_large(std::size_t bytes)
{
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

// The blocks below large_page_block_bytes share one large page while they fit: the state
// record and the first room of its arrays take one page fault together. The blocks are
// never reused; the page goes back when its last block does, and the next block starts
// a fresh one.
class SharedPage {
public:
    void* take(std::size_t bytes)
    {
        const std::lock_guard<std::mutex> hold(lock_);
        if (base_ == nullptr) {
            base_ = map_large(large_page_bytes);
            // Mapped at once where the system can; otherwise at the first write.
            ::madvise(base_, large_page_bytes, MADV_POPULATE_WRITE);
            used_ = 0;
            freed_.reset();
            given_back_.reset();
        }
        if (bytes > large_page_bytes - used_)
            return nullptr;
        void* const block = base_ + used_;
        // Pages given back to the system come back, reading 0, at their first write.
        for (std::size_t k = used_ / page_bytes; k < (used_ + bytes) / page_bytes; ++k)
            given_back_.reset(k);
        used_ += bytes;
        ++blocks_;
        return block;
    }

    // False when the block (of bytes, a whole number of pages) is none of this page's.
    bool give_back(void* block, std::size_t bytes)
    {
        const std::lock_guard<std::mutex> hold(lock_);
        auto* const p = static_cast<char*>(block);
        if (base_ == nullptr || p < base_ || p >= base_ + large_page_bytes)
            return false;
        if (--blocks_ == 0) {
            ::munmap(base_, large_page_bytes);
            base_ = nullptr;
            return true;
        }
        const auto first = static_cast<std::size_t>(p - base_) / page_bytes;
        for (std::size_t k = first; k < first + bytes / page_bytes; ++k)
            freed_.set(k);
        return true;
    }

    // The pages no block uses go back to the system: those of blocks given back and
    // those no block has taken. The page then no longer counts whole in the memory in use.
    void give_back_unused()
    {
        const std::lock_guard<std::mutex> hold(lock_);
        if (base_ == nullptr)
            return;
        const std::size_t taken = used_ / page_bytes;
        std::size_t k = 0;
        while (k < pages) {
            const auto unused = [&](std::size_t j) { return (j >= taken || freed_[j]) && !given_back_[j]; };
            if (!unused(k)) {
                ++k;
                continue;
            }
            const std::size_t first = k;
            while (k < pages && unused(k))
                given_back_.set(k++);
            ::madvise(base_ + first * page_bytes, (k - first) * page_bytes, MADV_DONTNEED);
        }
    }

private:
    static constexpr std::size_t pages = large_page_bytes / page_bytes;

    std::mutex lock_;
    char* base_ = nullptr;
    std::size_t used_ = 0;
    std::size_t blocks_ = 0;
    std::bitset<pages> freed_;       // pages of blocks given back
    std::bitset<pages> given_back_;  // pages given back to the system
};

// Never destroyed: a state may be given back while the program's statics are.
SharedPage& shared_page()
{
    static SharedPage* const page = new SharedPage;
    return *page;
}

}  // namespace

void* allocate_block(std::size_t bytes)
{
    if (bytes < page_block_bytes)
        return ::operator new(bytes);
    if (bytes >= large_page_block_bytes) {
        if (bytes > SIZE_MAX / 2)
            throw std::bad_alloc();  // no address space holds it; rounding up would wrap
        return map_large(rounded_up(bytes, large_page_bytes));
    }
    const std::size_t mapped = rounded_up(bytes, page_bytes);
    if (void* const block = shared_page().take(mapped))
        return block;
    return map(mapped, MAP_POPULATE);
}

void release_block(void* block, std::size_t bytes) noexcept
{
    if (block == nullptr)
        return;
    if (bytes < page_block_bytes)
        ::operator delete(block);
    else if (bytes >= large_page_block_bytes)
        ::munmap(block, rounded_up(bytes, large_page_bytes));
    else if (!shared_page().give_back(block, rounded_up(bytes, page_bytes)))
        ::munmap(block, rounded_up(bytes, page_bytes));
}

void give_back_unused_block_memory() noexcept { shared_page().give_back_unused(); }

void release_block_pages(void* p, std::size_t bytes) noexcept
{
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t first = rounded_up(start, page_bytes);
    const std::uintptr_t end = (start + bytes) / page_bytes * page_bytes;
    if (end > first)
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}

}  // namespace vordalix
