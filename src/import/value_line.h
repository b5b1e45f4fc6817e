// SPDX-License-Identifier: MIT
#pragma once
// The common value line of a data section read whole, eight bytes at a time: an optional
// "-", at most seven digits, optionally the decimal point and at most seven more, the one
// character every value is followed by, and the CR (with its LF) that ends the line, as
// "-12.345 \r\n". Such a line gives exactly the value the general route gives; every
// other line (blanks or "+" in front, an exponent, more digits, an empty line, a value
// right before the CR) is left to the general route. The line ends are found 64 bytes at
// a time, so that where a line starts never waits for the digits of the line before.
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "import/file_number_text.h"

namespace vordalix {

namespace detail {

static_assert(std::endian::native == std::endian::little, "the digits of a word are read from its low end");

inline std::uint64_t load_word(const char* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

// How many of the word's bytes, from its first, are digits (8: all of them).
inline unsigned leading_digits(std::uint64_t word)
{
    constexpr std::uint64_t high_nibbles = 0xF0F0F0F0F0F0F0F0ULL;
    constexpr std::uint64_t threes = 0x3030303030303030ULL;
    // A byte is a digit when its high nibble is 3 and adding 6 to it leaves that so.
    // A carry out of a byte of FA hex or more reaches only bytes after a non-digit.
    const std::uint64_t other = ((word & high_nibbles) ^ threes)
                                | (((word + 0x0606060606060606ULL) & high_nibbles) ^ threes);
    // The high bit of each byte of other that is not 0.
    const std::uint64_t marks = (other | ((other & 0x7F7F7F7F7F7F7F7FULL) + 0x7F7F7F7F7F7F7F7FULL))
                                & 0x8080808080808080ULL;
    return static_cast<unsigned>(std::countr_zero(marks)) / 8;
}

// The number the first count (0 .. 7) bytes of the word spell, all of them digits.
inline std::uint64_t digits_value(std::uint64_t word, unsigned count)
{
    if (count == 0)
        return 0;
    // The digits moved to the top of the word, zeros before them; then pairs, fours and
    // eights of digits are joined in three multiplications.
    std::uint64_t d = (word - 0x3030303030303030ULL) << (8 * (8 - count));
    d = (d * 10 + (d >> 8)) & 0x00FF00FF00FF00FFULL;
    d = (d * 100 + (d >> 16)) & 0x0000FFFF0000FFFFULL;
    d = (d * 10000 + (d >> 32)) & 0x00000000FFFFFFFFULL;
    return d;
}

inline constexpr std::uint64_t small_powers_of_ten[8] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

}  // namespace detail

// The bytes a plain value line may use beyond its first, read or not: a caller passes a
// line only when at least this many bytes follow its start.
inline constexpr std::size_t plain_value_line_reach = 24;

// Reads the plain value of the line from p to cr, the first CR at or after p: its value
// into value, true; false (value untouched) when the line is not plain. point is the
// decimal separator, "," or "."; a "." is a decimal point under both.
inline bool read_plain_value(const char* p, const char* cr, char point, Single& value)
{
    const bool negative = *p == '-';
    p += negative;
    const std::uint64_t whole_word = detail::load_word(p);
    const unsigned whole_digits = detail::leading_digits(whole_word);
    if (whole_digits == 8)
        return false;
    std::uint64_t m = detail::digits_value(whole_word, whole_digits);
    p += whole_digits;
    unsigned fraction_digits = 0;
    if (*p == '.' || *p == point) {
        ++p;
        const std::uint64_t fraction_word = detail::load_word(p);
        fraction_digits = detail::leading_digits(fraction_word);
        if (fraction_digits == 8)
            return false;
        m = m * detail::small_powers_of_ten[fraction_digits] + detail::digits_value(fraction_word, fraction_digits);
        p += fraction_digits;
    }
    // No digit at all, or not exactly one character between the value and the CR.
    if (whole_digits + fraction_digits == 0 || p + 1 != cr)
        return false;
    ShortDecimal d;
    d.m = m;
    d.e = m == 0 ? 0 : -static_cast<std::int64_t>(fraction_digits);
    d.negative = negative;
    // Fourteen digits at most: a Single always holds the value.
    short_decimal_to_single(d, value);
    return true;
}

// The start of the line after the one that ends at the CR at cr.
inline const char* after_line_end(const char* cr) { return cr + 1 + (cr[1] == '\n'); }

// The bytes line_ends looks at.
inline constexpr std::size_t line_end_window = 64;

// A bit for each CR among the 64 bytes from p, the lowest bit for p[0].
inline std::uint64_t line_ends(const char* p)
{
    std::uint64_t ends = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    for (unsigned k = 0; k < 4; ++k) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        const auto bits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, cr)));
        ends |= static_cast<std::uint64_t>(bits) << (16 * k);
    }
#else
    for (unsigned k = 0; k < line_end_window; ++k)
        ends |= static_cast<std::uint64_t>(p[k] == '\r') << k;
#endif
    return ends;
}

}  // namespace vordalix
