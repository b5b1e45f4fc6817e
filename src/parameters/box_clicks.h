// SPDX-License-Identifier: MIT
#pragma once
// The click handlers of the six boxes of the first page. A click fires on every
// change of a box's state, by the user or by the program; setting a box to the
// state it already has fires nothing.
#include "parameters/parameter_form.h"
#include "state/evaluation_state.h"

namespace vordalix {

// The channel boxes only rerun the readiness check.
void CheckBox1Click(EvaluationState& s, ParameterForm& form);
void CheckBox2Click(EvaluationState& s, ParameterForm& form);
void CheckBox3Click(EvaluationState& s, ParameterForm& form);
void CheckBox4Click(EvaluationState& s, ParameterForm& form);
// The milling-direction boxes untick each other when one is ticked; both may be unticked.
void CheckBox11Click(EvaluationState& s, ParameterForm& form);
void CheckBox12Click(EvaluationState& s, ParameterForm& form);

// The click handler of a box; the window calls it after the user changed the box.
void box_clicked(EvaluationState& s, ParameterForm& form, Box box);

// Sets a box from the program: changes it through form.set_checked and, only when
// its state changes, runs its click handler before returning.
void set_box(EvaluationState& s, ParameterForm& form, Box box, bool checked);

}  // namespace vordalix
