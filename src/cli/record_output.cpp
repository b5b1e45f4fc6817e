// SPDX-License-Identifier: MIT
#include "cli/record_output.h"

#include <filesystem>

#include "diagram/axis_labels.h"
#include "run/run_record.h"
#include "state/app_error.h"
#include "state/program_identity.h"
#include "state/quoted_input.h"
#include "state/sha256.h"
#include "state/text_file.h"

namespace vordalix {

// Ties results to their input: one function builds the provenance for pictures, the other writes a
// run's JSON record. Digests are taken from the files on disk at the time of the call, so the
// record has to be written after the outputs it lists. An AppError from fingerprinting the input
// is swallowed for the provenance but passes to the caller for the record.
FigureProvenance figure_provenance(const std::string& messdatei, std::int64_t time)
{
    FigureProvenance p;
    p.producer = std::string("Vordalix ") + program_version();
    p.input_name = visible_file_name(std::filesystem::path(messdatei).filename().string());
    try {
        p.input_sha256 = file_fingerprint(messdatei).sha256;
    } catch (const AppError&) {
        // The file was read by the run; one gone since leaves its figures without a digest.
    }
    p.time = time;
    return p;
}

void write_cli_record(const std::string& output, std::int64_t time, const RunInputs& inputs, const EvaluationState& s,
                      const ParameterForm& form, const RunOutcome& outcome, const CliOptions& options,
                      const WrittenOutputs& written)
{
    RunRecord record = make_run_record("vordalix-cli", time, inputs, s, form, outcome);
    const FileFingerprint input = file_fingerprint(inputs.file_name);
    record.input_size = input.size;
    record.input_sha256 = input.sha256;
    record.normalised = options.normalised;
    record.grey_levels = options.grey_levels;
    record.labels = labels_option_text(options.labelling);
    record.figure_language = options.figure_language == Language::german ? "de" : "en";
    // The + 1 drops the extension's first character, so ".svg" would be recorded as "svg".
    for (const auto& [kind, name] : written)
        record.outputs.push_back(
            {std::string(output_kind_info(kind).extension + 1), name, file_fingerprint(name).sha256});
    // Comes last, so a failed fingerprint of the input or of an output leaves an earlier record of
    // this name untouched.
    write_file_replacing(output, record_json(record));
}

}  // namespace vordalix
