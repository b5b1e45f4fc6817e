#include "parameters/input_checks.h"

#include "parameters/parameter_messages.h"
#include "state/number_text.h"

namespace vordalix {

namespace {

// Looks at one character after the other and stops at the first one not allowed;
// signs and separators are neither counted nor placed, the conversion decides that.
void zeichen_pruefen(EvaluationState& s, Messages& meldungen, const std::string& text, bool minus_erlaubt,
                     const char* warnung)
{
    for (const char c : text) {
        const bool erlaubt = (c >= '0' && c <= '9') || c == '.' || c == ',' || (minus_erlaubt && c == '-');
        if (!erlaubt) {
            s.real_eingabe_ok = false;
            meldungen.message(MessageKind::warnung, warnung);
            return;
        }
        s.real_eingabe_ok = true;
    }
}

}  // namespace

void real_eingabe_pruefen(EvaluationState& s, Messages& meldungen, const std::string& text)
{
    zeichen_pruefen(s, meldungen, text, false, meldung::keine_positive_reelle_zahl);
}

void real_eingabe_pruefen_negativ(EvaluationState& s, Messages& meldungen, const std::string& text)
{
    zeichen_pruefen(s, meldungen, text, true, meldung::keine_reelle_zahl);
}

void integer_eingabe_pruefen(EvaluationState& s, Messages& meldungen, const std::string& text)
{
    Integer ignored = 0;
    if (try_text_to_integer(text, ignored)) {
        s.integer_eingabe_ok = true;
        return;
    }
    meldungen.message(MessageKind::warnung, meldung::kein_positiver_integer);
    s.integer_eingabe_ok = false;
}

}  // namespace vordalix
