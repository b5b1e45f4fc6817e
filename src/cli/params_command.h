// SPDX-License-Identifier: MIT
#pragma once
// "vordalix-cli params [FILE] [--save OUT]": loads a parameter file as the menu
// command does and prints the 17 pairs as they stand afterwards, or writes them
// again exactly as the program saves them.
#include <ostream>
#include <string>
#include <vector>

namespace vordalix {

// args are the words after "params". Prints key=value lines to out in the file's
// order (boxes TRUE/FALSE, numbers as their fields show them), or with --save writes
// OUT instead. Messages and errors go to err. Returns 0 on success, 1 when the load
// or the save failed or showed a message, 2 on a usage error.
int params_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vordalix
