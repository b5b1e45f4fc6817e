// SPDX-License-Identifier: MIT
#pragma once
// The checks of what a caller hands the module before anything is read or run: file
// paths, the channel count of a recording, samples that hold no value.
#include <pybind11/pybind11.h>

#include <cstddef>
#include <optional>
#include <string>

#include "python/bindings.h"

namespace vordalix::python {

// The file name of a str, bytes or os.PathLike as the system takes it, encoded as Python's
// open() encodes it. A NUL byte, which would cut the name short and open another file,
// raises ValueError ("embedded null byte"), as open() does; anything else TypeError.
std::string file_path(const pybind11::handle& path);

// A file name as Python shows it (decoded as os.fsdecode decodes it, so that any bytes
// come back unchanged through open()).
pybind11::str shown_path(const std::string& path);

// The number of channel blocks of the file at path, which the file's header gives in its
// line "CHANNELS = n" (read as the reader takes "XSCALE ="), else asked, else 2 (channels
// 1 and 2, as a freshly started program ticks them). Raises ValueError when asked is not
// 2, 3 or 4, when asked differs from the header's count, and when the header's count is
// no 2, 3 or 4 and nothing was asked; the file's errors as the reader raises them.
int recording_channel_count(const std::string& path, std::optional<int> asked);

// Raises ValueError, naming both counts, when the channel boxes of the parameters
// (CheckBox1 .. CheckBox4) give another number of channels than the recording holds:
// the file would be split into other blocks than the recording's.
void check_recording_channels(std::size_t recording_channels, const ParameterSet& parameters);

// Raises ValueError for samples that hold no value per channel; what names them.
void check_samples_present(std::size_t samples_per_channel, const char* what);

}  // namespace vordalix::python
