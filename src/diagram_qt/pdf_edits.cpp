// SPDX-License-Identifier: MIT
#include "diagram_qt/pdf_edits.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

namespace vordalix {

namespace {

// The edits applied, with every offset of the cross-reference table and startxref moved
// by the change of length before it; pdf as it is when the edits overlap or reach into
// the table, or the table cannot be read.
std::string edited(const std::string& pdf, std::vector<PdfEdit> edits)
{
    // The edits take effect together or not at all: one edit that cannot be placed leaves the
    // whole PDF as it was.
    return with_pdf_edits(pdf, std::move(edits)).value_or(pdf);
}

}  // namespace

// Works in three stages: place the edits in order, rewrite the table's offsets in a copy, then
// join the pieces. Every position in edits counts in the original pdf, so callers need not allow
// for their own earlier changes.
std::optional<std::string> with_pdf_edits(const std::string& pdf, std::vector<PdfEdit> edits)
{
    const std::size_t xref = pdf.rfind("\nxref\n");
    const std::size_t start_key = pdf.rfind("\nstartxref\n");
    // Nothing to change succeeds before the table is looked at, so a PDF without a readable table
    // still comes back here.
    if (edits.empty())
        return pdf;
    if (xref == std::string::npos || start_key == std::string::npos || start_key < xref)
        return std::nullopt;
    // In rising order, comparing neighbours is enough to find an overlap, and the result can be
    // built in one pass.
    std::sort(edits.begin(), edits.end(), [](const PdfEdit& a, const PdfEdit& b) { return a.at < b.at; });
    // Edits may touch: one at 10 of length 5 and the next at 15 both pass. The last may end at the
    // newline before "xref" but not behind it.
    for (std::size_t k = 0; k < edits.size(); ++k)
        if (edits[k].at + edits[k].length > xref || (k > 0 && edits[k - 1].at + edits[k - 1].length > edits[k].at))
            return std::nullopt;
    // An offset behind an edit moves by that edit's change of length.
    const auto moved = [&](long long offset) {
        long long shift = 0;
        // With 10 bytes at 100 replaced by 14, offset 110 becomes 114 and offset 105 stays. An
        // insertion exactly at an offset moves it too, as the object then starts behind the new
        // text.
        for (const PdfEdit& e : edits)
            if (e.at + e.length <= static_cast<std::size_t>(offset))
                shift += static_cast<long long>(e.text.size()) - static_cast<long long>(e.length);
        return offset + shift;
    };
    // The table: "xref", "0 N", then N entries of 20 bytes, "oooooooooo ggggg n".
    std::string table = pdf.substr(xref, start_key - xref);
    // The 6 skips "\nxref\n", as the copy begins at the newline before the keyword.
    const std::size_t header_end = table.find('\n', 6);
    const std::size_t count_at = table.find(' ', 6);
    if (header_end == std::string::npos || count_at == std::string::npos || count_at > header_end)
        return std::nullopt;
    const long long entries = std::atoll(table.substr(count_at + 1, header_end - count_at - 1).c_str());
    std::size_t line = header_end + 1;
    // Checked once for all entries, so the fixed positions read and replaced below lie inside the
    // copy.
    if (entries < 1 || line + static_cast<std::size_t>(entries) * 20 > table.size())
        return std::nullopt;
    for (long long k = 0; k < entries; ++k, line += 20) {
        // The letter follows ten digits, a space, five digits and a space. Free entries (f) hold
        // an object number instead of a byte offset and must keep it.
        if (table[line + 17] != 'n')
            continue;
        char offset[16];
        // Padding to ten digits keeps each entry at 20 bytes and the table at its old length.
        std::snprintf(offset, sizeof offset, "%010lld", moved(std::atoll(table.substr(line, 10).c_str())));
        table.replace(line, 10, offset);
    }
    // The 11 is the length of "\nstartxref\n".
    const std::size_t number = start_key + 11;
    const std::size_t number_end = pdf.find_first_not_of("0123456789", number);
    if (number_end == std::string::npos || number_end == number)
        return std::nullopt;
    std::string result;
    result.reserve(pdf.size() + 256);
    std::size_t from = 0;
    for (const PdfEdit& e : edits) {
        result.append(pdf, from, e.at - from);
        result += e.text;
        from = e.at + e.length;
    }
    result.append(pdf, from, xref - from);
    result += table;
    result.append(pdf, start_key, number - start_key);
    // The table lies behind every edit, so its own position moves by the sum of all the changes.
    result += std::to_string(moved(std::atoll(pdf.substr(number, number_end - number).c_str())));
    result.append(pdf, number_end, std::string::npos);
    return result;
}

namespace {

// Fixed notation has a point, so trimming zeros stops there: 100.000000 becomes "100." and then
// "100", and 0.500000 becomes "0.5".
std::string number_text(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", value);
    std::string t = text;
    t.erase(t.find_last_not_of('0') + 1);
    if (t.back() == '.')
        t.pop_back();
    return t == "-0" ? "0" : t;
}

// The object "N 0 obj" ... "endobj", or an empty range.
std::pair<std::size_t, std::size_t> object_range(const std::string& pdf, long long number)
{
    // The newline in front keeps a search for object 13 from matching "113 0 obj".
    const std::string head = "\n" + std::to_string(number) + " 0 obj";
    const std::size_t at = pdf.find(head);
    if (at == std::string::npos)
        return {0, 0};
    const std::size_t end = pdf.find("endobj", at);
    return {at, end == std::string::npos ? pdf.size() : end};
}

// Six capital letters from the bytes (FNV-1a).
std::string tag_of(const std::string& pdf, std::size_t from, std::size_t to)
{
    std::uint64_t h = 14695981039346656037ull;
    for (std::size_t k = from; k < to; ++k) {
        h ^= static_cast<unsigned char>(pdf[k]);
        h *= 1099511628211ull;
    }
    std::string tag;
    // Digits in base 26, the lowest first: a hash of 28 would give C, B and then four A, "CBAAAA".
    for (int k = 0; k < 6; ++k, h /= 26)
        tag += static_cast<char>('A' + h % 26);
    return tag;
}

bool is_name_end(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '/' || c == '>' || c == '[' || c == '<'; }

}  // namespace

std::string with_hex_title(const std::string& pdf, const std::u16string& title_units)
{
    const std::string key = "\n/Title (";
    const std::size_t at = pdf.find(key);
    if (at == std::string::npos)
        return pdf;
    std::size_t end = at + key.size();
    // A backslash takes the next byte with it, so an escaped ) does not end the string. A
    // backslash as the last byte steps past the end, which the check below catches.
    while (end < pdf.size() && pdf[end] != ')')
        end += pdf[end] == '\\' ? std::size_t{2} : std::size_t{1};
    if (end >= pdf.size())
        return pdf;
    // FEFF is the byte order mark that tells readers the string is big-endian UTF-16; each unit
    // then takes four digits, so U+010D is written 010D.
    std::string hex = "\n/Title <FEFF";
    for (const char16_t c : title_units) {
        char unit[8];
        std::snprintf(unit, sizeof unit, "%04X", static_cast<unsigned>(c));
        hex += unit;
    }
    hex += '>';
    return edited(pdf, {{at, end + 1 - at, hex}});
}

// For 850 × 1000 units at 254 dpi, [0 0 241 283] becomes [0 -0.464567 240.944882 283]: left and
// top stay, right and bottom are computed. Every box found gets this same size, and dpi must not
// be 0.
std::string with_exact_page_box(const std::string& pdf, double width, double height, int dpi)
{
    const double points = 72.0 / dpi;
    std::vector<PdfEdit> edits;
    const std::string key = "/MediaBox [";
    for (std::size_t at = pdf.find(key); at != std::string::npos; at = pdf.find(key, at + key.size())) {
        const std::size_t end = pdf.find(']', at);
        if (end == std::string::npos)
            break;
        double left = 0, bottom = 0, right = 0, top = 0;
        if (std::sscanf(pdf.c_str() + at + key.size(), "%lf %lf %lf %lf", &left, &bottom, &right, &top) != 4)
            continue;
        // The drawing starts at the box's top left corner and goes down from there.
        edits.push_back({at, end + 1 - at,
                         key + number_text(left) + " " + number_text(top - height * points) + " "
                             + number_text(left + width * points) + " " + number_text(top) + "]"});
    }
    return edited(pdf, edits);
}

// Descriptors come first, because they supply the tags that the fonts then look up by bare name.
// All edits are gathered against the original bytes and applied together, so the hashes do not
// depend on tags already written.
std::string with_subset_tags(const std::string& pdf)
{
    std::vector<PdfEdit> edits;
    std::map<std::string, std::string> tags;  // font name -> its subset's tag
    const std::string key = "/FontName /";
    for (std::size_t at = pdf.find(key); at != std::string::npos; at = pdf.find(key, at + key.size())) {
        const std::size_t name = at + key.size();
        std::size_t name_end = name;
        while (name_end < pdf.size() && !is_name_end(pdf[name_end]))
            ++name_end;
        std::string font = pdf.substr(name, name_end - name);
        // Stays 0 for a name without a tag, making the edit a pure insertion; 7 covers the six
        // letters and the plus sign.
        std::size_t old_tag = 0;
        if (font.size() > 7 && font[6] == '+'
            && std::all_of(font.begin(), font.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; })) {
            font = font.substr(7);
            old_tag = 7;
        }
        // The tag from the subset's glyph data, else from the descriptor itself.
        const std::size_t descriptor_end = pdf.find("endobj", at);
        const std::size_t file = pdf.find("/FontFile", at);
        std::pair<std::size_t, std::size_t> data{at, descriptor_end == std::string::npos ? pdf.size() : descriptor_end};
        // A key found beyond the descriptor's end belongs to another object.
        if (file != std::string::npos && file < data.second) {
            // "/FontFile2 13 0 R": the number after the key.
            const std::size_t number = pdf.find_first_of("0123456789", pdf.find(' ', file));
            if (number != std::string::npos) {
                const auto range = object_range(pdf, std::atoll(pdf.c_str() + number));
                if (range.second > range.first)
                    data = range;
            }
        }
        const std::string tag = tag_of(pdf, data.first, data.second);
        tags[font] = tag;
        edits.push_back({name, old_tag, tag + "+"});
    }
    const std::string base = "/BaseFont /";
    for (std::size_t at = pdf.find(base); at != std::string::npos; at = pdf.find(base, at + base.size())) {
        const std::size_t name = at + base.size();
        std::size_t name_end = name;
        while (name_end < pdf.size() && !is_name_end(pdf[name_end]))
            ++name_end;
        const auto tag = tags.find(pdf.substr(name, name_end - name));
        // A font whose name matches no descriptor keeps its name.
        if (tag != tags.end())
            edits.push_back({name, 0, tag->second + "+"});
    }
    return edited(pdf, edits);
}

}  // namespace vordalix
