// SPDX-License-Identifier: MIT
#pragma once
// The call with a picture handed to the program that draws it (see picture_writer.h).
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace vordalix {

// For the program that draws no picture itself: when args (the words after the program's
// name) ask for a picture, or are a "reproduce" call, whose record may name pictures, the
// picture program takes over this process with the same words and the same environment
// (execv), before anything is read or written. Nothing (std::nullopt) when there is
// nothing to hand over, or when this program is the one that draws; the exit status 1,
// with the message on err, when the picture program cannot be started.
std::optional<int> hand_over_pictures(const std::vector<std::string>& args, char* argv[], std::ostream& err);

}  // namespace vordalix
