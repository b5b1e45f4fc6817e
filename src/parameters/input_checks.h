#pragma once
// The checks a field's text goes through before it is converted. Each sets its
// verdict flag in the state (real_eingabe_ok / integer_eingabe_ok) and shows its
// warning when it refuses; the caller reads the verdict right after the call.
#include <functional>
#include <string>

#include "parameters/parameter_form.h"
#include "state/evaluation_state.h"

namespace vordalix {

// Where a check shows its warning when there is no ParameterForm at hand
// (the number of grey levels on the diagram page).
using MessageSink = std::function<void(MessageKind kind, const std::string& text)>;

// Character check of a positive real: digits, "." and "," only. The text is not
// parsed; an empty text leaves the verdict as it was.
void real_eingabe_pruefen(EvaluationState& s, ParameterForm& form, const std::string& text);
void real_eingabe_pruefen(EvaluationState& s, const MessageSink& sink, const std::string& text);

// The same for a signed real: "-" is allowed anywhere as well.
void real_eingabe_pruefen_negativ(EvaluationState& s, ParameterForm& form, const std::string& text);
void real_eingabe_pruefen_negativ(EvaluationState& s, const MessageSink& sink, const std::string& text);

// The integer parse: leading blanks, then a signed decimal within the Integer range
// or "$" and up to 32 bits of hexadecimal digits, nothing after the digits.
void integer_eingabe_pruefen(EvaluationState& s, ParameterForm& form, const std::string& text);
void integer_eingabe_pruefen(EvaluationState& s, const MessageSink& sink, const std::string& text);

}  // namespace vordalix
