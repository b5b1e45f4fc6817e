// SPDX-License-Identifier: MIT
#include "message_sources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vordalix::test {

namespace {

// Finds the message texts in C++ sources by working on tokens rather than on lines. message_pieces
// runs two passes over the map of sources: the first splits each source with tokens_of and gathers
// constants and string functions into one Definitions, the second takes the argument ranges from
// message_sites and lets texts_of resolve them. The first pass must be complete before the second,
// because a site may name something defined in another source. The texts are then split by
// counted_parts, and the non_message tables take out what is no message.
enum class Kind { identifier, literal, punctuation };

// Punctuation comes one character per token, so :: is two ":" tokens and << two "<" tokens; the
// patterns further down are written to match that.
struct Token {
    Kind kind;
    std::string text;  // a literal decoded: its characters, without quotes and escapes
};

bool identifier_char(char c)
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

// Splits a source into identifiers, string literals and single punctuation characters.
// Comments, numbers (with their digit separators) and character literals are dropped;
// adjacent string literals are joined, as the compiler joins them.
std::vector<Token> tokens_of(const std::string& text)
{
    std::vector<Token> tokens;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const char c = text[i];
        if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            i = text.find('\n', i);
            if (i == std::string::npos)
                break;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            // Searching from i + 2 keeps the star of the opening mark from closing the comment.
            // Without an end mark the rest of the text is skipped.
            const std::size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? n : end + 2;
        } else if (c == '"') {
            std::string value;
            ++i;
            while (i < n && text[i] != '"') {
                // Both characters of an escape are consumed together, so an escaped quote does not
                // end the literal.
                if (text[i] == '\\' && i + 1 < n) {
                    value += decoded_escape(text[i + 1]);
                    i += 2;
                } else {
                    value += text[i++];
                }
            }
            ++i;
            // Blanks and comments leave no token, so a literal directly behind another in the list
            // continues it: "Datei " "fehlt" becomes the one token "Datei fehlt".
            if (!tokens.empty() && tokens.back().kind == Kind::literal)
                tokens.back().text += value;
            else
                tokens.push_back({Kind::literal, value});
        } else if (c == '\'') {
            ++i;
            // A backslash takes the next character with it, so '\'' ends at its third quote. The
            // index may pass n here, which the loop conditions allow for.
            while (i < n && text[i] != '\'')
                i += text[i] == '\\' ? 2u : 1u;
            ++i;
        } else if (c >= '0' && c <= '9') {
            // Takes a number such as 1'000.5 in one run. Its quote therefore does not reach the
            // branch for character literals, which would skip code up to the next quote.
            while (i < n && (identifier_char(text[i]) || text[i] == '\'' || text[i] == '.'))
                ++i;
        } else if (identifier_char(c)) {
            // Digits were dealt with before, so the name starts with a letter or an underscore;
            // further digits belong to it, as in memo2_hint.
            const std::size_t begin = i;
            while (i < n && identifier_char(text[i]))
                ++i;
            tokens.push_back({Kind::identifier, text.substr(begin, i - begin)});
        } else {
            if (c != ' ' && c != '\n' && c != '\t' && c != '\r')
                tokens.push_back({Kind::punctuation, std::string(1, c)});
            ++i;
        }
    }
    return tokens;
}

bool is(const std::vector<Token>& t, std::size_t k, Kind kind, const char* text)
{
    // An index past the end gives false, so a pattern can look several tokens ahead without
    // checking the length first.
    return k < t.size() && t[k].kind == kind && t[k].text == text;
}

bool is_identifier(const std::vector<Token>& t, std::size_t k) { return k < t.size() && t[k].kind == Kind::identifier; }

// The index of the bracket that closes the one at open ("(" or "{"), or t.size().
std::size_t closing(const std::vector<Token>& t, std::size_t open)
{
    // The caller must pass the index of an existing "(" or "{". Just that kind of bracket is
    // counted: in ( a ( b ) ) the depth goes 1, 2, 1, 0 and the result is index 5.
    const std::string opening = t[open].text;
    const std::string closing_text = opening == "(" ? ")" : "}";
    int depth = 0;
    for (std::size_t k = open; k < t.size(); ++k) {
        // A bracket inside a string literal is part of a literal token and must not change the
        // depth.
        if (t[k].kind != Kind::punctuation)
            continue;
        if (t[k].text == opening)
            ++depth;
        else if (t[k].text == closing_text && --depth == 0)
            return k;
    }
    return t.size();
}

// The index of the first ";" at or after k, or t.size().
std::size_t statement_end(const std::vector<Token>& t, std::size_t k)
{
    // A semicolon inside a string literal does not end the statement, since the kind must match
    // too.
    while (k < t.size() && !is(t, k, Kind::punctuation, ";"))
        ++k;
    return k;
}

using Range = std::vector<Token>;

// Filled from all sources together and keyed by the bare name. When a name is defined twice, the
// definition collected last replaces the earlier one.
struct Definitions {
    std::map<std::string, std::string> constants;  // name -> text
    std::map<std::string, Range> functions;        // name -> body tokens
};

void collect_definitions(const std::vector<Token>& t, Definitions& d)
{
    for (std::size_t k = 0; k < t.size(); ++k) {
        // constexpr const char* NAME = "..." ;
        if (is(t, k, Kind::identifier, "constexpr") && is(t, k + 1, Kind::identifier, "const")
            && is(t, k + 2, Kind::identifier, "char") && is(t, k + 3, Kind::punctuation, "*") && is_identifier(t, k + 4)
            && is(t, k + 5, Kind::punctuation, "=") && k + 6 < t.size() && t[k + 6].kind == Kind::literal)
            d.constants[t[k + 4].text] = t[k + 6].text;
        // std::string NAME( ... ) { body }
        if (is(t, k, Kind::identifier, "std") && is(t, k + 1, Kind::punctuation, ":")
            && is(t, k + 2, Kind::punctuation, ":") && is(t, k + 3, Kind::identifier, "string")
            && is_identifier(t, k + 4) && is(t, k + 5, Kind::punctuation, "(")) {
            // An unclosed list gives t.size(); the check for "{" then looks past the end and
            // fails.
            const std::size_t parameters_end = closing(t, k + 5);
            // The brace must follow the parameter list directly, which leaves out declarations
            // ending in a semicolon.
            if (is(t, parameters_end + 1, Kind::punctuation, "{")) {
                const std::size_t body_end = closing(t, parameters_end + 1);
                // The body is stored without its braces. For std::string f() { ... } starting at
                // token 0, the parameter list closes at 6, the brace is 7 and the body starts at
                // 8.
                d.functions[t[k + 4].text] = Range(t.begin() + static_cast<std::ptrdiff_t>(parameters_end + 2),
                                                   t.begin() + static_cast<std::ptrdiff_t>(body_end));
            }
        }
    }
}

// The message sites of one file: the token ranges of their arguments.
std::vector<Range> message_sites(const std::vector<Token>& t, bool command_line)
{
    std::vector<Range> sites;
    // Copies a half-open range: the closing bracket or semicolon at end is left out.
    const auto take = [&](std::size_t begin, std::size_t end) {
        sites.emplace_back(t.begin() + static_cast<std::ptrdiff_t>(std::min(begin, t.size())),
                           t.begin() + static_cast<std::ptrdiff_t>(std::min(end, t.size())));
    };
    for (std::size_t k = 0; k < t.size(); ++k) {
        if (t[k].kind != Kind::identifier)
            continue;
        const std::string& name = t[k].text;
        const bool call = is(t, k + 1, Kind::punctuation, "(");
        // A call of message counts when its first argument starts with MessageKind, which tells it
        // from other functions of that name. In the command line's sources a second "=" marks a
        // comparison, not an assignment to error. For err << "a" << b; the range starts behind the
        // first << and runs to the semicolon, so it covers the whole chain.
        if (call
            && (name == "AppError" || name == "error_box"
                || (name == "message" && is(t, k + 2, Kind::identifier, "MessageKind"))))
            take(k + 2, closing(t, k + 1));
        else if (command_line && name == "error" && is(t, k + 1, Kind::punctuation, "=")
                 && !is(t, k + 2, Kind::punctuation, "="))
            take(k + 2, statement_end(t, k));
        else if (command_line && name == "err" && is(t, k + 1, Kind::punctuation, "<")
                 && is(t, k + 2, Kind::punctuation, "<"))
            take(k + 3, statement_end(t, k));
    }
    return sites;
}

// The texts a range holds: its literals, and what the names in it stand for.
void texts_of(const Range& range, const Definitions& d, std::set<std::string>& followed, std::vector<std::string>& out)
{
    // Recurses into function bodies. The set followed is shared by the whole descent, and a name
    // is entered before its body is read, so functions that name each other cannot recurse without
    // end.
    for (const Token& token : range) {
        if (token.kind == Kind::literal) {
            out.push_back(token.text);
        } else if (token.kind == Kind::identifier && followed.insert(token.text).second) {
            // non_message_constants is not consulted here: a constant listed there still gives its
            // text when a message site uses it.
            if (const auto c = d.constants.find(token.text); c != d.constants.end())
                out.push_back(c->second);
            if (const auto f = d.functions.find(token.text);
                f != d.functions.end() && non_message_functions().count(token.text) == 0)
                texts_of(f->second, d, followed, out);
        }
    }
}

// The line feed is absent because counted_parts has already split the text there.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

const std::map<std::string, std::string>& non_message_constants()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. message_pieces looks up the keys; the values are reasons for the reader.
    static const std::map<std::string, std::string> names = {
        {"metafile_font", "the font name written into the metafile"},
        {"bitmap_font", "the font of the diagram's bitmap"},
        {"figure_font_families", "the font families the figure's SVG names"},
        {"grey_level_default_text", "the default item of the grey-level list"},
        {"automatic_scaling", "an item of the label-interval list"},
        {"programm_titel", "the caption of the error box, not its text"},
        {"measurement_file_filter", "a file dialog's filter"},
        {"figure_filter", "a file dialog's filter"},
        {"csv_header", "the first line of the CSV file"},
        {"picture_module_name", "a file name; it is part of a message only where a message uses it"},
        {"picture_module_entry", "a symbol name of the picture module"},
        {"memo2_hint", "the tooltip of a result field, not a message"},
        {"uncounted_pairs_hint", "what the tooltip of a result field adds after a count, not a message"},
        {"answer_property", "the name of a message box button's property that holds its answer"},
        {"progress_bar_name", "what a screen reader calls the progress bar, not a message"},
        {"no_diagram_description", "what a screen reader is told of the diagram before its first drawing"},
    };
    return names;
}

const std::map<std::string, std::string>& non_message_functions()
{
    // A name listed here is not followed by texts_of, but the literals around it at the site still
    // count.
    static const std::map<std::string, std::string> names = {
        {"cli_invocation_text", "the help text, written after a usage error; the chapter on the command line shows it"},
        {"parameter_file_path", "the path of the parameter file, a variable part of the message that names it"},
        {"visible_file_name", "a file name, a variable part of the messages"},
    };
    return names;
}

const std::map<std::string, std::string>& non_message_pieces()
{
    // Compared with parts after trimming, so the entries carry no trailing blank: "Fehler: "
    // becomes "Fehler:" and is left out, whereas "Fehler: Datei fehlt" in one literal stays.
    static const std::map<std::string, std::string> pieces = {
        {"vordalix-cli:", "the prefix of the command line's messages, explained in its chapter"},
        {"Fehler:", "the prefix of the params command's messages, explained in its chapter"},
    };
    return pieces;
}

std::vector<std::string> counted_parts(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t begin = 0;
    // In "Fehler:\n  ok\n" the parts start at 0, 8 and 13. The first is kept, "ok" has too few
    // letters, and the empty part at 13, the size of the text, is dropped; begin then becomes 14
    // and the loop ends.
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
        const auto letters = std::count_if(part.begin(), part.end(), [](char c) {
            // The cast makes bytes above 0x7F compare as positive numbers; UTF-8 continuation
            // bytes, 0x80 to 0xBF, are not counted as letters.
            const auto u = static_cast<unsigned char>(c);
            return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u >= 0xC0;
        });
        if (letters >= 3)
            parts.push_back(part);
        begin = end + 1;
    }
    return parts;
}

std::set<std::string> message_pieces(const std::map<std::string, std::string>& sources)
{
    std::map<std::string, std::vector<Token>> tokens;
    Definitions d;
    for (const auto& [path, text] : sources) {
        tokens[path] = tokens_of(text);
        collect_definitions(tokens[path], d);
    }
    std::vector<std::string> texts;
    // A constant counts even if no site names it, so a message that reaches the user by another
    // way is still found.
    for (const auto& [name, text] : d.constants)
        if (non_message_constants().count(name) == 0)
            texts.push_back(text);
    for (const auto& [path, t] : tokens) {
        for (const Range& site : message_sites(t, path.find("cli/") != std::string::npos)) {
            // Starts empty for each site, so a name already resolved for one site is resolved
            // again for the next; the set of pieces removes the repeats.
            std::set<std::string> followed;
            texts_of(site, d, followed, texts);
        }
    }
    std::set<std::string> pieces;
    for (const std::string& text : texts)
        for (const std::string& part : counted_parts(text))
            if (non_message_pieces().count(part) == 0)
                pieces.insert(part);
    return pieces;
}

std::map<std::string, std::string> read_sources(const std::string& folder)
{
    std::map<std::string, std::string> sources;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        // generic_string gives forward slashes on every platform, which the test for "cli/" in
        // message_pieces relies on.
        sources[entry.path().lexically_relative(folder).generic_string()] = text.str();
    }
    return sources;
}

}  // namespace vordalix::test
