// SPDX-License-Identifier: MIT
#include "state/single_text.h"

#include <array>
#include <charconv>

namespace vordalix {

std::string shortest_single_text(Single value)
{
    if (value == 0.0f)
        return "0";  // also for −0
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace vordalix
