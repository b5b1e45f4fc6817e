#include "parameters/input_checks.h"

#include "parameters/parameter_messages.h"
#include "state/number_text.h"

namespace vordalix {

namespace {

MessageSink sink_of(ParameterForm& form)
{
    return [&form](MessageKind kind, const std::string& text) { form.message(kind, text); };
}

// Looks at one character after the other and stops at the first one not allowed;
// signs and separators are neither counted nor placed, the conversion decides that.
void zeichen_pruefen(EvaluationState& s, const MessageSink& sink, const std::string& text, bool minus_erlaubt,
                     const char* warnung)
{
    for (const char c : text) {
        const bool erlaubt = (c >= '0' && c <= '9') || c == '.' || c == ',' || (minus_erlaubt && c == '-');
        if (!erlaubt) {
            s.real_eingabe_ok = false;
            sink(MessageKind::warnung, warnung);
            return;
        }
        s.real_eingabe_ok = true;
    }
}

}  // namespace

void real_eingabe_pruefen(EvaluationState& s, const MessageSink& sink, const std::string& text)
{
    zeichen_pruefen(s, sink, text, false, meldung::keine_positive_reelle_zahl);
}

void real_eingabe_pruefen(EvaluationState& s, ParameterForm& form, const std::string& text)
{
    real_eingabe_pruefen(s, sink_of(form), text);
}

void real_eingabe_pruefen_negativ(EvaluationState& s, const MessageSink& sink, const std::string& text)
{
    zeichen_pruefen(s, sink, text, true, meldung::keine_reelle_zahl);
}

void real_eingabe_pruefen_negativ(EvaluationState& s, ParameterForm& form, const std::string& text)
{
    real_eingabe_pruefen_negativ(s, sink_of(form), text);
}

void integer_eingabe_pruefen(EvaluationState& s, const MessageSink& sink, const std::string& text)
{
    Integer ignored = 0;
    if (try_text_to_integer(text, ignored)) {
        s.integer_eingabe_ok = true;
        return;
    }
    sink(MessageKind::warnung, meldung::kein_positiver_integer);
    s.integer_eingabe_ok = false;
}

void integer_eingabe_pruefen(EvaluationState& s, ParameterForm& form, const std::string& text)
{
    integer_eingabe_pruefen(s, sink_of(form), text);
}

}  // namespace vordalix
