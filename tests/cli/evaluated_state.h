#pragma once
// The state a run leaves for a measurement file and a parameter file, computed in the
// test process to compare the program's diagram files with.
#include <memory>
#include <string>

#include "run/evaluation_run.h"
#include "parameters/memory_parameter_form.h"
#include "parameters/parameter_file.h"
#include "state/evaluation_state.h"

namespace vordalix::test {

// Parameters from the file (their boxes give the channels and the milling direction),
// then the run on the measurement file.
inline std::unique_ptr<EvaluationState> ausgewertet(const std::string& parameterdatei, const std::string& messdatei)
{
    auto s = make_evaluation_state();
    MemoryParameterForm form;
    standard_werte_einlesen(*s, form, parameterdatei);
    RunInputs eingaben;
    eingaben.dateiname = messdatei;
    eingaben.kanaele = {form.checked(Box::CheckBox1), form.checked(Box::CheckBox2), form.checked(Box::CheckBox3),
                        form.checked(Box::CheckBox4)};
    eingaben.richtung = form.checked(Box::CheckBox11)   ? MillingDirection::up_milling
                        : form.checked(Box::CheckBox12) ? MillingDirection::down_milling
                                                        : MillingDirection::none;
    SilentRunView ansicht;
    auswertung_ausfuehren(*s, eingaben, ansicht);
    return s;
}

}  // namespace vordalix::test
