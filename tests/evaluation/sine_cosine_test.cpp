// SPDX-License-Identifier: MIT
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "evaluation/sine_cosine.h"

namespace vordalix {
namespace {

// The rotation rounds X sin φ − Y cos φ and X cos φ + Y sin φ to Single: the x87 way
// must give the library's Single results wherever sin_cos takes it.
TEST(SineCosine, X87AndLibraryGiveTheSameRotatedSingles)
{
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> exponent(-20.0, std::log2(static_cast<double>(sincos_x87_limit)));
    std::uniform_real_distribution<double> force(-2000.0, 2000.0);
    std::bernoulli_distribution negative(0.5);
    long deviations = 0;
    const int count = 400000;
    for (int k = 0; k < count; ++k) {
        Extended phi = std::exp2(static_cast<Extended>(exponent(random)));
        if (negative(random))
            phi = -phi;
        if (!(std::fabs(phi) < sincos_x87_limit))
            continue;
        const auto X = static_cast<Extended>(static_cast<Single>(force(random)));
        const auto Y = static_cast<Extended>(static_cast<Single>(force(random)));
        const SinCos a = sin_cos_x87(phi);
        const SinCos b = sin_cos_library(phi);
        deviations += static_cast<Single>(X * a.sin - Y * a.cos) != static_cast<Single>(X * b.sin - Y * b.cos);
        deviations += static_cast<Single>(X * a.cos + Y * a.sin) != static_cast<Single>(X * b.cos + Y * b.sin);
        deviations += static_cast<Single>(a.sin) != static_cast<Single>(b.sin);
        deviations += static_cast<Single>(a.cos) != static_cast<Single>(b.cos);
    }
    EXPECT_EQ(deviations, 0);
}

TEST(SineCosine, LargeAnglesGoToTheLibrary)
{
    // Far beyond the bound the x87 reduction is visibly off; sin_cos must not use it.
    for (const Extended phi : {sincos_x87_limit, -sincos_x87_limit, 1e9L, 1e15L, -3e18L, 1e30L}) {
        const SinCos a = sin_cos(phi);
        const SinCos b = sin_cos_library(phi);
        EXPECT_EQ(a.sin, b.sin) << static_cast<double>(phi);
        EXPECT_EQ(a.cos, b.cos) << static_cast<double>(phi);
    }
}

TEST(SineCosine, SmallAnglesAreExactWhereTheyMustBe)
{
    for (const Extended phi : {0.0L, -0.0L}) {
        const SinCos r = sin_cos(phi);
        EXPECT_EQ(r.sin, 0.0L);
        EXPECT_EQ(r.cos, 1.0L);
    }
    const SinCos r = sin_cos(0.5L);
    EXPECT_NEAR(static_cast<double>(r.sin), std::sin(0.5), 1e-16);
    EXPECT_NEAR(static_cast<double>(r.cos), std::cos(0.5), 1e-16);
}

}  // namespace
}  // namespace vordalix
