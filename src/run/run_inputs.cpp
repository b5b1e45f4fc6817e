#include "run/run_inputs.h"

namespace vordalix {

RunInputs run_inputs_from(const ParameterForm& form, const std::string& dateiname)
{
    RunInputs eingaben;
    eingaben.dateiname = dateiname;
    eingaben.kanaele = {form.checked(Box::CheckBox1), form.checked(Box::CheckBox2), form.checked(Box::CheckBox3),
                        form.checked(Box::CheckBox4)};
    if (form.checked(Box::CheckBox12))
        eingaben.richtung = MillingDirection::down_milling;
    else if (form.checked(Box::CheckBox11))
        eingaben.richtung = MillingDirection::up_milling;
    else
        eingaben.richtung = MillingDirection::none;
    return eingaben;
}

}  // namespace vordalix
