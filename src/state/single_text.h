// SPDX-License-Identifier: MIT
#pragma once
// The shortest text of a Single: the fewest digits that read back to the same value.
// The CSV table writes class values and percentages this way, the figure its axis labels.
#include <cstddef>
#include <string>

#include "state/storage_types.h"

namespace vordalix {

// The shortest text that reads back to the same Single, with a decimal point ("-0.3",
// "12.5", "1e-05"); 0 and −0 are "0".
std::string shortest_single_text(Single value);

// Room write_shortest_single_text needs at out; the longest text ("-1.1754944e-38") is 14.
inline constexpr std::size_t shortest_single_text_room = 32;
// Writes the text shortest_single_text gives at out, with point as its decimal point,
// and returns its length.
std::size_t write_shortest_single_text(char* out, Single value, char point = '.');

}  // namespace vordalix
