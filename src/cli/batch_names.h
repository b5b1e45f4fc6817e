// SPDX-License-Identifier: MIT
#pragma once
// The names a batch writes, known before anything is written: two measurement files
// whose results would carry one name (versuch.001 and versuch.002 both give versuch.csv)
// are both refused, since the second result would silently replace the first; and no
// result replaces a measurement file of the batch, not even through a link.
#include <cstddef>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "export/output_kinds.h"

namespace vordalix {

// The kinds of result the options ask for, each once.
std::vector<OutputKind> chosen_output_kinds(const CliOptions& options);

class BatchNames {
public:
    BatchNames(const std::vector<std::string>& measurement_files, const std::vector<OutputKind>& kinds);

    // Empty when measurement file k may be evaluated; else why nothing of it is written,
    // naming the other file that claims one of its result names.
    const std::string& refusal(std::size_t k) const { return refusals_[k]; }

    // Empty when output, a result of measurement file own, may be written; else why not:
    // it is (or leads by links to) another measurement file of the batch.
    std::string output_refusal(const std::string& own, const std::string& output) const;

    // Empty when output, a result of the batch's series, may be written; else why not: it
    // is (or leads by links to) a measurement file of the batch or a result of one.
    std::string series_refusal(const std::string& output) const;

private:
    struct Identity {
        bool exists = false;
        unsigned long long device = 0;
        unsigned long long inode = 0;
        std::string path;  // for a file that does not exist: its absolute path, links resolved
        bool operator==(const Identity&) const = default;
    };
    static Identity identity_of(const std::string& name);

    std::vector<std::string> files_;
    std::vector<Identity> file_identities_;
    std::vector<std::string> refusals_;
    // Every result a measurement file of the batch would write, with its name.
    std::vector<std::pair<Identity, std::string>> results_;
};

}  // namespace vordalix
