// SPDX-License-Identifier: MIT
#include "parameters/parameter_load_facts.h"

#include "parameters/message_texts.h"
#include "parameters/parameter_file_format.h"
#include "state/quoted_input.h"

namespace vordalix {

namespace {

std::string value_line_text(const std::string& shown, const ParameterLoadFacts& facts)
{
    const std::string line = std::to_string(facts.failed_line);
    // A conversion error quotes the value already.
    if (shown.starts_with("'"))
        return message_text::failed_line(shown, line, facts.failed_key);
    return message_text::failed_value(shown, quoted_input(facts.failed_value), line, facts.failed_key);
}

}  // namespace

std::string explained_load_failure(const std::string& shown, const EvaluationState& s, const ParameterLoadFacts& facts)
{
    if (facts.key_without_value != nullptr)
        return message_text::missing_value(facts.key_without_value);
    if (facts.failed_line != 0 && facts.failed_key != nullptr)
        return value_line_text(shown, facts);
    if (!facts.read_to_end)
        return shown.empty() ? message_text::not_enough_parameters : shown;
    const auto& pairs = parameter_pairs();
    for (std::size_t k = 0; k < pairs.size(); ++k)
        if (!facts.found[k])
            return message_text::missing_key(pairs[k].key, facts.lf_in_line);
    if (shown.empty()) {
        // Every pair is there and accepted: only the two force channels can be missing.
        if (!s.parameter_ok)
            return message_text::force_channels_missing();
        return message_text::not_enough_parameters;
    }
    if (s.dichte_schrittweite.value() == 0.0L)
        return message_text::zero_class_width(shown);
    return shown;
}

std::string load_failure_text(const std::string& path, const std::string& shown, const EvaluationState& s,
                              const ParameterLoadFacts& facts)
{
    return visible_file_name(path) + ": " + explained_load_failure(shown, s, facts);
}

}  // namespace vordalix
