// SPDX-License-Identifier: MIT
#pragma once
// The common value line of a data section read whole, a word at a time: an optional
// "-", at most seven digits, optionally the decimal point ("." or ",") and at most seven
// more, the one character every value is followed by, and the CR (with its LF) that ends
// the line, as "-12.345 \r\n". Such a line gives exactly the value the general route
// gives; every other line (blanks or "+" in front, an exponent, more digits, an empty
// line, a value right before the CR) is left to the general route. The line ends are
// found 64 bytes at a time, so that where a line starts never waits for the digits of the
// line before.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VORDALIX_FOUR_LINES 1
#endif

#include "import/file_number_text.h"
#include "state/processor_features.h"

namespace vordalix {

namespace detail {

static_assert(std::endian::native == std::endian::little, "the digits of a word are read from its low end");

inline std::uint64_t load_word(const char* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

// The value of each byte of the word as a digit: 0 .. 9 for the digits, more for any other.
inline std::uint64_t digit_values(std::uint64_t word) { return word ^ 0x3030303030303030ULL; }

// The high bit of each byte of the word that is no digit: of each byte whose digit value
// is above 9, from its low seven bits plus 118 (which carries nothing into the next byte)
// and from its own high bit.
inline std::uint64_t non_digit_marks(std::uint64_t word)
{
    const std::uint64_t v = digit_values(word);
    return (((v & 0x7F7F7F7F7F7F7F7FULL) + 0x7676767676767676ULL) | v) & 0x8080808080808080ULL;
}

// How many of the word's bytes, from its first, are digits (8: all of them).
inline unsigned leading_digits(std::uint64_t word)
{
    return static_cast<unsigned>(std::countr_zero(non_digit_marks(word))) / 8;
}

// How many of the word's bytes, from its last, are digits (8: all of them).
inline unsigned trailing_digits(std::uint64_t word)
{
    return static_cast<unsigned>(std::countl_zero(non_digit_marks(word))) / 8;
}

// The word moved up by bits (0 .. 64) bits, zeros coming in: in two halves, so that a
// move by the whole word needs no case of its own.
inline std::uint64_t shift_up(std::uint64_t word, unsigned bits) { return (word << (bits / 2)) << (bits - bits / 2); }

// The number that the digit values (0 .. 9) in the bytes of d spell, the first of them in
// the lowest byte that is not 0 and the last in the highest byte: pairs, fours and
// eights of digits joined in three multiplications.
inline std::uint64_t joined_digits(std::uint64_t d)
{
    d = (d * 10 + (d >> 8)) & 0x00FF00FF00FF00FFULL;
    d = (d * 100 + (d >> 16)) & 0x0000FFFF0000FFFFULL;
    return (d * 10000 + (d >> 32)) & 0x00000000FFFFFFFFULL;
}

// The number the last count (0 .. 8) bytes of the word spell, all of them digits.
inline std::uint64_t top_digits_value(std::uint64_t word, unsigned count)
{
    return joined_digits(digit_values(word) & shift_up(~std::uint64_t{0}, 8 * (8 - count)));
}

// The number the first count (1 .. 8) bytes of the word spell, all of them digits: their
// digit values moved to the top.
inline std::uint64_t leading_digits_value(std::uint64_t word, unsigned count)
{
    return joined_digits(digit_values(word) << (8 * (8 - count)));
}

// The number the first count (0 .. 8) bytes of the word spell, all of them digits.
inline std::uint64_t digits_value(std::uint64_t word, unsigned count)
{
    return top_digits_value(shift_up(word, 8 * (8 - count)), count);
}

inline constexpr std::uint64_t small_powers_of_ten[8] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

// For n = 0 .. 8: the low n bits set, those of a text's n bytes in a byte mask; and the
// low n bytes of a word set, the bytes before a point at byte n.
inline constexpr unsigned first_bits[9] = {0x00, 0x01, 0x03, 0x07, 0x0F, 0x1F, 0x3F, 0x7F, 0xFF};
inline constexpr std::int64_t first_bytes[9] = {
    0, 0xFF, 0xFFFF, 0xFFFFFF, 0xFFFFFFFF, 0xFFFFFFFFFF, 0xFFFFFFFFFFFF, 0xFFFFFFFFFFFFFF, -1};

}  // namespace detail

// The bytes a plain value line may use beyond its first, read or not: a caller passes a
// line only when at least this many bytes follow its start.
inline constexpr std::size_t plain_value_line_reach = 24;

namespace detail {

// The digits of a plain text of n (1 .. 15) bytes as one number m, and how many of them
// follow the point ("." or ","); false when the text is not plain. A text of one word has its point
// taken out and is read in one go; a longer one has its first eight bytes and its last
// ones read at once, and the digits before and after the point turned into numbers
// side by side.
inline bool plain_digits(const char* text, unsigned n, std::uint64_t& m, unsigned& fraction_digits)
{
    const std::uint64_t head = load_word(text);
    if (n <= 8) {
        const std::uint64_t marks = non_digit_marks(head) & (~std::uint64_t{0} >> (64 - 8 * n));
        if (marks == 0) {
            // Digits only.
            if (n == 8)
                return false;
            m = leading_digits_value(head, n);
            fraction_digits = 0;
            return true;
        }
        // Digits, the point, digits: the point is the one byte that is no digit.
        const auto whole_digits = static_cast<unsigned>(std::countr_zero(marks)) / 8;
        const char c = text[whole_digits];
        if ((marks & (marks - 1)) != 0 || (c != '.' && c != ',') || n == 1)
            return false;
        // The bytes after the point moved down onto it.
        const std::uint64_t before_point = (marks >> 7) - 1;
        m = leading_digits_value((head & before_point) | ((head >> 8) & ~before_point), n - 1);
        fraction_digits = n - 1 - whole_digits;
        return true;
    }
    // The last eight bytes of the text, which hold the digits after the point.
    const std::uint64_t tail = load_word(text + (n - 8));
    const unsigned whole_digits = leading_digits(head);
    fraction_digits = n - whole_digits - 1;
    if (whole_digits == 8 || (text[whole_digits] != '.' && text[whole_digits] != ',') || fraction_digits > 7
        || trailing_digits(tail) < fraction_digits)
        return false;
    m = digits_value(head, whole_digits) * small_powers_of_ten[fraction_digits]
        + top_digits_value(tail, fraction_digits);
    return true;
}

}  // namespace detail

// Reads the plain value of the line from p to cr, the first CR at or after p: its value
// into value, true; false (value untouched) when the line is not plain. "." and "," are
// both the decimal point, whatever the settings. The text of the value ends one
// character before the CR, so its length is known before any digit is looked at.
inline bool read_plain_value(const char* p, const char* cr, Single& value)
{
    const bool negative = *p == '-';
    const char* const text = p + negative;
    const std::ptrdiff_t length = cr - 1 - text;
    // At most seven digits, the point and seven more.
    if (length < 1 || length > 15)
        return false;
    std::uint64_t m = 0;
    unsigned fraction_digits = 0;
    if (!detail::plain_digits(text, static_cast<unsigned>(length), m, fraction_digits))
        return false;
    // Fourteen digits at most: m < 2^53, and a Single always holds the value.
    if (quick_decimal_to_single(m, fraction_digits, negative, value))
        return true;
    ShortDecimal d;
    d.m = m;
    d.e = m == 0 ? 0 : -static_cast<std::int64_t>(fraction_digits);
    d.negative = negative;
    short_decimal_to_single(d, value);
    return true;
}

// The start of the line after the one that ends at the CR at cr.
inline const char* after_line_end(const char* cr) { return cr + 1 + (cr[1] == '\n'); }

// Reads the plain values of two lines, from p1 to cr1 and from p2 to cr2, into values[0]
// and values[1], when the value text of each fits a word: true; false (values untouched)
// when either is not plain or longer, and the line-by-line route takes them. The values
// are read_plain_value's, the two lines in the two halves of a vector register: digits
// and points found by byte compares, the point taken out, the digits joined by
// multiply-adds, both values rounded to Single at once.
inline bool read_two_plain_values(const char* p1, const char* cr1, const char* p2, const char* cr2, Single* values)
{
#if defined(__SSE2__)
    const bool negative1 = *p1 == '-';
    const bool negative2 = *p2 == '-';
    const char* const text1 = p1 + negative1;
    const char* const text2 = p2 + negative2;
    const std::ptrdiff_t length1 = cr1 - 1 - text1;
    const std::ptrdiff_t length2 = cr2 - 1 - text2;
    if (length1 < 1 || length1 > 8 || length2 < 1 || length2 > 8)
        return false;
    const auto n1 = static_cast<unsigned>(length1);
    const auto n2 = static_cast<unsigned>(length2);
    const __m128i words = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(text1)),
                                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(text2)));
    // Digit values 0 .. 9 for the digits; the points are "." and ",".
    const __m128i digits = _mm_xor_si128(words, _mm_set1_epi8(0x30));
    const __m128i is_digit = _mm_cmpeq_epi8(_mm_min_epu8(digits, _mm_set1_epi8(9)), digits);
    const __m128i is_point = _mm_or_si128(_mm_cmpeq_epi8(words, _mm_set1_epi8('.')),
                                          _mm_cmpeq_epi8(words, _mm_set1_epi8(',')));
    const auto digit_bits = static_cast<unsigned>(_mm_movemask_epi8(is_digit));
    const auto point_bits = static_cast<unsigned>(_mm_movemask_epi8(is_point));
    // The bytes of each text that are no digit: points only, at most one in each; and
    // one to seven digits.
    const unsigned text_bits = detail::first_bits[n1] | (detail::first_bits[n2] << 8);
    const unsigned others = ~digit_bits & text_bits;
    const unsigned points1 = others & 0xFFu;
    const unsigned points2 = others >> 8;
    const unsigned k1 = n1 - (points1 != 0);
    const unsigned k2 = n2 - (points2 != 0);
    if ((others & ~point_bits) != 0 || (points1 & (points1 - 1)) != 0 || (points2 & (points2 - 1)) != 0 || k1 - 1 > 6
        || k2 - 1 > 6)
        return false;
    // The bytes before each point (all of the text when there is none); those after it
    // moved down onto it, then the digits of each half moved to its top.
    const unsigned whole1 = points1 != 0 ? static_cast<unsigned>(std::countr_zero(points1)) : n1;
    const unsigned whole2 = points2 != 0 ? static_cast<unsigned>(std::countr_zero(points2)) : n2;
    const __m128i keep = _mm_set_epi64x(detail::first_bytes[whole2], detail::first_bytes[whole1]);
    const __m128i joined = _mm_or_si128(_mm_and_si128(keep, digits), _mm_andnot_si128(keep, _mm_srli_epi64(digits, 8)));
    const __m128i up1 = _mm_sll_epi64(joined, _mm_cvtsi32_si128(static_cast<int>(8 * (8 - k1))));
    const __m128i up2 = _mm_sll_epi64(joined, _mm_cvtsi32_si128(static_cast<int>(8 * (8 - k2))));
    __m128i d = _mm_castpd_si128(_mm_move_sd(_mm_castsi128_pd(up2), _mm_castsi128_pd(up1)));
    // Pairs of digits (the first the more significant), fours, eights.
    d = _mm_and_si128(_mm_add_epi16(_mm_mullo_epi16(d, _mm_set1_epi16(10)), _mm_srli_epi16(d, 8)),
                      _mm_set1_epi16(0x00FF));
    d = _mm_madd_epi16(d, _mm_set1_epi32(0x00010064));  // 100 × first + second
    d = _mm_add_epi64(_mm_mul_epu32(d, _mm_set1_epi32(10000)), _mm_srli_epi64(d, 32));
    // Seven digits at most: each m fits 32 bits, and its double is exact.
    const __m128d m = _mm_cvtepi32_pd(_mm_shuffle_epi32(d, 0x08));
    const __m128d scale = _mm_set_pd(detail::double_negative_powers_of_ten[k2 - whole2],
                                     detail::double_negative_powers_of_ten[k1 - whole1]);
    // A decimal of seven digits at most lies dozens of units in the last place of its double
    // or more from any point halfway between two Singles, so the product rounds to the
    // Single that quick_decimal_to_single gives, and never needs the careful route.
    const __m128i bits = _mm_castpd_si128(_mm_mul_pd(m, scale));
    const __m128i signs = _mm_set_epi64x(static_cast<std::int64_t>(static_cast<std::uint64_t>(negative2) << 63),
                                         static_cast<std::int64_t>(static_cast<std::uint64_t>(negative1) << 63));
    const __m128 singles = _mm_cvtpd_ps(_mm_castsi128_pd(_mm_or_si128(bits, signs)));
    _mm_storel_pi(reinterpret_cast<__m64*>(values), singles);
    return true;
#else
    (void)p1, (void)cr1, (void)p2, (void)cr2, (void)values;
    return false;
#endif
}

#if defined(VORDALIX_FOUR_LINES)
// Whether the processor reads four lines at once (read_four_plain_values).
inline bool four_lines_at_once() { return vector_build_runs(VectorBuild::avx2); }

// Reads the plain values of four lines, from starts[i] to crs[i], into values[0 .. 3],
// when the value text of each fits a word: true; false (values untouched) when any is
// not plain or longer, and the two-line and one-line routes take them. The values are
// read_two_plain_values's, the four lines in the four quarters of a vector register: the
// points found by byte compares, the digits after a point moved down onto it, the digits
// joined by multiply-adds, the four products rounded to Single at once. Only on a
// processor with four_lines_at_once().
[[gnu::target("avx2,bmi,bmi2,popcnt")]] inline bool read_four_plain_values(const char* const starts[4],
                                                                           const char* const crs[4], Single* values)
{
    // Built from registers, not from memory just written: a vector load of four scalar
    // stores would wait for them.
    std::int64_t negative[4];
    std::int64_t length[4];
    std::int64_t words[4];
    bool fits = true;
    for (int i = 0; i < 4; ++i) {
        negative[i] = *starts[i] == '-';
        const char* const text = starts[i] + negative[i];
        length[i] = crs[i] - 1 - text;
        fits &= static_cast<std::uint64_t>(length[i] - 1) < 8;
        words[i] = static_cast<std::int64_t>(detail::load_word(text));
    }
    if (!fits)
        return false;
    const __m256i bytes = _mm256_set_epi64x(words[3], words[2], words[1], words[0]);
    const __m256i n = _mm256_set_epi64x(length[3], length[2], length[1], length[0]);
    // The bytes of each text: those whose place in its quarter lies below the length.
    const __m256i place = _mm256_set1_epi64x(0x0706050403020100LL);
    // The length spread over the bytes of its quarter.
    const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 8, 8, 8, 8, 8, 8, 8, 8, 0, 0, 0, 0, 0, 0, 0, 0, 8,
                                            8, 8, 8, 8, 8, 8, 8);
    const __m256i text = _mm256_cmpgt_epi8(_mm256_shuffle_epi8(n, spread), place);
    // Digit values 0 .. 9 for the digits; the points are "." and ",".
    const __m256i digits = _mm256_xor_si256(bytes, _mm256_set1_epi8(0x30));
    const __m256i is_digit = _mm256_cmpeq_epi8(_mm256_min_epu8(digits, _mm256_set1_epi8(9)), digits);
    const __m256i is_point = _mm256_or_si256(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('.')),
                                             _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(',')));
    const __m256i point = _mm256_and_si256(is_point, text);
    // Every byte of a text is a digit or a point.
    const auto others = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_andnot_si256(is_digit, text)));
    const auto points = static_cast<unsigned>(_mm256_movemask_epi8(point));
    if (others != points)
        return false;
    // From the point on in each quarter (nothing without one): the point spread upwards.
    __m256i from_point = point;
    from_point = _mm256_or_si256(from_point, _mm256_slli_epi64(from_point, 8));
    from_point = _mm256_or_si256(from_point, _mm256_slli_epi64(from_point, 16));
    from_point = _mm256_or_si256(from_point, _mm256_slli_epi64(from_point, 32));
    const __m256i one = _mm256_set1_epi8(1);
    const __m256i zero = _mm256_setzero_si256();
    // Per quarter: the points (at most one) and the bytes of the text from the point on.
    const __m256i point_count = _mm256_sad_epu8(_mm256_and_si256(point, one), zero);
    const __m256i tail_count = _mm256_sad_epu8(_mm256_and_si256(_mm256_and_si256(from_point, text), one), zero);
    const __m256i digit_count = _mm256_sub_epi64(n, point_count);  // 1 .. 7 digits
    const __m256i fraction_digits = _mm256_sub_epi64(tail_count, point_count);
    const __m256i bad = _mm256_or_si256(_mm256_cmpgt_epi64(point_count, _mm256_set1_epi64x(1)),
                                        _mm256_or_si256(_mm256_cmpgt_epi64(_mm256_set1_epi64x(1), digit_count),
                                                        _mm256_cmpgt_epi64(digit_count, _mm256_set1_epi64x(7))));
    if (_mm256_movemask_epi8(bad) != 0)
        return false;
    // The bytes after the point moved down onto it, then the digits of each quarter moved
    // to its top.
    const __m256i joined = _mm256_or_si256(_mm256_andnot_si256(from_point, digits),
                                           _mm256_and_si256(from_point, _mm256_srli_epi64(digits, 8)));
    __m256i d = _mm256_sllv_epi64(joined, _mm256_sub_epi64(_mm256_set1_epi64x(64), _mm256_slli_epi64(digit_count, 3)));
    // Pairs of digits (the first the more significant), fours, eights.
    d = _mm256_and_si256(_mm256_add_epi16(_mm256_mullo_epi16(d, _mm256_set1_epi16(10)), _mm256_srli_epi16(d, 8)),
                         _mm256_set1_epi16(0x00FF));
    d = _mm256_madd_epi16(d, _mm256_set1_epi32(0x00010064));  // 100 × first + second
    d = _mm256_add_epi64(_mm256_mul_epu32(d, _mm256_set1_epi32(10000)), _mm256_srli_epi64(d, 32));
    // Seven digits at most: each m fits 32 bits, and its double is exact.
    const __m256d m = _mm256_cvtepi32_pd(
        _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(d, _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6))));
    // 10^−f for f = 0 .. 7 from two registers of four doubles each, by permutes (a
    // gather is slow on many processors).
    const __m256i low_powers = _mm256_loadu_si256(
        reinterpret_cast<const __m256i*>(detail::double_negative_powers_of_ten));
    const __m256i high_powers = _mm256_loadu_si256(
        reinterpret_cast<const __m256i*>(detail::double_negative_powers_of_ten + 4));
    const __m256i pair_index = _mm256_slli_epi64(_mm256_and_si256(fraction_digits, _mm256_set1_epi64x(3)), 1);
    const __m256i dword_index = _mm256_add_epi64(_mm256_add_epi64(pair_index, _mm256_slli_epi64(pair_index, 32)),
                                                 _mm256_set1_epi64x(0x100000000LL));
    const __m256d scale = _mm256_blendv_pd(
        _mm256_castsi256_pd(_mm256_permutevar8x32_epi32(low_powers, dword_index)),
        _mm256_castsi256_pd(_mm256_permutevar8x32_epi32(high_powers, dword_index)),
        _mm256_castsi256_pd(_mm256_cmpgt_epi64(fraction_digits, _mm256_set1_epi64x(3))));
    // As in read_two_plain_values, the product rounds to quick_decimal_to_single's Single.
    const __m256i signs = _mm256_slli_epi64(_mm256_set_epi64x(negative[3], negative[2], negative[1], negative[0]), 63);
    const __m256i result = _mm256_or_si256(_mm256_castpd_si256(_mm256_mul_pd(m, scale)), signs);
    _mm_storeu_ps(values, _mm256_cvtpd_ps(_mm256_castsi256_pd(result)));
    return true;
}
#endif

// GCC 12 takes the unset register that its 512-bit intrinsics start from for a value
// that may be used uninitialised.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// Whether the processor reads the lines of a window at once (read_window_plain_values).
inline bool window_at_once() { return vector_build_runs(VectorBuild::avx512); }

// The bytes read_window_plain_values reads from its start on.
inline constexpr std::size_t window_reach = 128;

// How many lines read_window_plain_values took, and the bytes they fill with their ends.
struct WindowLines {
    unsigned lines = 0;
    unsigned bytes = 0;
};

// Reads the plain value lines that start the 64 bytes from p, up to eight and at most
// limit (1 .. 8) of them, each ended by its CR within the 64 bytes, into values: the
// lines before the first that is not plain or not wholly there (none when the first is
// not). The values are read_four_plain_values's, eight lines in the eighths of a 512-bit
// register; where the lines start is found from the bits of the CRs and the LFs after
// them, and the text of each line is moved into its eighth by a byte permute, so that no
// step waits for the line before. window_reach bytes from p must be readable. Only on a
// processor with window_at_once().
// The same with the line ends given: bit i of cr_bits set where p[i] is a CR, bit i of
// lf_bits where p[i + 1] is an LF (i = 0 .. 63), as read_window_plain_values finds them. A
// caller that knows them ahead (from line_end_bits) need not wait for this window's bytes
// to know where the next one starts.
[[gnu::target("avx2,bmi,bmi2,popcnt,avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2")]] inline WindowLines
read_window_plain_values_ending(const char* p, std::uint64_t cr_bits, std::uint64_t lf_bits, unsigned limit,
                                Single* values)
{
    const __m512i first = _mm512_loadu_si512(p);
    const __m512i second = _mm512_loadu_si512(p + 64);
    const __mmask64 crs = _cvtu64_mask64(cr_bits);
    const __mmask64 feeds = _cvtu64_mask64(lf_bits);
    const unsigned available = static_cast<unsigned>(std::popcount(static_cast<std::uint64_t>(crs)));
    const unsigned count = std::min({available, limit, 8u});
    if (count == 0)
        return {};
    const __m512i place = _mm512_set_epi8(63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45,
                                          44, 43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26,
                                          25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5,
                                          4, 3, 2, 1, 0);
    // Byte i: the place of the CR of line i, and the byte after each line's end (1 after
    // CR LF, else 0) added, so the next line starts at its byte i plus 1.
    const __m512i cr_at = _mm512_maskz_compress_epi8(crs, place);
    const __m512i feed_after = _mm512_maskz_compress_epi8(crs, _mm512_maskz_mov_epi8(feeds, _mm512_set1_epi8(1)));
    const __m512i next_start = _mm512_add_epi8(_mm512_add_epi8(cr_at, feed_after), _mm512_set1_epi8(1));
    // Byte i: the start of line i, 0 for the first.
    const __m512i start_at = _mm512_maskz_permutexvar_epi8(~__mmask64{1}, _mm512_sub_epi8(place, _mm512_set1_epi8(1)),
                                                           next_start);
    // Each line's bytes spread over its eighth: byte j of eighth i is from line i.
    const __m512i eighth = _mm512_set_epi8(7, 7, 7, 7, 7, 7, 7, 7, 6, 6, 6, 6, 6, 6, 6, 6, 5, 5, 5, 5, 5, 5, 5, 5, 4, 4,
                                           4, 4, 4, 4, 4, 4, 3, 3, 3, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1,
                                           1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m512i in_eighth = _mm512_and_si512(place, _mm512_set1_epi8(7));
    const __m512i line_start = _mm512_permutexvar_epi8(eighth, start_at);
    const __m512i line_cr = _mm512_permutexvar_epi8(eighth, cr_at);
    // A "-" at the start of a line: its text starts one byte later.
    const __mmask64 negative = _mm512_cmpeq_epi8_mask(_mm512_permutexvar_epi8(line_start, first),
                                                      _mm512_set1_epi8('-'));
    const __m512i text_start = _mm512_mask_add_epi8(line_start, negative, line_start, _mm512_set1_epi8(1));
    // The text ends one character before the CR; its length must be 1 .. 8.
    const __m512i length = _mm512_sub_epi8(_mm512_sub_epi8(line_cr, text_start), _mm512_set1_epi8(1));
    const __mmask64 fits = _mm512_cmplt_epu8_mask(_mm512_sub_epi8(length, _mm512_set1_epi8(1)), _mm512_set1_epi8(8));
    const __m512i bytes = _mm512_permutex2var_epi8(first, _mm512_add_epi8(text_start, in_eighth), second);
    const __mmask64 text = _mm512_cmplt_epu8_mask(in_eighth, length);
    // Digit values 0 .. 9 for the digits; the points are "." and ",".
    const __m512i digits = _mm512_xor_si512(bytes, _mm512_set1_epi8(0x30));
    const __mmask64 is_digit = _mm512_cmple_epu8_mask(digits, _mm512_set1_epi8(9));
    const __mmask64 point = (_mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('.'))
                             | _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(',')))
                            & text;
    // Bytes that are no digit, no point, or out of a line that does not fit, make their
    // line no plain one.
    const __mmask64 wrong = (text & ~is_digit & ~point) | ~fits;
    const __m512i point_bytes = _mm512_maskz_mov_epi8(point, _mm512_set1_epi8(-1));
    __m512i from_point = point_bytes;
    from_point = _mm512_or_si512(from_point, _mm512_slli_epi64(from_point, 8));
    from_point = _mm512_or_si512(from_point, _mm512_slli_epi64(from_point, 16));
    from_point = _mm512_or_si512(from_point, _mm512_slli_epi64(from_point, 32));
    const __m512i one = _mm512_set1_epi8(1);
    const __m512i zero = _mm512_setzero_si512();
    const __m512i point_count = _mm512_sad_epu8(_mm512_and_si512(point_bytes, one), zero);
    const __m512i tail_count = _mm512_sad_epu8(_mm512_maskz_mov_epi8(text, _mm512_and_si512(from_point, one)), zero);
    const __m512i text_count = _mm512_sad_epu8(_mm512_maskz_mov_epi8(text, one), zero);
    const __m512i digit_count = _mm512_sub_epi64(text_count, point_count);  // 1 .. 7 digits
    const __m512i fraction_digits = _mm512_sub_epi64(tail_count, point_count);
    const __mmask8 bad = _mm512_test_epi64_mask(_mm512_maskz_mov_epi8(wrong, _mm512_set1_epi8(-1)),
                                                _mm512_set1_epi8(-1))
                         | _mm512_cmpgt_epi64_mask(point_count, _mm512_set1_epi64(1))
                         | _mm512_cmplt_epi64_mask(digit_count, _mm512_set1_epi64(1))
                         | _mm512_cmpgt_epi64_mask(digit_count, _mm512_set1_epi64(7));
    const auto taken = static_cast<unsigned>(std::countr_zero(static_cast<unsigned>(bad) | (1u << count)));
    if (taken == 0)
        return {};
    // Where the line after the last one starts, from the bits alone: when every line is
    // taken, as is usual, the next window need not wait for the digits of this one.
    const auto last_cr = static_cast<unsigned>(
        std::countr_zero(_pdep_u64(std::uint64_t{1} << (count - 1), static_cast<std::uint64_t>(crs))));
    const unsigned all_bytes = last_cr + 1 + static_cast<unsigned>((static_cast<std::uint64_t>(feeds) >> last_cr) & 1);
    // The bytes after the point moved down onto it, then the digits of each eighth moved
    // to its top.
    const __m512i joined = _mm512_or_si512(_mm512_andnot_si512(from_point, digits),
                                           _mm512_and_si512(from_point, _mm512_srli_epi64(digits, 8)));
    __m512i d = _mm512_sllv_epi64(joined, _mm512_sub_epi64(_mm512_set1_epi64(64), _mm512_slli_epi64(digit_count, 3)));
    // Pairs of digits (the first the more significant), fours, eights.
    d = _mm512_and_si512(_mm512_add_epi16(_mm512_mullo_epi16(d, _mm512_set1_epi16(10)), _mm512_srli_epi16(d, 8)),
                         _mm512_set1_epi16(0x00FF));
    d = _mm512_madd_epi16(d, _mm512_set1_epi32(0x00010064));  // 100 × first + second
    d = _mm512_add_epi64(_mm512_mul_epu32(d, _mm512_set1_epi32(10000)), _mm512_srli_epi64(d, 32));
    // Seven digits at most: each m fits 32 bits, and its double is exact.
    const __m512d m = _mm512_cvtepi32_pd(_mm512_cvtepi64_epi32(d));
    const __m512d scale = _mm512_permutexvar_pd(fraction_digits,
                                                _mm512_loadu_pd(detail::double_negative_powers_of_ten));
    // As in read_two_plain_values, the product rounds to quick_decimal_to_single's Single.
    const __m512i signs = _mm512_maskz_mov_epi64(static_cast<__mmask8>(_pext_u64(negative, 0x0101010101010101ULL)),
                                                 _mm512_set1_epi64(std::int64_t{1} << 63));
    const __m512i result = _mm512_or_si512(_mm512_castpd_si512(_mm512_mul_pd(m, scale)), signs);
    _mm256_mask_storeu_ps(values, static_cast<__mmask8>((1u << taken) - 1),
                          _mm512_cvtpd_ps(_mm512_castsi512_pd(result)));
    if (taken == count)
        return {count, all_bytes};
    alignas(64) unsigned char starts[64];
    _mm512_store_si512(starts, next_start);
    return {taken, starts[taken - 1]};
}

// Reads the plain value lines that start the 64 bytes from p, as read_window_plain_values_ending
// with the line ends found here.
[[gnu::target("avx2,bmi,bmi2,popcnt,avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2")]] inline WindowLines
read_window_plain_values(const char* p, unsigned limit, Single* values)
{
    const __m512i first = _mm512_loadu_si512(p);
    const __m512i shifted = _mm512_loadu_si512(p + 1);
    const auto crs = static_cast<std::uint64_t>(_mm512_cmpeq_epi8_mask(first, _mm512_set1_epi8('\r')));
    const auto feeds = static_cast<std::uint64_t>(_mm512_cmpeq_epi8_mask(shifted, _mm512_set1_epi8('\n')));
    return read_window_plain_values_ending(p, crs, feeds, limit, values);
}

// The CRs and the LFs of the 64 bytes from p, one bit for each byte (the lowest for p[0]).
struct LineEndBits {
    std::uint64_t crs = 0;
    std::uint64_t lfs = 0;
};

[[gnu::target("avx2,bmi,bmi2,popcnt,avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2")]] inline LineEndBits
line_end_bits(const char* p)
{
    const __m512i bytes = _mm512_loadu_si512(p);
    return {static_cast<std::uint64_t>(_mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\r'))),
            static_cast<std::uint64_t>(_mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\n')))};
}

// The line ends of a piece of bytes for read_window_plain_values_ending, found 4 KB at a
// time ahead of the lines read: where the next window starts then follows from bits
// already at hand, and the windows' digits are read side by side instead of one after the
// other.
class LineEndsAhead {
public:
    LineEndsAhead(const char* piece, std::size_t size) : piece_(piece), chunks_(size / chunk) {}

    // The bits for the window at p; the 128 bytes from p lie in the piece.
    [[gnu::target("avx2,bmi,bmi2,popcnt,avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2")]] LineEndBits at(
        const char* p)
    {
        const auto offset = static_cast<std::size_t>(p - piece_);
        const std::size_t c = offset / chunk;
        const auto shift = static_cast<unsigned>(offset % chunk);
        if (c < first_ || c + 1 >= first_ + count_)
            find_ahead(c);
        const std::size_t k = c - first_;
        // CR bit i: byte i from p; LF bit i: byte i + 1 from p. Each from the chunk of p and
        // the next, moved in two steps so that no move is by the whole word.
        return {(crs_[k] >> shift) | ((crs_[k + 1] << (63 - shift)) << 1),
                ((lfs_[k] >> shift) >> 1) | (lfs_[k + 1] << (63 - shift))};
    }

private:
    static constexpr std::size_t chunk = 64;
    static constexpr std::size_t batch = 64;

    [[gnu::target("avx2,bmi,bmi2,popcnt,avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2")]] void find_ahead(
        std::size_t c)
    {
        first_ = c;
        count_ = std::min(batch, chunks_ - c);  // only chunks wholly in the piece
        for (std::size_t k = 0; k < count_; ++k) {
            const LineEndBits bits = line_end_bits(piece_ + chunk * (c + k));
            crs_[k] = bits.crs;
            lfs_[k] = bits.lfs;
        }
    }

    const char* piece_;
    std::size_t chunks_;
    std::size_t first_ = 0;
    std::size_t count_ = 0;
    std::uint64_t crs_[batch];
    std::uint64_t lfs_[batch];
};

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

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
