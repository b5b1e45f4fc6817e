// SPDX-License-Identifier: MIT
#pragma once
// The parameter set of the tests, benchmarks and fuzzers: gains 1, measuring duration
// 0,5 s, the range −5 .. 5 N by 0,5 N, 4 teeth, bore 20 mm, cutter 10 mm, 100 m/min,
// 0,1 mm per tooth. A test that needs other values sets them after this.
#include "state/evaluation_state.h"

namespace vordalix::test {

inline void standard_parameters(EvaluationState& s)
{
    s.kx = 1;
    s.ky = 1;
    s.Tmess = Real::from(0.5L);
    s.dichte_min = Real::from(-5);
    s.dichte_max = Real::from(5);
    s.dichte_schrittweite = Real::from(0.5L);
    s.zaehnezahl = 4;
    s.bohrungsdurchmesser = Real::from(20);
    s.fraeserdurchmesser = Real::from(10);
    s.schnittgeschwindigkeit = Real::from(100);
    s.zahnvorschub = Real::from(0.1L);
}

}  // namespace vordalix::test
