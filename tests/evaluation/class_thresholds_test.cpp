// SPDX-License-Identifier: MIT
#include <cfloat>
#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "evaluation/class_thresholds.h"

namespace vordalix {
namespace {

// Checks that comparisons with precomputed Single thresholds class a value just as the direct
// Extended comparison does. The first two tests cover smallest_single_above and
// largest_single_up_to, at ordinary bounds and at NaN and the infinities. The others build a
// ClassAxis from class values and a half width h and hold its ranges against the rule v - h < p <=
// v + h, including classes that overlap, leave a gap or stand in decreasing order.
TEST(SingleThresholds, AgreeWithTheExtendedComparisonAroundTheBound)
{
    // Covers zero, both signs, values too small for a normal Single and ±1e39, which lies beyond
    // FLT_MAX.
    const Extended bounds[] = {0.0L,
                               -2.5L,
                               2.5L,
                               0.15000000000002L,
                               -0.35L,
                               1e-40L,
                               -1e-40L,
                               12345.678901234L,
                               static_cast<Extended>(FLT_MAX),
                               -static_cast<Extended>(FLT_MAX),
                               1e39L,
                               -1e39L,
                               static_cast<Extended>(0.1f) - 0.05000000000001L};
    for (const Extended x : bounds) {
        SCOPED_TRACE(static_cast<double>(x));
        const Single a = smallest_single_above(x);
        const Single b = largest_single_up_to(x);
        // Every Single near x, near a and near b must be classed alike both ways.
        for (const Single middle : {static_cast<Single>(std::fmax(std::fmin(x, 3e38L), -3e38L)), a, b}) {
            // The clamp to ±3e38 keeps the conversion of bounds such as 1e39 within the finite
            // range.
            Single p = middle;
            for (int k = 0; k < 3; ++k)
                p = std::nextafter(p, -std::numeric_limits<Single>::infinity());
            // After three steps down, seven values are checked: the middle and three neighbours on
            // either side.
            for (int k = 0; k < 7; ++k, p = std::nextafter(p, std::numeric_limits<Single>::infinity())) {
                // The strict comparison with x must equal the inclusive one with a, so a itself
                // already lies above x.
                EXPECT_EQ(x < p, a <= p) << p;
                EXPECT_EQ(p <= x, p <= b) << p;
            }
        }
    }
}

TEST(SingleThresholds, NeverFailOnNanOrInfinity)
{
    const Extended inf = std::numeric_limits<Extended>::infinity();
    // Nothing lies above infinity. With NaN as the threshold a <= p is false for every p, just as
    // x < p is.
    EXPECT_TRUE(std::isnan(smallest_single_above(inf)));
    // Minus infinity is not above itself, so the lowest finite value is the answer.
    EXPECT_EQ(smallest_single_above(-inf), -FLT_MAX);
    EXPECT_EQ(largest_single_up_to(inf), std::numeric_limits<Single>::infinity());
    EXPECT_EQ(largest_single_up_to(-inf), -std::numeric_limits<Single>::infinity());
    EXPECT_TRUE(std::isnan(smallest_single_above(std::numeric_limits<Extended>::quiet_NaN())));
    EXPECT_TRUE(std::isnan(largest_single_up_to(std::numeric_limits<Extended>::quiet_NaN())));
}

TEST(ClassAxis, ValueOnABoundBelongsToTheLowerClass)
{
    // With a half width of 2.5 the class of 0 takes values above -2.5 up to and including 2.5. So
    // 2.5 belongs to index 2, not to the class of 5 at index 3.
    const Single values[] = {-10, -5, 0, 5, 10};
    const ClassAxis axis(values, 5, 2.5L);
    ASSERT_TRUE(axis.monotone());
    struct Case {
        Single p;
        Integer first, last;
    };
    const Case cases[] = {
        {-12.5f, 0, -1},  // open below: nowhere
        {std::nextafter(-12.5f, 0.0f), 0, 0},
        {-2.5f, 1, 1},
        {2.5f, 2, 2},
        {7.5f, 3, 3},
        {12.5f, 4, 4},  // closed above: still the class of 10
        {std::nextafter(12.5f, 20.0f), 5, 4},
        {1e30f, 5, 4},
        {-1e30f, 0, -1},
        {std::numeric_limits<Single>::quiet_NaN(), 0, -1},
    };
    for (const Case& f : cases) {
        const ClassRange b = axis.classes_of(f.p);
        // For an empty range just the emptiness is compared; which pair with last below first
        // comes back is left open.
        EXPECT_EQ(b.last < b.first, f.last < f.first) << f.p;
        if (f.last >= f.first) {
            EXPECT_EQ(b.first, f.first) << f.p;
            EXPECT_EQ(b.last, f.last) << f.p;
        }
    }
}

TEST(ClassAxis, RoundedClassValuesOverlapOrLeaveAGap)
{
    // Class values as the labelling makes them (Real running sum, stored as Single) and
    // the Real half width: the Single rounding of ±0,35 moves both classes inward, so
    // they overlap round 0; that of ±0,05 moves them outward and leaves 0 in a gap.
    struct Case {
        const char* name;
        Extended min, width;
        // How many of the two classes must take 0: two where they overlap, none in the gap.
        Integer classes_with_zero;
    };
    const Case cases[] = {
        {"-0,35 and 0,35 by 0,7", -0.35L, 0.7L, 2},
        {"-0,05 and 0,05 by 0,1", -0.05L, 0.1L, 0},
    };
    for (const Case& f : cases) {
        SCOPED_TRACE(f.name);
        const Real width = Real::from(f.width);
        const Real value0 = Real::from(f.min);
        const Single values[] = {static_cast<Single>(value0.value()),
                                 static_cast<Single>(Real::from(value0.value() + width.value()).value())};
        const Extended h = Real::from(width.value() * 0.5L).value();
        const ClassAxis axis(values, 2, h);
        ASSERT_TRUE(axis.monotone());
        // The Single nearest 0.35 is about 5.96e-9 too small, so the overlap ends between 5.9e-9
        // and 6e-9. The one nearest 0.05 is about 7.5e-10 too large, so ±1e-10 falls into the gap.
        for (const Single p : {0.0f, -0.0f, 1e-45f, -1e-45f, 1e-10f, -1e-10f, 3e-9f, -3e-9f, 5.9e-9f, -5.9e-9f, 6e-9f,
                               -6e-9f, 1e-8f, -1e-8f, 0.35f, -0.35f, 0.05f, -0.05f}) {
            const ClassRange b = axis.classes_of(p);
            for (Integer c = 0; c < 2; ++c) {
                // Widened first, so that v - h and v + h are computed in Extended and not rounded
                // to Single.
                const Extended v = values[c];
                const bool expected = v - h < p && v + h >= p;
                EXPECT_EQ(c >= b.first && c <= b.last, expected) << p << " class " << c;
                EXPECT_EQ(axis.takes(c, p), expected) << p << " class " << c;
            }
        }
        const ClassRange null = axis.classes_of(0.0f);
        // The maximum turns an empty range, whose difference may be negative, into a count of 0.
        EXPECT_EQ(std::max(0, null.last - null.first + 1), f.classes_with_zero);
    }
}

TEST(ClassAxis, DecreasingValuesAreNotMonotone)
{
    const Single values[] = {10, 5, 0};
    EXPECT_FALSE(ClassAxis(values, 3, 2.5L).monotone());
    // A single value has no neighbour to be out of order with.
    EXPECT_TRUE(ClassAxis(values, 1, 2.5L).monotone());
}

}  // namespace
}  // namespace vordalix
