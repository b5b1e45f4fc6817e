// SPDX-License-Identifier: MIT
// The cache and the list of Single texts against the converters they serve: whatever
// values come, in whatever order and however many share a place in the cache, each put
// writes exactly the text of its own value and stores nothing outside its room.
#include "state/single_text_cache.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "state/number_text.h"
#include "state/single_text.h"
#include "state/single_text_list.h"

namespace vordalix {
namespace {

std::size_t shortest_with_comma(char* out, Single value) { return write_shortest_single_text(out, value, ','); }

std::string converted(SingleConverter convert, Single value)
{
    char text[single_converter_room];
    return std::string(text, convert(text, value));
}

// Puts a text after "x" with bytes behind the buffer's end that must stay; the text put.
template <class Put>
std::string put_text(Put put)
{
    char buffer[1 + longest_single_text + 1];
    std::memset(buffer, '#', sizeof buffer);
    buffer[0] = 'x';
    char* const end = put(buffer + 1);
    EXPECT_EQ(buffer[sizeof buffer - 1], '#') << "stored past its room";
    EXPECT_EQ(buffer[0], 'x') << "stored before out";
    return std::string(buffer + 1, end);
}

// Values that each text route of the number text and the shortest text must bring out.
std::vector<float> varied_values()
{
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 1.0f,
                                 -1.0f,
                                 16777216.0f,
                                 16777217.0f,
                                 -99.5f,
                                 0.1f,
                                 std::numeric_limits<float>::max(),
                                 -std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN()};
    std::mt19937 random(5);
    for (int k = 0; k < 20000; ++k)
        values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(random())));
    for (int k = 0; k < 200; ++k)
        values.push_back(static_cast<float>(-99.5 + k));
    for (int k = 0; k <= 300; ++k)
        values.push_back(static_cast<float>(k * 100.0L / 32768));
    return values;
}

class SingleTextCacheTest : public ::testing::TestWithParam<SingleConverter> {
protected:
    void SetUp() override { set_decimal_separator(','); }
};

// Values that repeat and values that each come once, far more than the cache has places:
// many share a place, and the same value comes back after its place was taken.
TEST_P(SingleTextCacheTest, EveryPutWritesItsOwnValuesText)
{
    const std::vector<float> values = varied_values();
    std::vector<float> order = values;
    order.insert(order.end(), values.begin(), values.end());
    std::mt19937 random(7);
    std::shuffle(order.begin(), order.end(), random);

    SingleTextCache cache(GetParam());
    for (const float v : order)
        ASSERT_EQ(put_text([&](char* out) { return cache.put(out, v); }), converted(GetParam(), v))
            << std::bit_cast<std::uint32_t>(v);
}

// A list gives each value's text by its place, whichever place is asked for and however
// often; places start where the list was told, and the text of a place follows the one
// before it.
TEST_P(SingleTextCacheTest, AListPutsTheTextOfTheValueAtEachPlace)
{
    const std::vector<float> values = varied_values();
    const int first = 2;
    const int last = first + static_cast<int>(values.size()) - 1;
    const SingleTextList list(GetParam(), first, last,
                              [&](int k) { return values[static_cast<std::size_t>(k - first)]; });
    std::mt19937 random(9);
    for (int round = 0; round < 2 * static_cast<int>(values.size()); ++round) {
        const int k = first + static_cast<int>(random() % values.size());
        const float v = values[static_cast<std::size_t>(k - first)];
        ASSERT_EQ(put_text([&](char* out) { return list.at(k).put(out); }), converted(GetParam(), v))
            << "place " << k << ", " << std::bit_cast<std::uint32_t>(v);
    }
    for (int k = first; k < last; ++k)
        ASSERT_EQ(&list.at(k) + 1, &list.at(k + 1)) << "place " << k;
}

INSTANTIATE_TEST_SUITE_P(Converters, SingleTextCacheTest,
                         ::testing::Values(&write_single_real_text, &shortest_with_comma));

std::size_t too_long(char* out, Single)
{
    std::memset(out, '1', longest_single_text + 1);
    return longest_single_text + 1;
}

std::size_t empty(char*, Single) { return 0; }

TEST(SingleTextCache, AConverterBreakingItsBoundIsRefused)
{
    char buffer[longest_single_text];
    for (const SingleConverter convert : {&too_long, &empty}) {
        EXPECT_THROW(
            {
                SingleTextCache cache(convert);
                cache.put(buffer, 1.0f);
            },
            std::length_error);
        EXPECT_THROW(SingleTextList(convert, 1, 3, [](int k) { return static_cast<Single>(k); }), std::length_error);
    }
}

}  // namespace
}  // namespace vordalix
