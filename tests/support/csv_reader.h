// SPDX-License-Identifier: MIT
#pragma once
// A plain RFC 4180 reader for the tests: the program's CSV read back as any tool reads it.
#include <string>
#include <vector>

namespace vordalix::test {

// RFC 4180: records end with CR LF; a field in double quotes may hold commas, quotes
// (doubled) and line ends. separators are the characters that part fields outside
// quotes: "," by the RFC, ";," as a spreadsheet's import with both ticked.
inline std::vector<std::vector<std::string>> read_csv(const std::string& text, const std::string& separators = ",")
{
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (quoted) {
            if (c == '"' && k + 1 < text.size() && text[k + 1] == '"') {
                field += '"';
                ++k;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (separators.find(c) != std::string::npos) {
            rows.back().push_back(field);
            field.clear();
        } else if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n') {
            rows.back().push_back(field);
            field.clear();
            rows.emplace_back();
            ++k;
        } else {
            field += c;
        }
    }
    // The last record ends with CR LF: what follows it is an empty record, dropped.
    if (rows.back().empty() && field.empty())
        rows.pop_back();
    else
        rows.back().push_back(field);
    return rows;
}

}  // namespace vordalix::test
