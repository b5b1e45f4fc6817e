// SPDX-License-Identifier: MIT
#include "parameters/parameter_load_facts.h"

#include "parameters/parameter_file_format.h"
#include "state/quoted_input.h"

namespace vordalix {

namespace {

constexpr const char* not_enough_parameters = "Nicht genügend Parameter";

std::string missing_key_text(const char* key, bool lf_in_line)
{
    return std::string(not_enough_parameters) + ": in der Parameterdatei fehlt der Schlüssel \"" + key
           + (lf_in_line ? "\" (ihre Zeilen enden mit LF statt mit CR LF und werden als eine Zeile gelesen)" : "\"");
}

std::string missing_value_text(const char* key)
{
    return std::string(not_enough_parameters) + ": die Parameterdatei endet nach dem Schlüssel \"" + key
           + "\" ohne seinen Wert";
}

std::string value_line_text(const std::string& shown, const ParameterLoadFacts& facts)
{
    const std::string line = std::to_string(facts.failed_line);
    // A conversion error quotes the value already.
    if (shown.starts_with("'"))
        return shown + " (Zeile " + line + ", \"" + facts.failed_key + "\")";
    return shown + ": der Wert '" + quoted_input(facts.failed_value) + "' in Zeile " + line + ", \"" + facts.failed_key
           + "\"";
}

}  // namespace

std::string explained_load_failure(const std::string& shown, const EvaluationState& s, const ParameterLoadFacts& facts)
{
    if (facts.key_without_value != nullptr)
        return missing_value_text(facts.key_without_value);
    if (facts.failed_line != 0 && facts.failed_key != nullptr)
        return value_line_text(shown, facts);
    if (!facts.read_to_end)
        return shown.empty() ? not_enough_parameters : shown;
    const auto& pairs = parameter_pairs();
    for (std::size_t k = 0; k < pairs.size(); ++k)
        if (!facts.found[k])
            return missing_key_text(pairs[k].key, facts.lf_in_line);
    if (shown.empty()) {
        // Every pair is there and accepted: only the two force channels can be missing.
        if (!s.parameter_ok)
            return std::string(not_enough_parameters)
                   + ": Kanal 1 Fx und Kanal 2 Fy müssen vorhanden sein (CheckBox1.checked und CheckBox2.checked TRUE)";
        return not_enough_parameters;
    }
    if (s.dichte_schrittweite.value() == 0.0L)
        return shown + ": die Schrittweite (dichte_schrittweite) ist 0";
    return shown;
}

}  // namespace vordalix
