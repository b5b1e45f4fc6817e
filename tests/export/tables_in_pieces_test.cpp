// SPDX-License-Identifier: MIT
// The layouts and CSV tables of the largest matrix, which are made and written piece by
// piece with cached value texts, against the same tables made the plain way: each value
// converted on its own and appended. The matrices hold what the caches and the pieces
// must cope with: values that repeat and values that each come once, far more of them
// than a cache holds, every kind of Single (zeros of both signs, denormals, infinities,
// NaN, whole numbers about 2^24) and, in the second matrix, the longest text in every cell.
#include <bit>
#include <cmath>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "export/csv_table.h"
#include "export/export_layouts.h"
#include "state/number_text.h"
#include "state/single_text.h"
#include "state/text_file.h"

namespace vordalix {
namespace {

constexpr Integer n = max_matrix_size;

void fill_varied(DensityMatrix& m, std::mt19937& random)
{
    const float specials[] = {0.0f,
                              -0.0f,
                              16777215.0f,
                              16777216.0f,
                              -16777217.0f,
                              1e15f,
                              std::numeric_limits<float>::denorm_min(),
                              std::numeric_limits<float>::max(),
                              std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN()};
    for (Integer i = 1; i <= n; ++i)
        for (Integer j = 1; j <= n; ++j) {
            const auto kind = random() % 4;
            if (kind == 0)
                m(i, j) = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
            else if (kind == 1)
                m(i, j) = specials[random() % std::size(specials)];
            else if (kind == 2)
                m(i, j) = static_cast<float>(random() % 40);  // small counts
            else
                m(i, j) = static_cast<float>(static_cast<int>(random() % 300) - 150) * 0.37f;
        }
}

// Two states: varied values, and the longest texts everywhere.
std::vector<std::unique_ptr<EvaluationState>> matrices()
{
    std::vector<std::unique_ptr<EvaluationState>> states;
    std::mt19937 random(3);
    states.push_back(make_evaluation_state());
    fill_varied(states.back()->dichte_matrix, random);
    fill_varied(states.back()->dichte_matrix_normiert, random);
    states.push_back(make_evaluation_state());
    for (Integer i = 1; i <= n; ++i)
        for (Integer j = 1; j <= n; ++j) {
            states.back()->dichte_matrix(i, j) = -std::numeric_limits<float>::min();  // "-1,17549435082229E-38"
            states.back()->dichte_matrix_normiert(i, j) = -std::numeric_limits<float>::min();
        }
    for (auto& s : states)
        s->matrix_groesse = n;
    return states;
}

// The layouts the plain way.
std::string plain_layout(ExportLayout layout, const DensityMatrix& m)
{
    std::string text;
    const auto line = [&](std::initializer_list<Single> values) {
        std::string separator;
        for (const Single v : values) {
            text += separator + real_to_text(v);
            separator = " ";
        }
        text += "\r\n";
    };
    if (layout == ExportLayout::value_triples) {
        for (Integer j = 2; j <= n; ++j)
            for (Integer i = 2; i <= n; ++i)
                line({m(i, 1), m(1, j), m(i, j)});
        return text;
    }
    const Integer first = layout == ExportLayout::with_legend ? 1 : 2;
    for (Integer j = first; j <= n; ++j) {
        for (Integer i = first; i <= n; ++i)
            text += real_to_text(m(i, j)) + (i < n ? " " : "\r\n");
    }
    return text;
}

// The CSV table the plain way.
std::string plain_csv(const EvaluationState& s, CsvForm form)
{
    const bool german = form == CsvForm::german;
    const std::string quote = german ? "\"" : "";
    const auto number = [&](Single v) {
        std::string text = shortest_single_text(v);
        for (char& c : text)
            if (c == '.' && german)
                c = ',';
        return quote + text + quote;
    };
    const auto count = [&](Single v) {
        if (std::isfinite(v) && std::trunc(v) == v && std::fabs(v) < 1e15f)
            return quote + std::to_string(static_cast<long long>(v)) + quote;
        return number(v);
    };
    const std::string separator = german ? ";" : ",";
    std::string text = german ? "\"klasse_1_N\";\"klasse_2_N\";\"anzahl\";\"prozent\"\r\n"
                              : std::string(csv_header) + "\r\n";
    for (Integer i = 2; i <= n; ++i)
        for (Integer j = n; j >= 2; --j)
            text += number(s.dichte_matrix(i, 1)) + separator + number(s.dichte_matrix(1, j)) + separator
                    + count(s.dichte_matrix(i, j)) + separator + number(s.dichte_matrix_normiert(i, j)) + "\r\n";
    return text;
}

// Success when the texts are equal; else where they part, with a little of each (a
// line-by-line diff of texts this long would take the test's memory).
::testing::AssertionResult same_text(const std::string& text, const std::string& expected)
{
    if (text == expected)
        return ::testing::AssertionSuccess();
    std::size_t k = 0;
    while (k < text.size() && k < expected.size() && text[k] == expected[k])
        ++k;
    const std::size_t from = k < 40 ? 0 : k - 40;
    return ::testing::AssertionFailure() << "the texts part at byte " << k << " of " << expected.size() << ": \""
                                         << text.substr(from, 80) << "\", expected \"" << expected.substr(from, 80)
                                         << '"';
}

struct StepCounter : Progress {
    void start(Integer) override {}
    void step() override { ++steps; }
    int steps = 0;
};

class TablesInPieces : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() / ("vordalix_pieces_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(folder);
        set_decimal_separator(',');
    }
    std::filesystem::path folder;
};

TEST_F(TablesInPieces, LayoutsAreTheValuesConvertedOneByOne)
{
    const auto states = matrices();
    const std::string path = (folder / "probe").string();
    for (const char separator : {',', '.'}) {
        set_decimal_separator(separator);
        for (const auto& s : states)
            for (const auto& [layout, steps] :
                 {std::pair{ExportLayout::value_triples, n - 1}, std::pair{ExportLayout::with_legend, n},
                  std::pair{ExportLayout::without_legend, n - 1}}) {
                const std::string expected = plain_layout(layout, s->dichte_matrix);
                ASSERT_GT(expected.size(), 1u << 17) << "more than a piece";
                EXPECT_TRUE(same_text(export_text(layout, s->dichte_matrix, n), expected)) << export_extension(layout);
                StepCounter counter;
                write_export(path, layout, s->dichte_matrix, n, &counter);
                EXPECT_TRUE(same_text(read_file_bytes(path), expected)) << export_extension(layout);
                EXPECT_EQ(counter.steps, steps) << export_extension(layout);
            }
    }
}

TEST_F(TablesInPieces, CsvTablesAreTheValuesConvertedOneByOne)
{
    const auto states = matrices();
    const std::string path = (folder / "probe.csv").string();
    set_decimal_separator('.');  // the forms follow no settings
    for (const auto& s : states)
        for (const CsvForm form : {CsvForm::analysis, CsvForm::german}) {
            const std::string expected = plain_csv(*s, form);
            ASSERT_GT(expected.size(), 1u << 17) << "more than a piece";
            EXPECT_TRUE(same_text(csv_text(*s, form), expected));
            write_csv(path, *s, form);
            EXPECT_TRUE(same_text(read_file_bytes(path), expected));
        }
}

}  // namespace
}  // namespace vordalix
