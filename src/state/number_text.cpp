// SPDX-License-Identifier: MIT
#include "state/number_text.h"

#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>

#include "state/app_error.h"
#include "state/quoted_input.h"

namespace vordalix {

namespace {

char g_separator = ',';

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// strtold under the "C" locale whatever the process locale is (Qt sets it from the environment).
locale_t c_locale()
{
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

}  // namespace

char decimal_separator() { return g_separator; }

void set_decimal_separator(char separator) { g_separator = separator; }

void punkt_in_komma_umwandeln(std::string& text)
{
    const char separator = decimal_separator();
    for (char& c : text)
        if (c == '.')
            c = separator;
}

DecimalDigits decimal_digits_15_general(Extended value)
{
    DecimalDigits d;
    if (value == 0.0L || std::isnan(value) || std::isinf(value))
        return d;
    d.zero = false;
    d.negative = std::signbit(value);
    // 18 significant digits, correctly rounded (glibc's printf is exact: nearest, tie to even).
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(value));
    char digits18[18];
    digits18[0] = buf[0];
    std::memcpy(digits18 + 1, buf + 2, 17);
    int exp10 = std::atoi(buf + 20);  // buf: d.ddddddddddddddddde±x
    // Then 15 digits, the 16th deciding.
    char out[15];
    std::memcpy(out, digits18, 15);
    if (digits18[15] >= '5') {
        int k = 14;
        while (k >= 0 && out[k] == '9') {
            out[k] = '0';
            --k;
        }
        if (k >= 0) {
            ++out[k];
        } else {
            out[0] = '1';
            ++exp10;
        }
    }
    std::memcpy(d.digits, out, 15);
    d.exponent = exp10 + 1;  // 0.d1d2... × 10^exponent
    return d;
}

namespace {

__extension__ typedef unsigned __int128 UInt128;

// 10^k for k = 0..38 (10^38 is the largest power of ten below 2^128).
constexpr std::array<UInt128, 39> make_powers_of_ten()
{
    std::array<UInt128, 39> p{};
    p[0] = 1;
    for (std::size_t k = 1; k < p.size(); ++k)
        p[k] = p[k - 1] * 10;
    return p;
}
constexpr std::array<UInt128, 39> powers_of_ten = make_powers_of_ten();

// 5^t for t = 0..55 (5^55 is the largest power of five below 2^128).
constexpr std::array<UInt128, 56> make_powers_of_five()
{
    std::array<UInt128, 56> p{};
    p[0] = 1;
    for (std::size_t t = 1; t < p.size(); ++t)
        p[t] = p[t - 1] * 5;
    return p;
}
constexpr std::array<UInt128, 56> powers_of_five = make_powers_of_five();

// The largest M with M·5^t below 2^128, so that the fit test needs no multiplication.
constexpr std::array<UInt128, 56> make_largest_multipliers()
{
    std::array<UInt128, 56> largest{};
    for (std::size_t t = 0; t < largest.size(); ++t)
        largest[t] = ~UInt128{0} / powers_of_five[t];
    return largest;
}
constexpr std::array<UInt128, 56> largest_multipliers = make_largest_multipliers();

static_assert(powers_of_ten[38] / 10 == powers_of_ten[37]);
static_assert(powers_of_five[55] / 5 == powers_of_five[54]);
static_assert(largest_multipliers[55] == 1);

int bit_width_128(UInt128 n)
{
    const auto high = static_cast<std::uint64_t>(n >> 64);
    if (high != 0)
        return 64 + static_cast<int>(std::bit_width(high));
    return static_cast<int>(std::bit_width(static_cast<std::uint64_t>(n)));
}

// Decimal digits of n > 0. 1233/4096 is just below log10(2), so the estimate is the
// count or one less.
int decimal_digit_count(UInt128 n)
{
    const int estimate = (bit_width_128(n) * 1233) >> 12;
    return n < powers_of_ten[static_cast<std::size_t>(estimate)] ? estimate : estimate + 1;
}

constexpr std::uint64_t ten_to_8 = 100'000'000ULL;
constexpr std::uint64_t ten_to_14 = 100'000'000'000'000ULL;
constexpr std::uint64_t ten_to_15 = 1'000'000'000'000'000ULL;
constexpr std::uint64_t ascii_zeros = 0x3030303030303030ULL;

// 15 significant digits as a number: value = ±0.d1 d2 ... d15 × 10^exponent, where
// digits = d1 d2 ... d15 lies in [10^14, 10^15).
struct Decimal15 {
    std::uint64_t digits = 0;
    int exponent = 0;
    bool negative = false;
};

// The exact route (see decimal_digits_15_exact in the header).
inline bool exact_decimal_15(Extended value, Decimal15& result)
{
    static_assert(std::numeric_limits<Extended>::digits == 64 && sizeof(Extended) >= 10);
    // The x87 layout: bytes 0..7 the significand with its explicit leading bit, bytes
    // 8..9 the sign and the exponent biased by 16383. value = M × 2^(exponent - 16383 - 63).
    std::uint64_t significand = 0;
    std::uint16_t sign_exponent = 0;
    unsigned char bytes[sizeof(Extended)];
    std::memcpy(bytes, &value, sizeof value);
    std::memcpy(&significand, bytes, sizeof significand);
    std::memcpy(&sign_exponent, bytes + 8, sizeof sign_exponent);
    const int biased = sign_exponent & 0x7fff;
    // Zero, denormals, infinities, NaN and unnormals are left to the general route.
    if (biased == 0 || biased == 0x7fff || (significand >> 63) == 0)
        return false;
    const int trailing = std::countr_zero(significand);
    significand >>= trailing;
    const int binary_exponent = biased - 16383 - 63 + trailing;

    // value = whole / 10^fraction_digits exactly, whole an integer below 2^128.
    UInt128 whole = 0;
    int fraction_digits = 0;
    if (binary_exponent >= 0) {
        if (static_cast<int>(std::bit_width(significand)) + binary_exponent > 128)
            return false;
        whole = static_cast<UInt128>(significand) << binary_exponent;
    } else {
        // M·2^-t = M·5^t / 10^t.
        const int t = -binary_exponent;
        if (t >= static_cast<int>(powers_of_five.size())
            || significand > largest_multipliers[static_cast<std::size_t>(t)])
            return false;
        whole = static_cast<UInt128>(significand) * powers_of_five[static_cast<std::size_t>(t)];
        fraction_digits = t;
    }

    // The leading 18 digits, rounded to nearest with a tie to even. Every digit is
    // known, so a dropped part of exactly half of the last kept unit is a true tie.
    const int count = decimal_digit_count(whole);
    int exponent = count - fraction_digits;  // value = 0.d1 d2 ... × 10^exponent
    std::uint64_t digits18 = 0;
    if (count <= 18) {
        digits18 = static_cast<std::uint64_t>(whole)
                   * static_cast<std::uint64_t>(powers_of_ten[static_cast<std::size_t>(18 - count)]);
    } else if (whole >> 64 == 0) {
        // Up to 20 digits: 64-bit arithmetic.
        const auto small = static_cast<std::uint64_t>(whole);
        const auto unit = static_cast<std::uint64_t>(powers_of_ten[static_cast<std::size_t>(count - 18)]);
        digits18 = small / unit;
        const std::uint64_t dropped = small - digits18 * unit;
        // unit is 10 or 100: twice the dropped part cannot overflow.
        if (2 * dropped > unit || (2 * dropped == unit && (digits18 & 1) != 0))
            ++digits18;
    } else {
        const UInt128 unit = powers_of_ten[static_cast<std::size_t>(count - 18)];
        const UInt128 kept = whole / unit;
        const UInt128 dropped = whole - kept * unit;
        digits18 = static_cast<std::uint64_t>(kept);
        if (2 * dropped > unit || (2 * dropped == unit && (digits18 & 1) != 0))
            ++digits18;
    }

    // Then 15 digits, a 16th digit of 5 or more rounding up. A carry of the 18 digits
    // to 10^18 gives 10^15 here and is taken back to 10^14 with the exponent raised.
    std::uint64_t digits15 = digits18 / 1000;
    if (digits18 % 1000 >= 500)
        ++digits15;
    if (digits15 == ten_to_15) {
        digits15 = ten_to_14;
        ++exponent;
    }
    result.digits = digits15;
    result.exponent = exponent;
    result.negative = (sign_exponent >> 15) != 0;
    return true;
}

static_assert(std::endian::native == std::endian::little, "the digit words are laid out little-endian");

// The 8 digits of n < 10^8, one per byte (values 0..9, the first digit in the lowest
// byte), computed in registers: the two halves of 4 digits side by side in 32-bit
// lanes, then split into 2-digit quarters and single digits with multiplications that
// divide by 100 and by 10 exactly in the ranges involved (checked for every n < 10^8).
std::uint64_t eight_digits(std::uint32_t n)
{
    std::uint64_t x = (n / 10000) | (static_cast<std::uint64_t>(n % 10000) << 32);
    const std::uint64_t hundreds = ((x * 10486) >> 20) & 0x0000007F0000007FULL;  // each half / 100
    x = ((x - hundreds * 100) << 16) | hundreds;
    const std::uint64_t tens = ((x * 103) >> 10) & 0x000F000F000F000FULL;  // each quarter / 10
    return ((x - tens * 10) << 8) | tens;
}

// The 15 digits d1..d15 as two words of ASCII: first holds d1..d8, last d9..d15 and a
// '0' in its top byte; significant is the count without trailing zeros (1..15). Words
// rather than a char array, so the text is built from registers and never read back
// from bytes just written.
struct DigitWords {
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    int significant = 0;
};

DigitWords digit_words(std::uint64_t digits15)
{
    const std::uint64_t sixteen = digits15 * 10;  // d1..d15 and a zero: two halves of 8 digits
    const std::uint64_t first = eight_digits(static_cast<std::uint32_t>(sixteen / ten_to_8));
    const std::uint64_t last = eight_digits(static_cast<std::uint32_t>(sixteen % ten_to_8));
    // A trailing zero digit is a zero byte at the top of the words; first is never 0 (d1 > 0).
    const int trailing_zeros = last != 0 ? std::countl_zero(last) / 8 - 1 : 7 + std::countl_zero(first) / 8;
    return {first | ascii_zeros, last | ascii_zeros, 15 - trailing_zeros};
}

// The same from the general route's characters.
DigitWords digit_words(const char (&digits)[15])
{
    DigitWords words;
    std::memcpy(&words.first, digits, 8);
    char last[8];
    std::memcpy(last, digits + 8, 7);
    last[7] = '0';
    std::memcpy(&words.last, last, 8);
    words.significant = 15;
    while (words.significant > 1 && digits[words.significant - 1] == '0')
        --words.significant;
    return words;
}

// Stores 16 bytes at out: the digits from d(skip+1) on (skip 0..14), the '0' after d15,
// then zero bytes; whatever lies past the text is overwritten or cut off later.
void store_digits(char* out, const DigitWords& words, int skip)
{
    const UInt128 all = (static_cast<UInt128>(words.last) << 64) | words.first;
    const UInt128 rest = all >> (8 * skip);
    const auto low = static_cast<std::uint64_t>(rest);
    const auto high = static_cast<std::uint64_t>(rest >> 64);
    std::memcpy(out, &low, 8);
    std::memcpy(out + 8, &high, 8);
}

constexpr std::size_t real_text_capacity = real_text_room;

// Writes the text of value into out and returns its length: 15 significant digits,
// trailing zeros dropped, fixed for exponents -3..15, otherwise scientific "d,dddE-5".
std::size_t write_real_text(char* out, Extended value)
{
    Decimal15 decimal;
    DigitWords words;
    if (exact_decimal_15(value, decimal)) {
        words = digit_words(decimal.digits);
    } else {
        const DecimalDigits d = decimal_digits_15_general(value);
        if (d.zero) {
            out[0] = '0';
            return 1;
        }
        words = digit_words(d.digits);
        decimal.exponent = d.exponent;
        decimal.negative = d.negative;
    }
    char* p = out;
    if (decimal.negative)
        *p++ = '-';
    const int count = words.significant;
    const int e = decimal.exponent;
    if (e >= -3 && e <= 15) {
        if (e <= 0) {
            // "0," and -e zeros, then the digits.
            const std::uint64_t zeros = ascii_zeros;
            std::memcpy(p + 2, &zeros, 8);
            p[0] = '0';
            p[1] = g_separator;
            p += 2 - e;
            store_digits(p, words, 0);
            p += count;
        } else if (count <= e) {
            // A whole number: its digits beyond count are the zeros it needs up to e.
            store_digits(p, words, 0);
            p += e;
        } else {
            store_digits(p, words, 0);
            p[e] = g_separator;
            store_digits(p + e + 1, words, e);
            p += count + 1;
        }
    } else {
        store_digits(p, words, 0);
        if (count > 1) {
            p[1] = g_separator;
            store_digits(p + 2, words, 1);
            p += count + 1;
        } else {
            p += 1;
        }
        *p++ = 'E';
        p = std::to_chars(p, out + real_text_capacity, e - 1).ptr;
    }
    return static_cast<std::size_t>(p - out);
}

// Writes a whole number of magnitude below 10^8 as its digits (at most 8 and a sign,
// stored as 8-byte words) and returns the length: the text the decimal routes give for
// it, since its digits are at most 15 and it stands in fixed form.
std::size_t write_whole_number(char* out, std::int32_t n)
{
    char* p = out;
    if (n < 0)
        *p++ = '-';
    const std::uint64_t digits = eight_digits(static_cast<std::uint32_t>(n < 0 ? -n : n));
    if (digits == 0) {
        out[0] = '0';  // also for −0, as the routes give it
        return 1;
    }
    // The first digit lies in the lowest byte: leading zero digits are zero bytes there.
    const int leading_zeros = std::countr_zero(digits) / 8;
    const std::uint64_t text = (digits | ascii_zeros) >> (8 * leading_zeros);
    std::memcpy(p, &text, 8);
    return static_cast<std::size_t>(p - out) + static_cast<std::size_t>(8 - leading_zeros);
}

}  // namespace

std::size_t write_single_real_text(char* out, Single value)
{
    // Below 2^24 every whole Single is an exact 32-bit integer of at most 8 digits.
    if (std::fabs(value) < 16777216.0f) {
        const auto whole = static_cast<std::int32_t>(value);
        if (static_cast<Single>(whole) == value)
            return write_whole_number(out, whole);
    }
    return write_real_text(out, static_cast<Extended>(value));
}

bool decimal_digits_15_exact(Extended value, DecimalDigits& digits)
{
    Decimal15 decimal;
    if (!exact_decimal_15(value, decimal))
        return false;
    const DigitWords words = digit_words(decimal.digits);
    char text[16];
    std::memcpy(text, &words.first, 8);
    std::memcpy(text + 8, &words.last, 8);
    std::memcpy(digits.digits, text, 15);
    digits.zero = false;
    digits.negative = decimal.negative;
    digits.exponent = decimal.exponent;
    return true;
}

DecimalDigits decimal_digits_15(Extended value)
{
    DecimalDigits d;
    if (decimal_digits_15_exact(value, d))
        return d;
    return decimal_digits_15_general(value);
}

std::string real_to_text(Extended value)
{
    char text[real_text_capacity];
    return std::string(text, write_real_text(text, value));
}

std::string integer_to_text(Integer value) { return std::to_string(value); }

namespace {

// Number text with point and comma as the characters that stand for the decimal
// separator (both the same one for number text of the settings).
bool read_real(std::string_view text, char point, char comma, Extended& value)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    std::string c_text;
    c_text.reserve(n + 1);
    if (i < n && (text[i] == '+' || text[i] == '-'))
        c_text += text[i++];
    bool mantissa = false;
    bool any_digit = false;
    while (i < n && is_digit(text[i])) {
        c_text += text[i++];
        mantissa = any_digit = true;
    }
    if (i < n && (text[i] == point || text[i] == comma)) {
        ++i;
        mantissa = true;
        c_text += '.';
        while (i < n && is_digit(text[i])) {
            c_text += text[i++];
            any_digit = true;
        }
    }
    if (!mantissa)
        return false;
    if (!any_digit)
        c_text += '0';  // a lone separator reads as 0
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        c_text += 'e';
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            c_text += text[i++];
        bool exponent_digit = false;
        while (i < n && is_digit(text[i])) {
            c_text += text[i++];
            exponent_digit = true;
        }
        if (!exponent_digit)
            return false;
    }
    while (i < n && text[i] == ' ')
        ++i;
    if (i != n)
        return false;
    errno = 0;
    const Extended v = strtold_l(c_text.c_str(), nullptr, c_locale());
    if (std::isinf(v) || std::isnan(v))
        return false;  // beyond the extended range
    value = v;
    return true;
}

}  // namespace

bool try_text_to_real(std::string_view text, Extended& value)
{
    return read_real(text, g_separator, g_separator, value);
}

bool try_file_number_to_real(std::string_view text, Extended& value) { return read_real(text, '.', ',', value); }

Extended file_number_to_real(std::string_view text)
{
    Extended v = 0;
    if (!try_file_number_to_real(text, v)) {
        std::string shown(text);
        punkt_in_komma_umwandeln(shown);
        throw AppError(real_conversion_error_text(shown), ErrorKind::conversion);
    }
    return v;
}

bool try_text_to_integer(std::string_view text, Integer& value)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    if (i < n && text[i] == '$') {
        ++i;
        if (i == n)
            return false;
        std::uint64_t bits = 0;
        for (; i < n; ++i) {
            const char c = text[i];
            int digit;
            if (is_digit(c))
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return false;
            bits = bits * 16 + static_cast<std::uint64_t>(digit);
            if (bits > 0xFFFFFFFFull)
                return false;
        }
        value = static_cast<Integer>(static_cast<std::uint32_t>(bits));
        return true;
    }
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (i == n)
        return false;
    std::int64_t magnitude = 0;
    for (; i < n; ++i) {
        if (!is_digit(text[i]))
            return false;
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > 2147483648LL)
            return false;
    }
    const std::int64_t v = negative ? -magnitude : magnitude;
    if (v > 2147483647LL)
        return false;
    value = static_cast<Integer>(v);
    return true;
}

std::string real_conversion_error_text(std::string_view text)
{
    return message_text::not_a_real_value(quoted_input(text));
}

std::string integer_conversion_error_text(std::string_view text)
{
    return message_text::not_an_integer_value(quoted_input(text));
}

Extended text_to_real(std::string_view text)
{
    Extended v = 0;
    if (!try_text_to_real(text, v))
        throw AppError(real_conversion_error_text(text), ErrorKind::conversion);
    return v;
}

Integer text_to_integer(std::string_view text)
{
    Integer v = 0;
    if (!try_text_to_integer(text, v))
        throw AppError(integer_conversion_error_text(text), ErrorKind::conversion);
    return v;
}

}  // namespace vordalix
