// SPDX-License-Identifier: MIT
#pragma once
// Numbers as the measurement file holds them, read by the rule of try_file_number_to_real
// ("," and "." both the decimal separator, whatever the settings). Reading them is the
// inner loop of the measurement file reader, so the common short forms ("-0.002", "12,5")
// take an exact short cut instead of the general conversion.
#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "state/checked_arithmetic.h"
#include "state/number_text.h"
#include "state/storage_types.h"

namespace vordalix {

namespace detail {

// 10^k for k = 0 .. 27; each is exact in Extended (5^27 < 2^64).
inline constexpr Extended powers_of_ten[28] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                               1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
                                               1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

// 10^-k for k = 0 .. 22, each the double nearest it.
inline constexpr double double_negative_powers_of_ten[23] = {1e0,   1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                                             1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15,
                                                             1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};

inline bool is_digit(char c) { return static_cast<unsigned char>(c - '0') <= 9; }

}  // namespace detail

// A number text of the short form: (−1)^negative × m × 10^e with m < 10^19 and |e| <= 27.
struct ShortDecimal {
    std::uint64_t m = 0;
    std::int64_t e = 0;
    bool negative = false;
};

// Recognises the short form: blanks, a sign, at most 19 significant digits with one "."
// or "," between them, an optional exponent, blanks, and a scale |e| <= 27. Every text
// it takes is a file's number. False when the text needs the general conversion: more
// digits, a larger scale, or a text that may be no number.
inline bool scan_short_decimal(std::string_view text, ShortDecimal& d)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end && *p == ' ')
        ++p;
    bool negative = false;
    if (p < end) {
        negative = *p == '-';
        p += negative || *p == '+';
    }
    // One loop over digits and the separator, so that a number costs one mispredicted
    // loop end rather than one per part. Leading zeros add nothing to m; every digit
    // after them counts as significant.
    const char* const mantissa_start = p;
    std::uint64_t m = 0;
    std::int64_t significant = 0;
    std::int64_t scale = 0;  // number of fraction digits
    bool fraction = false;
    for (; p < end; ++p) {
        const char c = *p;
        if (detail::is_digit(c)) {
            m = m * 10 + static_cast<unsigned>(c - '0');
            significant += (significant != 0) | (m != 0);  // m may wrap round to 0 past 19 digits
            scale += fraction;
        } else if ((c == ',' || c == '.') && !fraction) {
            fraction = true;
        } else {
            break;
        }
    }
    const bool mantissa = p != mantissa_start;
    // More than 19 digits may have wrapped m round; the general conversion takes them.
    if (!mantissa || significant > 19)
        return false;
    std::int64_t exponent = 0;
    if (p < end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool exponent_negative = false;
        if (p < end && (*p == '+' || *p == '-')) {
            exponent_negative = *p == '-';
            ++p;
        }
        if (p == end || !detail::is_digit(*p))
            return false;
        while (p < end && detail::is_digit(*p)) {
            if (exponent < 1000000)
                exponent = exponent * 10 + (*p - '0');
            ++p;
        }
        if (exponent_negative)
            exponent = -exponent;
    }
    while (p < end && *p == ' ')
        ++p;
    if (p != end)
        return false;
    d.m = m;
    d.negative = negative;
    d.e = m == 0 ? 0 : exponent - scale;  // zero is zero at any scale
    return d.e >= -27 && d.e <= 27;
}

// The value correctly rounded to Extended: m and 10^|e| are exact there, so the one
// rounding of the multiplication or division is the correct rounding of the decimal
// value, as the general conversion gives it.
inline Extended short_decimal_value(const ShortDecimal& d)
{
    Extended v;
    if (d.m <= static_cast<std::uint64_t>(INT64_MAX)) {
        // The sign goes onto the integer, where it costs no branch.
        const auto sm = static_cast<std::int64_t>(d.m);
        v = static_cast<Extended>(d.negative ? -sm : sm);
        if (d.m == 0 && d.negative)
            v = -0.0L;
    } else {
        v = static_cast<Extended>(d.m);
        v = d.negative ? -v : v;
    }
    return d.e >= 0 ? v * detail::powers_of_ten[d.e] : v / detail::powers_of_ten[-d.e];
}

// The quick route of short_decimal_to_single for m <= 2^53 and 0 <= fraction_digits <= 22
// (the value m × 10^−fraction_digits): false (value untouched) when its double product
// lies too near a point halfway between two Singles to decide there. The sign goes onto
// the double as a bit, since rounding to nearest is symmetric, so that a random sign
// costs no branch.
inline bool quick_decimal_to_single(std::uint64_t m, unsigned fraction_digits, bool negative, Single& value)
{
    const double p = static_cast<double>(m) * detail::double_negative_powers_of_ten[fraction_digits];
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(p);
    // The 29 bits a Single drops: halfway points have only the top one set.
    const std::uint64_t dropped = bits & ((std::uint64_t{1} << 29) - 1);
    if (dropped - ((std::uint64_t{1} << 28) - 4) <= 8)
        return false;
    value = static_cast<Single>(std::bit_cast<double>(bits | (static_cast<std::uint64_t>(negative) << 63)));
    return true;
}

// The value rounded to Extended and then to Single, as a value read and stored into
// messwerte is. False when it is too large for a Single (the caller raises the error).
//
// Most values need no Extended arithmetic. For m <= 2^53 and e in -22 .. 0, m and
// 10^e rounded to double give the product p within 3 units in the last place (ulp) of
// double of the exact value q. Rounding to Single can only decide differently for two
// numbers that lie on different sides of a point halfway between two Singles; and the
// Extended value of q rounds differently from q itself only when it lands on such a
// point, which puts q within 2^-64 of it. So unless p lies within 4 ulp of a halfway
// point, p, q and the Extended value of q all round to the same Single; near one, the
// exact Extended route decides.
inline bool short_decimal_to_single(const ShortDecimal& d, Single& value)
{
    if (d.m <= (std::uint64_t{1} << 53) && d.e <= 0 && d.e >= -22
        && quick_decimal_to_single(d.m, static_cast<unsigned>(-d.e), d.negative, value))
        return true;
    const Extended v = short_decimal_value(d);
    // From 2^128 − 2^103 on, a value rounds to infinity as a Single.
    if (!(std::fabs(v) < 0x1p128L - 0x1p103L))
        return false;
    value = static_cast<Single>(v);
    return true;
}

// The short cut for Extended values; false (value untouched) when the text needs the
// general conversion.
inline bool fast_file_text_to_real(std::string_view text, Extended& value)
{
    ShortDecimal d;
    if (!scan_short_decimal(text, d))
        return false;
    value = short_decimal_value(d);
    return true;
}

// The value of a file's number: exactly what try_file_number_to_real gives, false when
// the text is no number.
inline bool try_file_text_to_real(std::string_view text, Extended& value)
{
    return fast_file_text_to_real(text, value) || try_file_number_to_real(text, value);
}

// A data value as messwerte stores it: the file's number rounded to Extended and then
// to Single. False when the text is no number; a value beyond the range of Single
// raises "Überlauf bei Gleitkomma-Operation".
inline bool try_file_text_to_single(std::string_view text, Single& value)
{
    ShortDecimal d;
    if (scan_short_decimal(text, d)) {
        if (!short_decimal_to_single(d, value))
            store_single(short_decimal_value(d));  // raises the overflow error
        return true;
    }
    Extended v;
    if (!try_file_number_to_real(text, v))
        return false;
    value = store_single(v);
    return true;
}

}  // namespace vordalix
