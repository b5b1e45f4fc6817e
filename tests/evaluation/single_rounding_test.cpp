// SPDX-License-Identifier: MIT
#include "evaluation/single_rounding.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include <gtest/gtest.h>

namespace vordalix {
namespace {

// Whether x − e and x + e, computed exactly (e is a multiple of an eighth of a unit in the
// last place of x, so both fit the 64-bit significand), round to the Single that x rounds
// to: then every value between them does.
bool interval_rounds_alike(double x, double e)
{
    const auto f = static_cast<Single>(x);
    const Extended low = static_cast<Extended>(x) - static_cast<Extended>(e);
    const Extended high = static_cast<Extended>(x) + static_cast<Extended>(e);
    return static_cast<Single>(low) == f && static_cast<Single>(high) == f && std::isfinite(f);
}

// Doubles where the decision is close: beside a midpoint between two Singles, just above
// and below a power of two (where the spacing of Singles halves), at the edges of the
// normal Singles and of the overflow, and anywhere; each with distances e from a tiny part
// of a unit in the last place to a whole Single spacing.
TEST(SingleRounding, NoMidpointLiesWithinAnIntervalJudgedAlike)
{
    std::mt19937_64 random(1216);
    long accepted = 0;
    long tried = 0;
    for (int k = 0; k < 400000; ++k) {
        const int binade = static_cast<int>(random() % 260) - 130;  // 2^−130 .. 2^129
        const double power = std::ldexp(1.0, binade);
        const double unit = std::ldexp(1.0, binade - 52);  // of x, for x in [2^binade, 2^(binade+1))
        const auto near = static_cast<double>(static_cast<std::int64_t>(random() % 64) - 32);
        double x = 0;
        switch (random() % 4) {
        case 0: {  // beside the midpoint above a random Single of the binade
            const double single = power + std::ldexp(static_cast<double>(random() % (1u << 23)), binade - 23);
            x = single + std::ldexp(1.0, binade - 24) + near * unit;
            break;
        }
        case 1:  // just above the power of two
            x = power + std::fabs(near) * unit;
            break;
        case 2:  // just below it, in the binade beneath
            x = power - (std::fabs(near) + 1) * unit / 2;
            break;
        default: x = power * (1.0 + static_cast<double>(random() % (std::uint64_t{1} << 52)) * 0x1p-52); break;
        }
        if (random() % 2 == 0)
            x = -x;
        // e: j eighths of a unit of x's own binade, j from 0 to about 2^33.
        const double x_unit = std::ldexp(1.0, std::ilogb(x) - 52);
        const auto j = static_cast<double>(random() % (std::uint64_t{1} << (random() % 34)));
        const double e = j * x_unit / 8;
        ++tried;
        const auto f = static_cast<Single>(x);
        if (bounds_round_alike(x, e, f)) {
            ++accepted;
            ASSERT_TRUE(interval_rounds_alike(x, e)) << std::hexfloat << x << " ± " << e;
        }
    }
    // Most of the cases are decided alike, as in a rotation.
    EXPECT_GT(accepted, tried / 4);
}

// Right beside a midpoint, where the double sums x ± e round onto the midpoint itself;
// and values beyond the Singles' range, which never round surely.
TEST(SingleRounding, TheEdgesOfTheIntervalAreNotRoundedAway)
{
    struct Case {
        double x;
        double e;
        bool alike;
    };
    const double midpoint = 1.0 + 0x1p-24;  // between 1 and the next Single
    const Case cases[] = {
        {midpoint - 0x1p-52, 0x1p-53, false},  // x + e rounds to the midpoint in double
        {midpoint - 0x1p-52, 0.0, false},      // within the widening of the midpoint
        {midpoint - 0x1p-40, 0x1p-44, true},
        {1.0 + 0x1p-30, 0x1p-30, true},
        {1.0 + 0x1p-30, 0x1p-24, false},
        {0x1p128, 0x1p90, false},                // beyond the largest Single
        {0x1.fffffefffffffp127, 0x1p60, false},  // rounds to the largest, beside overflow
        {std::numeric_limits<double>::infinity(), 0.0, false},
        {std::numeric_limits<double>::quiet_NaN(), 0.0, false},
        {0x1p-140, 0x1p-200, true},  // a subnormal Single
        {3.0, 4.0, false},           // the interval spans zero
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bounds_round_alike(c.x, c.e, static_cast<Single>(c.x)), c.alike)
            << std::hexfloat << c.x << " ± " << c.e;
        if (bounds_round_alike(c.x, c.e, static_cast<Single>(c.x))) {
            EXPECT_TRUE(interval_rounds_alike(c.x, c.e)) << std::hexfloat << c.x;
        }
    }
}

}  // namespace
}  // namespace vordalix
