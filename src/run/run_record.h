// SPDX-License-Identifier: MIT
#pragma once
// The record of a run (<stem>.vordalix.json beside the results): the program and its
// version, the time, the input with its size and SHA-256, the channels, every parameter as
// the parameter file writes it, the messages' language and the decimal separator, the
// options that shape the outputs, every output with its SHA-256 and the run's counts. A
// reader can tell from it which recording, settings and program made a result, and
// "vordalix-cli reproduce" makes the results again from it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "parameters/parameter_file_format.h"
#include "run/evaluation_run.h"

namespace vordalix {

// The format of the record; a reader refuses another.
inline constexpr const char* record_format = "vordalix-record-1";

struct RecordedOutput {
    std::string kind;  // the output's extension without its point: "mlg", "de.csv", "pdf"
    std::string name;  // as it was written
    std::string sha256;
};

struct RunRecord {
    std::string program;  // "vordalix-cli", "vordalix", "vordalix-python"
    std::string version;
    std::int64_t time = 0;  // seconds since 1970-01-01 00:00 UTC
    std::string input_name;
    // What input.size and input.sha256 are of: "file", the measurement file's bytes, or
    // "float32 fx fy", the two sample arrays a Python evaluation was given, one after the
    // other (only a file can be evaluated again from a record).
    std::string input_bytes = "file";
    std::uint64_t input_size = 0;
    std::string input_sha256;
    std::vector<int> channels;                                    // the ticked channels, 1 .. 4
    std::vector<std::pair<std::string, std::string>> parameters;  // key, value line
    std::string language;
    char decimal_separator = ',';
    // What shapes the outputs besides the parameters: the normalised matrix in the text
    // layouts, the diagram's grey levels and label interval ("auto" or "1" .. "10").
    bool normalised = false;
    Integer grey_levels = 8;
    std::string labels = "auto";
    // The figures' language ("de" or "en"): their texts and decimal separator.
    std::string figure_language = "de";
    std::vector<RecordedOutput> outputs;
    Integer points_per_channel = 0;
    Integer evaluated_pairs = 0;
    Integer uncounted = 0;
};

// The record of a completed run: program, version, time and language filled in, the
// channels from the inputs, the parameters from the state and form as the parameter
// file holds them, the counts from the outcome. Input, options and outputs are the
// caller's.
RunRecord make_run_record(const std::string& program, std::int64_t time, const RunInputs& inputs,
                          const EvaluationState& s, const ParameterForm& form, const RunOutcome& outcome);

// The time a record states: SOURCE_DATE_EPOCH when it is set to a whole number of
// seconds (a reproducible build's time), the clock's otherwise.
std::int64_t record_time_now();

// "2027-01-04T16:30:00Z".
std::string utc_time_text(std::int64_t time);

// The record as a JSON document, keys in a fixed order, two blanks per level, LF at the
// end of each line.
std::string record_json(const RunRecord& record);

// Reads a record. A text that is no JSON, no record of this format, or lacks a field or
// gives it in another form raises AppError: the record's visible name, then what is wrong.
RunRecord read_record(std::string_view text, const std::string& record_name);

}  // namespace vordalix
