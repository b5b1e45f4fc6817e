// SPDX-License-Identifier: MIT
#pragma once
// The series of a batch (--series NAME): the counts of every recording evaluated without
// a failure, summed exactly, written as NAME.<extension> for each chosen output, and
// NAME.summary.csv with one row per recording summed, in input order. The recordings are
// added from the threads that evaluate them; the order they come in does not change the sum.
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "cli/batch_names.h"
#include "export/output_kinds.h"
#include "run/summed_counts.h"
#include "state/evaluation_state.h"
#include "state/language.h"

namespace vordalix {

// The file names a series writes: NAME + each kind's extension, then NAME.summary.csv.
std::vector<std::string> series_output_names(const std::string& name, const std::vector<OutputKind>& kinds);

// Empty when the series may be written under name beside the batch; else why not (the
// name's folder does not exist, the name is a folder's, or an output is a file of the batch).
std::string series_refusal(const std::string& name, const std::vector<OutputKind>& kinds, const BatchNames& batch);

class Series {
public:
    // figure_language: the language of the series' figure title.
    Series(std::string name, std::size_t recordings, Language figure_language);

    // Adds recording k, the completed run that s holds; from any thread.
    void add(std::size_t k, const EvaluationState& s);

    // The series' line on standard output once it is written.
    struct Written {
        std::string line;      // empty when nothing was written
        std::string messages;  // the lines for standard error, each ending in "\n"
    };

    // After the batch: puts the sum into a state of its own with the parameters and
    // calls write_outputs for it (its datei_stamm is the name; the title names the series
    // and its recordings), which returns the failures of the outputs; then writes the
    // summary. files are the batch's measurement files, as given.
    Written write(const std::vector<std::string>& files, const Parameters& parameters,
                  const std::function<std::string(EvaluationState&, const std::string& title)>& write_outputs);

private:
    struct Row {
        Integer points_per_channel = 0;
        Integer evaluated_pairs = 0;
        Integer uncounted_pairs = 0;
    };

    std::string name_;
    Language figure_language_;
    std::mutex lock_;
    std::optional<SummedCounts> sum_;
    std::vector<std::optional<Row>> rows_;
};

// The summary's text: the header, then one row per recording (name as given, quoted
// where RFC 4180 asks for it; points per channel, evaluated pairs, uncounted pairs, the
// share of the evaluated pairs counted in a cell in per cent, cut to two decimals).
std::string summary_row(const std::string& file, Integer points, Integer evaluated, Integer uncounted);
inline constexpr const char* summary_header = "datei,punkte_pro_kanal,ausgewertet,nicht_gezaehlt,prozent_gezaehlt";

}  // namespace vordalix
