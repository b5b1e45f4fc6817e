// SPDX-License-Identifier: MIT
#pragma once
// The readiness flag parameter_ok that a run requires.
#include "parameters/parameter_form.h"
#include "state/evaluation_state.h"

namespace vordalix {

// parameter_ok := channels 1 and 2 ticked and all eleven field flags true.
// The other four boxes do not enter.
void oeffnencheck(EvaluationState& s, const ParameterForm& form);

}  // namespace vordalix
