// SPDX-License-Identifier: MIT
#include "state/single_text_cache.h"

#include <stdexcept>
#include <string>

namespace vordalix {

void SingleTextCache::fill(Entry& entry, std::uint32_t bits, Single value)
{
    char text[converter_room];
    const std::size_t length = convert_(text, value);
    // A converter that breaks its bound is a fault of the program, never of the data.
    if (length == 0 || length > longest_text)
        throw std::length_error("SingleTextCache: a text of " + std::to_string(length) + " characters");
    std::memcpy(entry.text.data(), text, length);
    entry.bits = bits;
    entry.length = static_cast<std::uint32_t>(length);
}

}  // namespace vordalix
