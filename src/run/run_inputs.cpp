// SPDX-License-Identifier: MIT
#include "run/run_inputs.h"

namespace vordalix {

RunInputs run_inputs_from(const ParameterForm& form, const std::string& file_name)
{
    // The samples pointer keeps its null default, so a run with these inputs reads file_name.
    RunInputs inputs;
    inputs.file_name = file_name;
    inputs.channels = {form.checked(Box::CheckBox1), form.checked(Box::CheckBox2), form.checked(Box::CheckBox3),
                       form.checked(Box::CheckBox4)};
    // With neither box ticked the direction must be set to none explicitly, since the default of
    // RunInputs is up_milling.
    if (form.checked(Box::CheckBox12))
        inputs.direction = MillingDirection::down_milling;
    else if (form.checked(Box::CheckBox11))
        inputs.direction = MillingDirection::up_milling;
    else
        inputs.direction = MillingDirection::none;
    return inputs;
}

}  // namespace vordalix
