// SPDX-License-Identifier: MIT
#pragma once
// Texts of Singles kept by bit pattern, for writers that put the same values many times:
// a density matrix's class values stand in every row of a table, and most of its cells
// hold 0 or a small count. Each distinct value is converted once and then copied. A
// cache belongs to one writer at a time; it holds no state shared between threads.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "state/storage_types.h"

namespace vordalix {

class SingleTextCache {
public:
    // The longest text kept: every text of a Single the program writes is shorter (the
    // number text's "-1,17549435082229E-38" has 21 characters).
    static constexpr std::size_t longest_text = 24;
    // Room the converter may use at out.
    static constexpr std::size_t converter_room = 64;
    // Writes value's text at out and returns its length (at most longest_text).
    using Converter = std::size_t (*)(char* out, Single value);

    explicit SingleTextCache(Converter convert) : convert_(convert) {}

    // Writes value's text at out, where longest_text bytes must be free (they are all
    // stored to), and returns the end of the text.
    char* put(char* out, Single value)
    {
        const auto bits = std::bit_cast<std::uint32_t>(value);
        Entry& entry = entries_[slot(bits)];
        if (entry.length == 0 || entry.bits != bits)
            fill(entry, bits, value);
        std::memcpy(out, entry.text.data(), longest_text);
        return out + entry.length;
    }

private:
    struct Entry {
        std::uint32_t bits = 0;
        std::uint32_t length = 0;  // 0: empty (every text has a character)
        std::array<char, longest_text> text{};
    };
    static constexpr int slot_bits = 10;

    // Fibonacci hashing: neighbouring patterns (class values differ in a few bits of
    // their significands) spread over the table.
    static std::size_t slot(std::uint32_t bits) { return (bits * 0x9E3779B1u) >> (32 - slot_bits); }

    void fill(Entry& entry, std::uint32_t bits, Single value);

    Converter convert_;
    std::array<Entry, std::size_t{1} << slot_bits> entries_{};
};

}  // namespace vordalix
