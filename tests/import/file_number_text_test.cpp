// SPDX-License-Identifier: MIT
#include "import/file_number_text.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "import/measurement_file.h"
#include "state/app_error.h"
#include "state/checked_arithmetic.h"
#include "state/number_text.h"

namespace vordalix {
namespace {

// What the reader must give: the text after the "." conversion, read as number text.
bool reference(std::string_view text, Extended& value)
{
    std::string converted(text);
    punkt_in_komma_umwandeln(converted);
    return try_text_to_real(converted, value);
}

bool same_bits(Extended a, Extended b) { return a == b && std::signbit(a) == std::signbit(b); }

// Compares the reader's conversion, and its short cut where it decides, with the reference.
// Returns whether the short cut decided.
bool expect_like_reference(const std::string& text, char separator)
{
    Extended expected = 12345.0L;
    const bool accepted = reference(text, expected);
    Extended value = 12345.0L;
    EXPECT_EQ(try_file_text_to_real(text, separator, value), accepted) << '"' << text << "\" separator " << separator;
    if (accepted) {
        EXPECT_TRUE(same_bits(value, expected)) << '"' << text << "\" separator " << separator;
    }
    Extended fast = 12345.0L;
    const bool decided = fast_file_text_to_real(text, separator, fast);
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

void expect_single_like_reference(const std::string& text, char separator)
{
    Single expected = 99.0f;
    const std::string verdict = single_reference(text, expected);
    Single value = 99.0f;
    std::string got;
    try {
        got = try_file_text_to_single(text, separator, value) ? "ok" : "";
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
    for (const char separator : {',', '.'}) {
        set_decimal_separator(separator);
        for (const std::string& text : texts) {
            expect_like_reference(text, separator);
            expect_single_like_reference(text, separator);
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
        expect_single_like_reference(text, ',');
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
        expect_single_like_reference(text, '.');
        // The neighbours in the last digit lie on either side of the halfway point or on it.
        const std::size_t last = text.find('e') - 1;
        for (const int step : {-1, 1}) {
            std::string neighbour = text;
            const int digit = neighbour[last] - '0' + step;
            if (digit < 0 || digit > 9)
                continue;
            neighbour[last] = static_cast<char>('0' + digit);
            expect_single_like_reference(neighbour, '.');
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
            expect_single_like_reference(text, '.');
        }
        if (HasFailure())
            return;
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
        EXPECT_EQ(expect_like_reference(c.text, ','), c.fast) << c.text;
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
            if (expect_like_reference(text, separator))
                ++decided;
            expect_single_like_reference(text, separator);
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
        expect_like_reference(text, ',');
        expect_single_like_reference(text, ',');
        if (HasFailure())
            return;
    }
}

}  // namespace
}  // namespace vordalix
