// SPDX-License-Identifier: MIT
#include "state/json_text.h"

#include <cstdint>

namespace vordalix {

namespace {

// The length of the valid UTF-8 sequence at bytes[at], 0 when there is none (overlong
// forms, surrogates and values beyond U+10FFFF are no valid UTF-8).
std::size_t utf8_sequence(std::string_view bytes, std::size_t at)
{
    // Bytes go through unsigned char because a plain char may be signed, and the range tests below
    // would then see negative values.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char b = byte(at);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (b < 0x80)
        return 1;
    // Lead bytes 0xc0 and 0xc1 are left out since they could only begin overlong forms of ASCII.
    // So a two-byte code is at least 0x80 and needs no check of its own further down.
    if (b >= 0xc2 && b <= 0xdf) {
        length = 2;
        code = b & 0x1fu;
    } else if (b >= 0xe0 && b <= 0xef) {
        length = 3;
        code = b & 0x0fu;
    } else if (b >= 0xf0 && b <= 0xf4) {
        length = 4;
        code = b & 0x07u;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as invalid; without this the loop would
    // read past the view.
    if (at + length > bytes.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(at + k) & 0xc0u) != 0x80)
            return 0;
        // Each following byte adds six bits: e2 82 ac starts with 0x2, becomes 0x82, then 0x20ac.
        code = code << 6 | (byte(at + k) & 0x3fu);
    }
    // The lead byte alone does not settle these cases: e0 80 80 is overlong, ed a0 80 is the
    // surrogate 0xd800, and f4 90 80 80 gives 0x110000.
    if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10ffff))
        || (code >= 0xd800 && code <= 0xdfff))
        return 0;
    return length;
}

// Appends code as one to four bytes, for example 0xe9 as c3 a9. Nothing is checked here:
// read_string must pass neither a surrogate nor a value above 0x10ffff.
void append_utf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xc0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xe0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3f));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
}

// A recursive descent reader for one document, used once because at_ is not set back. All methods
// share the cursor at_; each reader method consumes what it accepts and returns false at the first
// fault. Callers pass that false straight up, so at_ still stands where reading stopped when
// document() reports it.
class Reader {
public:
    Reader(std::string_view text, std::size_t max_depth) : text_(text), max_depth_(max_depth) {}

    // error_ names the fault for a debugger; the caller is told only where it is.
    std::optional<JsonValue> document(std::size_t& error_at)
    {
        JsonValue value;
        skip_blanks();
        // The value itself starts at depth 0 and only objects and arrays add one, so with
        // max_depth 1 "[1]" is read and "[[1]]" is refused.
        if (read_value(value, 0)) {
            skip_blanks();
            // Text after the value refuses the document, and at_ then stands on its first byte.
            if (at_ == text_.size())
                return value;
        }
        error_at = at_;
        return std::nullopt;
    }

private:
    // Returns false so that a caller can report and leave in one statement. It must not move at_,
    // which is the offset the caller gets.
    bool fail(const char* why)
    {
        error_ = why;
        return false;
    }
    void skip_blanks()
    {
        while (at_ < text_.size()
               && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    // Compares only the word's own length, so "truex" passes here; the x is then refused by
    // whoever expects a comma, a closing bracket or the end. Near the end of the text substr gives
    // a shorter piece, which does not match.
    bool literal(std::string_view word)
    {
        if (text_.substr(at_, word.size()) != word)
            return fail("unknown word");
        at_ += word.size();
        return true;
    }

    // Chooses the reader by the first byte, with blanks already skipped by the caller. On failure
    // value may be half filled; document() then drops the whole tree.
    bool read_value(JsonValue& value, std::size_t depth)
    {
        if (at_ >= text_.size())
            return fail("unexpected end");
        switch (text_[at_]) {
        case '{': return read_object(value, depth + 1);
        case '[': return read_array(value, depth + 1);
        case '"': value.type = JsonValue::Type::string; return read_string(value.text);
        case 't':
            value.type = JsonValue::Type::boolean;
            value.boolean = true;
            return literal("true");
        case 'f': value.type = JsonValue::Type::boolean; return literal("false");
        case 'n': value.type = JsonValue::Type::null; return literal("null");
        // Any other byte is tried as a number, so stray characters such as a closing bracket end
        // in "no value" there.
        default: value.type = JsonValue::Type::number; return read_number(value.text);
        }
    }

    bool read_object(JsonValue& value, std::size_t depth)
    {
        // Checked before the bracket is consumed, so the reported offset is that of the bracket
        // that goes too deep. The limit also bounds the recursion between read_value and the two
        // container readers.
        if (depth > max_depth_)
            return fail("too deep");
        value.type = JsonValue::Type::object;
        ++at_;
        skip_blanks();
        if (at_ < text_.size() && text_[at_] == '}') {
            ++at_;
            return true;
        }
        // An empty object was handled above, so a member must follow here, also after each comma:
        // {"a":1,} fails at the closing brace.
        for (;;) {
            skip_blanks();
            std::string key;
            if (at_ >= text_.size() || text_[at_] != '"')
                return fail("expected a key");
            if (!read_string(key))
                return false;
            skip_blanks();
            if (at_ >= text_.size() || text_[at_] != ':')
                return fail("expected ':'");
            ++at_;
            skip_blanks();
            JsonValue member;
            if (!read_value(member, depth))
                return false;
            if (!value.members.emplace(std::move(key), std::move(member)).second)
                return fail("a key given twice");
            skip_blanks();
            if (at_ < text_.size() && text_[at_] == ',') {
                ++at_;
                continue;
            }
            if (at_ < text_.size() && text_[at_] == '}') {
                ++at_;
                return true;
            }
            return fail("expected ',' or '}'");
        }
    }

    bool read_array(JsonValue& value, std::size_t depth)
    {
        if (depth > max_depth_)
            return fail("too deep");
        value.type = JsonValue::Type::array;
        ++at_;
        skip_blanks();
        if (at_ < text_.size() && text_[at_] == ']') {
            ++at_;
            return true;
        }
        // As in read_object, a comma must be followed by another item, so [1,] is refused when
        // read_value meets the bracket.
        for (;;) {
            skip_blanks();
            JsonValue item;
            if (!read_value(item, depth))
                return false;
            value.items.push_back(std::move(item));
            skip_blanks();
            if (at_ < text_.size() && text_[at_] == ',') {
                ++at_;
                continue;
            }
            if (at_ < text_.size() && text_[at_] == ']') {
                ++at_;
                return true;
            }
            return fail("expected ',' or ']'");
        }
    }

    // Checks the form of a number and copies its text without converting it. A value such as 1e999
    // therefore cannot overflow here, and converting is left to the user of the text.
    bool read_number(std::string& out)
    {
        const std::size_t start = at_;
        // Moves over a run of digits and tells whether there was at least one.
        const auto digits = [&] {
            const std::size_t from = at_;
            while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9')
                ++at_;
            return at_ > from;
        };
        if (at_ < text_.size() && text_[at_] == '-')
            ++at_;
        // A leading zero stands alone: of "01" only the 0 is taken, and the 1 left behind makes
        // the caller fail.
        if (at_ < text_.size() && text_[at_] == '0')
            ++at_;
        else if (!digits())
            return fail("no value");
        if (at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            if (!digits())
                return fail("a number without digits after '.'");
        }
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            ++at_;
            if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-'))
                ++at_;
            if (!digits())
                return fail("a number without an exponent");
        }
        out.assign(text_.substr(start, at_ - start));
        return true;
    }

    bool hex4(std::uint32_t& code)
    {
        if (at_ + 4 > text_.size())
            return fail("a short \\u escape");
        code = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text_[at_++];
            code <<= 4;
            if (c >= '0' && c <= '9')
                code |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                code |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                code |= static_cast<std::uint32_t>(c - 'A' + 10);
            else
                return fail("a bad \\u escape");
        }
        return true;
    }

    // Expects at_ on the opening quote and leaves it behind the closing one. Decoded bytes are
    // appended to out, which both callers hand over empty.
    bool read_string(std::string& out)
    {
        ++at_;
        for (;;) {
            if (at_ >= text_.size())
                return fail("a string without its end");
            const unsigned char c = static_cast<unsigned char>(text_[at_]);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c < 0x20)
                return fail("a control character in a string");
            if (c != '\\') {
                // ASCII bytes come back with length 1, so this path copies plain characters and
                // longer sequences alike.
                const std::size_t length = utf8_sequence(text_, at_);
                if (length == 0)
                    return fail("a string that is not UTF-8");
                out.append(text_.substr(at_, length));
                at_ += length;
                continue;
            }
            ++at_;
            if (at_ >= text_.size())
                return fail("a string without its end");
            const char e = text_[at_++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                std::uint32_t code = 0;
                if (!hex4(code))
                    return false;
                if (code >= 0xdc80 && code <= 0xdcff) {
                    // A single byte that was no part of valid UTF-8.
                    out += static_cast<char>(code - 0xdc00);
                } else if (code >= 0xd800 && code <= 0xdbff) {
                    std::uint32_t low = 0;
                    // A high half counts only with a second escape directly behind it. At the end
                    // of the text substr gives an empty view, which does not match.
                    if (text_.substr(at_, 2) != "\\u")
                        return fail("a lone surrogate");
                    at_ += 2;
                    if (!hex4(low))
                        return false;
                    if (low < 0xdc00 || low > 0xdfff)
                        return fail("a lone surrogate");
                    append_utf8(out, 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00));
                } else if (code >= 0xdc00 && code <= 0xdfff) {
                    return fail("a lone surrogate");
                } else {
                    append_utf8(out, code);
                }
                break;
            }
            default: return fail("an unknown escape");
            }
        }
    }

    // Only a view: the text must outlive the Reader, while the values read from it own copies.
    std::string_view text_;
    std::size_t max_depth_;
    // Never beyond text_.size(), which keeps the substr calls from throwing.
    std::size_t at_ = 0;
    std::string error_;
};

}  // namespace

// The counterpart of read_string: what is written here reads back as the same bytes.
std::string json_string(std::string_view bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() + 2);
    out += '"';
    for (std::size_t at = 0; at < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[at]);
        if (c >= 0x80) {
            const std::size_t length = utf8_sequence(bytes, at);
            if (length == 0) {
                out += "\\udc";
                out += digits[c >> 4];
                out += digits[c & 0xf];
                ++at;
            } else {
                out.append(bytes.substr(at, length));
                at += length;
            }
            continue;
        }
        ++at;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (c < 0x20 || c == 0x7f) {
                out += "\\u00";
                out += digits[c >> 4];
                out += digits[c & 0xf];
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
    return out;
}

const JsonValue* JsonValue::member(const std::string& key) const
{
    if (type != Type::object)
        return nullptr;
    const auto found = members.find(key);
    // The pointer leads into this object's map and is valid only while that entry exists.
    return found == members.end() ? nullptr : &found->second;
}

// error_at is written only on failure; after a success it keeps the caller's value.
std::optional<JsonValue> read_json(std::string_view text, std::size_t& error_at, std::size_t max_depth)
{
    return Reader(text, max_depth).document(error_at);
}

}  // namespace vordalix
