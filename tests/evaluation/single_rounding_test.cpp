// SPDX-License-Identifier: MIT
#include "evaluation/single_rounding.h"

#include <cmath>
#include <cstdint>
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
TEST(SingleRounding, NeitherTestPassesAMidpoint)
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
        if (clear_of_midpoints(x, e)) {
            ++accepted;
            ASSERT_TRUE(interval_rounds_alike(x, e)) << "quick test: " << std::hexfloat << x << " ± " << e;
        }
        if (x != 0 && rounds_surely(x, e, static_cast<Single>(x))) {
            ASSERT_TRUE(interval_rounds_alike(x, e)) << "careful test: " << std::hexfloat << x << " ± " << e;
        }
    }
    // Most of the cases are decided by the quick test, as in a rotation.
    EXPECT_GT(accepted, tried / 4);
}

}  // namespace
}  // namespace vordalix
