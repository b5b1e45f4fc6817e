// SPDX-License-Identifier: MIT
#include "state/single_text_cache.h"

#include <stdexcept>
#include <string>

namespace vordalix {

KeptSingleText::KeptSingleText(SingleConverter convert, Single value)
{
    char text[single_converter_room];
    const std::size_t length = convert(text, value);
    // Checked before the copy, which would overrun text_; length 0 is refused because the cache
    // takes it for an empty entry.
    if (length == 0 || length > longest_single_text)
        throw std::length_error("KeptSingleText: a text of " + std::to_string(length) + " characters");
    std::memcpy(text_.data(), text, length);
    length_ = static_cast<std::uint32_t>(length);
}

void SingleTextCache::fill(Entry& entry, std::uint32_t bits, Single value)
{
    // Text before bits: if the conversion throws, the old text still stands under its own pattern.
    entry.text = KeptSingleText(convert_, value);
    entry.bits = bits;
}

}  // namespace vordalix
