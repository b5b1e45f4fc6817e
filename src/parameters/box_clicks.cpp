// SPDX-License-Identifier: MIT
#include "parameters/box_clicks.h"

#include "parameters/readiness_check.h"

namespace vordalix {

// Routes a changed check box to its handler. The four channel boxes rerun oeffnencheck, while the
// two direction boxes clear each other through set_box, which calls box_clicked in turn. That
// nesting ends after one step, because the handler of the box just cleared finds it unticked and
// does nothing.
void CheckBox1Click(EvaluationState& s, ParameterForm& form) { oeffnencheck(s, form); }
void CheckBox2Click(EvaluationState& s, ParameterForm& form) { oeffnencheck(s, form); }
void CheckBox3Click(EvaluationState& s, ParameterForm& form) { oeffnencheck(s, form); }
void CheckBox4Click(EvaluationState& s, ParameterForm& form) { oeffnencheck(s, form); }

void CheckBox11Click(EvaluationState& s, ParameterForm& form)
{
    if (form.checked(Box::CheckBox11))
        set_box(s, form, Box::CheckBox12, false);
}

void CheckBox12Click(EvaluationState& s, ParameterForm& form)
{
    if (form.checked(Box::CheckBox12))
        set_box(s, form, Box::CheckBox11, false);
}

void box_clicked(EvaluationState& s, ParameterForm& form, Box box)
{
    switch (box) {
    case Box::CheckBox1: CheckBox1Click(s, form); return;
    case Box::CheckBox2: CheckBox2Click(s, form); return;
    case Box::CheckBox3: CheckBox3Click(s, form); return;
    case Box::CheckBox4: CheckBox4Click(s, form); return;
    case Box::CheckBox11: CheckBox11Click(s, form); return;
    case Box::CheckBox12: CheckBox12Click(s, form); return;
    }
}

void set_box(EvaluationState& s, ParameterForm& form, Box box, bool checked)
{
    if (form.checked(box) == checked)
        return;
    // The form takes the new state before the handler runs, as the handlers read it back: in the
    // reverse order, clearing CheckBox12 would find it still ticked.
    form.set_checked(box, checked);
    box_clicked(s, form, box);
}

}  // namespace vordalix
