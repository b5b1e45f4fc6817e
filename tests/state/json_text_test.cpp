// SPDX-License-Identifier: MIT
// JSON strings written and read back byte for byte, whatever the bytes (a file name in
// another encoding, control characters), and hostile documents refused with a reason.
#include <gtest/gtest.h>

#include <string>

#include "state/json_text.h"

namespace vordalix {
namespace {

TEST(JsonText, StringsAreEscapedAndReadBackAsTheSameBytes)
{
    struct Case {
        std::string bytes;
        std::string json;
    };
    const Case cases[] = {
        {"versuch1.txt", "\"versuch1.txt\""},
        {"Meßdatei ä.txt", "\"Meßdatei ä.txt\""},
        {"a\"b\\c/d", "\"a\\\"b\\\\c/d\""},
        {"line\nfeed\rtab\t\b\f", "\"line\\nfeed\\rtab\\t\\b\\f\""},
        {std::string("\x00\x1b\x7f", 3), "\"\\u0000\\u001b\\u007f\""},
        // Latin-1 and a cut UTF-8 sequence: each stray byte as \udcXX.
        {"M\xe9ssung", "\"M\\udce9ssung\""},
        {"\xc3", "\"\\udcc3\""},
        // An overlong form and an encoded surrogate are no valid UTF-8 either.
        {"\xc0\xaf", "\"\\udcc0\\udcaf\""},
        {"\xed\xa0\x80", "\"\\udced\\udca0\\udc80\""},
        {"\xf0\x9f\x94\xa9", "\"\xf0\x9f\x94\xa9\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(json_string(c.bytes), c.json);
        std::size_t error_at = 0;
        const auto read = read_json(c.json, error_at);
        ASSERT_TRUE(read) << c.json << ": byte " << error_at;
        EXPECT_EQ(read->type, JsonValue::Type::string);
        EXPECT_EQ(read->text, c.bytes) << c.json;
    }
}

TEST(JsonText, ReadsADocumentWithEveryKindOfValue)
{
    std::size_t error_at = 0;
    const auto doc = read_json(" {\"a\": [1, -2.5e+3, true, false, null], \"b\": {\"c\": \"\\u00e4\\ud83d\\udd29\"}}\n",
                               error_at);
    ASSERT_TRUE(doc) << error_at;
    const JsonValue* a = doc->member("a");
    ASSERT_TRUE(a && a->type == JsonValue::Type::array && a->items.size() == 5);
    EXPECT_EQ(a->items[0].text, "1");
    EXPECT_EQ(a->items[1].text, "-2.5e+3");
    EXPECT_TRUE(a->items[2].boolean);
    EXPECT_EQ(a->items[4].type, JsonValue::Type::null);
    EXPECT_EQ(doc->member("b")->member("c")->text, "ä\xf0\x9f\x94\xa9");
    EXPECT_EQ(doc->member("missing"), nullptr);
    EXPECT_EQ(a->member("a"), nullptr);
}

TEST(JsonText, RefusesWhatIsNoSingleValidDocument)
{
    const std::string deep = std::string(17, '[') + std::string(17, ']');
    for (const std::string& text :
         {std::string(""), std::string("{"), std::string("{\"a\":1,}"), std::string("{\"a\":1,\"a\":2}"),
          std::string("[1] [2]"), std::string("\"raw\nline\""), std::string("\"\xe9\""), std::string("\"\\ud800\""),
          std::string("\"\\udc00\""), std::string("\"\\ud800\\u0041\""), std::string("\"\\x41\""),
          std::string("\"\\u12\""), std::string("01"), std::string("1."), std::string("-"), std::string("nul"),
          std::string("{1:2}"), deep}) {
        std::size_t error_at = 0;
        EXPECT_FALSE(read_json(text, error_at)) << text;
    }
    // Where the reading stopped: the second value, the raw line feed.
    std::size_t error_at = 0;
    EXPECT_FALSE(read_json("[1] [2]", error_at));
    EXPECT_EQ(error_at, 4u);
    EXPECT_FALSE(read_json("\"raw\nline\"", error_at));
    EXPECT_EQ(error_at, 4u);
    EXPECT_TRUE(read_json(std::string(16, '[') + std::string(16, ']'), error_at)) << error_at;
}

}  // namespace
}  // namespace vordalix
