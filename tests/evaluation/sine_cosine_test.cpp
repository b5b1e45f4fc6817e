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
    std::mt19937_64 zufall(20240611);
    std::uniform_real_distribution<double> exponent(-20.0, std::log2(static_cast<double>(sincos_x87_grenze)));
    std::uniform_real_distribution<double> kraft(-2000.0, 2000.0);
    std::bernoulli_distribution negativ(0.5);
    long abweichungen = 0;
    const int anzahl = 400000;
    for (int k = 0; k < anzahl; ++k) {
        Extended phi = std::exp2(static_cast<Extended>(exponent(zufall)));
        if (negativ(zufall))
            phi = -phi;
        if (!(std::fabs(phi) < sincos_x87_grenze))
            continue;
        const auto X = static_cast<Extended>(static_cast<Single>(kraft(zufall)));
        const auto Y = static_cast<Extended>(static_cast<Single>(kraft(zufall)));
        const SinCos a = sin_cos_x87(phi);
        const SinCos b = sin_cos_library(phi);
        abweichungen += static_cast<Single>(X * a.sin - Y * a.cos) != static_cast<Single>(X * b.sin - Y * b.cos);
        abweichungen += static_cast<Single>(X * a.cos + Y * a.sin) != static_cast<Single>(X * b.cos + Y * b.sin);
        abweichungen += static_cast<Single>(a.sin) != static_cast<Single>(b.sin);
        abweichungen += static_cast<Single>(a.cos) != static_cast<Single>(b.cos);
    }
    EXPECT_EQ(abweichungen, 0);
}

TEST(SineCosine, LargeAnglesGoToTheLibrary)
{
    // Far beyond the bound the x87 reduction is visibly off; sin_cos must not use it.
    for (const Extended phi : {sincos_x87_grenze, -sincos_x87_grenze, 1e9L, 1e15L, -3e18L, 1e30L}) {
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
