// SPDX-License-Identifier: MIT
#pragma once
// The options of vordalix-cli, in one table: each row names an option, whether it
// takes a value, its line of help and what it sets. A new option is one new row and
// one new field of CliOptions.
#include <string>
#include <vector>

#include "state/language.h"

#include "export/export_layouts.h"
#include "state/storage_types.h"

namespace vordalix {

struct CliOptions {
    std::string parameter_file_name;  // empty: the program's own parameter file
    bool normalised = false;
    std::vector<ExportLayout> layouts;  // in the order of the table, each at most once
    std::vector<std::string> measurement_files;
    bool help = false;
    bool version = false;
    // The diagram beside each file: stem + ".png" (the bitmap) and stem + ".wmf".
    bool png = false;
    bool wmf = false;
    // The density as a CSV table: stem + ".csv" for analysis tools, stem + ".de.csv"
    // for German spreadsheets.
    bool csv = false;
    bool csv_de = false;
    // The figure for papers: stem + ".svg", stem + ".pdf", and stem + ".figure.png" (300 dpi).
    bool svg = false;
    bool pdf = false;
    bool figure_png = false;
    // The language of the figure's texts and numbers: the messages' language unless
    // --figure-language names one.
    Language figure_language = messages_language();
    // The run's record, stem + ".vordalix.json": input, parameters and outputs with their
    // SHA-256.
    bool record = false;
    Integer grey_levels = 8;
    // As the label-interval list reads: "Automatisch" or "jedes 1." .. "jedes 10.".
    std::string labelling = "Automatisch";
    // The threads the files of a batch are evaluated on; 0: as many as the process may use.
    unsigned jobs = 0;
    // The series of the batch: its outputs' name without extension, empty for none.
    std::string series;
};

struct CliOption {
    const char* name;      // "--params"
    const char* argument;  // name of the value in the help ("DATEI"), nullptr without value
    const char* help;
    // Takes the option (and its value) into options; false with a German message in
    // error when the value cannot be taken.
    bool (*apply)(CliOptions& options, const std::string& value, std::string& error);
};

const std::vector<CliOption>& cli_options();

// Reads the words after the program name. False with a German message in error on a
// usage error (unknown option, missing value, no measurement file without --help).
bool read_cli_options(const std::vector<std::string>& args, CliOptions& options, std::string& error);

// The short German usage text, built from the table.
std::string cli_invocation_text();

}  // namespace vordalix
