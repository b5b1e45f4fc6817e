// SPDX-License-Identifier: MIT
#include "parameters/parameter_load_facts.h"

#include "parameters/message_texts.h"
#include "parameters/parameter_file_format.h"
#include "state/quoted_input.h"

namespace vordalix {

namespace {

std::string value_line_text(const std::string& shown, ErrorKind kind, const ParameterLoadFacts& facts)
{
    const std::string line = std::to_string(facts.failed_line);
    // A conversion error quotes the value already.
    if (kind == ErrorKind::conversion)
        return message_text::failed_line(shown, line, facts.failed_key);
    return message_text::failed_value(shown, quoted_input(facts.failed_value), line, facts.failed_key);
}

// shown is empty when no error ended the load.
std::string explained(const std::string& shown, ErrorKind kind, const EvaluationState& s,
                      const ParameterLoadFacts& facts)
{
    // This test has to come first: a number key at the end of the file may also record a failed
    // value line, and a box key there leaves its found flag false, so a later test would give
    // another cause.
    if (facts.key_without_value != nullptr)
        return message_text::missing_value(facts.key_without_value);
    // Lines are counted from 1, so 0 means that no value failed.
    if (facts.failed_line != 0 && facts.failed_key != nullptr)
        return value_line_text(shown, kind, facts);
    // Reading stopped early, so a found flag still false would not prove that its key is missing.
    if (!facts.read_to_end)
        return shown.empty() ? message_text::not_enough_parameters() : shown;
    const auto& pairs = parameter_pairs();
    // Only the first missing key in table order is named.
    for (std::size_t k = 0; k < pairs.size(); ++k)
        if (!facts.found[k])
            return message_text::missing_key(pairs[k].key, facts.lf_in_line);
    if (shown.empty()) {
        // Every pair is there and accepted: only the two force channels can be missing.
        if (!s.parameter_ok)
            return message_text::force_channels_missing();
        return message_text::not_enough_parameters();
    }
    // The matrix size is computed after all values are applied and a failure there does not undo
    // them, so s still holds the class width from the file.
    if (s.dichte_schrittweite.value() == 0.0L)
        return message_text::zero_class_width(shown);
    return shown;
}

}  // namespace

std::string explained_load_failure(const AppError& error, const EvaluationState& s, const ParameterLoadFacts& facts)
{
    return explained(error.what(), error.kind(), s, facts);
}

std::string explained_load_failure(const EvaluationState& s, const ParameterLoadFacts& facts)
{
    // The empty text marks a load that ended without an error; the kind passed with it has no
    // effect on the result unless a failed value line is recorded.
    return explained("", ErrorKind::other, s, facts);
}

std::string load_failure_text(const std::string& path, const AppError& error, const EvaluationState& s,
                              const ParameterLoadFacts& facts)
{
    return file_message(path, explained_load_failure(error, s, facts));
}

std::string load_failure_text(const std::string& path, const EvaluationState& s, const ParameterLoadFacts& facts)
{
    return file_message(path, explained_load_failure(s, facts));
}

}  // namespace vordalix
