// SPDX-License-Identifier: MIT
#include "message_catalogue.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vordalix::test {

namespace {

namespace fs = std::filesystem;

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Lets string_literals tell a quote that opens a character literal from one inside a number: in
// 1'000'000 the quote follows a digit, so it opens nothing.
bool is_word_char(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

char decoded_escape(char c)
{
    switch (c) {
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    default: return c;  // \" \\ \'
    }
}

// Whether only blanks stand before position at on its line.
bool starts_line(const std::string& text, std::size_t at)
{
    while (at > 0 && (text[at - 1] == ' ' || text[at - 1] == '\t'))
        --at;
    return at == 0 || text[at - 1] == '\n';
}

}  // namespace

// Walks the text once, with i at the start of the next token. Comments and character literals are
// stepped over as a whole, so a double quote inside them cannot open a string.
std::vector<std::string> string_literals(const std::string& text)
{
    std::vector<std::string> literals;
    bool joinable = false;  // only blanks and comments since the last literal
    std::size_t i = 0;
    const std::size_t n = text.size();
    // An unterminated comment or literal runs to the end of the text; i may then stand at n + 1,
    // which still ends the loop.
    while (i < n) {
        const char c = text[i];
        if (text.compare(i, 2, "//") == 0 || (c == '#' && starts_line(text, i))) {
            // A comment, or a preprocessor line: an #include names a file, no text.
            i = std::min(text.find('\n', i), n);
        } else if (text.compare(i, 2, "/*") == 0) {
            const std::size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? n : end + 2;
        } else if (c == '"') {
            std::string value;
            // The escape is consumed together with its backslash, so an escaped quote joins the
            // value instead of ending it.
            for (++i; i < n && text[i] != '"'; ++i)
                value += text[i] == '\\' && i + 1 < n ? decoded_escape(text[++i]) : text[i];
            ++i;
            // joinable is set only after a literal was stored, so back() has an element here.
            if (joinable)
                literals.back() += value;
            else
                literals.push_back(value);
            joinable = true;
        } else if (c == '\'' && (i == 0 || !is_word_char(text[i - 1]))) {
            // A character literal; a quote inside a number is a digit separator.
            for (++i; i < n && text[i] != '\''; ++i)
                i += text[i] == '\\' ? 1u : 0u;
            ++i;
            joinable = false;
        } else {
            // Blanks leave the flag as it is, and any other character clears it: "a" "b" gives one
            // literal, "a" + f + "b" gives two.
            joinable = joinable && is_blank(c);
            ++i;
        }
    }
    return literals;
}

// The text with each numbered place of a pattern ("%1$s") as a line break: the pieces of a
// pattern are the texts between its places.
std::string places_as_breaks(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 3 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '$'
            && text[i + 3] == 's') {
            out += '\n';
            // With the loop's own step this passes the four characters of a place; only the digits
            // 1 to 9 count as its number.
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Splits at line breaks and numbered places, trims blanks and keeps the parts with at least three
// letters. "Datei %1$s zu %2$s groß" gives "Datei" and "groß"; "zu" has only two letters and is
// dropped.
std::vector<std::string> counted_parts(const std::string& pattern)
{
    const std::string text = places_as_breaks(pattern);
    std::vector<std::string> parts;
    std::size_t begin = 0;
    // The bound includes text.size(), where substr still gives an empty part; the last round sets
    // begin to size + 1 and so ends the loop.
    while (begin <= text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos)
            end = text.size();
        std::string part = text.substr(begin, end - begin);
        while (!part.empty() && is_blank(part.front()))
            part.erase(part.begin());
        while (!part.empty() && is_blank(part.back()))
            part.pop_back();
        // A letter: an ASCII letter or the first byte of a UTF-8 sequence (ä, ö, ü, ß).
        const auto letters = std::count_if(part.begin(), part.end(), [](char ch) {
            // Without the cast a signed char would make the bytes of an umlaut negative.
            // Continuation bytes lie below 0xC0, so "ß" counts once, not twice.
            const auto u = static_cast<unsigned char>(ch);
            return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u >= 0xC0;
        });
        if (letters >= 3)
            parts.push_back(part);
        begin = end + 1;
    }
    return parts;
}

// Looks only at the direct subfolders of the source folder; the subfolder's name becomes the
// layer's key.
std::map<std::string, std::string> read_catalogues(const std::string& source_folder)
{
    std::map<std::string, std::string> catalogues;
    for (const auto& entry : fs::directory_iterator(source_folder)) {
        const fs::path header = entry.path() / catalogue_name;
        if (entry.is_directory() && fs::exists(header))
            catalogues[entry.path().filename().string()] = read_text(header);
    }
    return catalogues;
}

std::set<std::string> message_pieces(const std::map<std::string, std::string>& catalogues)
{
    std::set<std::string> pieces;
    for (const auto& [layer, text] : catalogues)
        for (const std::string& literal : string_literals(text))
            for (const std::string& part : counted_parts(literal))
                pieces.insert(part);
    return pieces;
}

// Goes through all depths and leaves the catalogues out. The keys are paths relative to the source
// folder, with forward slashes on each platform.
std::map<std::string, std::string> read_other_sources(const std::string& source_folder)
{
    std::map<std::string, std::string> sources;
    for (const auto& entry : fs::recursive_directory_iterator(source_folder)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")
            || entry.path().filename() == catalogue_name)
            continue;
        sources[entry.path().lexically_relative(source_folder).generic_string()] = read_text(entry.path());
    }
    return sources;
}

// Works line by line: a literal is reported if its own line also holds one of the sites. Literals
// without a counted part, such as ": ", are passed over.
std::vector<std::string> texts_outside_catalogues(const std::map<std::string, std::string>& sources)
{
    static constexpr std::array sites = {
        "AppError(", "FileNotCreated(", "error_box(", "(MessageKind::", "error = ", "raise_error(", "PyErr_SetString("};
    std::vector<std::string> found;
    for (const auto& [path, text] : sources) {
        std::istringstream lines(text);
        std::string line;
        for (int number = 1; std::getline(lines, line); ++number) {
            // Cut before the sites are looked for, so that a commented-out call is not reported;
            // without a comment find gives npos and the whole line stays.
            const std::string code = line.substr(0, line.find("//"));
            const bool site = std::any_of(sites.begin(), sites.end(),
                                          [&](const char* s) { return code.find(s) != std::string::npos; });
            if (!site)
                continue;
            // A line with two counted literals is listed twice.
            for (const std::string& literal : string_literals(code))
                if (!counted_parts(literal).empty())
                    found.push_back(path + ":" + std::to_string(number) + ": " + line);
        }
    }
    return found;
}

// Binary mode keeps the bytes as they are, line ends included. A file that cannot be opened gives
// an empty string, not an error.
std::string read_text(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace vordalix::test
