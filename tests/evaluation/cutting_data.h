// SPDX-License-Identifier: MIT
#pragma once
// The cutting data of the worked example: vc = 100 m/min, fz = 0,1 mm, 4 teeth,
// bore 20 mm, cutter 10 mm, first sample at 0,5 s, measuring duration 2 s.
#include "state/evaluation_state.h"

namespace vordalix::testing {

inline void example_cut_data(EvaluationState& s)
{
    s.schnittgeschwindigkeit = Real::from(100);
    s.zahnvorschub = Real::from(0.1L);
    s.zaehnezahl = 4;
    s.bohrungsdurchmesser = Real::from(20);
    s.fraeserdurchmesser = Real::from(10);
    s.start_zeit = Real::from(0.5L);
    s.Tmess = Real::from(2);
}

}  // namespace vordalix::testing
