// SPDX-License-Identifier: MIT
#include "evaluation/engagement_angle.h"

#include "state/checked_arithmetic.h"

namespace vordalix {

Real diameter_in_metres(Real diameter_mm) { return Real::from(diameter_mm.value() * 0.001L); }

void start_winkel_berechnen(EvaluationState& s)
{
    const Extended pi = real_pi().value();

    const Real v = Real::from(s.schnittgeschwindigkeit.value() * (1.0L / 60.0L));  // m/s
    const Real f = Real::from(s.zahnvorschub.value() * 0.001L);                    // m
    const Real DB = diameter_in_metres(s.bohrungsdurchmesser);
    const Real DF = diameter_in_metres(s.fraeserdurchmesser);
    // Spindle revolutions per second.
    const Real n = Real::from(checked_div(v.value(), DF.value() * pi));
    // Feed speed in m/s.
    const Real vf = Real::from(f.value() * n.value() * static_cast<Extended>(s.zaehnezahl));
    // Revolutions per second of the cutter centre round the bore axis.
    const Real fU = Real::from(checked_div(vf.value(), (DB.value() - DF.value()) * pi));

    // The angular speed is never stored: each angle gets it in extended precision.
    const auto omega = [&] { return fU.value() * 2.0L * pi; };
    s.start_winkel = Real::from(omega() * s.start_zeit.value());
    s.winkel_bereich = Real::from(omega() * s.Tmess.value());
}

}  // namespace vordalix
