// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "state/app_error.h"
#include "state/locale_separator.h"
#include "state/number_text.h"

namespace vordalix {
namespace {

// Checks the conversions between numbers and text in both directions, and the choice of the
// decimal separator from the locale variables. The separator is a setting shared by the writing
// and reading functions, so the fixture puts the comma back before each of its tests; a test that
// switches to the point therefore cannot disturb the next. The last test stands outside the
// fixture, because it only asks what the environment would select.
class NumberText : public ::testing::Test {
protected:
    void SetUp() override { set_decimal_separator(','); }
};

TEST_F(NumberText, WritesReals)
{
    struct Case {
        long double value;
        const char* text;
    };
    // Singles widen exactly, so 0.7f shows its binary error within 15 significant digits. Exponent
    // form starts at 1E15 and below 0,0001; negative zero loses its sign.
    const Case cases[] = {
        {0.7f, "0,699999988079071"},
        {12.34f, "12,3400001525879"},
        {0.00001f, "9,99999974737875E-6"},
        {-12.5L, "-12,5"},
        {100, "100"},
        {1e15L, "1E15"},
        {999999999999999.0L, "999999999999999"},
        {0.0001L, "0,0001"},
        {0.00009999L, "9,999E-5"},
        {0.0L, "0"},
        {-0.0L, "0"},
        {0.1f, "0,100000001490116"},
        {0.3f, "0,300000011920929"},
        {-100, "-100"},
        {1.5e300L, "1,5E300"},
        {123456789012345678.0L, "1,23456789012346E17"},
        {0.9999999999999999L, "1"},
        {2.5e-7L, "2,5E-7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(real_to_text(c.value), c.text) << static_cast<double>(c.value);
}

TEST_F(NumberText, SixteenthDigitDecidesAfterEighteenDigitRounding)
{
    // 18 digits of 0.1234567890123449999 are ...345000 → the 16th digit is 5: rounds up.
    EXPECT_EQ(real_to_text(0.1234567890123449999L), "0,123456789012345");
    // Rounding happens twice: 18 digits give ...345500, whose 16th digit 5 then lifts the result
    // to ...346. One direct rounding to 15 digits would give ...345.
    EXPECT_EQ(real_to_text(0.12345678901234549996L), "0,123456789012346");
    EXPECT_EQ(real_to_text(0.12345678901234549L), "0,123456789012345");
    EXPECT_EQ(real_to_text(0.1234567890123444L), "0,123456789012344");
}

TEST_F(NumberText, FollowsTheSeparatorSetting)
{
    set_decimal_separator('.');
    EXPECT_EQ(real_to_text(-12.5L), "-12.5");
    EXPECT_EQ(text_to_real("1.25"), 1.25L);
    // The comma is refused once the point is set; reading accepts no second separator.
    EXPECT_THROW(text_to_real("1,25"), AppError);
}

TEST_F(NumberText, ReadsReals)
{
    struct Case {
        const char* text;
        long double value;
    };
    // Outer spaces are dropped and digits may be missing on either side of the separator, even on
    // both. An exponent too small for the type yields 0, not a refusal.
    const Case cases[] = {
        {"1,5", 1.5L},   {"  -2,25  ", -2.25L}, {"+3", 3},         {",", 0},        {",5", 0.5L},
        {"5,", 5},       {"1E3", 1000},         {"1e-3", 0.001L},  {"2,5E+2", 250}, {"0", 0},
        {"-0,3", -0.3L}, {"1E4931", 1e4931L},   {"1E-5000", 0.0L}, {"007", 7},
    };
    for (const auto& c : cases) {
        // No case expects -1, so a successful return that left the output unwritten would show.
        Extended v = -1;
        ASSERT_TRUE(try_text_to_real(c.text, v)) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

TEST_F(NumberText, RefusesNonNumbers)
{
    // Unlike spaces, tabs are not trimmed. 1E5000 overflows and is refused, whereas 1E-5000 reads
    // as 0.
    for (const char* text : {"",   " ",    "-",   "+",   "1.5", "1E", "1E+",    "abc",  "1,5,5", "1 5",
                             "5-", "1,2,", "--1", "\t1", "1\t", "E5", "1E5000", "0x10", "$10",   "1,5E2,5"}) {
        Extended v = 0;
        EXPECT_FALSE(try_text_to_real(text, v)) << '"' << text << '"';
    }
    try {
        text_to_real("1.5");
        FAIL();
    } catch (const AppError& e) {
        EXPECT_STREQ(e.what(), "'1.5' ist kein gültiger Gleitkommawert");
    }
}

TEST_F(NumberText, ReadingIsCorrectlyRoundedToExtended)
{
    // A decimal that lies between two extended values, closer to the upper one.
    EXPECT_EQ(text_to_real("0,1"), 0.1L);
    // The compiler's long double literal is the reference; a detour through double would lose the
    // last bits.
    EXPECT_EQ(text_to_real("3,1415926535897932384626"), 3.1415926535897932384626L);
}

TEST_F(NumberText, ReadsIntegers)
{
    struct Case {
        const char* text;
        bool ok;
        Integer value;
    };
    // Hexadecimal text fills the 32 bits, so $FFFFFFFF is -1, while decimal text must fit the
    // signed range. A leading space is accepted, a trailing one is not.
    const Case cases[] = {
        {"10", true, 10},
        {" 10", true, 10},
        {"+10", true, 10},
        {"-10", true, -10},
        {"$10", true, 16},
        {"$ff", true, 255},
        {"$FFFFFFFF", true, -1},
        {"$80000000", true, std::numeric_limits<Integer>::min()},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<Integer>::min()},
        {"10 ", false, 0},
        {"abc", false, 0},
        {"2,5", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"$", false, 0},
        {"$100000000", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"1 0", false, 0},
        {"-$10", false, 0},
        {"$ 10", false, 0},
    };
    for (const auto& c : cases) {
        Integer v = 12345;
        EXPECT_EQ(try_text_to_integer(c.text, v), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    try {
        text_to_integer("10 ");
        FAIL();
    } catch (const AppError& e) {
        EXPECT_STREQ(e.what(), "'10 ' ist kein gültiger Integerwert");
    }
    // Written as a difference because 2147483648 does not fit an int.
    EXPECT_EQ(integer_to_text(-2147483647 - 1), "-2147483648");
}

TEST_F(NumberText, WrittenRealsReadBackToTheSameSingle)
{
    for (float f : {0.7f, 12.34f, 1e-5f, 3.4e38f, 1.17549435e-38f, 1e-45f, 0.1f, 123456.789f}) {
        // The text keeps only 15 digits, so equality holds after narrowing to single, not before.
        EXPECT_EQ(static_cast<float>(text_to_real(real_to_text(f))), f) << f;
    }
}

TEST_F(NumberText, DecimalDigitsForTheParameterFile)
{
    const DecimalDigits d = decimal_digits_15(0.9999999999999999L);
    EXPECT_EQ(std::string(d.digits, 15), "100000000000000");
    // Sixteen nines round up and carry into a new leading digit: 0,1 times 10 to the power 1.
    EXPECT_EQ(d.exponent, 1);
}

TEST(DecimalSeparatorFromEnvironment, FollowsLcAllThenLcNumericThenLang)
{
    struct Case {
        const char *lc_all, *lc_numeric, *lang;
        char expected;
    };
    // An empty variable counts as unset. The territory matters, not just the language: de_CH gives
    // a point, en_ZA a comma.
    const Case cases[] = {
        {"", "", "de_DE.UTF-8", ','},       {"", "", "en_US.UTF-8", '.'},   {"C", "", "de_DE.UTF-8", '.'},
        {"", "de_AT.UTF-8", "en_GB", ','},  {"", "", "de_CH.UTF-8", '.'},   {"", "", "fr_FR@euro", ','},
        {"", "", "en_ZA.UTF-8", ','},       {"", "", "en_DK.UTF-8", ','},   {"", "", "", '.'},
        {"C", "de_DE.UTF-8", "de_DE", '.'}, {"de_DE.UTF-8", "C", "C", ','},
    };
    for (const auto& c : cases) {
        // All three are overwritten for each case, so neither the caller's locale nor the previous
        // case shows through.
        setenv("LC_ALL", c.lc_all, 1);
        setenv("LC_NUMERIC", c.lc_numeric, 1);
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(decimal_separator_from_environment(), c.expected) << c.lc_all << "|" << c.lc_numeric << "|" << c.lang;
    }
}

}  // namespace
}  // namespace vordalix
