// SPDX-License-Identifier: MIT
#pragma once
// The folder of the running program, read from /proc/self/exe: where the command line
// looks for its picture module and its picture program, never on a search path.
#include <filesystem>

namespace vordalix {

// Empty when the system does not tell, or the path is too long to be read whole.
std::filesystem::path program_folder();

}  // namespace vordalix
