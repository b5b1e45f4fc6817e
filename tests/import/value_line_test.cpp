// SPDX-License-Identifier: MIT
#include "import/value_line.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "state/app_error.h"
#include "state/number_text.h"

namespace vordalix {
namespace {

// What the general route makes of the line that starts the bytes: the value of its text
// without the last character, none when that is no value (or the line holds none).
struct GeneralLine {
    std::optional<Single> value;
    std::size_t next = 0;  // where the next line starts
};

GeneralLine general_route(const std::string& bytes)
{
    GeneralLine line;
    const std::size_t cr = bytes.find('\r');
    line.next = cr + 1 + (bytes[cr + 1] == '\n' ? 1 : 0);
    if (cr <= 1)
        return line;
    Single value = 0;
    try {
        if (try_file_text_to_single(std::string_view(bytes).substr(0, cr - 1), value))
            line.value = value;
    } catch (const AppError&) {}
    return line;
}

// The plain route on the line at p as the reader takes it, from a window that starts
// there: its value and the start of the next line, or nullptr when it is not plain.
const char* read_plain_value_line(const char* p, Single& value)
{
    const std::uint64_t ends = line_ends(p);
    if (ends == 0)
        return nullptr;
    const char* const cr = p + std::countr_zero(ends);
    if (!read_plain_value(p, cr, value))
        return nullptr;
    return after_line_end(cr);
}

// The plain route on the line at the start of the bytes, with the bytes after it that it
// may read; whenever it takes a line, it must agree with the general route.
bool expect_plain_like_general(std::string bytes)
{
    bytes.append(line_end_window + plain_value_line_reach, 'x');
    Single value = 99.0f;
    const char* const next = read_plain_value_line(bytes.data(), value);
    if (next == nullptr) {
        EXPECT_EQ(value, 99.0f) << "value touched by a line left to the general route";
        return false;
    }
    const GeneralLine general = general_route(bytes);
    EXPECT_TRUE(general.value.has_value()) << '"' << bytes << '"';
    if (general.value) {
        EXPECT_EQ(value, *general.value) << '"' << bytes << '"';
        EXPECT_EQ(std::signbit(value), std::signbit(*general.value)) << '"' << bytes << '"';
    }
    EXPECT_EQ(static_cast<std::size_t>(next - bytes.data()), general.next) << '"' << bytes << '"';
    return true;
}

// The two-line route on the first two lines of the bytes, from a window that starts
// there: whenever it takes them, each value is the one-line route's, and that is the
// general route's. The values are left untouched when it does not.
bool expect_two_lines_like_one(std::string bytes)
{
    bytes.append(line_end_window + plain_value_line_reach, 'x');
    const std::uint64_t ends = line_ends(bytes.data());
    const std::uint64_t after_first = ends & (ends - 1);
    if (ends == 0 || after_first == 0)
        return false;
    const char* const cr1 = bytes.data() + std::countr_zero(ends);
    const char* const cr2 = bytes.data() + std::countr_zero(after_first);
    const char* const p2 = after_line_end(cr1);
    Single values[2] = {99.0f, 99.0f};
    if (!read_two_plain_values(bytes.data(), cr1, p2, cr2, values)) {
        EXPECT_EQ(values[0], 99.0f) << "value touched by lines left to the one-line route";
        EXPECT_EQ(values[1], 99.0f) << "value touched by lines left to the one-line route";
        return false;
    }
    for (const auto& [p, cr, value] :
         {std::tuple{static_cast<const char*>(bytes.data()), cr1, values[0]}, std::tuple{p2, cr2, values[1]}}) {
        Single one = 99.0f;
        EXPECT_TRUE(read_plain_value(p, cr, one)) << '"' << bytes << '"';
        EXPECT_EQ(std::bit_cast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(one)) << '"' << bytes << '"';
        const GeneralLine general = general_route(
            std::string(p, static_cast<const char*>(bytes.data() + bytes.size())));
        EXPECT_TRUE(general.value.has_value() && *general.value == value) << '"' << bytes << '"';
    }
    return true;
}

#if defined(VORDALIX_FOUR_LINES)
// The four-line route on the first four lines of the bytes, from a window that starts
// there: whenever it takes them, each value is the one-line route's, and that is the
// general route's. The values are left untouched when it does not.
bool expect_four_lines_like_one(std::string bytes)
{
    bytes.append(line_end_window + plain_value_line_reach, 'x');
    std::uint64_t ends = line_ends(bytes.data());
    if (std::popcount(ends) < 4)
        return false;
    const char* starts[4];
    const char* crs[4];
    const char* next = bytes.data();
    for (int i = 0; i < 4; ++i) {
        starts[i] = next;
        crs[i] = bytes.data() + std::countr_zero(ends);
        ends &= ends - 1;
        next = after_line_end(crs[i]);
    }
    Single values[4] = {99.0f, 99.0f, 99.0f, 99.0f};
    if (!read_four_plain_values(starts, crs, values)) {
        for (const Single v : values)
            EXPECT_EQ(v, 99.0f) << "value touched by lines left to the other routes";
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        Single one = 99.0f;
        EXPECT_TRUE(read_plain_value(starts[i], crs[i], one)) << '"' << bytes << '"' << " line " << i;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(values[i]), std::bit_cast<std::uint32_t>(one))
            << '"' << bytes << '"' << " line " << i;
        const GeneralLine general = general_route(
            std::string(starts[i], static_cast<const char*>(bytes.data() + bytes.size())));
        EXPECT_TRUE(general.value.has_value()
                    && std::bit_cast<std::uint32_t>(*general.value) == std::bit_cast<std::uint32_t>(values[i]))
            << '"' << bytes << '"' << " line " << i;
    }
    return true;
}
#endif

// The window route on the lines that start the bytes, taking at most limit: it must take
// every line before the first that the one-line route refuses or whose text is longer than
// a word, up to eight and only those whose CR lies within the window, each with the
// one-line route's value and the general route's, and pass over exactly their bytes.
// Returns the lines taken.
unsigned expect_window_like_one_at_a_time(std::string bytes, unsigned limit = 8)
{
    const std::size_t length = bytes.size();
    bytes.append(window_reach + plain_value_line_reach, 'x');
    Single values[8] = {99.0f, 99.0f, 99.0f, 99.0f, 99.0f, 99.0f, 99.0f, 99.0f};
    const WindowLines got = read_window_plain_values(bytes.data(), limit, values);
    // The lines the one-line route takes one after another, as the window should.
    unsigned expected = 0;
    std::size_t at = 0;
    while (expected < std::min(limit, 8u) && at < length) {
        const std::size_t cr = bytes.find('\r', at);
        if (cr >= line_end_window)
            break;
        Single one = 99.0f;
        const std::size_t text = at + (bytes[at] == '-' ? 1 : 0);
        if (cr < text + 2 || cr - 1 - text > 8 || !read_plain_value(bytes.data() + at, bytes.data() + cr, one))
            break;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(values[expected]), std::bit_cast<std::uint32_t>(one))
            << '"' << bytes.substr(0, length) << '"' << " line " << expected;
        const GeneralLine general = general_route(bytes.substr(at));
        EXPECT_TRUE(general.value.has_value()
                    && std::bit_cast<std::uint32_t>(*general.value) == std::bit_cast<std::uint32_t>(one))
            << '"' << bytes.substr(0, length) << '"' << " line " << expected;
        at = static_cast<std::size_t>(after_line_end(bytes.data() + cr) - bytes.data());
        ++expected;
    }
    EXPECT_EQ(got.lines, expected) << '"' << bytes.substr(0, length) << '"';
    if (got.lines == expected && expected != 0) {
        EXPECT_EQ(got.bytes, at) << '"' << bytes.substr(0, length) << '"';
    }
    for (unsigned i = got.lines; i < 8; ++i)
        EXPECT_EQ(values[i], 99.0f) << "a value beyond the lines taken was written";
    return got.lines;
}

class PlainValueLine : public ::testing::Test {
protected:
    void TearDown() override { set_decimal_separator(','); }
};

TEST_F(PlainValueLine, TakesTheCommonLinesAndLeavesTheRest)
{
    struct Case {
        const char* line;
        char separator;
        bool plain;
    };
    const Case cases[] = {
        {"-12.345 \r\n", ',', true},
        {"0.016 \r\n", ',', true},
        {"7 \r\n", ',', true},
        {"-0.000 \r\n", ',', true},  // a negative zero
        {"12,5 \r\n", ',', true},
        {"1234567.1234567 \r\n", ',', true},
        {".5 \r", ',', true},
        {"12. \r", ',', true},
        {"1.5\n\r\n", ',', true},       // a lone LF is the dropped character
        {"1.25\r\n", ',', true},        // "1.2": a digit as the dropped character
        {"1.5\r\n", ',', true},         // "1.": the point before the dropped character
        {"12,5 \r\n", '.', true},       // a comma is a decimal point under every setting
        {"12345678 \r\n", ',', false},  // more digits than a word: the general route
        {"1.12345678 \r\n", ',', false},
        {"12345678.5 \r\n", ',', false},
        {"1234567.12345678 \r\n", ',', false},
        {"-1234567.1234567 \r\n", ',', true},
        {"1.2 3 \r\n", ',', false},
        {"12-3 \r\n", ',', false},
        {"1.5 \n\r\n", ',', false},
        {"+1.5 \r\n", ',', false},
        {" 1.5 \r\n", ',', false},
        {"1e5 \r\n", ',', false},
        {"- \r\n", ',', false},
        {". \r\n", ',', false},
        {"-. \r\n", ',', false},
        {"\r\n", ',', false},
        {"x\r\n", ',', false},
        {"1.2.3 \r\n", ',', false},
        {"XSCALE = 1\r\n", ',', false},
    };
    for (const Case& c : cases) {
        set_decimal_separator(c.separator);
        EXPECT_EQ(expect_plain_like_general(c.line), c.plain) << '"' << c.line << '"';
    }
}

// Lines of the characters a value line is made of, in any order: wherever the plain route
// takes one, it gives the general route's value and finds the same next line.
TEST_F(PlainValueLine, RandomLinesAgreeWithTheGeneralRoute)
{
    std::mt19937_64 rng(2511);
    const std::string alphabet = "0123456789012345678901234567890123456789-.,. \r\n+e/:";
    for (const char separator : {',', '.'}) {
        set_decimal_separator(separator);
        int plain = 0;
        constexpr int count = 300000;
        for (int k = 0; k < count; ++k) {
            std::string line;
            const std::size_t length = rng() % 20;
            for (std::size_t i = 0; i < length; ++i)
                line += alphabet[rng() % alphabet.size()];
            line += "\r\n";
            if (expect_plain_like_general(line))
                ++plain;
            if (HasFailure())
                return;
        }
        // The comparison must exercise the plain route, not only refusals.
        EXPECT_GT(plain, count / 50);
    }
}

// Every number of up to seven digits before and after the point, as the acquisition
// software writes them, near the halfway points between Singles too.
TEST_F(PlainValueLine, DecimalsOfEveryLengthAgreeWithTheGeneralRoute)
{
    std::mt19937_64 rng(7);
    set_decimal_separator(',');
    for (int k = 0; k < 300000; ++k) {
        const std::string whole = std::to_string(rng() % 10000000).substr(0, 1 + rng() % 7);
        const std::string fraction = std::to_string(rng() % 100000000).substr(0, rng() % 8);
        const std::string line = std::string(rng() % 2 == 0 ? "-" : "") + whole
                                 + (fraction.empty() && rng() % 2 == 0 ? "" : ".") + fraction + " \r\n";
        EXPECT_TRUE(expect_plain_like_general(line)) << line;
        if (HasFailure())
            return;
    }
}

// Two lines at once: the common lines of every length and sign, and random lines of the
// characters values are made of, each pair beside the one-line route.
TEST_F(PlainValueLine, TwoLinesAtOnceGiveTheValuesOfOneAtATime)
{
    struct Case {
        const char* lines;
        char separator;
        bool taken;
    };
    const Case cases[] = {
        {"-12.345 \r\n0.016 \r\n", ',', true},
        {"7 \r\n-0.000 \r\n", ',', true},  // a whole number, a negative zero
        {"123456.1 \r\n.5 \r", ',', true},
        {"1234567.1 \r\n1 \r", ',', false},  // nine bytes
        {"12. \r1,5 \r", ',', true},
        {"1,5 \r1.5 \r", '.', true},  // a comma is a decimal point under every setting
        {"1,5 \r1.5 \r", '#', true},
        {"1.5 \r1234567.12 \r", ',', false},  // a text longer than a word
        {"12345678 \r1 \r", ',', false},      // eight digits and no point
        {"1.2.3 \r1 \r", ',', false},
        {"1 \r- \r", ',', false},
        {"1 \r. \r", ',', false},
        {"1 \r+1 \r", ',', false},
        {"1 \r\r", ',', false},
        {"0.1 \r0.3 \r", ',', true},
    };
    for (const Case& c : cases) {
        set_decimal_separator(c.separator);
        EXPECT_EQ(expect_two_lines_like_one(c.lines), c.taken) << '"' << c.lines << '"';
    }
    std::mt19937_64 rng(2512);
    const std::string alphabet = "0123456789012345678901234567890123456789-.,. \r\n+e";
    for (const char separator : {',', '.'}) {
        set_decimal_separator(separator);
        int taken = 0;
        constexpr int count = 200000;
        for (int k = 0; k < count; ++k) {
            std::string lines;
            for (int line = 0; line < 2; ++line) {
                if (rng() % 4 == 0) {
                    const std::size_t length = rng() % 12;
                    for (std::size_t i = 0; i < length; ++i)
                        lines += alphabet[rng() % alphabet.size()];
                } else {
                    lines += std::string(rng() % 2 == 0 ? "-" : "")
                             + std::to_string(rng() % 100000).substr(0, 1 + rng() % 5) + (rng() % 4 == 0 ? "" : ".")
                             + std::to_string(rng() % 10000).substr(0, rng() % 5) + " ";
                }
                lines += rng() % 2 == 0 ? "\r\n" : "\r";
            }
            taken += expect_two_lines_like_one(lines);
            if (HasFailure())
                return;
        }
        EXPECT_GT(taken, count / 4);
    }
}

#if defined(VORDALIX_FOUR_LINES)
// Four lines at once: awkward lines in each of the four places (signs, zeros, points and
// commas, long fractions, exponents, blanks, empty lines, lines ended by CR alone), and
// random lines of the characters values are made of, each beside the one-line route.
TEST_F(PlainValueLine, FourLinesAtOnceGiveTheValuesOfOneAtATime)
{
    if (!four_lines_at_once())
        GTEST_SKIP() << "the processor reads no four lines at once";
    struct Case {
        const char* line;
        bool plain;  // taken by the four-line route beside three plain lines
    };
    const Case cases[] = {
        {"-12.345 \r\n", true},
        {"0.016 \r", true},
        {"7 \r\n", true},
        {"-0.000 \r\n", true},   // a negative zero
        {"0000007 \r\n", true},  // leading zeros
        {"-000.5 \r\n", true},
        {"12,5 \r\n", true},
        {".5 \r", true},
        {"12. \r", true},
        {"1.5\n\r\n", true},  // a lone LF is the dropped character
        {"1.25\r\n", true},   // "1.2": a digit as the dropped character
        {"123456.7 \r\n", true},
        {"1234567 \r\n", true},
        {"-9999999 \r\n", true},
        {"12345678 \r\n", false},   // eight digits
        {"1234567.1 \r\n", false},  // nine bytes
        {"1.1234567 \r\n", false},
        {"0.00000001 \r\n", false},
        {"1.2.3 \r\n", false},
        {"1,2.3 \r\n", false},
        {"1.2 3 \r\n", false},
        {"12-3 \r\n", false},
        {"--1 \r\n", false},
        {"+1.5 \r\n", false},
        {" 1.5 \r\n", false},
        {"1e5 \r\n", false},
        {"1E-5 \r\n", false},
        {"- \r\n", false},
        {". \r\n", false},
        {"-. \r\n", false},
        {"\r\n", false},
        {"x\r\n", false},
        {"5\r", false},  // a value right before the CR: the digit is dropped, nothing left
    };
    const std::string plain_lines[3] = {"1.5 \r\n", "-2,25 \r", "3 \r\n"};
    for (const Case& c : cases) {
        for (int place = 0; place < 4; ++place) {
            std::string lines;
            for (int i = 0, other = 0; i < 4; ++i)
                lines += i == place ? std::string(c.line) : plain_lines[other++];
            EXPECT_EQ(expect_four_lines_like_one(lines), c.plain) << '"' << lines << '"';
        }
    }
    // The last line of a file without its CR LF is never taken: it has no CR in the window.
    EXPECT_FALSE(expect_four_lines_like_one("1 \r2 \r3 \r4 "));
    std::mt19937_64 rng(2513);
    const std::string alphabet = "0123456789012345678901234567890123456789-.,. \r\n+e";
    int taken = 0;
    constexpr int count = 200000;
    for (int k = 0; k < count; ++k) {
        std::string lines;
        for (int line = 0; line < 4; ++line) {
            if (rng() % 16 == 0) {
                const std::size_t length = rng() % 12;
                for (std::size_t i = 0; i < length; ++i)
                    lines += alphabet[rng() % alphabet.size()];
            } else {
                lines += std::string(rng() % 2 == 0 ? "-" : "")
                         + std::to_string(rng() % 10000000).substr(0, 1 + rng() % 7) + (rng() % 4 == 0 ? "" : ".")
                         + std::to_string(rng() % 10000000).substr(0, rng() % 7) + " ";
            }
            lines += rng() % 2 == 0 ? "\r\n" : "\r";
        }
        taken += expect_four_lines_like_one(lines);
        if (HasFailure())
            return;
    }
    // The comparison must exercise the four-line route, not only refusals.
    EXPECT_GT(taken, count / 20);
}
#endif

// The lines of a window at once: awkward lines in each of the eight places, the window's
// limit, lines whose CR lies beyond it, and random windows of the characters values are
// made of, each line beside the one-line route.
TEST_F(PlainValueLine, WindowAtOnceGivesTheValuesOfOneAtATime)
{
    if (!window_at_once())
        GTEST_SKIP() << "the processor reads no window of lines at once";
    const char* const awkward[] = {
        "-12.345 \r\n",  "0.016 \r",      "7 \r\n",         "-0.000 \r\n",    "0000007 \r\n", "-000.5 \r\n",
        "12,5 \r\n",     ".5 \r",         "12. \r",         "1.5\n\r\n",      "1.25\r\n",     "123456.7 \r\n",
        "-9999999 \r\n", "12345678 \r\n", "1234567.1 \r\n", "1.1234567 \r\n", "1.2.3 \r\n",   "1,2.3 \r\n",
        "1.2 3 \r\n",    "12-3 \r\n",     "--1 \r\n",       "+1.5 \r\n",      " 1.5 \r\n",    "1e5 \r\n",
        "1E-5 \r\n",     "- \r\n",        ". \r\n",         "-. \r\n",        "\r\n",         "x\r\n",
        "5\r",           "\n\r",          "1.5 \n\r\n",
    };
    const std::string plain = "1.5 \r\n";
    for (const char* line : awkward) {
        for (int place = 0; place < 8; ++place) {
            std::string lines;
            for (int i = 0; i < 9; ++i)
                lines += i == place ? std::string(line) : plain;
            expect_window_like_one_at_a_time(lines);
            if (HasFailure())
                return;
        }
    }
    // The limit, and lines that run over the window (the eighth CR beyond its 64 bytes).
    for (unsigned limit = 1; limit <= 8; ++limit)
        EXPECT_EQ(expect_window_like_one_at_a_time("1 \r2 \r3 \r4 \r5 \r6 \r7 \r8 \r9 \r", limit), limit);
    EXPECT_EQ(expect_window_like_one_at_a_time(std::string(56, '\r') + "12345.6 \r1 \r"), 0u);
    EXPECT_EQ(expect_window_like_one_at_a_time("1234567 \r\n-1234.56 \r\n1.234567 \r\n-7654321 \r\n1234.567 \r\n"
                                               "-12.3 \r\n1.2345 \r\n"),
              6u);  // the seventh line's CR is the window's 65th byte
    // The last line of a file without its CR LF is never taken.
    EXPECT_EQ(expect_window_like_one_at_a_time("1 \r2 \r3 "), 2u);
    std::mt19937_64 rng(2514);
    const std::string alphabet = "0123456789012345678901234567890123456789-.,. \r\n+e";
    unsigned taken = 0;
    constexpr int count = 100000;
    for (int k = 0; k < count; ++k) {
        std::string lines;
        for (int line = 0; line < 10; ++line) {
            if (rng() % 32 == 0) {
                const std::size_t length = rng() % 12;
                for (std::size_t i = 0; i < length; ++i)
                    lines += alphabet[rng() % alphabet.size()];
            } else {
                lines += std::string(rng() % 2 == 0 ? "-" : "")
                         + std::to_string(rng() % 10000000).substr(0, 1 + rng() % 5) + (rng() % 4 == 0 ? "" : ".")
                         + std::to_string(rng() % 10000000).substr(0, rng() % 4) + " ";
            }
            lines += rng() % 2 == 0 ? "\r\n" : "\r";
        }
        taken += expect_window_like_one_at_a_time(lines, 1 + static_cast<unsigned>(rng() % 8));
        if (HasFailure())
            return;
    }
    // The comparison must exercise the window route, not only refusals.
    EXPECT_GT(taken, static_cast<unsigned>(count));
}

// The line ends found ahead are those of the window itself: at every start in a piece of
// CRs, LFs and other bytes, across the chunks and batches they are found in, up to the
// last start whose 128 bytes lie in the piece.
TEST(LineEndsAhead, GiveTheBitsOfEveryWindow)
{
    if (!window_at_once())
        GTEST_SKIP() << "the processor reads no window of lines at once";
    std::mt19937_64 rng(88);
    for (const std::size_t size : {std::size_t{128}, std::size_t{191}, std::size_t{4096 + 130}, std::size_t{20000}}) {
        std::string piece(size + 64, 'x');  // readable beyond the piece, as a line stream's buffer is
        const char bytes[] = {'\r', '\n', '1', ' '};
        for (std::size_t k = 0; k < size; ++k)
            piece[k] = bytes[rng() % 4];
        LineEndsAhead ahead(piece.data(), size);
        for (std::size_t at = 0; at + window_reach <= size; at += 1 + rng() % 3) {
            std::uint64_t crs = 0;
            std::uint64_t lfs = 0;
            for (unsigned i = 0; i < 64; ++i) {
                crs |= std::uint64_t{piece[at + i] == '\r'} << i;
                lfs |= std::uint64_t{piece[at + i + 1] == '\n'} << i;
            }
            const LineEndBits bits = ahead.at(piece.data() + at);
            ASSERT_EQ(bits.crs, crs) << size << " at " << at;
            ASSERT_EQ(bits.lfs, lfs) << size << " at " << at;
        }
    }
}

// The two-line route rounds its products to Single without the quick route's test for a
// nearby halfway point: no decimal of seven digits or fewer (m < 10^7 with 0 .. 7 of them
// after the point) comes that near one, checked for every such decimal.
TEST(PlainValueDigits, NoDecimalOfSevenDigitsLiesNearAHalfwayPoint)
{
    for (unsigned fraction_digits = 0; fraction_digits <= 7; ++fraction_digits) {
        Single value = 0;
        for (std::uint64_t m = 0; m < 10000000; ++m)
            ASSERT_TRUE(quick_decimal_to_single(m, fraction_digits, false, value)) << m << "e-" << fraction_digits;
    }
}

}  // namespace
}  // namespace vordalix
