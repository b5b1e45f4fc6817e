// SPDX-License-Identifier: MIT
#include "import/file_number_text.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "import/measurement_file.h"
#include "import/value_line.h"
#include "measurement_file_builder.h"
#include "state/app_error.h"
#include "state/checked_arithmetic.h"
#include "state/number_text.h"

namespace vordalix {
namespace {

// What the reader must give, whatever the settings: the text with every "." turned into
// ",", read as number text with the comma.
bool reference(std::string_view text, Extended& value)
{
    std::string converted(text);
    std::replace(converted.begin(), converted.end(), '.', ',');
    const char settings = decimal_separator();
    set_decimal_separator(',');
    const bool read = try_text_to_real(converted, value);
    set_decimal_separator(settings);
    return read;
}

bool same_bits(Extended a, Extended b) { return a == b && std::signbit(a) == std::signbit(b); }

// Compares the reader's conversion, its general route alone, and its short cut where it
// decides, with the reference under the settings' separator. Returns whether the short
// cut decided.
bool expect_like_reference(const std::string& text)
{
    const char separator = decimal_separator();
    Extended expected = 12345.0L;
    const bool accepted = reference(text, expected);
    Extended value = 12345.0L;
    EXPECT_EQ(try_file_text_to_real(text, value), accepted) << '"' << text << "\" separator " << separator;
    if (accepted) {
        EXPECT_TRUE(same_bits(value, expected)) << '"' << text << "\" separator " << separator;
    }
    Extended general = 12345.0L;
    EXPECT_EQ(try_file_number_to_real(text, general), accepted) << '"' << text << "\" separator " << separator;
    if (accepted) {
        EXPECT_TRUE(same_bits(general, expected)) << "general route on \"" << text << '"';
    }
    Extended fast = 12345.0L;
    const bool decided = fast_file_text_to_real(text, fast);
    if (decided) {
        EXPECT_TRUE(accepted) << "short cut accepts \"" << text << '"';
        EXPECT_TRUE(same_bits(fast, expected)) << "short cut on \"" << text << '"';
    } else {
        EXPECT_EQ(fast, 12345.0L) << "short cut touched the value of \"" << text << '"';
    }
    return decided;
}

// The value as messwerte stores it: the reference rounded to Single ("" when it is no
// number, the error text when store_single refuses it).
std::string single_reference(std::string_view text, Single& value)
{
    Extended v = 0;
    if (!reference(text, v))
        return "";
    try {
        value = store_single(v);
        return "ok";
    } catch (const AppError& e) {
        return e.what();
    }
}

void expect_single_like_reference(const std::string& text)
{
    const char separator = decimal_separator();
    Single expected = 99.0f;
    const std::string verdict = single_reference(text, expected);
    Single value = 99.0f;
    std::string got;
    try {
        got = try_file_text_to_single(text, value) ? "ok" : "";
    } catch (const AppError& e) {
        got = e.what();
    }
    EXPECT_EQ(got, verdict) << '"' << text << "\" separator " << separator;
    if (verdict == "ok") {
        EXPECT_EQ(value, expected) << '"' << text << '"';
        EXPECT_EQ(std::signbit(value), std::signbit(expected)) << '"' << text << '"';
    }
}

class FileNumberText : public ::testing::Test {
protected:
    void TearDown() override { set_decimal_separator(','); }
};

TEST_F(FileNumberText, EdgeTextsReadAsNumberText)
{
    // clang-format off
    const std::vector<std::string> texts = {
        "", " ", "   ", "+", "-", ",", ".", "-,", "+.", ",5", "5,", ".5", "5.", "-0", "+0", "0", "-0,0", "00000",
        "-0.002", "0.000", "2.163", " 12,5", "12,5  ", "  -3.25  ", "1.25", "1,2,3", "1.2.3", "1.2,3", "1 2",
        "- 1", "--1", "+-1", "1-", "\t1", "1\t", "1\r", "abc", "abc;", "1a", "0x10", "nan", "inf", "1e", "1e+",
        "1E-", "e5", ",e5", "1e5", "1E5", "1e+5", "1e-5", "1,5e3", "1.5E-3", "-2.5e+27", "2e27", "2e28", "2e-27",
        "2e-28", "1e39", "1e-39", "1e4932", "1e4933", "1e-4951", "1e-5000", "0e99999", "-0e99999",
        "1e99999999999999999999", "1e-99999999999999999999", ",000000000000000000000000001",
        ",0000000000000000000000000001", "1234567890123456789", "12345678901234567890", "9999999999999999999",
        "99999999999999999999", "18446744073709551615", "18446744073709551616", "0,1234567890123456789",
        "0,12345678901234567890", "123456789,0123456789", "0000000000000000000000001,5",
        "1,0000000000000000000", "1,00000000000000000000", "-9223372036854775808", "4,9406564584124654E-324",
        "3,4028235677973366e38", "3,4028236e38", "0,1", "0,2", "0,3", "0,7", "1e0", "1 e5", "1e 5", "1e5 ",
        " 1e5", "1e5x", ",,", "..", "1,,", "E", "1e+-5",
    };
    // clang-format on
    for (const char separator : {',', '.', '#'}) {
        set_decimal_separator(separator);
        for (const std::string& text : texts) {
            expect_like_reference(text);
            expect_single_like_reference(text);
        }
    }
}

TEST_F(FileNumberText, SingleRangeEdgesAsStoredValues)
{
    // clang-format off
    const std::vector<std::string> texts = {
        "3,40282346638528859811704183484516925e38",  // FLT_MAX
        "340282356779733661637539395458142568447",   // just below the midpoint to 2^128
        "340282356779733661637539395458142568448",   // the midpoint: rounds to infinity
        "3,402823567797336616e38", "3,4028236e38", "-3,4028236e38", "1e38", "9999999999999999999e19",
        "1e-45", "1,4e-45", "7e-46", "1e-50", "-1e-50", "0,1", "0,7", "12,34", "-0,002", "-0", "-,", "0e-5",
    };
    // clang-format on
    set_decimal_separator(',');
    for (const std::string& text : texts)
        expect_single_like_reference(text);
}

// A decimal text close to a point halfway between two Singles is the one place where
// a rounding via double can decide differently from the rounding via Extended.
TEST_F(FileNumberText, ValuesNearHalfwayBetweenSinglesRoundViaExtended)
{
    std::mt19937 rng(1);
    set_decimal_separator('.');
    char buffer[64];
    for (int k = 0; k < 100000; ++k) {
        // A Single between 2^-40 and 2^40 and the point halfway to the next one.
        const auto bits = static_cast<std::uint32_t>((87u + rng() % 80u) << 23 | (rng() & 0x7FFFFFu));
        const Single single = std::bit_cast<Single>(bits);
        const Single next = std::nextafter(single, FLT_MAX);
        const double halfway = (static_cast<double>(single) + static_cast<double>(next)) / 2;  // exact
        const int digits = 14 + static_cast<int>(rng() % 6);  // 14 .. 19 significant digits
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, halfway);
        std::string text = buffer;
        expect_single_like_reference(text);
        // The neighbours in the last digit lie on either side of the halfway point or on it.
        const std::size_t last = text.find('e') - 1;
        for (const int step : {-1, 1}) {
            std::string neighbour = text;
            const int digit = neighbour[last] - '0' + step;
            if (digit < 0 || digit > 9)
                continue;
            neighbour[last] = static_cast<char>('0' + digit);
            expect_single_like_reference(neighbour);
        }
        if (HasFailure())
            return;
    }
    // Halfway points with a short exact decimal form, k / 2^t = k·5^t / 10^t with k odd
    // of 25 bits, and the decimals one unit in the last digit beside them.
    for (int k = 0; k < 100000; ++k) {
        const std::uint64_t odd = (std::uint64_t{1} << 24) | (rng() & 0xFFFFFFu) | 1u;
        const int t = 1 + static_cast<int>(rng() % 12);
        std::uint64_t m = odd;
        for (int i = 0; i < t; ++i)
            m *= 5;
        for (const std::uint64_t digits : {m - 1, m, m + 1}) {
            std::string text = std::to_string(digits);
            text.insert(text.size() - static_cast<std::size_t>(t), 1, '.');
            expect_single_like_reference(text);
        }
        if (HasFailure())
            return;
    }
}

// What a file's number is, under every setting of the separator: "," and "." both stand
// for the decimal point, one of them at most. Every route of the reader (the general
// conversion, the short cut, the value lines read whole one and two at a time, the
// header line) reads the same texts to the same values, and refuses the same texts with
// the same message, which shows the text with its points as the settings' separator.
TEST_F(FileNumberText, WhatReadsAndWhatIsRefused)
{
    const std::optional<Extended> refused;
    struct Case {
        const char* text;
        std::optional<Extended> value;
    };
    // clang-format off
    const Case cases[] = {
        {"1,5", 1.5L}, {"1.5", 1.5L}, {"-0,002", -0.002L}, {"-0.002", -0.002L}, {",5", 0.5L}, {".5", 0.5L},
        {"5,", 5.0L}, {"5.", 5.0L}, {"  -2,25  ", -2.25L}, {"+3.5", 3.5L},
        {",", 0.0L}, {".", 0.0L}, {"-,", -0.0L}, {"-.", -0.0L},  // a lone separator is 0
        {"1,000", 1.0L}, {"1.000", 1.0L},                          // one value: no digit grouping
        {"1e5", 1e5L}, {"1.e5", 1e5L}, {"1,e5", 1e5L}, {".5e1", 5.0L}, {"1,5E-3", 1.5e-3L}, {"-2.5e+2", -250.0L},
        // Two separators, in any order: no number.
        {"1,2.3", refused}, {"1.2,3", refused}, {"1.000,5", refused}, {"1,000.5", refused}, {"1.2.3", refused},
        {"1,2,3", refused}, {"1,,5", refused}, {",.", refused}, {".,", refused}, {",,", refused}, {"..", refused},
        {"1.5e2.5", refused}, {"1e5,5", refused},
        // Lone signs, no digits, grouping characters, other notations.
        {"+", refused}, {"-", refused}, {"+-1", refused}, {"--1", refused}, {" ", refused}, {"e5", refused},
        {"1e", refused}, {"1,5e", refused}, {"1 000", refused}, {"1'000", refused}, {"1_000", refused},
        {"0x10", refused}, {"inf", refused}, {"nan", refused}, {"1,5\t", refused}, {"abc", refused},
    };
    // clang-format on
    for (const char separator : {',', '.', '#'}) {
        set_decimal_separator(separator);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string("\"") + c.text + "\" under the separator " + separator);
            std::string shown = c.text;
            std::replace(shown.begin(), shown.end(), '.', separator);
            const std::string refusal = real_conversion_error_text(shown);
            const Extended unset = 12345.0L;
            Extended general = unset;
            Extended both = unset;
            Extended fast = unset;
            Single single = 99.0f;
            const bool decided = fast_file_text_to_real(c.text, fast);
            ASSERT_EQ(try_file_number_to_real(c.text, general), c.value.has_value());
            ASSERT_EQ(try_file_text_to_real(c.text, both), c.value.has_value());
            ASSERT_EQ(try_file_text_to_single(c.text, single), c.value.has_value());
            if (c.value) {
                EXPECT_TRUE(same_bits(general, *c.value));
                EXPECT_TRUE(same_bits(both, *c.value));
                EXPECT_TRUE(decided) << "the short cut takes every short number";
                EXPECT_TRUE(same_bits(fast, *c.value));
                EXPECT_EQ(std::bit_cast<std::uint32_t>(single),
                          std::bit_cast<std::uint32_t>(static_cast<Single>(*c.value)));
                EXPECT_TRUE(same_bits(file_number_to_real(c.text), *c.value));
            } else {
                EXPECT_FALSE(decided);
                EXPECT_EQ(fast, unset);
                try {
                    file_number_to_real(c.text);
                    ADD_FAILURE() << "no refusal";
                } catch (const AppError& e) {
                    EXPECT_EQ(e.what(), refusal);
                }
            }

            // The text as a value line, forty times over so that the lines are read whole,
            // and as the header's XOFFSET.
            const auto state = make_evaluation_state();
            const std::string data = test::MeasurementFileBuilder()
                                         .xscale("0.001")
                                         .xoffset("0")
                                         .values(40, [&](int) { return c.text; })
                                         .text();
            std::string error;
            try {
                read_measurement_bytes(*state, data);
            } catch (const AppError& e) {
                error = e.what();
            }
            const Single stored = static_cast<Single>(c.value.value_or(0.0L));
            if (c.value) {
                EXPECT_EQ(error, "");
                ASSERT_EQ(state->anzahl_werte, 40);
                for (Integer k = 1; k <= 40; ++k)
                    ASSERT_EQ(std::bit_cast<std::uint32_t>(state->messwerte[k]), std::bit_cast<std::uint32_t>(stored))
                        << "value " << k;
            } else {
                EXPECT_EQ(error, refusal);
                EXPECT_EQ(state->anzahl_werte, 0);
            }
            const std::string line = std::string(c.text) + " \r\n" + std::string(line_end_window, 'x');
            Single plain = 99.0f;
            if (read_plain_value(line.data(), line.data() + line.find('\r'), plain)) {
                EXPECT_TRUE(c.value.has_value());
                EXPECT_EQ(std::bit_cast<std::uint32_t>(plain), std::bit_cast<std::uint32_t>(stored));
            }
            const std::string two = std::string(c.text) + " \r\n1,5 \r\n" + std::string(line_end_window, 'x');
            const char* const cr1 = two.data() + two.find('\r');
            const char* const p2 = after_line_end(cr1);
            Single pair[2] = {99.0f, 99.0f};
            if (read_two_plain_values(two.data(), cr1, p2, p2 + 4, pair)) {
                EXPECT_TRUE(c.value.has_value());
                EXPECT_EQ(std::bit_cast<std::uint32_t>(pair[0]), std::bit_cast<std::uint32_t>(stored));
                EXPECT_EQ(pair[1], 1.5f);
            }
            const std::string header =
                test::MeasurementFileBuilder().xscale("0.001").xoffset(c.text).values(0, [](int) { return ""; }).text();
            error.clear();
            try {
                read_measurement_bytes(*state, header);
            } catch (const AppError& e) {
                error = e.what();
            }
            if (c.value) {
                EXPECT_EQ(error, "");
                EXPECT_EQ(state->start_zeit, Real::from(*c.value));
            } else {
                EXPECT_EQ(error, refusal);
            }
        }
    }
    // The message of one refusal as the user reads it under either setting.
    const std::string file =
        test::MeasurementFileBuilder().xscale("0.001").xoffset("0").values(1, [](int) { return "1.2,3"; }).text();
    for (const auto& [separator, message] : {std::pair{',', "'1,2,3' ist kein gültiger Gleitkommawert"},
                                             std::pair{'.', "'1.2,3' ist kein gültiger Gleitkommawert"}}) {
        set_decimal_separator(separator);
        const auto state = make_evaluation_state();
        try {
            read_measurement_bytes(*state, file);
            ADD_FAILURE() << "no refusal";
        } catch (const AppError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

TEST_F(FileNumberText, ShortCutTakesTheCommonForms)
{
    struct Case {
        const char* text;
        bool fast;
    };
    const Case cases[] = {
        {"-0.002", true},
        {"2.163", true},
        {"0,000", true},
        {",5", true},
        {"5,", true},
        {" 12 ", true},
        {"1e5", true},
        {"1234567890123456789", true},
        {"12345678901234567890", false},
        {"1e39", false},
        {"abc", false},
        {"", false},
        {",0000000000000000000000000001", false},
    };
    set_decimal_separator(',');
    for (const Case& c : cases)
        EXPECT_EQ(expect_like_reference(c.text), c.fast) << c.text;
}

// Random texts from the grammar's pieces, now and then broken by a stray character.
std::string random_text(std::mt19937_64& rng)
{
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); };
    auto digits = [&](int n) {
        std::string d;
        for (int k = 0; k < n; ++k)
            d += static_cast<char>('0' + pick(10));
        return d;
    };
    std::string t(static_cast<std::size_t>(pick(6) == 0 ? pick(3) : 0), ' ');
    switch (pick(4)) {
    case 0: t += '-'; break;
    case 1:
        if (pick(4) == 0)
            t += '+';
        break;
    default: break;
    }
    const int shape = pick(8);
    if (shape == 0)
        t += std::string(static_cast<std::size_t>(pick(25)), '0');  // leading zeros
    t += digits(pick(shape == 1 ? 24 : 6));
    if (pick(5) != 0) {
        t += pick(2) == 0 ? ',' : '.';
        t += std::string(static_cast<std::size_t>(shape == 2 ? pick(30) : 0), '0');
        t += digits(pick(shape == 3 ? 24 : 8));
    }
    if (pick(6) == 0) {
        t += pick(2) == 0 ? 'e' : 'E';
        const int sign = pick(3);
        if (sign == 1)
            t += '-';
        if (sign == 2)
            t += '+';
        t += digits(pick(shape == 4 ? 6 : 3));
    }
    t += std::string(static_cast<std::size_t>(pick(6) == 0 ? pick(3) : 0), ' ');
    if (pick(20) == 0) {
        static const char stray[] = {'a', ' ', '-', '+', ',', '.', 'e', 'E', '\t', '0', '\x1A'};
        t.insert(static_cast<std::size_t>(pick(static_cast<int>(t.size()) + 1)), 1, stray[pick(sizeof stray)]);
    }
    return t;
}

TEST_F(FileNumberText, RandomTextsGiveBitIdenticalValues)
{
    std::mt19937_64 rng(20240611);
    for (const char separator : {',', '.'}) {
        set_decimal_separator(separator);
        int decided = 0;
        constexpr int count = 200000;
        for (int k = 0; k < count; ++k) {
            const std::string text = random_text(rng);
            if (expect_like_reference(text))
                ++decided;
            expect_single_like_reference(text);
            if (HasFailure())
                return;
        }
        // The comparison must exercise the short cut, not only the general conversion.
        EXPECT_GT(decided, count / 4);
    }
}

// The data lines of a real file: up to 19 significant digits at every scale the short cut takes.
TEST_F(FileNumberText, RandomDecimalsAtEveryScaleAreCorrectlyRounded)
{
    std::mt19937_64 rng(4711);
    set_decimal_separator(',');
    for (int k = 0; k < 200000; ++k) {
        const std::uint64_t m = rng() % 10000000000000000000ull;
        std::string digits = std::to_string(m);
        const auto point = static_cast<std::size_t>(rng() % (digits.size() + 1));
        std::string text = rng() % 2 == 0 ? "-" : "";
        text.append(digits, 0, point).append(1, '.').append(digits, point);
        if (rng() % 4 == 0)
            text.append(1, 'e').append(std::to_string(static_cast<int>(rng() % 40) - 20));
        expect_like_reference(text);
        expect_single_like_reference(text);
        if (HasFailure())
            return;
    }
}

}  // namespace
}  // namespace vordalix
