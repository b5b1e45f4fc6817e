// SPDX-License-Identifier: MIT
#pragma once
// The pieces of the Python module "vordalix": each file binds one group of names, the
// module file puts them together.
#include <pybind11/pybind11.h>

#include <array>
#include <string>

#include "parameters/memory_parameter_form.h"
#include "state/evaluation_state.h"

namespace vordalix::python {

// A parameter file's contents: the eleven parameters with their validity flags, and the
// six boxes of the first page (CheckBox1 .. CheckBox4, CheckBox11, CheckBox12).
struct ParameterSet {
    Parameters values;
    std::array<bool, 6> boxes{true, true, false, false, true, false};
};

// A parameter file loaded as the program loads it.
ParameterSet load_parameter_set(const std::string& path);
// The first page's boxes as the parameters tick them.
MemoryParameterForm form_of(const ParameterSet& p);

// Raises vordalix.Error with the program's text.
[[noreturn]] void raise_error(const std::string& text);

// Raises vordalix.FileError for the program's numbered input/output error, naming path.
[[noreturn]] void raise_file_error(int number, const std::string& text, const std::string& path);
// The same for an error the system reported as system_errno (0: none known): a missing
// file or folder is then a FileNotFoundError, a refused access a PermissionError, ...
[[noreturn]] void raise_system_file_error(int system_errno, const std::string& text, const std::string& path);

void bind_errors(pybind11::module_& m);
void bind_parameters(pybind11::module_& m);
void bind_evaluation(pybind11::module_& m);

}  // namespace vordalix::python
