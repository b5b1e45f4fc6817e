// SPDX-License-Identifier: MIT
#pragma once
// What a load of the parameter file found besides the values: which pairs the file holds,
// and where a value failed. The window shows a failed load's own text; the command line
// adds its cause from these facts.
#include <array>
#include <cstddef>
#include <string>

#include "state/app_error.h"
#include "state/evaluation_state.h"

namespace vordalix {

struct ParameterLoadFacts {
    // The pairs (in the order of parameter_pairs()) whose key line and value line were read.
    std::array<bool, 17> found{};
    // A key on the file's last line, whose value line is missing; nullptr when none.
    const char* key_without_value = nullptr;
    // The value line that failed to convert: its line number (from 1), key and text.
    std::size_t failed_line = 0;
    const char* failed_key = nullptr;
    std::string failed_value;
    // Whether a line held an LF: a file with LF line ends only is one long line.
    bool lf_in_line = false;
    // Whether every line was read: a failure after it lies in what the file held, not in
    // reading it.
    bool read_to_end = false;

    // Whether a failure lies in a value line of the file (a value that is no number or
    // too large, a value missing after the last key), rather than in opening or reading
    // the file or in the matrix size its values give.
    bool failed_in_a_value() const { return failed_key != nullptr || key_without_value != nullptr; }
};

// The text of a load that failed with error, or that left parameter_ok false (the form
// without an error), with its cause: a missing key or value ("Nicht genügend Parameter:
// …"), the line and key of a value that failed, a class width of 0. Without a cause found
// the error's text (or "Nicht genügend Parameter") stays as it is.
std::string explained_load_failure(const AppError& error, const EvaluationState& s, const ParameterLoadFacts& facts);
std::string explained_load_failure(const EvaluationState& s, const ParameterLoadFacts& facts);

// The same text after the visible name of the parameter file at path, as the command line
// and the window show it: "versuch1.val: '9,759' ist kein gültiger Gleitkommawert (Zeile
// 18, "Tmess")".
std::string load_failure_text(const std::string& path, const AppError& error, const EvaluationState& s,
                              const ParameterLoadFacts& facts);
std::string load_failure_text(const std::string& path, const EvaluationState& s, const ParameterLoadFacts& facts);

}  // namespace vordalix
