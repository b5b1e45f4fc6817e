// SPDX-License-Identifier: MIT
#pragma once
// The message texts of the program, read from its C++ sources so that the manual's table
// of messages can be held against them.
//
// A message text is found where the program hands it to the user:
//  - the arguments of AppError(...), of message(MessageKind::..., ...) and of error_box(...);
//  - in the command line's sources (a path containing "cli/"), the value assigned to
//    `error` and the words written to `err` with <<;
//  - every `constexpr const char* NAME = "...";`, except the names in
//    non_message_constants() (fonts, file filters, defaults, headers).
// Inside such an argument a string literal is a constant part of the text; a name is
// followed: a constant gives its text, a function returning std::string defined in the
// sources gives the constant parts of its body (and of what it names in turn), except the
// functions in non_message_functions(). Variable
// parts (file names, numbers, the user's input) are whatever lies between the literals.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vordalix::test {

// The constants that hold no message, each with the reason.
const std::map<std::string, std::string>& non_message_constants();

// Functions returning std::string that are not followed from a message site: what they
// give is a variable part of the message or no message at all, each with the reason.
const std::map<std::string, std::string>& non_message_functions();

// Constant parts that are not messages of their own: prefixes the command line writes
// before a message, each with the reason.
const std::map<std::string, std::string>& non_message_pieces();

// The constant parts of the message texts in the given sources (path -> text): each
// literal split at its line breaks and trimmed of blanks, kept when it holds at least
// three letters.
std::set<std::string> message_pieces(const std::map<std::string, std::string>& sources);

// The C++ sources (*.cpp, *.h) under a folder, path -> text.
std::map<std::string, std::string> read_sources(const std::string& folder);

// A text's parts that count: split at line breaks, trimmed, with at least three letters.
std::vector<std::string> counted_parts(const std::string& text);

}  // namespace vordalix::test
