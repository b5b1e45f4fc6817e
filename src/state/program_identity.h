// SPDX-License-Identifier: MIT
#pragma once
// Who made a result: the program's version (the one of the CMake project, given to this
// file's source by the build) and the language its messages speak. Every front end asks
// here, so that --version, the info box, the Python module and a run's record agree.
#include <string>

namespace vordalix {

// "1.2.1".
const char* program_version();

// The language of the messages now as a two-letter code ("de", "en").
std::string messages_language_code();

}  // namespace vordalix
