// SPDX-License-Identifier: MIT
#pragma once
// The state a run leaves for a measurement file and a parameter file, computed in the
// test process to compare the program's diagram files with.
#include <memory>
#include <string>

#include "run/evaluation_run.h"
#include "run/run_inputs.h"
#include "parameters/memory_parameter_form.h"
#include "parameters/parameter_file.h"
#include "state/evaluation_state.h"

namespace vordalix::test {

// Parameters from the file (their boxes give the channels and the milling direction),
// then the run on the measurement file.
inline std::unique_ptr<EvaluationState> evaluated(const std::string& parameter_file_name, const std::string& messdatei)
{
    auto s = make_evaluation_state();
    MemoryParameterForm form;
    standard_werte_einlesen(*s, form, parameter_file_name);
    const RunInputs inputs = run_inputs_from(form, messdatei);
    RunEvents events;
    run_evaluation(*s, inputs, events);
    return s;
}

}  // namespace vordalix::test
