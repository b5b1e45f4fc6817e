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

// The longest text kept: every text of a Single the program writes is shorter (the
// number text's "-1,17549435082229E-38" has 21 characters).
inline constexpr std::size_t longest_single_text = 24;
// Room a converter may use at out.
inline constexpr std::size_t single_converter_room = 64;
// Writes value's text at out and returns its length (at most longest_single_text).
using SingleConverter = std::size_t (*)(char* out, Single value);

// One converted text, put by copying all its room at once.
class KeptSingleText {
public:
    KeptSingleText() = default;
    // The text convert gives for value; a converter that breaks its bound raises
    // std::length_error, a fault of the program, never of the data.
    KeptSingleText(SingleConverter convert, Single value);

    // Writes the text at out, where longest_single_text bytes must be free (they are all
    // stored to), and returns the end of the text.
    char* put(char* out) const
    {
        std::memcpy(out, text_.data(), longest_single_text);
        return out + length_;
    }
    // 0 for a text not yet converted: every text has a character.
    std::size_t length() const { return length_; }

private:
    std::array<char, longest_single_text> text_{};
    std::uint32_t length_ = 0;
};

class SingleTextCache {
public:
    explicit SingleTextCache(SingleConverter convert) : convert_(convert), zero_(convert, 0.0f) {}

    // Writes value's text at out, where longest_single_text bytes must be free (they are
    // all stored to), and returns the end of the text.
    char* put(char* out, Single value)
    {
        const auto bits = std::bit_cast<std::uint32_t>(value);
        // Most cells of a density matrix are empty: 0 has its own place, found without a hash.
        if (bits == 0)
            return zero_.put(out);
        Entry& entry = entries_[slot(bits)];
        if (entry.text.length() == 0 || entry.bits != bits)
            fill(entry, bits, value);
        return entry.text.put(out);
    }

private:
    struct Entry {
        std::uint32_t bits = 0;
        KeptSingleText text;
    };
    static constexpr int slot_bits = 10;

    // Fibonacci hashing: neighbouring patterns (class values differ in a few bits of
    // their significands) spread over the table.
    static std::size_t slot(std::uint32_t bits) { return (bits * 0x9E3779B1u) >> (32 - slot_bits); }

    void fill(Entry& entry, std::uint32_t bits, Single value);

    SingleConverter convert_;
    KeptSingleText zero_;
    std::array<Entry, std::size_t{1} << slot_bits> entries_{};
};

}  // namespace vordalix
