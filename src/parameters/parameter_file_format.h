// SPDX-License-Identifier: MIT
#pragma once
// The layout of the parameter file: 17 pairs of a key line and a value line, CR LF
// after every line, always in the same order.
#include <array>
#include <string>

#include "parameters/parameter_form.h"
#include "state/evaluation_state.h"

namespace vordalix {

// One pair of the file: a box, an Integer parameter or a Real parameter, with the
// field that shows it and its validity flag.
struct ParameterPair {
    enum class Kind { box, integer, real };
    const char* key;
    Kind kind;
    Box box = Box::CheckBox1;                           // kind == box
    Field field = Field::ComboBox2;                     // kind != box
    Integer EvaluationState::*integer_value = nullptr;  // kind == integer
    Real EvaluationState::*real_value = nullptr;        // kind == real
    bool EvaluationState::*ok = nullptr;                // kind != box
};

// The 17 pairs in the order the file holds them.
const std::array<ParameterPair, 17>& parameter_pairs();

// A Real in the file's fixed 23-character form, the same under every locale:
// sign position (blank or "-"), one digit, ".", 14 digits, "E", exponent sign and
// 4 exponent digits, e.g. " 1.00000000000023E-0001"; 0 is " 0.00000000000000E+0000".
std::string real_file_form(Extended value);

// The 17 keys and value lines as the saver writes them, in the file's order: boxes from
// the form ("TRUE", "FALSE"), numbers from the parameters of the state.
struct ParameterValue {
    const char* key;
    std::string value;
};
std::array<ParameterValue, 17> parameter_file_values(const EvaluationState& s, const ParameterForm& form);

// The whole file as the saver writes it: boxes from the form, numbers from the
// parameters of the state (never from the field texts).
std::string parameter_file_text(const EvaluationState& s, const ParameterForm& form);

}  // namespace vordalix
