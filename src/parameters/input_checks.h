// SPDX-License-Identifier: MIT
#pragma once
// The checks a field's text goes through before it is converted. Each sets its
// verdict flag in the state (real_eingabe_ok / integer_eingabe_ok) and shows its
// warning when it refuses; the caller reads the verdict right after the call.
#include <string>

#include "platform/messages.h"
#include "state/evaluation_state.h"

namespace vordalix {

// Character check of a positive real: digits, "." and "," only. The text is not
// parsed; an empty text leaves the verdict as it was.
void real_eingabe_pruefen(EvaluationState& s, Messages& messages, const std::string& text);

// The same for a signed real: "-" is allowed anywhere as well.
void real_eingabe_pruefen_negativ(EvaluationState& s, Messages& messages, const std::string& text);

// The integer parse: leading blanks, then a signed decimal within the Integer range
// or "$" and up to 32 bits of hexadecimal digits, nothing after the digits.
void integer_eingabe_pruefen(EvaluationState& s, Messages& messages, const std::string& text);

}  // namespace vordalix
