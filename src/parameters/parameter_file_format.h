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
struct ParameterPaar {
    enum class Art { box, integer, real };
    const char* schluessel;
    Art art;
    Box box = Box::CheckBox1;                              // art == box
    Feld feld = Feld::ComboBox2;                           // art != box
    Integer EvaluationState::*integer_wert = nullptr;      // art == integer
    Real EvaluationState::*real_wert = nullptr;            // art == real
    bool EvaluationState::*ok = nullptr;                   // art != box
};

// The 17 pairs in the order the file holds them.
const std::array<ParameterPaar, 17>& parameter_paare();

// A Real in the file's fixed 23-character form, the same under every locale:
// sign position (blank or "-"), one digit, ".", 14 digits, "E", exponent sign and
// 4 exponent digits, e.g. " 1.00000000000023E-0001"; 0 is " 0.00000000000000E+0000".
std::string real_dateiform(Extended value);

// The whole file as the saver writes it: boxes from the form, numbers from the
// parameters of the state (never from the field texts).
std::string standard_werte_text(const EvaluationState& s, const ParameterForm& form);

}  // namespace vordalix
