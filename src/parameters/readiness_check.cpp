// SPDX-License-Identifier: MIT
#include "parameters/readiness_check.h"

namespace vordalix {

// Derives parameter_ok afresh from boxes and field flags, so a later change shows only after
// another call.
void oeffnencheck(EvaluationState& s, const ParameterForm& form)
{
    // With CheckBox2 unticked the result is false, whatever the field flags say.
    s.parameter_ok = form.checked(Box::CheckBox1) && form.checked(Box::CheckBox2) && s.kx_ok && s.ky_ok
                     && s.dichte_min_ok && s.dichte_max_ok && s.dichte_schrittweite_ok && s.zaehnezahl_ok
                     && s.bohrungsdurchmesser_ok && s.fraeserdurchmesser_ok && s.schnittgeschwindigkeit_ok
                     && s.zahnvorschub_ok && s.Tmess_ok;
}

}  // namespace vordalix
