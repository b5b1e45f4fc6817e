#pragma once
// Numbers as the measurement file and the parameter file hold them: number text once
// every "." has been turned into the decimal separator. Reading them is the inner
// loop of the measurement file reader, so the common short forms ("-0.002", "12,5")
// take an exact short cut instead of the general conversion.
#include <cstdint>
#include <string_view>

#include "state/storage_types.h"

namespace vordalix {

namespace detail {

// 10^k for k = 0 .. 27; each is exact in Extended (5^27 < 2^64).
inline constexpr Extended powers_of_ten[28] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
    1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

inline bool is_digit(char c) { return static_cast<unsigned char>(c - '0') <= 9; }

}  // namespace detail

// The short cut: blanks, a sign, at most 19 significant digits with "." or the separator
// between them, an optional exponent, blanks. The digits form an exact 64-bit integer m
// and the value is m × 10^e or m / 10^e with 10^e exact, so the one rounding of that
// multiplication or division is the correct rounding of the decimal value, as the
// general conversion gives it. Returns false when the text needs the general
// conversion (more digits, a larger scale, or a text that may be no number at all);
// value is then untouched.
inline bool fast_file_text_to_real(std::string_view text, char separator, Extended& value)
{
    if (separator != ',' && separator != '.')
        return false;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end && *p == ' ')
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    std::uint64_t m = 0;
    int significant = 0;
    bool mantissa = false;
    while (p < end && detail::is_digit(*p)) {
        const auto digit = static_cast<unsigned>(*p - '0');
        if (m != 0 || digit != 0) {
            m = m * 10 + digit;
            ++significant;
        }
        mantissa = true;
        ++p;
    }
    std::int64_t scale = 0;  // number of fraction digits
    if (p < end && (*p == separator || *p == '.')) {
        mantissa = true;
        ++p;
        while (p < end && detail::is_digit(*p)) {
            const auto digit = static_cast<unsigned>(*p - '0');
            if (m != 0 || digit != 0) {
                m = m * 10 + digit;
                ++significant;
            }
            ++scale;
            ++p;
        }
    }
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
    if (m == 0) {
        value = negative ? -0.0L : 0.0L;
        return true;
    }
    const std::int64_t e = exponent - scale;
    Extended v;
    if (e >= 0 && e <= 27)
        v = static_cast<Extended>(m) * detail::powers_of_ten[e];
    else if (e < 0 && e >= -27)
        v = static_cast<Extended>(m) / detail::powers_of_ten[-e];
    else
        return false;
    value = negative ? -v : v;
    return true;
}

// The general conversion of a file's number: the text with every "." turned into the
// decimal separator, read as number text. False when that is no number.
bool slow_file_text_to_real(std::string_view text, Extended& value);

// The value of a file's number: exactly what try_text_to_real gives for the text once
// punkt_in_komma_umwandeln has been applied, false when that text is no number.
inline bool try_file_text_to_real(std::string_view text, char separator, Extended& value)
{
    return fast_file_text_to_real(text, separator, value) || slow_file_text_to_real(text, value);
}

}  // namespace vordalix
