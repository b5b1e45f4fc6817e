// SPDX-License-Identifier: MIT
#pragma once
// What a figure says about its origin in its metadata: the program and version that drew
// it, the measurement file's name and SHA-256, and the time a PDF states as its creation.
#include <cstdint>
#include <optional>
#include <string>

namespace vordalix {

struct FigureProvenance {
    std::string producer;      // "Vordalix 1.2.1"
    std::string input_name;    // the measurement file's name without its folders, as visible_file_name shows it
    std::string input_sha256;  // empty when unknown
    // The creation date of a PDF, in seconds since 1970-01-01 00:00 UTC; without it the
    // time of writing.
    std::optional<std::int64_t> time;
};

}  // namespace vordalix
