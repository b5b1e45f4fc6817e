// SPDX-License-Identifier: MIT
#pragma once
// What a run takes from the first page besides the parameters: the channel boxes and the
// milling direction, read from the page's boxes. Window and command line both use it.
#include <string>

#include "parameters/parameter_form.h"
#include "run/evaluation_run.h"

namespace vordalix {

// The boxes as they are ticked. With both milling boxes ticked (which the box handlers
// and the loader never leave) the run would compute up-milling first and down-milling
// second, so the down-milling pairs would stand: down-milling is chosen.
RunInputs run_inputs_from(const ParameterForm& form, const std::string& file_name = {});

}  // namespace vordalix
