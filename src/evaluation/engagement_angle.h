// SPDX-License-Identifier: MIT
#pragma once
// The engagement angle: where the cutter centre stands on its circle round the bore
// axis at the first evaluated sample, and how far it travels during the measuring
// duration.
#include "state/evaluation_state.h"

namespace vordalix {

// A diameter in mm as the angle computation holds it: in m, rounded to a Real.
Real diameter_in_metres(Real diameter_mm);

// Writes start_winkel and winkel_bereich from the cutting data, start_zeit and Tmess.
// Every intermediate is rounded to a Real; the angular speed is formed afresh in
// extended precision for each of the two angles. A cutter diameter of 0 or equal
// diameters raise the division error before anything is written.
void start_winkel_berechnen(EvaluationState& s);

}  // namespace vordalix
