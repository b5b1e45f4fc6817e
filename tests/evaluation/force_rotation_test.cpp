// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cstring>
#include <string>
#include <random>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "cutting_data.h"
#include "evaluation/density_matrix.h"
#include "evaluation/engagement_angle.h"
#include "evaluation/force_rotation.h"
#include "evaluation/sine_cosine.h"
#include "state/app_error.h"
#include "vector_builds.h"

namespace vordalix {
namespace {

using testing::example_cut_data;

constexpr double pi = std::numbers::pi;

// A state with the example cutting data, d samples per channel, N to evaluate and
// the first sample of channel 1 and 2 set to x and y (gains 1).
std::unique_ptr<EvaluationState> state_of(Integer d, Integer N, Single x, Single y)
{
    auto s = make_evaluation_state();
    example_cut_data(*s);
    s->kx = 1;
    s->ky = 1;
    s->anzahl_datenpunkte_pro_kanal = d;
    s->anzahl_messpunkte_pro_kanal = N;
    s->messwerte[1] = x;
    s->messwerte[d + 1] = y;
    return s;
}

// Moves the first sample to the angle phi (up to the rounding of start_zeit and start_winkel).
void start_at(EvaluationState& s, double phi)
{
    s.start_zeit = Real::from(1);
    start_winkel_berechnen(s);
    const Extended omega = s.start_winkel.value();
    s.start_zeit = Real::from(static_cast<Extended>(phi) / omega);
}

TEST(ForceRotation, AnglesOfTheSamples)
{
    // Channel 1 holds 1, channel 2 holds 0: the up-milling pair is (sin φ, cos φ).
    auto s = state_of(1000, 1000, 1, 0);
    for (Integer k = 1; k <= 1000; ++k)
        s->messwerte[k] = 1;
    daten_sortieren(*s, MillingDirection::up_milling);
    const auto angle = [&](Integer k) {
        double phi = std::atan2(static_cast<double>(s->kraftpaare[k].first),
                                static_cast<double>(s->kraftpaare[k].second));
        return phi < 0 ? phi + 2 * pi : phi;
    };
    EXPECT_NEAR(angle(1), 2.12207, 5e-6);
    EXPECT_NEAR(angle(2), 2.13055, 5e-6);
    EXPECT_NEAR(angle(1000), 10.6018 - 2 * pi, 5e-5);
}

TEST(ForceRotation, PairsByDirectionAndAngle)
{
    struct Case {
        const char* name;
        double phi;
        Single x, y;
        MillingDirection direction;
        double first, second;
    };
    const Case cases[] = {
        {"0, up", 0, 3, 5, MillingDirection::up_milling, -5, 3},
        {"0, down", 0, 3, 5, MillingDirection::down_milling, -5, 3},
        {"π/2, up", pi / 2, 3, 5, MillingDirection::up_milling, 3, 5},
        {"π/2, down", pi / 2, 3, 5, MillingDirection::down_milling, -3, -5},
        {"π/6, up", pi / 6, 100, 50, MillingDirection::up_milling, 6.69873, 111.603},
        {"π/6, down", pi / 6, 100, 50, MillingDirection::down_milling, -93.3013, 61.6025},
    };
    for (const Case& f : cases) {
        SCOPED_TRACE(f.name);
        auto s = state_of(10, 1, f.x, f.y);
        if (f.phi == 0)
            s->start_zeit = Real{};
        else
            start_at(*s, f.phi);
        daten_sortieren(*s, f.direction);
        EXPECT_NEAR(s->kraftpaare[1].first, f.first, 1e-4 * (1 + std::fabs(f.first)));
        EXPECT_NEAR(s->kraftpaare[1].second, f.second, 1e-4 * (1 + std::fabs(f.second)));
    }
}

TEST(ForceRotation, ExactlyZeroAngleGivesMinusYAndX)
{
    auto s = state_of(10, 1, 0.1f, 12.34f);
    s->start_zeit = Real{};
    s->kx = 100;
    s->ky = -20;
    daten_sortieren(*s, MillingDirection::down_milling);
    EXPECT_EQ(s->kraftpaare[1].first, static_cast<Single>(20 * static_cast<Extended>(12.34f)));
    EXPECT_EQ(s->kraftpaare[1].second, static_cast<Single>(100 * static_cast<Extended>(0.1f)));
}

TEST(ForceRotation, GainsScaleAndChannelTwoStartsAfterChannelOne)
{
    // Four channels of 5 values: channel 2 starts at element 6, never interleaved.
    auto s = state_of(5, 2, 0, 0);
    s->start_zeit = Real{};
    s->Tmess = Real{};
    s->kx = 10;
    s->ky = -3;
    const Single values[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    for (Integer k = 1; k <= 20; ++k)
        s->messwerte[k] = values[k - 1];
    daten_sortieren(*s, MillingDirection::up_milling);
    // φ = 0: (−Y, X)
    EXPECT_EQ(s->kraftpaare[1].first, 18.0f);
    EXPECT_EQ(s->kraftpaare[1].second, 10.0f);
    EXPECT_EQ(s->kraftpaare[2].first, 21.0f);
    EXPECT_EQ(s->kraftpaare[2].second, 20.0f);
}

TEST(ForceRotation, WritesOnlyTheFirstNPairs)
{
    struct Case {
        const char* name;
        MillingDirection direction;
        Integer N;
        bool first_fresh;
    };
    const Case cases[] = {
        {"no direction: pairs stay, angles still computed", MillingDirection::none, 3, false},
        {"N = 0: nothing written", MillingDirection::up_milling, 0, false},
        {"N = 3", MillingDirection::up_milling, 3, true},
    };
    for (const Case& f : cases) {
        SCOPED_TRACE(f.name);
        auto s = state_of(10, f.N, 1, 1);
        for (Integer k = 1; k <= 5; ++k)
            s->kraftpaare[k] = ForcePair{-7, -7};
        daten_sortieren(*s, f.direction);
        EXPECT_NEAR(static_cast<double>(s->start_winkel.value()), 2.12207, 5e-6);
        EXPECT_EQ(s->kraftpaare[1].first != -7.0f, f.first_fresh);
        EXPECT_EQ(s->kraftpaare[4].first, -7.0f);
        EXPECT_EQ(s->kraftpaare[5].second, -7.0f);
    }
}

TEST(ForceRotation, DivisionErrorComesBeforeAnyPair)
{
    auto s = state_of(10, 3, 1, 1);
    s->fraeserdurchmesser = Real{};
    s->kraftpaare[1] = ForcePair{-7, -7};
    EXPECT_THROW(daten_sortieren(*s, MillingDirection::up_milling), AppError);
    EXPECT_EQ(s->kraftpaare[1].first, -7.0f);
}

TEST(ForceRotation, RefusesCountsBeyondTheChannelBlocks)
{
    // Never reached by the run; the operation itself must not read or write outside.
    auto s = state_of(40000, 30000, 1, 1);
    EXPECT_THROW(daten_sortieren(*s, MillingDirection::up_milling), AppError);
    s->anzahl_datenpunkte_pro_kanal = 32768;
    s->anzahl_messpunkte_pro_kanal = 32768;
    EXPECT_NO_THROW(daten_sortieren(*s, MillingDirection::up_milling));
    s->anzahl_messpunkte_pro_kanal = 32769;
    EXPECT_THROW(daten_sortieren(*s, MillingDirection::up_milling), AppError);
}

TEST(ForceRotation, OverflowOfASingleComponentIsRaised)
{
    auto s = state_of(10, 1, 3e38f, 3e38f);
    s->start_zeit = Real{};
    s->kx = 1000;
    s->ky = 1000;
    try {
        daten_sortieren(*s, MillingDirection::up_milling);
        ADD_FAILURE() << "no error";
    } catch (const AppError& e) {
        EXPECT_STREQ(e.what(), "Überlauf bei Gleitkomma-Operation");
    }
}

}  // namespace
}  // namespace vordalix

namespace vordalix {
namespace {

// The pairs the exact route gives (sine and cosine of each sample's own angle, extended
// precision, rounded once) that the stored pairs differ from, bit for bit; the first few
// reported.
long pairs_off_the_exact_route(const EvaluationState& s, MillingDirection direction, const std::string& label)
{
    const Integer N = s.anzahl_messpunkte_pro_kanal;
    const Extended range = s.winkel_bereich.value();
    const Extended start = s.start_winkel.value();
    long differing = 0;
    for (Integer k = 1; k <= N; ++k) {
        const Extended phi = range * static_cast<Extended>(k - 1) / static_cast<Extended>(N) + start;
        const SinCos w = sin_cos(phi);
        const Extended X = static_cast<Extended>(s.kx) * static_cast<Extended>(s.messwerte[k]);
        const Extended Y = static_cast<Extended>(s.ky) * static_cast<Extended>(s.messwerte[N + k]);
        const bool up = direction == MillingDirection::up_milling;
        const auto first = static_cast<Single>(up ? X * w.sin - Y * w.cos : -X * w.sin - Y * w.cos);
        const auto second = static_cast<Single>(up ? X * w.cos + Y * w.sin : X * w.cos - Y * w.sin);
        if (std::memcmp(&first, &s.kraftpaare[k].first, sizeof first) != 0
            || std::memcmp(&second, &s.kraftpaare[k].second, sizeof second) != 0) {
            if (++differing <= 5)
                ADD_FAILURE() << label << " k " << k << ": " << s.kraftpaare[k].first << ", " << s.kraftpaare[k].second
                              << " instead of " << first << ", " << second;
        }
    }
    return differing;
}

// Random cutting data, gains, forces (zeros of both signs and whole numbers among them)
// for N samples per channel.
struct RandomRecording {
    std::mt19937_64 random{20261216};

    double between(double lo, double hi)
    {
        return lo + (hi - lo) * std::uniform_real_distribution<double>(0, 1)(random);
    }

    std::unique_ptr<EvaluationState> state(Integer N)
    {
        auto s = make_evaluation_state();
        s->kx = static_cast<Integer>(1 + random() % 1000);
        s->ky = random() % 7 == 0 ? -s->kx : static_cast<Integer>(1 + random() % 1000);
        s->zaehnezahl = static_cast<Integer>(1 + random() % 8);
        s->bohrungsdurchmesser = Real::from(between(12, 100));
        s->fraeserdurchmesser = Real::from(between(4, static_cast<double>(s->bohrungsdurchmesser.value()) - 1));
        s->schnittgeschwindigkeit = Real::from(between(10, 500));
        s->zahnvorschub = Real::from(between(0.01, 0.5));
        s->anzahl_datenpunkte_pro_kanal = N;
        s->anzahl_messpunkte_pro_kanal = N;
        s->messwerte.grow_to(2 * N);
        const double scale = std::exp2(between(-12, 12));
        std::normal_distribution<double> force(0.0, scale);
        for (Integer k = 1; k <= 2 * N; ++k) {
            const auto kind = random() % 16;
            s->messwerte[k] = kind == 0   ? 0.0f
                              : kind == 1 ? -0.0f
                              : kind == 2 ? static_cast<Single>(std::round(force(random)))
                                          : static_cast<Single>(force(random));
        }
        return s;
    }
};

// The rotation computes most pairs by a fast route; every stored Single must be the one
// the exact route gives, bit for bit, over random cutting data, durations, forces, gains
// and both directions, with angle steps small and large and angles from a fraction of a
// turn to about 2^30 rad; with each build of the fast route.
TEST(ForceRotation, FastRouteGivesTheExactRoutesSinglesBitForBit)
{
    test::with_each_vector_build(rotation_build(), [] {
        RandomRecording recording;
        long compared = 0;
        long differing = 0;
        for (int run = 0; run < 300; ++run) {
            const auto N = static_cast<Integer>(1 + recording.random() % 3000);
            auto s = recording.state(N);
            // Durations from a fraction of a turn to thousands of turns; start times that
            // put the angles below and far beyond 65536 rad.
            s->Tmess = Real::from(std::exp2(recording.between(-6, 11)));
            s->start_zeit = Real::from(run % 5 == 0 ? recording.between(-50, 50)
                                                    : std::exp2(recording.between(-4, 24)));
            const MillingDirection direction = run % 2 == 0 ? MillingDirection::up_milling
                                                            : MillingDirection::down_milling;
            daten_sortieren(*s, direction);
            compared += N;
            differing += pairs_off_the_exact_route(*s, direction, "run " + std::to_string(run));
        }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(compared, 300000);
    });
}

// A recording that starts millions or billions of radians in (or before 0) takes small
// steps between angles that are rounded far more coarsely than near 0: every pair is
// still the exact route's.
TEST(ForceRotation, FastRouteHoldsForAnglesOfBillionsOfRadians)
{
    test::with_each_vector_build(rotation_build(), [] {
        RandomRecording recording;
        for (int run = 0; run < 8; ++run) {
            const Integer N = 40000;
            auto s = recording.state(N);
            // The angular speed, then a duration with steps of 0.001 to 0.25 rad, all within
            // the fast route's reach.
            s->Tmess = Real::from(1);
            start_winkel_berechnen(*s);
            const Extended omega = s->winkel_bereich.value();
            const Extended duration = static_cast<Extended>(N) * recording.between(0.001, 0.25) / omega;
            s->Tmess = Real::from(duration);
            // 2^20 to 2^30 rad from 0, odd runs before it.
            const Extended start = (run % 2 == 1 ? -1 : 1) * std::exp2(recording.between(20, 30)) / omega;
            s->start_zeit = Real::from(start);
            const MillingDirection direction = run % 4 < 2 ? MillingDirection::up_milling
                                                           : MillingDirection::down_milling;
            daten_sortieren(*s, direction);
            EXPECT_EQ(pairs_off_the_exact_route(*s, direction, "run " + std::to_string(run)), 0);
        }
    });
}

// Rotating and counting in one (the pairs kept nowhere) gives the angles, matrix,
// uncounted pairs and errors of the rotation followed by the count, and leaves kraftpaare
// as it was; over both directions and none, the fast and the exact route, pieces of pairs
// whole and cut, classes that tile, overlap, do not rise or are none.
TEST(ForceRotation, CountingWhileRotatingEqualsRotatingThenCounting)
{
    struct Case {
        const char* name;
        Integer N;
        MillingDirection direction;
        double start_zeit;    // beyond about 2^32 rad every pair takes the exact route
        double range_factor;  // the class range in multiples of the largest force
        Integer classes;      // per axis; a negative count: the width negative
        double dichte_min;    // used instead of the range when not 0
    };
    const Case cases[] = {
        {"up, pieces whole and cut", 10000, MillingDirection::up_milling, 0.25, 0.5, 200, 0},
        {"down, one piece", 4096, MillingDirection::down_milling, 3, 1.2, 37, 0},
        {"up, less than a block", 50, MillingDirection::up_milling, 0.5, 0.3, 5, 0},
        {"exact route", 5000, MillingDirection::down_milling, 1e9, 0.7, 120, 0},
        {"no direction counts the pairs held", 3000, MillingDirection::none, 0.5, 0.5, 50, 0},
        {"labels that do not rise", 2000, MillingDirection::up_milling, 0.5, 0.5, -30, 0},
        {"no class", 2000, MillingDirection::up_milling, 0.5, 0.5, 0, 0},
        {"classes that overlap", 6000, MillingDirection::up_milling, 0.5, 0, 200, 16777215.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RandomRecording a;
        RandomRecording b;
        auto apart = a.state(c.N);
        auto together = b.state(c.N);
        double largest = 0;
        for (Integer k = 1; k <= 2 * c.N; ++k)
            largest = std::max(largest, std::fabs(static_cast<double>(apart->messwerte[k])));
        largest *= std::max(std::abs(apart->kx), std::abs(apart->ky));
        for (EvaluationState* s : {apart.get(), together.get()}) {
            s->Tmess = Real::from(std::exp2(-1.0));
            s->start_zeit = Real::from(c.start_zeit);
            const double low = c.dichte_min != 0 ? c.dichte_min : -largest * c.range_factor;
            const double width = c.dichte_min != 0 || c.classes == 0 ? 1 : -2 * low / std::abs(c.classes);
            s->dichte_min = Real::from(c.classes < 0 ? -low : low);
            s->dichte_schrittweite = Real::from(c.classes < 0 ? -width : width);
            s->dichte_max = Real::from(c.classes == 0 ? low - 3 * width : low + width * (std::abs(c.classes) - 1));
            store_matrix_size(*s);
            // The pairs an earlier run left.
            for (Integer k = 1; k <= std::min(c.N, initial_pairs); ++k)
                s->kraftpaare[k] = ForcePair{static_cast<Single>(k % 13), static_cast<Single>(-(k % 7))};
        }
        std::string error_apart;
        std::string error_together;
        try {
            daten_sortieren(*apart, c.direction);
            dichte_matrix_beschriften(*apart);
            dichte_matrix_berechnen(*apart);
        } catch (const AppError& e) {
            error_apart = e.what();
        }
        const GrowingArray<ForcePair> pairs_before = together->kraftpaare;
        try {
            rotate_and_count(*together, c.direction, nullptr, nullptr, nullptr);
        } catch (const AppError& e) {
            error_together = e.what();
        }
        EXPECT_EQ(error_together, error_apart);
        EXPECT_EQ(together->start_winkel.value(), apart->start_winkel.value());
        EXPECT_EQ(together->winkel_bereich.value(), apart->winkel_bereich.value());
        EXPECT_EQ(std::memcmp(&together->dichte_matrix, &apart->dichte_matrix, sizeof(DensityMatrix)), 0);
        EXPECT_EQ(together->uncounted_pairs, apart->uncounted_pairs);
        if (error_apart.empty() && c.direction != MillingDirection::none) {
            ASSERT_EQ(together->kraftpaare.size(), pairs_before.size());
            EXPECT_EQ(std::memcmp(together->kraftpaare.begin(), pairs_before.begin(),
                                  sizeof(ForcePair) * static_cast<std::size_t>(pairs_before.size())),
                      0);
        }
    }
}

}  // namespace
}  // namespace vordalix
