// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "cutting_data.h"
#include "evaluation/engagement_angle.h"
#include "state/app_error.h"

namespace vordalix {
namespace {

using testing::example_cut_data;

bool on_real_grid(Real r) { return Real::from(r.value()).value() == r.value(); }

TEST(EngagementAngle, WorkedExample)
{
    auto s = make_evaluation_state();
    example_cut_data(*s);
    start_winkel_berechnen(*s);
    EXPECT_NEAR(static_cast<double>(s->start_winkel.value()), 2.12207, 5e-6);
    EXPECT_NEAR(static_cast<double>(s->winkel_bereich.value()), 8.48826, 5e-6);
    // ω = winkel_bereich / Tmess
    EXPECT_NEAR(static_cast<double>(s->winkel_bereich.value() / 2), 4.24413, 5e-6);
    EXPECT_TRUE(on_real_grid(s->start_winkel));
    EXPECT_TRUE(on_real_grid(s->winkel_bereich));
}

TEST(EngagementAngle, FollowsTheClosedFormula)
{
    // ω = 2000 × fz × j × vc ÷ (60 × π × dF × (dB − dF)); the intermediate roundings
    // to the Real format stay within a few units of its 40-bit significand.
    struct Case {
        Extended vc, fz;
        Integer j;
        Extended dB, dF, t0, tmess;
        // The angles as the described arithmetic gives them, bit for bit: the speeds and
        // diameters rounded to Reals step by step, ω itself never rounded.
        double start_winkel, winkel_bereich;
    };
    const Case cases[] = {
        {100, 0.1L, 4, 20, 10, 0.5L, 2, 0x1.0f9fdb0d2cp+1, 0x1.0f9fdb0d2cp+3},
        {250, 0.2L, 8, 14, 12, 1.2L, 9.759L, 0x1.a869c6449cp+7, 0x1.af71494fd4p+10},  // 212,206590789836
        {80, 0.05L, 2, 40, 20, -0.25L, 0.5L, -0x1.b2995e7b7ap-5,
         0x1.b2995e7b7ap-4},  // a negative start time gives a negative angle
        {100, 0.1L, 4, 10, 20, 0.5L, 2, -0x1.0f9fdb0d2cp+0,
         -0x1.0f9fdb0d2cp+2},  // a bore smaller than the cutter: the angles run backwards
    };
    for (const Case& f : cases) {
        auto s = make_evaluation_state();
        s->schnittgeschwindigkeit = Real::from(f.vc);
        s->zahnvorschub = Real::from(f.fz);
        s->zaehnezahl = f.j;
        s->bohrungsdurchmesser = Real::from(f.dB);
        s->fraeserdurchmesser = Real::from(f.dF);
        s->start_zeit = Real::from(f.t0);
        s->Tmess = Real::from(f.tmess);
        start_winkel_berechnen(*s);
        const Extended omega = 2000 * s->zahnvorschub.value() * f.j * s->schnittgeschwindigkeit.value()
                               / (60 * real_pi().value() * s->fraeserdurchmesser.value()
                                  * (s->bohrungsdurchmesser.value() - s->fraeserdurchmesser.value()));
        EXPECT_NEAR(static_cast<double>(s->start_winkel.value() / (omega * s->start_zeit.value())), 1.0, 1e-10);
        EXPECT_NEAR(static_cast<double>(s->winkel_bereich.value() / (omega * s->Tmess.value())), 1.0, 1e-10);
        EXPECT_EQ(static_cast<double>(s->start_winkel.value()), f.start_winkel);
        EXPECT_EQ(static_cast<double>(s->winkel_bereich.value()), f.winkel_bereich);
    }
}

TEST(EngagementAngle, DivisionErrorsLeaveTheAnglesAsTheyWere)
{
    struct Case {
        const char* name;
        Extended vc, dB, dF;
        const char* error;
    };
    const Case cases[] = {
        {"cutter diameter 0", 100, 20, 0, "Gleitkommadivision durch Null"},
        {"cutter 0 and speed 0", 0, 20, 0, "Fehler bei Gleitkomma-Operation"},
        {"equal diameters", 100, 12, 12, "Gleitkommadivision durch Null"},
    };
    for (const Case& f : cases) {
        SCOPED_TRACE(f.name);
        auto s = make_evaluation_state();
        example_cut_data(*s);
        s->schnittgeschwindigkeit = Real::from(f.vc);
        s->bohrungsdurchmesser = Real::from(f.dB);
        s->fraeserdurchmesser = Real::from(f.dF);
        s->start_winkel = Real::from(7);
        s->winkel_bereich = Real::from(9);
        try {
            start_winkel_berechnen(*s);
            ADD_FAILURE() << "no error";
        } catch (const AppError& e) {
            EXPECT_STREQ(e.what(), f.error);
        }
        EXPECT_EQ(s->start_winkel.value(), 7.0L);
        EXPECT_EQ(s->winkel_bereich.value(), 9.0L);
    }
}

}  // namespace
}  // namespace vordalix
