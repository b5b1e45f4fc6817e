// SPDX-License-Identifier: MIT
#include "state/single_text.h"

#include <algorithm>
#include <charconv>

namespace vordalix {

std::size_t write_shortest_single_text(char* out, Single value, char point)
{
    // −0 compares equal to 0 and ends here too; to_chars would write "-0".
    if (value == 0.0f) {
        out[0] = '0';  // also for −0
        return 1;
    }
    char* const end = std::to_chars(out, out + shortest_single_text_room, value).ptr;
    if (point != '.')
        std::replace(out, end, '.', point);
    return static_cast<std::size_t>(end - out);
}

std::string shortest_single_text(Single value)
{
    char text[shortest_single_text_room];
    // to_chars puts no null after the text, so the string is built from the returned length.
    return std::string(text, write_shortest_single_text(text, value));
}

}  // namespace vordalix
