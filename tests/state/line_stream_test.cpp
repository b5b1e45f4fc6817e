// SPDX-License-Identifier: MIT
#include "state/line_stream.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "state/text_file.h"
#include "reference_line_reader.h"

namespace vordalix {
namespace {

std::vector<std::string> read_all(const std::string& bytes, int extra = 0)
{
    LineStream r = LineStream::of_bytes(bytes);
    std::vector<std::string> lines;
    while (!r.eof())
        lines.emplace_back(r.next_line());
    for (int k = 0; k < extra; ++k)
        lines.emplace_back(r.next_line());
    return lines;
}

TEST(LineStream, FollowsTheTextRules)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"lone CR", "a\rb", {"a", "b"}},
        {"lone LF belongs to the line", "a\nb\r\nc", {"a\nb", "c"}},
        {"CR CR LF gives an empty line", "a\r\r\nb", {"a", "", "b"}},
        {"1A ends the file", std::string("a\r\nb\x1A\r\nc\r\n", 10), {"a", "b"}},
        {"1A at the start",
         std::string("\x1A"
                     "abc",
                     4),
         {}},
        {"empty file", "", {}},
        {"no final line end", "x", {"x"}},
        {"LF CR", "a\n\rb", {"a\n", "b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read_all(c.bytes), c.lines) << c.name;
}

TEST(LineStream, ReadingPastTheEndYieldsEmptyLines)
{
    EXPECT_EQ(read_all("a\r\n", 2), (std::vector<std::string>{"a", "", ""}));
}

// The stream reads a file a piece at a time; it must split the bytes into exactly the
// lines the whole-file reader sees, wherever the pieces end (a CR at the end of one
// piece and its LF at the start of the next among them).
void expect_same_lines(const std::string& bytes)
{
    for (const std::size_t piece :
         {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, std::size_t{64}}) {
        SCOPED_TRACE("piece " + std::to_string(piece));
        test::LineReader reference(bytes);
        LineStream lines = piece == 0 ? LineStream::of_bytes(bytes) : LineStream::of_bytes_in_pieces(bytes, piece);
        for (int k = 0; k < 200; ++k) {
            ASSERT_EQ(lines.eof(), reference.eof()) << "line " << k;
            const bool past_end = reference.eof();
            ASSERT_EQ(lines.next_line(), reference.next_line()) << "line " << k;
            EXPECT_FALSE(lines.last_line_cut());
            if (past_end && k > 3)
                break;
        }
    }
}

TEST(LineStream, SplitsLikeTheTextFileReader)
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
        "a\r\n\x1A",
        "ab\r\nc",
        std::string(100, 'x') + "\r\n" + std::string(31, 'y') + "\r" + std::string(32, 'z') + "\r\n",
        std::string(33, 'w'),
    };
    for (const std::string& bytes : cases)
        expect_same_lines(bytes);
}

TEST(LineStream, RandomBytesSplitLikeTheTextFileReader)
{
    std::mt19937 rng(99);
    const char alphabet[] = {'a', '1', ' ', '\r', '\n', '\x1A'};
    for (int k = 0; k < 5000; ++k) {
        std::string bytes;
        const auto n = rng() % 80;
        for (unsigned i = 0; i < n; ++i) {
            const auto pick = rng() % 20;
            bytes += pick < 14 ? alphabet[pick % 3] : alphabet[3 + pick % 3];
        }
        expect_same_lines(bytes);
        if (::testing::Test::HasFailure())
            return;
    }
}

// A line longer than the stream keeps is cut to its first bytes, marked, and the lines
// after it are read as usual; memory stays bounded.
TEST(LineStream, AnOverlongLineIsCutAndMarked)
{
    const std::size_t limit = LineStream::max_line_bytes;
    const std::string bytes = "kopf\r\n" + std::string(limit, 'a') + "b" + std::string(limit, 'c') + "\r\nende\r\n"
                              + std::string(limit, 'd') + "\r\n";
    for (const std::size_t piece : {std::size_t{4096}, std::size_t{65536}, limit + 3}) {
        LineStream lines = LineStream::of_bytes_in_pieces(bytes, piece);
        EXPECT_EQ(lines.next_line(), "kopf");
        EXPECT_FALSE(lines.last_line_cut());
        EXPECT_EQ(lines.next_line(), std::string(limit, 'a'));
        EXPECT_TRUE(lines.last_line_cut());
        EXPECT_EQ(lines.next_line(), "ende");
        EXPECT_FALSE(lines.last_line_cut());
        // Exactly as long as the limit: whole, not cut.
        EXPECT_EQ(lines.next_line(), std::string(limit, 'd'));
        EXPECT_FALSE(lines.last_line_cut());
        EXPECT_TRUE(lines.eof());
    }
}

// A move hands the reading over where it stands, the open file included: the stream moved
// from reads as ended and closes nothing that the new one still reads from.
TEST(LineStream, AMoveHandsTheReadingOver)
{
    const std::string long_line(70000, 'x');  // beyond the first piece read from a file
    const std::string bytes = "eins\r\n" + long_line + "\r\nende\r\n";
    const std::filesystem::path file = std::filesystem::temp_directory_path()
                                       / ("vordalix_ls_" + std::to_string(::getpid()) + ".txt");
    std::ofstream(file, std::ios::binary) << bytes;
    const std::pair<const char*, std::function<LineStream()>> sources[] = {
        {"memory", [&] { return LineStream::of_bytes(bytes); }},
        {"pieces", [&] { return LineStream::of_bytes_in_pieces(bytes, 5); }},
        {"file", [&] { return LineStream::open_file(file.string()); }},
    };
    for (const auto& [name, open] : sources) {
        SCOPED_TRACE(name);
        LineStream second = LineStream::of_bytes("anders\r\n");
        {
            LineStream first = open();
            ASSERT_EQ(first.next_line(), "eins");
            LineStream moved = std::move(first);
            EXPECT_TRUE(first.eof());
            EXPECT_EQ(first.next_line(), "");
            EXPECT_EQ(first.total_bytes(), 0u);
            second = std::move(moved);
            EXPECT_TRUE(moved.eof());
        }
        EXPECT_EQ(second.total_bytes(), bytes.size());
        EXPECT_EQ(second.next_line(), long_line);
        EXPECT_EQ(second.next_line(), "ende");
        EXPECT_TRUE(second.eof());
    }
    std::filesystem::remove(file);
}

// A long file split near its middle: the lines of the two streams, one after the other,
// are the lines of the whole file, whatever line ends meet at the middle.
TEST(LineStream, AFileSplitInTwoGivesTheSameLines)
{
    const std::string path = (std::filesystem::temp_directory_path()
                              / ("vordalix_line_stream_" + std::to_string(::getpid()) + ".txt"))
                                 .string();
    const std::size_t size = LineStream::min_split_bytes + 100000;
    struct Case {
        const char* what;
        std::string line;  // repeated to fill the file
    };
    const Case cases[] = {
        {"CR LF", "12.5 \r\n"},
        {"nur CR", "7 \r"},
        {"LF in der Zeile", "1\n\r"},
        {"lange Zeilen", std::string(999, 'x') + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = "kopf\r\n";
        while (bytes.size() < size)
            bytes += c.line;
        write_file_replacing(path, bytes);
        const std::vector<std::string> whole = read_all(bytes);
        LineStream first = LineStream::open_file(path);
        EXPECT_EQ(first.next_line(), "kopf");
        std::optional<LineStream> second = first.split_off_second_half();
        ASSERT_TRUE(second.has_value());
        std::vector<std::string> lines{"kopf"};
        while (!first.eof())
            lines.emplace_back(first.next_line());
        const std::size_t first_count = lines.size();
        EXPECT_GT(first_count, whole.size() / 3);
        EXPECT_LT(first_count, whole.size() * 2 / 3 + 1);
        while (!second->eof())
            lines.emplace_back(second->next_line());
        EXPECT_EQ(lines, whole);
    }
    std::remove(path.c_str());
    // A stream from memory, or a short file, stays whole.
    EXPECT_FALSE(LineStream::of_bytes(std::string(size, 'a')).split_off_second_half().has_value());
    write_file_replacing(path, "kopf\r\n1 \r\n");
    EXPECT_FALSE(LineStream::open_file(path).split_off_second_half().has_value());
    std::remove(path.c_str());
}

// The split looks for the first line end in a window of 4 KB after the middle of the
// unread bytes (a file is read 64 KB at a time, so after the first line the first 64 KB
// are read): a CR at the window's end, its LF beyond it, must not split the CR LF.
TEST(LineStream, ASplitNeverFallsBetweenCrAndLf)
{
    const std::string path = (std::filesystem::temp_directory_path()
                              / ("vordalix_split_edge_" + std::to_string(::getpid()) + ".txt"))
                                 .string();
    const std::size_t size = LineStream::min_split_bytes + 100000;
    const std::size_t read_at_split = std::size_t{1} << 16;
    const std::size_t middle = read_at_split + (size - read_at_split) / 2;
    for (const std::size_t cr_after_middle :
         {std::size_t{0}, std::size_t{4094}, std::size_t{4095}, std::size_t{4096}}) {
        SCOPED_TRACE("CR " + std::to_string(cr_after_middle) + " bytes after the middle");
        // Plain lines, one long line over the middle whose CR LF stands there, plain lines
        // to the end.
        std::string bytes = "kopf\r\n";
        while (bytes.size() + 7 < middle - 5000)
            bytes += "12.5 \r\n";
        bytes.append(middle + cr_after_middle - bytes.size(), 'x');
        bytes += "\r\n";
        while (bytes.size() + 4 <= size - 10)
            bytes += "7 \r\n";
        bytes.append(size - 2 - bytes.size(), 'y');
        bytes += "\r\n";
        ASSERT_EQ(bytes.size(), size);
        write_file_replacing(path, bytes);
        LineStream first = LineStream::open_file(path);
        std::vector<std::string> lines{std::string(first.next_line())};
        std::optional<LineStream> second = first.split_off_second_half();
        if (cr_after_middle == 0) {
            ASSERT_TRUE(second.has_value()) << "the file is split at the middle";
        }
        while (!first.eof())
            lines.emplace_back(first.next_line());
        while (second && !second->eof())
            lines.emplace_back(second->next_line());
        EXPECT_EQ(lines, read_all(bytes));
    }
    std::remove(path.c_str());
}

}  // namespace
}  // namespace vordalix
