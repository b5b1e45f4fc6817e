// SPDX-License-Identifier: MIT
#pragma once
// The record of one evaluated file as vordalix-cli writes it with --record: what made
// the results and the SHA-256 of each, written beside them as one more output.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_options.h"
#include "diagram/figure_provenance.h"
#include "export/output_kinds.h"
#include "parameters/parameter_form.h"
#include "run/evaluation_run.h"

namespace vordalix {

// The outputs a file's run wrote, in the order written.
using WrittenOutputs = std::vector<std::pair<OutputKind, std::string>>;

// Writes the record to output (replacing a file only once the new one is complete): the
// input's size and SHA-256 read from the file, the options, and each written output's
// SHA-256 read back from the file it is. Raises the file layer's errors.
void write_cli_record(const std::string& output, std::int64_t time, const RunInputs& inputs, const EvaluationState& s,
                      const ParameterForm& form, const RunOutcome& outcome, const CliOptions& options,
                      const WrittenOutputs& written);

// What the pictures of a measurement file name as their origin: the program and version,
// the file's name and SHA-256 (left out when it cannot be read), and time as a PDF's date.
FigureProvenance figure_provenance(const std::string& messdatei, std::int64_t time);

}  // namespace vordalix
