// SPDX-License-Identifier: MIT
#pragma once
// The record of the window's last completed run ("Datei → Protokoll speichern unter..."):
// what made the results, and each result saved from the window since, with its SHA-256.
#include <optional>
#include <string>

#include "export/output_kinds.h"
#include "run/run_record.h"
#include "state/language.h"

namespace vordalix {

class WindowRecord {
public:
    // A run completed: its record, with the input's size and SHA-256 read from the file
    // (left empty when it cannot be read now), and no outputs yet. Any other end of a run
    // leaves no record.
    void start(RunRecord record);
    void clear() { record_.reset(); }
    bool active() const { return record_.has_value(); }
    // The record's time, which a PDF saved from the window states as its creation.
    std::optional<std::int64_t> time() const;

    // A result saved under name; a later save of the same name replaces its entry.
    void saved(OutputKind kind, const std::string& name);
    // The diagram's settings and the language a figure was saved with.
    void figure_settings(Integer grey_levels, const std::string& labels, Language language);

    // Writes the record to path (replacing a file only once the new one is complete),
    // each output with the SHA-256 of the file as it is now; one no longer there is left
    // out. normalised: the export's matrix as the options dialog chooses it.
    void write(const std::string& path, bool normalised) const;

private:
    std::optional<RunRecord> record_;
};

}  // namespace vordalix
