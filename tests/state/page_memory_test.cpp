// SPDX-License-Identifier: MIT
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "state/evaluation_state.h"
#include "state/page_memory.h"

namespace vordalix {
namespace {

constexpr std::size_t large_page = std::size_t{2} << 20;

// The mincore flags of the pages of [p, p + bytes); none where nothing is mapped.
std::vector<unsigned char> page_flags(const void* p, std::size_t bytes)
{
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const auto address = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t start = address / page * page;
    const std::size_t length = address + bytes - start;
    std::vector<unsigned char> pages((length + page - 1) / page);
    if (::mincore(reinterpret_cast<void*>(start), length, pages.data()) != 0)
        pages.clear();
    return pages;
}

// How many pages of [p, p + bytes) are in memory; 0 where nothing is mapped.
std::size_t resident_pages(const void* p, std::size_t bytes)
{
    std::size_t in_memory = 0;
    for (const unsigned char flags : page_flags(p, bytes))
        in_memory += flags & 1;
    return in_memory;
}

// Whether every page of [p, p + bytes) is in memory.
bool resident(const void* p, std::size_t bytes)
{
    const std::vector<unsigned char> pages = page_flags(p, bytes);
    return !pages.empty()
           && std::all_of(pages.begin(), pages.end(), [](unsigned char flags) { return (flags & 1) != 0; });
}

// The "THPeligible" line of the mapping that holds p in /proc/self/smaps: whether the
// kernel may back it with large pages; empty when the kernel does not tell.
std::string large_pages_eligible(const void* p)
{
    const auto address = reinterpret_cast<std::uintptr_t>(p);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        std::uintptr_t from = 0;
        std::uintptr_t to = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> from >> dash >> to && dash == '-' && line.find(':') > line.find(' ')) {
            inside = address >= from && address < to;
            continue;
        }
        if (inside && line.starts_with("THPeligible:"))
            return line.substr(line.find_last_of(" \t") + 1);
    }
    return "";
}

bool system_offers_large_pages()
{
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string text;
    std::getline(setting, text);
    return !text.empty() && text.find("[never]") == std::string::npos;
}

// Every block is writable from its first byte to its last and aligned for any object.
// Blocks from the system read 0; the smaller of them are in memory at once, the
// largest start on a 2 MB boundary and may be backed by large pages.
TEST(PageMemory, BlocksOfEverySize)
{
    const std::size_t sizes[] = {1,
                                 page_block_bytes - 1,
                                 page_block_bytes,
                                 page_block_bytes + 1,
                                 large_page_block_bytes - 1,
                                 large_page_block_bytes,
                                 large_page_block_bytes + 12345,
                                 5 * large_page + 1};
    for (const std::size_t bytes : sizes) {
        SCOPED_TRACE(bytes);
        auto* const block = static_cast<unsigned char*>(allocate_block(bytes));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
        if (bytes >= page_block_bytes && bytes < large_page_block_bytes) {
            EXPECT_TRUE(resident(block, bytes));
        }
        if (bytes >= page_block_bytes) {
            bool zero = block[bytes - 1] == 0;
            for (std::size_t k = 0; k < bytes; k += 4096)
                zero = zero && block[k] == 0;
            EXPECT_TRUE(zero);
        }
        if (bytes >= large_page_block_bytes) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % large_page, 0u);
            if (system_offers_large_pages()) {
                const std::string eligible = large_pages_eligible(block);
                if (!eligible.empty()) {
                    EXPECT_EQ(eligible, "1");
                }
            }
        }
        block[0] = 1;
        block[bytes - 1] = 2;
        release_block(block, bytes);
    }
    release_block(nullptr, 1);
}

// Blocks of a state's sizes, alive together and taken and given back on two threads at
// once (the second half of a long file grows its array on a thread of its own), while
// each thread also gives the unused memory of the shared page back to the system: none
// overlaps another, every one reads 0 when it is handed out, and none loses what was
// written into it.
TEST(PageMemory, BlocksAliveTogetherNeverOverlap)
{
    const auto work = [](unsigned seed, bool& ok) {
        for (unsigned round = 0; round < 200 && ok; ++round) {
            const std::size_t sizes[] = {page_block_bytes, 327680, 262144, 700000 + 4096 * (round % 7)};
            std::vector<std::pair<unsigned char*, std::size_t>> blocks;
            for (const std::size_t bytes : sizes) {
                auto* const block = static_cast<unsigned char*>(allocate_block(bytes));
                ok = ok && block[0] == 0 && block[bytes / 2] == 0 && block[bytes - 1] == 0;
                std::memset(block, static_cast<int>(seed + blocks.size()), bytes);
                blocks.emplace_back(block, bytes);
            }
            give_back_unused_block_memory();
            for (std::size_t k = 0; k < blocks.size(); ++k) {
                const auto [block, bytes] = blocks[k];
                const auto mark = static_cast<unsigned char>(seed + k);
                ok = ok && block[0] == mark && block[bytes / 2] == mark && block[bytes - 1] == mark;
                release_block(block, bytes);
            }
        }
    };
    bool first_ok = true;
    bool second_ok = true;
    std::thread other(work, 100u, std::ref(second_ok));
    work(10u, first_ok);
    other.join();
    EXPECT_TRUE(first_ok);
    EXPECT_TRUE(second_ok);
}

// A size beyond any memory is refused as such, not wrapped round to a small block.
TEST(PageMemory, ImpossibleSizesAreRefused)
{
    EXPECT_THROW(allocate_block(SIZE_MAX - 100), std::bad_alloc);
    EXPECT_THROW(PageAllocator<double>().allocate(SIZE_MAX / 4), std::bad_alloc);
}

// The state's arrays keep their entries while they grow from the heap into mapped
// blocks and into large pages, and the room beyond reads 0.
TEST(PageMemory, GrowingArrayKeepsItsEntriesAcrossEveryKindOfBlock)
{
    GrowingArray<Single> values(0);
    for (Integer k = 1; k <= 3000000; ++k)
        values.put(k, static_cast<Single>(k));
    bool kept = true;
    for (Integer k = 1; k <= 3000000; ++k)
        kept = kept && values[k] == static_cast<Single>(k);
    EXPECT_TRUE(kept);
    values.grow_to(3000100);
    EXPECT_EQ(values[3000100], 0.0f);
}

// The entries of one array appended to another a piece at a time, over pieces whole and
// cut and from a heap block and a large one: all arrive in order, those beyond the count
// are left behind, and the source ends empty.
TEST(PageMemory, AppendTakingMovesTheEntriesAndEmptiesTheSource)
{
    for (const Integer n : {Integer{0}, Integer{1000}, Integer{3} << 19, (Integer{3} << 19) + 7}) {
        SCOPED_TRACE(n);
        GrowingArray<Single> into(5);
        into[5] = -5.0f;
        GrowingArray<Single> from(0);
        from.grow_to(n + 3);
        for (Integer k = 1; k <= n + 3; ++k)
            from[k] = static_cast<Single>(k);
        into.append_taking(from, n);
        EXPECT_EQ(from.size(), 0);
        ASSERT_EQ(into.size(), 5 + n);
        EXPECT_EQ(into[5], -5.0f);
        bool kept = true;
        for (Integer k = 1; k <= n; ++k)
            kept = kept && into[5 + k] == static_cast<Single>(k);
        EXPECT_TRUE(kept);
    }
}

// A long recording moves an array of the state out of its first room. The room then goes
// back to the system, while the state's other blocks keep their memory and their
// entries; blocks taken later read 0.
TEST(PageMemory, TheRoomAnArrayGrowsOutOfGoesBackToTheSystem)
{
    auto s = make_evaluation_state();
    for (Integer k = 1; k <= initial_values; ++k)
        s->messwerte[k] = static_cast<Single>(k);
    for (Integer k = 1; k <= initial_pairs; ++k)
        s->kraftpaare[k] = ForcePair{static_cast<Single>(k), -static_cast<Single>(k)};
    s->dichte_matrix(201, 201) = 7.0f;
    const Single* const room = s->messwerte.begin();
    const std::size_t room_bytes = sizeof(Single) * static_cast<std::size_t>(initial_values);
    ASSERT_TRUE(resident(room, room_bytes));

    s->messwerte.grow_to(initial_values + 1);
    ASSERT_NE(s->messwerte.begin(), room);
    EXPECT_EQ(resident_pages(room, room_bytes), 0u);

    EXPECT_TRUE(resident(s->kraftpaare.begin(), sizeof(ForcePair) * static_cast<std::size_t>(initial_pairs)));
    EXPECT_TRUE(resident(s.get(), sizeof(EvaluationState)));
    bool kept = s->messwerte[initial_values + 1] == 0.0f && s->dichte_matrix(201, 201) == 7.0f;
    for (Integer k = 1; k <= initial_values; ++k)
        kept = kept && s->messwerte[k] == static_cast<Single>(k);
    for (Integer k = 1; k <= initial_pairs; ++k)
        kept = kept && s->kraftpaare[k].first == static_cast<Single>(k)
               && s->kraftpaare[k].second == -static_cast<Single>(k);
    EXPECT_TRUE(kept);

    // A second state takes what is left of the page, or a page of its own.
    auto t = make_evaluation_state();
    bool zero = t->dichte_matrix(201, 201) == 0.0f;
    for (Integer k = 1; k <= initial_values; ++k)
        zero = zero && t->messwerte[k] == 0.0f;
    EXPECT_TRUE(zero);
    t->messwerte[initial_values] = 1.0f;
    EXPECT_EQ(t->messwerte[initial_values], 1.0f);
}

// Memory given back to the system and taken again by a later block goes back once more
// when that block is given back: the block's pages are in memory while it is used and
// out of it after, while the block before it keeps its own.
TEST(PageMemory, ABlockOnPagesGivenBackGoesBackAgain)
{
    const std::size_t bytes = page_block_bytes;
    auto* const first = static_cast<unsigned char*>(allocate_block(bytes));
    std::memset(first, 1, bytes);
    give_back_unused_block_memory();  // the shared page's untaken rest
    auto* const later = static_cast<unsigned char*>(allocate_block(bytes));
    std::memset(later, 2, bytes);
    EXPECT_TRUE(resident(later, bytes));
    release_block(later, bytes);
    give_back_unused_block_memory();
    EXPECT_EQ(resident_pages(later, bytes), 0u);
    EXPECT_TRUE(resident(first, bytes));
    EXPECT_TRUE(first[0] == 1 && first[bytes - 1] == 1);
    release_block(first, bytes);
}

}  // namespace
}  // namespace vordalix
