// SPDX-License-Identifier: MIT
#pragma once
// vordalix-cli: evaluates measurement files without a window and writes the chosen
// export layouts beside them.
#include <ostream>
#include <string>
#include <vector>

namespace vordalix {

// args are the words after the program name. A line per completed file goes to out,
// a line per failed file (and every other message) to err. With progress, a
// progress line on err tells which file of several is being evaluated.
// Returns 0 when every file was completed, 1 when any failed or the parameters could
// not be loaded, 2 on a usage error.
int run_cli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool progress);

}  // namespace vordalix
