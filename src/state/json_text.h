// SPDX-License-Identifier: MIT
#pragma once
// JSON text: strings escaped for writing, and a small reader for the documents the
// program writes itself (a run's record), which may come back changed by anyone.
//
// Strings are bytes. Valid UTF-8 is written as it is, with the control characters, '"'
// and '\' escaped; a byte that is no part of valid UTF-8 (a file name in another
// encoding) is written as the lone surrogate \udc80..\udcff (0x80..0xff), as Python's
// "surrogateescape" does, so that the text is UTF-8 and reading it gives the same bytes.
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vordalix {

// bytes as a JSON string, with its quotes.
std::string json_string(std::string_view bytes);

// A value read from JSON text. Numbers keep their text; a key given twice in one object
// refuses the document, so that no reader can see another value than this one.
struct JsonValue {
    enum class Type { null, boolean, number, string, array, object };
    Type type = Type::null;
    bool boolean = false;
    std::string text;  // a string's bytes, a number's text
    std::vector<JsonValue> items;
    std::map<std::string, JsonValue> members;

    // The member of an object, nullptr when there is none (or this is no object).
    const JsonValue* member(const std::string& key) const;
};

// Reads a whole document. Anything but one JSON value with blanks around it, a document
// deeper than max_depth, a string that is not UTF-8 or holds a raw control character, a
// surrogate other than those written for single bytes: nullopt, and error_at is the
// offset of the byte where reading stopped, for the caller's message.
std::optional<JsonValue> read_json(std::string_view text, std::size_t& error_at, std::size_t max_depth = 16);

}  // namespace vordalix
