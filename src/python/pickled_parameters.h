// SPDX-License-Identifier: MIT
#pragma once
// The parameters as a pickle holds them: every value exactly (a Real's double, the
// Integers) with its validity flag, so that a result or a parameter set read back from a
// pickle is the one that was pickled.
#include <pybind11/pybind11.h>

#include "python/bindings.h"
#include "state/evaluation_state.h"

namespace vordalix::python {

pybind11::tuple parameters_state(const Parameters& p);
// Raises ValueError for a tuple that is no such state.
Parameters parameters_from(const pybind11::tuple& state);

// The pickling of vordalix.Parameters: the values and the six boxes.
pybind11::tuple parameter_set_state(const ParameterSet& p);
ParameterSet parameter_set_from(const pybind11::tuple& state);

}  // namespace vordalix::python
