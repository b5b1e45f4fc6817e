// SPDX-License-Identifier: MIT
// The exact route of decimal_digits_15 against the general route (glibc's correctly
// rounded printf): the digits must agree field for field, and the text real_to_text and
// write_single_real_text write must equal, byte for byte, the text the program wrote
// before from the general route's digits.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "state/number_text.h"

namespace vordalix {
namespace {

__extension__ typedef unsigned __int128 UInt128;

// The text as the program built it from a value's digits before the text got its own
// buffer: the reference the new text must equal.
std::string reference_text(const DecimalDigits& d)
{
    if (d.zero)
        return "0";
    int count = 15;
    while (count > 1 && d.digits[count - 1] == '0')
        --count;
    const std::string digits(d.digits, static_cast<std::size_t>(count));
    std::string text = d.negative ? "-" : "";
    const char separator = decimal_separator();
    const int e = d.exponent;
    if (e >= -3 && e <= 15) {
        if (e <= 0) {
            text += '0';
            text += separator;
            text.append(static_cast<std::size_t>(-e), '0');
            text += digits;
        } else {
            const auto whole = static_cast<std::size_t>(e);
            if (digits.size() <= whole) {
                text += digits;
                text.append(whole - digits.size(), '0');
            } else {
                text += digits.substr(0, whole);
                text += separator;
                text += digits.substr(whole);
            }
        }
    } else {
        text += digits[0];
        if (digits.size() > 1) {
            text += separator;
            text += digits.substr(1);
        }
        text += 'E';
        text += std::to_string(e - 1);
    }
    return text;
}

std::string describe(Extended value)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "%La (%.21Lg)", value, value);
    return buf;
}

std::string describe(const DecimalDigits& d)
{
    if (d.zero)
        return d.negative ? "-zero" : "zero";
    return std::string(d.negative ? "-0." : "0.") + std::string(d.digits, 15) + "E" + std::to_string(d.exponent);
}

bool same_digits(const DecimalDigits& a, const DecimalDigits& b)
{
    return a.negative == b.negative && a.zero == b.zero && a.exponent == b.exponent
           && std::memcmp(a.digits, b.digits, sizeof a.digits) == 0;
}

// Success when value is no Single, or when write_single_real_text writes expected for it.
::testing::AssertionResult matches_single_text(Extended value, const std::string& expected)
{
    const auto single = static_cast<float>(value);
    if (!(static_cast<Extended>(single) == value))
        return ::testing::AssertionSuccess();  // no Single, or NaN (left to the general route above)
    char text[real_text_room];
    const std::string written(text, write_single_real_text(text, single));
    if (written != expected)
        return ::testing::AssertionFailure()
               << describe(value) << ": write_single_real_text \"" << written << "\", expected \"" << expected << '"';
    return ::testing::AssertionSuccess();
}

// Which route a value is expected to take; any when the test only compares.
enum class Route { exact, general, any };

// Success when the exact route (if it takes the value), decimal_digits_15, real_to_text
// and the Single writer all agree with the general route; the first difference otherwise.
::testing::AssertionResult matches_general(Extended value, Route route = Route::any)
{
    DecimalDigits exact;
    const bool took_exact = decimal_digits_15_exact(value, exact);
    if (route == Route::exact && !took_exact)
        return ::testing::AssertionFailure() << describe(value) << " is left to the general route";
    if (route == Route::general && took_exact)
        return ::testing::AssertionFailure() << describe(value) << " is taken by the exact route";
    const DecimalDigits general = decimal_digits_15_general(value);
    if (took_exact && !same_digits(exact, general))
        return ::testing::AssertionFailure()
               << describe(value) << ": exact " << describe(exact) << ", general " << describe(general);
    const DecimalDigits used = decimal_digits_15(value);
    if (!same_digits(used, general))
        return ::testing::AssertionFailure()
               << describe(value) << ": decimal_digits_15 " << describe(used) << ", general " << describe(general);
    const std::string expected = reference_text(general);
    const std::string text = real_to_text(value);
    if (text != expected)
        return ::testing::AssertionFailure()
               << describe(value) << ": real_to_text \"" << text << "\", expected \"" << expected << '"';
    return matches_single_text(value, expected);
}

Extended from_text(const char* text) { return std::strtold(text, nullptr); }

class NumberTextExact : public ::testing::Test {
protected:
    void SetUp() override { set_decimal_separator(','); }
    void TearDown() override { set_decimal_separator(','); }
};

struct EdgeCase {
    Extended value;
    Route route;
    const char* why;
};

// Both signs of each case, under both separators.
void check_cases(const EdgeCase* begin, const EdgeCase* end)
{
    for (const char separator : {',', '.'}) {
        set_decimal_separator(separator);
        for (const EdgeCase* c = begin; c != end; ++c) {
            EXPECT_TRUE(matches_general(c->value, c->route)) << c->why;
            EXPECT_TRUE(matches_general(-c->value, c->route)) << "negated: " << c->why;
        }
    }
}

TEST_F(NumberTextExact, ExtremesAndTheBoundsOfTheExactRoute)
{
    const Extended two_64_less_1 = 18446744073709551615.0L;
    const EdgeCase cases[] = {
        {0.0L, Route::general, "zero"},
        {-0.0L, Route::general, "negative zero"},
        {std::numeric_limits<Extended>::infinity(), Route::general, "infinity"},
        {std::numeric_limits<Extended>::quiet_NaN(), Route::general, "NaN"},
        {1.0L, Route::exact, "one"},
        {FLT_MAX, Route::exact, "largest Single: 24 bits times 2^104 fill 128 bits"},
        {FLT_MIN, Route::general, "smallest normal Single"},
        {FLT_TRUE_MIN, Route::general, "smallest Single"},
        {std::ldexp(static_cast<Extended>(0xFFFFFFFFFFull), 87), Route::exact, "largest Real: 40 bits times 2^87"},
        {std::ldexp(1.0L, -128), Route::general, "smallest Real"},
        {std::ldexp(static_cast<Extended>(0xFFFFFFFFFFull), -128), Route::general, "a Real of 40 bits near 2^-88"},
        {DBL_MAX, Route::general, "largest double"},
        {DBL_MIN, Route::general, "smallest normal double"},
        {DBL_TRUE_MIN, Route::general, "smallest double"},
        {LDBL_MAX, Route::general, "largest long double"},
        {LDBL_MIN, Route::general, "smallest normal long double"},
        {LDBL_TRUE_MIN, Route::general, "smallest long double (denormal)"},
        {std::ldexp(1.0L, 127), Route::exact, "2^127, the largest power of two below 2^128"},
        {std::ldexp(1.0L, 128), Route::general, "2^128 does not fit"},
        {std::ldexp(two_64_less_1, 64), Route::exact, "64 bits times 2^64 fill 128 bits"},
        {std::ldexp(two_64_less_1, 65), Route::general, "64 bits times 2^65 do not fit"},
        {two_64_less_1, Route::exact, "2^64 - 1"},
        {std::ldexp(1.0L, -55), Route::exact, "2^-55: 5^55 is the largest power of five below 2^128"},
        {std::ldexp(1.0L, -56), Route::general, "2^-56: 5^56 does not fit"},
        {std::ldexp(3.0L, -55), Route::general, "3 × 5^55 does not fit"},
        {std::ldexp(two_64_less_1, -27), Route::exact, "64 bits times 5^27 fit"},
        {std::ldexp(two_64_less_1, -28), Route::general, "64 bits times 5^28 do not"},
        {0.1f, Route::exact, "0.1 as Single"},
        {0.1, Route::general, "0.1 as double: 52 bits times 5^55 do not fit"},
        {0.1L, Route::general, "0.1 as long double"},
        {12.34f, Route::exact, "12.34 as Single"},
        {0.00001f, Route::exact, "1e-5 as Single, scientific"},
        {std::nextafter(1.0f, 0.0f), Route::exact, "largest Single below 1"},
        {std::nextafter(1.0f, 2.0f), Route::exact, "smallest Single above 1"},
        {std::nextafter(1.0, 0.0), Route::general, "largest double below 1"},
        {std::nextafter(1.0, 2.0), Route::general, "smallest double above 1: 53 bits times 5^52 do not fit"},
        {1e15L, Route::exact, "1E15, the first scientific integer"},
        {999999999999999.0L, Route::exact, "the largest fixed integer"},
        {0.0001L, Route::general, "the smallest fixed power of ten"},
        {0.0001f, Route::exact, "1e-4 as Single"},
        {1.5e300L, Route::general, "far beyond 2^128"},
        {123456789012345678.0L, Route::exact, "18 digits"},
        {static_cast<Extended>(std::numeric_limits<std::int32_t>::max()), Route::exact, "largest Integer"},
        {static_cast<Extended>(std::numeric_limits<std::int32_t>::min()), Route::exact, "smallest Integer"},
    };
    check_cases(std::begin(cases), std::end(cases));
}

TEST_F(NumberTextExact, SixteenthDigitTiesAndCarries)
{
    const EdgeCase cases[] = {
        // 16th digit 5 followed by zeros rounds up.
        {1234567890123455.0L, Route::exact, "16 digits ending in 5"},
        {1234567890123445.0L, Route::exact, "16 digits ending in 5, even 15th digit"},
        {123456789012344.5L, Route::exact, "15 whole digits and ,5"},
        {123456789012345.5L, Route::exact, "15 whole digits and ,5, odd 15th digit"},
        // 16th digit 5 followed by non-zeros.
        {1234567890123455.5L, Route::exact, "16th digit 5 then 5"},
        {12345678901234550.25L, Route::exact, "16th digit 5 then 0, then a 2 past the 18th"},
        // 16th digit 4 followed by nines: the 19th digit decides through the 18-digit rounding.
        {123456789012344.9990234375L, Route::exact, "…344999|0234375 stays …344"},
        {123456789012344.99951171875L, Route::exact, "…344999|51171875 carries into the 15th digit"},
        // The dropped part after 18 digits is exactly half: ties to even decide the 16th digit.
        {1234567890123454995.0L, Route::exact, "…499|5, odd: up to …500, then up at 15"},
        {1234567890123454985.0L, Route::exact, "…498|5, even: stays, then down at 15"},
        {12345678901234549950.0L, Route::exact, "…499|50, odd: up"},
        {12345678901234549850.0L, Route::exact, "…498|50, even: stays"},
        {23456789012345549950.0L, Route::exact, "above 2^64: …499|50, odd: up"},
        {23456789012345549850.0L, Route::exact, "above 2^64: …498|50, even: stays"},
        {123456789012345499.5L, Route::exact, "…499|,5, odd: up"},
        {123456789012345498.5L, Route::exact, "…498|,5, even: stays"},
        {1000000000000000005.0L, Route::exact, "…000|5, even: stays"},
        {1000000000000000015.0L, Route::exact, "…001|5, odd: up"},
        // Carries through nines into a new leading digit.
        {999999999999999.5L, Route::exact, "15 nines and ,5 become 1E15"},
        {99999999999999950.0L, Route::exact, "15 nines and 5 become 1E17"},
        {9999999999999994999.0L, Route::exact, "…499|9 up to …500, then carry to 1E19"},
        {999999999999999999.5L, Route::exact, "18 nines and a tie: the 18 digits carry to 1E18"},
        {999999999999999998.5L, Route::exact, "…998|5 stays, then the 15 digits carry"},
        {9999999999999999999.0L, Route::exact, "19 nines"},
        {0.9999999999999999L, Route::general, "just below 1 as long double"},
        {std::ldexp(static_cast<Extended>((1ull << 53) - 1), -53), Route::general, "largest double below 1"},
        {std::ldexp(static_cast<Extended>((1ull << 24) - 1), 0), Route::exact, "2^24 - 1"},
        {std::ldexp(static_cast<Extended>((1ull << 50) - 1), -10), Route::exact, "a 50-bit value near 10^12"},
    };
    check_cases(std::begin(cases), std::end(cases));
}

TEST_F(NumberTextExact, PowersOfTwoAndTenAndTheirNeighbours)
{
    for (int k = -16500; k <= 16400; k += (k > -200 && k < 200) ? 1 : 37) {
        const Extended power = std::ldexp(1.0L, k);
        for (const Extended v : {power, std::nextafter(power, 0.0L), std::nextafter(power, LDBL_MAX)})
            ASSERT_TRUE(matches_general(v)) << "2^" << k;
        const auto single_power = static_cast<float>(power);
        if (std::isfinite(single_power) && single_power != 0.0f) {
            for (const float v :
                 {single_power, std::nextafter(single_power, 0.0f), std::nextafter(single_power, FLT_MAX)})
                ASSERT_TRUE(matches_general(v)) << "Single near 2^" << k;
        }
    }
    for (int k = -50; k <= 45; ++k) {
        const std::string text = "1e" + std::to_string(k);
        const Extended extended = from_text(text.c_str());
        const double real = std::strtod(text.c_str(), nullptr);
        const float single = std::strtof(text.c_str(), nullptr);
        for (const Extended v : {extended, std::nextafter(extended, 0.0L), std::nextafter(extended, LDBL_MAX)})
            ASSERT_TRUE(matches_general(v)) << text;
        for (const double v : {real, std::nextafter(real, 0.0), std::nextafter(real, DBL_MAX)})
            ASSERT_TRUE(matches_general(v)) << text << " as double";
        if (single != 0.0f && std::isfinite(single)) {
            for (const float v : {single, std::nextafter(single, 0.0f), std::nextafter(single, FLT_MAX)})
                ASSERT_TRUE(matches_general(v)) << text << " as Single";
        }
    }
    // Exact powers of ten and their integer neighbours, to 10^19 < 2^64.
    std::uint64_t power = 1;
    for (int k = 0; k <= 19; ++k, power *= 10) {
        for (const std::uint64_t v : {power, power + 1})
            ASSERT_TRUE(matches_general(static_cast<Extended>(v), Route::exact)) << v;
        if (k > 0) {
            ASSERT_TRUE(matches_general(static_cast<Extended>(power - 1), Route::exact)) << power - 1;
            ASSERT_TRUE(matches_general(static_cast<Extended>(power) - 0.5L, Route::exact)) << power << " - 0.5";
            ASSERT_TRUE(matches_general(static_cast<Extended>(power) + 0.5L, k <= 18 ? Route::exact : Route::any))
                << power << " + 0.5";
        }
    }
}

// Dyadic values a/2^j (a odd) with exactly n significant digits: all of their digits
// end in 5. With 16 digits the 16th digit is a 5 followed by zeros; with 19 digits the
// 18-digit rounding is an exact tie, decided by the parity of the 18th digit.
TEST_F(NumberTextExact, DyadicValuesWithSixteenToTwentyDigits)
{
    std::mt19937_64 random(20240611);
    UInt128 power_of_ten[21] = {1};
    for (int k = 1; k <= 20; ++k)
        power_of_ten[k] = power_of_ten[k - 1] * 10;
    for (int n = 16; n <= 20; ++n) {
        UInt128 power_of_five = 1;
        for (int j = 1; j <= 27; ++j) {
            power_of_five *= 5;
            const UInt128 low = (power_of_ten[n - 1] + power_of_five - 1) / power_of_five;
            // a below 2^64, so that a/2^j is a long double.
            UInt128 high = (power_of_ten[n] - 1) / power_of_five;
            if (high > UInt128{std::numeric_limits<std::uint64_t>::max()})
                high = std::numeric_limits<std::uint64_t>::max();
            if (high < low)
                continue;
            const auto span = static_cast<std::uint64_t>(high - low);
            for (int sample = 0; sample < 2000; ++sample) {
                std::uint64_t a = static_cast<std::uint64_t>(low) + random() % (span + 1);
                if (a % 2 == 0)
                    a = a > static_cast<std::uint64_t>(low) ? a - 1 : a + 1;
                if (a % 2 == 0 || a < low || a > high)
                    continue;
                const Extended value = std::ldexp(static_cast<Extended>(a), -j);
                ASSERT_TRUE(matches_general(value, Route::exact)) << n << " digits, a = " << a << ", j = " << j;
                ASSERT_TRUE(matches_general(value * 1024, Route::exact)) << n << " digits × 1024";
            }
        }
    }
}

TEST_F(NumberTextExact, EveryIntegerUpTo2Pow24)
{
    for (std::int32_t i = 1; i <= (1 << 24); ++i)
        ASSERT_TRUE(matches_general(static_cast<Extended>(i), Route::exact));
    ASSERT_TRUE(matches_general(-1.0L, Route::exact));
    ASSERT_TRUE(matches_general(-static_cast<Extended>(1 << 24), Route::exact));
}

// The whole Singles that the Single text writes from their integer digits, both signs,
// and those beyond 2^24 that it leaves to the decimal routes.
TEST_F(NumberTextExact, EveryWholeSingleUpTo2Pow24InTheSingleText)
{
    char text[real_text_room];
    for (std::int32_t i = 0; i <= (1 << 24); ++i) {
        for (const float v : {static_cast<float>(i), -static_cast<float>(i)}) {
            const std::size_t length = write_single_real_text(text, v);
            ASSERT_EQ(std::string(text, length), real_to_text(v)) << v;
        }
    }
    for (const float v : {16777218.0f, 33554432.0f, 1e15f, 1e16f, 3.4028235e38f, -16777218.0f, -1e20f})
        EXPECT_TRUE(matches_general(v, Route::exact)) << v;
    for (const float v : {0.5f, -0.5f, 16777215.5f / 2, std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()})
        EXPECT_TRUE(matches_general(v)) << v;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(std::string(text, write_single_real_text(text, nan)), real_to_text(nan));
}

// Every Single of the binade [2^e, 2^(e+1)), all 2^23 of them, and the negative of every 97th.
void check_single_binade(int e)
{
    const float first = std::ldexp(1.0f, e);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &first, sizeof bits);
    for (std::uint32_t k = 0; k < (1u << 23); ++k) {
        const std::uint32_t b = bits + k;
        float value = 0;
        std::memcpy(&value, &b, sizeof value);
        ASSERT_TRUE(matches_general(value, Route::exact));
        if (k % 97 == 0) {
            ASSERT_TRUE(matches_general(-value, Route::exact));
        }
    }
}

TEST_F(NumberTextExact, EverySingleFrom1To2) { check_single_binade(0); }

TEST_F(NumberTextExact, EverySingleFrom64To128) { check_single_binade(6); }

TEST_F(NumberTextExact, EverySingleFrom2PowMinus10To2PowMinus9) { check_single_binade(-10); }

// Random values over a range of binary exponents; returns how many took the exact route.
template <typename Draw>
long check_random(int count, Draw draw)
{
    long exact = 0;
    for (int i = 0; i < count; ++i) {
        const Extended value = draw();
        DecimalDigits digits;
        if (decimal_digits_15_exact(value, digits))
            ++exact;
        EXPECT_TRUE(matches_general(value));
        if (::testing::Test::HasFailure())
            break;
    }
    return exact;
}

TEST_F(NumberTextExact, RandomLongDoubles)
{
    // A 64-bit significand with the top bit set, half of them with a random number of
    // low bits cleared (short significands reach further below 1), at binary exponents
    // across the exact route (about 2^-120 .. 2^128) and beyond it on both sides.
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> exponent(-200, 200);
    std::uniform_int_distribution<int> cleared(0, 63);
    std::bernoulli_distribution coin;
    const long exact = check_random(2'000'000, [&] {
        std::uint64_t significand = random() | (1ull << 63);
        if (coin(random))
            significand &= ~((1ull << cleared(random)) - 1) | (1ull << 63);
        const Extended v = std::ldexp(static_cast<Extended>(significand), exponent(random) - 63);
        return coin(random) ? -v : v;
    });
    EXPECT_GT(exact, 500'000) << "the exact route must take a good share";
}

TEST_F(NumberTextExact, RandomSingles)
{
    // Half with random bit patterns (every exponent, denormals, NaN, infinities), half
    // with binary exponents -40..40 where the program's Singles lie.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> exponent(-40, 40);
    std::bernoulli_distribution coin;
    const long exact = check_random(1'000'000, [&] {
        float v = 0;
        if (coin(random)) {
            const auto bits = static_cast<std::uint32_t>(random());
            std::memcpy(&v, &bits, sizeof v);
        } else {
            const auto significand = static_cast<std::uint32_t>((random() >> 8) | (1u << 23));
            v = std::ldexp(static_cast<float>(significand), exponent(random) - 23);
            v = coin(random) ? -v : v;
        }
        return static_cast<Extended>(v);
    });
    EXPECT_GT(exact, 600'000) << "the exact route must take a good share";
}

TEST_F(NumberTextExact, RandomDoubles)
{
    // Half with random bit patterns, half with binary exponents -40..80; a double's
    // 53 bits reach the exact route from about 2^20 on, or below when its low bits are zero.
    std::mt19937_64 random(13);
    std::uniform_int_distribution<int> exponent(-40, 80);
    std::uniform_int_distribution<int> cleared(0, 52);
    std::bernoulli_distribution coin;
    const long exact = check_random(1'000'000, [&] {
        double v = 0;
        if (coin(random)) {
            const std::uint64_t bits = random();
            std::memcpy(&v, &bits, sizeof v);
        } else {
            std::uint64_t significand = (random() >> 11) | (1ull << 52);
            if (coin(random))
                significand &= ~((1ull << cleared(random)) - 1) | (1ull << 52);
            v = std::ldexp(static_cast<double>(significand), exponent(random) - 52);
            v = coin(random) ? -v : v;
        }
        return static_cast<Extended>(v);
    });
    EXPECT_GT(exact, 300'000) << "the exact route must take a good share";
}

}  // namespace
}  // namespace vordalix
