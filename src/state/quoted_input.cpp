// SPDX-License-Identifier: MIT
#include "state/quoted_input.h"

namespace vordalix {

namespace {

// The length of the UTF-8 character that starts with lead; a byte that starts none
// counts as a character of its own.
std::size_t character_length(std::string_view text, std::size_t pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 1;
    // The second test also catches F5 and above, which the check below turns back to 1. Bytes 80
    // to C1 match no case and keep 1.
    if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else if (lead >= 0xE0)
        length = 3;
    else if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    // A character cut off by the end of the text counts byte by byte, which also keeps the loop
    // below inside text.
    if (lead >= 0xF5 || pos + length > text.size())
        return 1;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[pos + k]) & 0xC0) != 0x80)
            return 1;
    return length;
}

void append_control_picture(std::string& out, unsigned char c)
{
    // U+2400 … U+241F for 00 … 1F, U+2421 for 7F.
    const unsigned code = c == 0x7F ? 0x2421 : 0x2400 + c;
    // The three-byte UTF-8 form: CR (0D) gives U+240D and the bytes E2 90 8D.
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
}

}  // namespace

namespace {

std::string visible(std::string_view text, std::size_t max_characters)
{
    std::string out;
    std::size_t pos = 0;
    std::size_t characters = 0;
    while (pos < text.size()) {
        // Tested only while text is left, so exactly 40 characters pass without "…", and 41 give
        // the first 40 and "…".
        if (characters == max_characters) {
            out.append("…");
            break;
        }
        const auto c = static_cast<unsigned char>(text[pos]);
        if (c < 0x20 || c == 0x7F) {
            append_control_picture(out, c);
            ++pos;
        } else {
            const std::size_t length = character_length(text, pos);
            out.append(text.substr(pos, length));
            pos += length;
        }
        ++characters;
    }
    return out;
}

}  // namespace

std::string quoted_input(std::string_view text) { return visible(text, quoted_input_max_characters); }

// The count of characters cannot reach npos, so nothing is cut.
std::string visible_file_name(std::string_view name) { return visible(name, std::string_view::npos); }

std::string file_message(std::string_view file, const std::string& text)
{
    return visible_file_name(file) + ": " + text;
}

}  // namespace vordalix
