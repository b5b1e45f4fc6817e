// SPDX-License-Identifier: MIT
#include "parameters/input_checks.h"

#include "parameters/message_texts.h"
#include "state/number_text.h"

namespace vordalix {

namespace {

// Looks at one character after the other and stops at the first one not allowed;
// signs and separators are neither counted nor placed, the conversion decides that.
void check_characters(EvaluationState& s, Messages& messages, const std::string& text, bool minus_allowed,
                      const char* warning)
{
    for (const char c : text) {
        const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == ',' || (minus_allowed && c == '-');
        if (!allowed) {
            s.real_eingabe_ok = false;
            messages.message(MessageKind::warning, warning);
            return;
        }
        s.real_eingabe_ok = true;
    }
}

}  // namespace

void real_eingabe_pruefen(EvaluationState& s, Messages& messages, const std::string& text)
{
    check_characters(s, messages, text, false, message_text::not_a_positive_real());
}

void real_eingabe_pruefen_negativ(EvaluationState& s, Messages& messages, const std::string& text)
{
    check_characters(s, messages, text, true, message_text::not_a_real());
}

void integer_eingabe_pruefen(EvaluationState& s, Messages& messages, const std::string& text)
{
    Integer ignored = 0;
    if (try_text_to_integer(text, ignored)) {
        s.integer_eingabe_ok = true;
        return;
    }
    messages.message(MessageKind::warning, message_text::not_a_positive_integer());
    s.integer_eingabe_ok = false;
}

}  // namespace vordalix
