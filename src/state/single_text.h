// SPDX-License-Identifier: MIT
#pragma once
// The shortest text of a Single: the fewest digits that read back to the same value.
// The CSV table writes class values and percentages this way, the figure its axis labels.
#include <string>

#include "state/storage_types.h"

namespace vordalix {

// The shortest text that reads back to the same Single, with a decimal point ("-0.3",
// "12.5", "1e-05"); 0 and −0 are "0".
std::string shortest_single_text(Single value);

}  // namespace vordalix
