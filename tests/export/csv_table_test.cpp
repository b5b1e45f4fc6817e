// SPDX-License-Identifier: MIT
// The CSV table read back with a plain RFC 4180 reader: the header, one row per cell in
// the order of the classes, the counts of the matrix and the percentages, with "." as
// the decimal point whatever the regional settings.
#include "export/csv_table.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "csv_reader.h"
#include "state/number_text.h"

namespace vordalix {
namespace {

float as_float(const std::string& text)
{
    float value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
    return value;
}

TEST(CsvTable, ReadsBackAsTheMatrixInTheOrderOfTheClasses)
{
    set_decimal_separator(',');  // the table keeps its "." whatever the settings
    auto s = make_evaluation_state();
    s->matrix_groesse = 4;  // classes −0.3, 0, 0.3 on both axes
    const Single classes_of[] = {-0.3f, 0.0f, 0.3f};
    for (Integer k = 0; k < 3; ++k) {
        s->dichte_matrix(k + 2, 1) = classes_of[k];
        s->dichte_matrix(1, 4 - k) = classes_of[k];
    }
    s->dichte_matrix(3, 3) = 4546;  // first class 0, second class 0
    s->dichte_matrix(2, 2) = 2;     // first class −0.3, second class 0.3
    s->dichte_matrix_normiert(3, 3) = 99.95604f;
    s->dichte_matrix_normiert(2, 2) = 12.5f;

    const auto rows = test::read_csv(csv_text(*s));
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"klasse_1_N", "klasse_2_N", "anzahl", "prozent"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"-0.3", "-0.3", "0", "0"}));
    EXPECT_EQ(rows[3], (std::vector<std::string>{"-0.3", "0.3", "2", "12.5"}));
    EXPECT_EQ(rows[5], (std::vector<std::string>{"0", "0", "4546", "99.95604"}));
    for (std::size_t r = 1; r < rows.size(); ++r) {
        ASSERT_EQ(rows[r].size(), 4u);
        const std::size_t i = (r - 1) / 3, j = (r - 1) % 3;
        EXPECT_EQ(as_float(rows[r][0]), classes_of[i]);
        EXPECT_EQ(as_float(rows[r][1]), classes_of[j]);
        EXPECT_EQ(as_float(rows[r][2]), s->dichte_matrix(static_cast<Integer>(i) + 2, 4 - static_cast<Integer>(j)));
    }
}

// The shorter of the point form and the exponent form, the point form where both are as
// long ("0.00015", "0.001"): never the form a general format would choose ("0.0001").
TEST(CsvTable, ShortestTextReadsBackToTheSameSingle)
{
    const struct {
        float value;
        const char* text;
    } cases[] = {{-0.3f, "-0.3"},      {12.5f, "12.5"},       {0.0f, "0"},           {-0.0f, "0"},
                 {1e-5f, "1e-05"},     {0.7f, "0.7"},         {100.0f, "100"},       {3.4028235e38f, "3.4028235e+38"},
                 {1e-4f, "1e-04"},     {1e5f, "1e+05"},       {123456.0f, "123456"}, {0.001f, "0.001"},
                 {1.5e-4f, "0.00015"}, {-2.5e-7f, "-2.5e-07"}};
    for (const auto& c : cases) {
        EXPECT_EQ(shortest_single_text(c.value), c.text);
        EXPECT_EQ(as_float(shortest_single_text(c.value)), c.value);
    }
}

// The form for German spreadsheets: the same header and rows, ";" between the fields,
// the decimal comma in every number, small and large ones in exponent form included, and
// every field in quotes, so that a reader splitting at commas too keeps "-0,3" whole.
TEST(CsvTable, TheGermanFormHasTheSameRowsWithSemicolonsAndDecimalCommas)
{
    set_decimal_separator('.');  // the forms do not follow the settings either way
    auto s = make_evaluation_state();
    s->matrix_groesse = 3;
    s->dichte_matrix(2, 1) = -0.3f;
    s->dichte_matrix(3, 1) = 1e-5f;
    s->dichte_matrix(1, 3) = -0.3f;
    s->dichte_matrix(1, 2) = 1e-5f;
    s->dichte_matrix(2, 2) = 4546;
    s->dichte_matrix(3, 3) = 3e38f;  // beyond what a whole number is written as
    s->dichte_matrix_normiert(2, 2) = 99.95f;
    s->dichte_matrix_normiert(3, 2) = 0.01f;

    const std::string german = csv_text(*s, CsvForm::german);
    EXPECT_EQ(german, "\"klasse_1_N\";\"klasse_2_N\";\"anzahl\";\"prozent\"\r\n"
                      "\"-0,3\";\"-0,3\";\"0\";\"0\"\r\n"
                      "\"-0,3\";\"1e-05\";\"4546\";\"99,95\"\r\n"
                      "\"1e-05\";\"-0,3\";\"3e+38\";\"0\"\r\n"
                      "\"1e-05\";\"1e-05\";\"0\";\"0,01\"\r\n");
    // Read with ";" and "," as separators at once, as Calc's import dialog does, the
    // fields are those of the analysis form with the decimal comma.
    auto german_rows = test::read_csv(german, ";,");
    for (auto& row : german_rows)
        for (std::string& field : row)
            std::replace(field.begin(), field.end(), ',', '.');
    EXPECT_EQ(german_rows, test::read_csv(csv_text(*s, CsvForm::analysis)));
    EXPECT_EQ(csv_text(*s), csv_text(*s, CsvForm::analysis));
}

TEST(CsvTable, ASizeBelowTwoGivesTheHeaderAlone)
{
    auto s = make_evaluation_state();
    for (const Integer n : {-3, 0, 1}) {
        s->matrix_groesse = n;
        EXPECT_EQ(csv_text(*s), std::string(csv_header) + "\r\n");
        EXPECT_EQ(csv_text(*s, CsvForm::german), "\"klasse_1_N\";\"klasse_2_N\";\"anzahl\";\"prozent\"\r\n");
    }
}

}  // namespace
}  // namespace vordalix
