// SPDX-License-Identifier: MIT
#pragma once
// The message texts of the program, read from its catalogues (src/<layer>/message_texts.h)
// so that the manual's table of messages can be held against them. A catalogue holds
// every text a layer shows the user; its string literals are the constant parts of those
// texts, and a text with variable parts is a function whose literals lie between them.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vordalix::test {

// The whole text of a file, its bytes unchanged (empty when it cannot be read).
std::string read_text(const std::filesystem::path& path);

// The file name of every layer's catalogue.
inline constexpr const char* catalogue_name = "message_texts.h";

// The catalogues under a source folder: layer folder -> the header's text.
std::map<std::string, std::string> read_catalogues(const std::string& source_folder);

// The string literals of a C++ text, decoded: adjacent literals joined as the compiler
// joins them; comments, preprocessor lines and character literals skipped.
std::vector<std::string> string_literals(const std::string& text);

// A text's parts that count: split at line breaks, trimmed, with at least three letters.
std::vector<std::string> counted_parts(const std::string& text);

// The counted parts of every literal of the catalogues.
std::set<std::string> message_pieces(const std::map<std::string, std::string>& catalogues);

// The C++ sources (*.cpp, *.h) under a folder other than the catalogues, path -> text.
std::map<std::string, std::string> read_other_sources(const std::string& source_folder);

// The lines of the sources that pass a message text of three letters or more straight to a
// place that shows it (AppError, FileNotCreated, error_box, a message box, an error of the
// command line or of the Python module) instead of taking it from a catalogue.
std::vector<std::string> texts_outside_catalogues(const std::map<std::string, std::string>& sources);

}  // namespace vordalix::test
