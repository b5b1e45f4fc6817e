// SPDX-License-Identifier: MIT
#include "state/result_names.h"

namespace vordalix {

namespace {

bool is_continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string make_file_stem(const std::string& file_name)
{
    const std::size_t slash = file_name.rfind('/');
    const std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
    // Leading dots make a hidden name, not an extension.
    std::size_t first = name_start;
    while (first < file_name.size() && file_name[first] == '.')
        ++first;
    if (first >= file_name.size())
        return file_name;

    // A dot and three characters at the end: the usual extension, cut as it always was.
    std::size_t cut = file_name.size();
    int characters = 0;
    while (characters < 3 && cut > first) {
        --cut;
        if (!is_continuation_byte(file_name[cut]))
            ++characters;
    }
    if (characters == 3 && cut > first && file_name[cut - 1] == '.')
        return file_name.substr(0, cut - 1);

    // Any other extension is the part after the name's last dot.
    const std::size_t dot = file_name.rfind('.');
    if (dot == std::string::npos || dot <= first)
        return file_name;
    return file_name.substr(0, dot);
}

}  // namespace vordalix
