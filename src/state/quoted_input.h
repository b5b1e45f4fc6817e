// SPDX-License-Identifier: MIT
#pragma once
// Outside input quoted in a message: at most 40 characters, then "…", and every control
// byte shown as its visible Unicode picture (NUL as "␀", CR as "␍"), so that a message
// stays readable and arrives whole whatever the file or the command line held.
#include <cstddef>
#include <string>
#include <string_view>

namespace vordalix {

inline constexpr std::size_t quoted_input_max_characters = 40;

std::string quoted_input(std::string_view text);

// A file name in a message: whole, whatever its length, with its control bytes shown as
// quoted_input shows them.
std::string visible_file_name(std::string_view name);

// A message about a file as every front end shows it: the file's visible name, ": " and
// the text.
std::string file_message(std::string_view file, const std::string& text);

}  // namespace vordalix
