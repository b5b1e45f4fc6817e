/*
 * Checks ByteLines against LineReader by stepping both through the same bytes and comparing the
 * end flag and the line at each step. Fixed cases cover mixed line ends, the byte 0x1A and lengths
 * around 32; seeded random texts cover their combinations.
 */
#include "import/byte_lines.h"

#include <random>
#include <string>

#include <gtest/gtest.h>

#include "state/text_file.h"

namespace vordalix {
namespace {

// The reader walks the file's bytes without copying them; it must split them into
// exactly the lines every other text file reader of the program sees.
void expect_same_lines(const std::string& bytes)
{
    LineReader reference(bytes);
    ByteLines lines(bytes);
    for (int k = 0; k < 200; ++k) {
        ASSERT_EQ(lines.eof(), reference.eof()) << "line " << k;
        const bool past_end = reference.eof();
        ASSERT_EQ(lines.next_line(), reference.next_line()) << "line " << k;
        // Short inputs are read on past their end, so both readers must also agree on what follows
        // the last line.
        if (past_end && k > 3)
            break;
    }
}

TEST(ByteLines, SplitsLikeTheTextFileReader)
{
    const std::string cases[] = {
        "",
        "a",
        "a\r\nb\r\n",
        "a\rb\r",
        "a\nb\r\n",
        "\r\n\r\n",
        "\n\r",
        "a\x1A\r\nb",
        "\x1A",
        "a\r\x1A\nb",
        "a\r",
        "a\r\n",
        std::string(100, 'x') + "\r\n" + std::string(31, 'y') + "\r" + std::string(32, 'z') + "\r\n",
        std::string(33, 'w'),
    };
    for (const std::string& bytes : cases)
        expect_same_lines(bytes);
}

TEST(ByteLines, RandomBytesSplitLikeTheTextFileReader)
{
    std::mt19937 rng(99);
    const char alphabet[] = {'a', '1', ' ', '\r', '\n', '\x1A'};
    for (int k = 0; k < 5000; ++k) {
        std::string bytes;
        const auto n = rng() % 80;
        for (unsigned i = 0; i < n; ++i) {
            const auto pick = rng() % 20;
            // Picks 0 to 13 give ordinary characters; 14 to 19 give CR, LF or 0x1A, about three
            // bytes in ten.
            bytes += pick < 14 ? alphabet[pick % 3] : alphabet[3 + pick % 3];
        }
        expect_same_lines(bytes);
        // A failed ASSERT leaves only the helper, so the loop has to stop itself.
        if (::testing::Test::HasFailure())
            return;
    }
}

}  // namespace
}  // namespace vordalix
