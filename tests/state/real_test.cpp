// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>

#include "state/app_error.h"
#include "state/evaluation_state.h"
#include "state/number_text.h"
#include "state/real.h"

namespace vordalix {
namespace {

// Checks Real, a number held with a 40-bit significand and a bounded exponent, and the matrix size
// computed from such numbers. Real::from rounds an extended value to the nearest Real or raises
// AppError on overflow, and value() gives the held number back for exact comparison. The matrix
// tests feed rounded bounds and widths into compute_matrix_size, where that small rounding error
// can change the result by one.
TEST(Real, RoundsToFortyBitSignificand)
{
    // -0,3 is held as -0.30000000000018189...
    const Real r = Real::from(-0.3L);
    EXPECT_EQ(r.value(), -0.300000000000181898940354585647583007812500L);
    EXPECT_EQ(real_to_text(-r.value()), "0,300000000000182");
    // Integers, halves and quarters stay exact.
    for (long double v : {1.0L, 0.5L, 0.25L, -100.0L, 12.75L})
        EXPECT_EQ(Real::from(v).value(), v);
    EXPECT_EQ(real_to_text(Real::from(0.1L)), "0,100000000000023");
}

TEST(Real, TieGoesAwayFromZero)
{
    // 1 + 2^-40 lies exactly between two Reals (spacing 2^-39 above 1).
    const long double tie = 1.0L + std::ldexp(1.0L, -40);
    EXPECT_EQ(Real::from(tie).value(), 1.0L + std::ldexp(1.0L, -39));
    EXPECT_EQ(Real::from(-tie).value(), -(1.0L + std::ldexp(1.0L, -39)));
    // Just below the tie rounds down.
    EXPECT_EQ(Real::from(tie - std::ldexp(1.0L, -63)).value(), 1.0L);
}

TEST(Real, RangeLimits)
{
    EXPECT_EQ(Real::from(std::ldexp(1.0L, -129)).value(), 0.0L);
    EXPECT_EQ(Real::from(std::ldexp(1.0L, -128)).value(), std::ldexp(1.0L, -128));
    // Just below 2^127 the Reals are 2^87 apart, so this is the largest one. 2^127 itself
    // overflows, while a value too small becomes 0 without an error.
    EXPECT_NO_THROW(Real::from(std::ldexp(1.0L, 127) - std::ldexp(1.0L, 87)));
    try {
        Real::from(std::ldexp(1.0L, 127));
        FAIL();
    } catch (const AppError& e) {
        EXPECT_STREQ(e.what(), "Überlauf bei Gleitkomma-Operation");
    }
    EXPECT_THROW(Real::from(1.7e38L * 2), AppError);
}

TEST(Real, PiConstant) { EXPECT_EQ(static_cast<double>(real_pi().value()), 3.1415926535883045); }

TEST(MatrixSize, FollowsTheRealRounding)
{
    struct Case {
        long double min, max, width;
        Integer expected;
    };
    // The size is the range divided by the width, plus 2, cut to an integer. With 3 / 0.3 the
    // width is held slightly above 0.3, so 9.99... + 2 is cut to 11, not 12; 2 / 0.3 gives 6.67 +
    // 2, cut to 8.
    const Case cases[] = {
        {-1.5L, 1.5L, 0.3L, 11}, {-100, 100, 1, 202}, {-100, 100, 2, 102}, {-1.5L, 1.5L, 0.5L, 8}, {-10, 10, 5, 6},
        {-1, 1, 0.1L, 21},       {-1, 1, 0.3L, 8},    {0, 0, 1, 2},        {-1.2L, 1.2L, 0.4L, 8},
    };
    for (const auto& c : cases) {
        const Real lo = Real::from(c.min), hi = Real::from(c.max), w = Real::from(c.width);
        EXPECT_EQ(compute_matrix_size(lo, hi, w), c.expected) << c.min << " " << c.max << " " << c.width;
    }
    // The quotient behind ±1,5 / 0,3.
    const Extended q = matrix_quotient(Real::from(-1.5L), Real::from(1.5L), Real::from(0.3L)) - 2.0L;
    EXPECT_NEAR(static_cast<double>(q), 9.99999999999394, 1e-13);
    EXPECT_LT(q, 10.0L);
}

TEST(MatrixSize, ZeroWidthRaisesTheDivisionErrors)
{
    try {
        compute_matrix_size(Real::from(-1), Real::from(1), Real{});
        FAIL();
    } catch (const AppError& e) {
        EXPECT_STREQ(e.what(), "Gleitkommadivision durch Null");
    }
    // 0 / 0 is an invalid operation rather than a division by zero, so an empty range gets a
    // different message.
    try {
        compute_matrix_size(Real{}, Real{}, Real{});
        FAIL();
    } catch (const AppError& e) {
        EXPECT_STREQ(e.what(), "Fehler bei Gleitkomma-Operation");
    }
}

}  // namespace
}  // namespace vordalix
