// SPDX-License-Identifier: MIT
// The CSV table for German spreadsheets as a spreadsheet reads it: LibreOffice Calc,
// under German regional settings, converts the table into a flat OpenDocument
// spreadsheet, whose cells say whether Calc took them as numbers. Every cell below the
// header must be a number, the counts adding up to the pairs counted into the matrix.
// (Under other settings "0,7" stays text, so the test also proves the settings took.)
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "evaluated_state.h"
#include "office_convert.h"

namespace vordalix {
namespace {

namespace fs = std::filesystem;

// One cell of the spreadsheet: its kind ("float", "string", "" when empty) and, for a
// number, its value.
struct SheetCell {
    std::string kind;
    double value = 0;
};

// The value of attribute name in the start tag tag, or "".
std::string attribute(const std::string& tag, const std::string& name)
{
    const std::string key = " " + name + "=\"";
    const std::size_t at = tag.find(key);
    if (at == std::string::npos)
        return {};
    const std::size_t begin = at + key.size();
    return tag.substr(begin, tag.find('"', begin) - begin);
}

// The rows of the first table of a flat OpenDocument spreadsheet, repeated cells and
// rows spelt out (the trailing empty ones dropped).
std::vector<std::vector<SheetCell>> sheet_rows(const std::string& fods)
{
    std::vector<std::vector<SheetCell>> rows;
    const std::size_t table_end = fods.find("</table:table>");
    std::size_t at = fods.find("<table:table-row");
    while (at != std::string::npos && at < table_end) {
        const std::size_t row_end = fods.find("</table:table-row>", at);
        const std::string row_tag = fods.substr(at, fods.find('>', at) - at);
        std::vector<SheetCell> row;
        for (std::size_t c = fods.find("<table:table-cell", at); c != std::string::npos && c < row_end;
             c = fods.find("<table:table-cell", c + 1)) {
            const std::string tag = fods.substr(c, fods.find('>', c) - c);
            SheetCell cell;
            cell.kind = attribute(tag, "office:value-type");
            if (cell.kind == "float")
                cell.value = std::stod(attribute(tag, "office:value"));
            const std::string repeated = attribute(tag, "table:number-columns-repeated");
            const int times = repeated.empty() ? 1 : std::stoi(repeated);
            if (cell.kind.empty() && times > 100)
                break;  // the rest of the row is empty
            row.insert(row.end(), static_cast<std::size_t>(times), cell);
        }
        while (!row.empty() && row.back().kind.empty())
            row.pop_back();
        const std::string repeated = attribute(row_tag, "table:number-rows-repeated");
        const int times = repeated.empty() ? 1 : std::stoi(repeated);
        if (!row.empty())
            rows.insert(rows.end(), static_cast<std::size_t>(times), row);
        at = fods.find("<table:table-row", row_end);
    }
    return rows;
}

class CsvInCalc : public test::Cli {
protected:
    void SetUp() override
    {
        Cli::SetUp();
        soffice_ = test::program_on_path("soffice");
        if (!soffice_)
            GTEST_FAIL() << "soffice is missing: install the Debian package " << test::office_calc_package;
    }

    // The table as Calc under German settings reads it, with the separator given.
    std::vector<std::vector<SheetCell>> read_by_calc(const std::string& name, char separator)
    {
        const test::OfficeConversion fods = test::convert_with_office(
            *soffice_, {folder / name}, "fods", folder / "calc", folder,
            "CSV:" + std::to_string(static_cast<int>(separator)) + ",34,76,1",
            "LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 LANGUAGE=de");
        const fs::path& result = fods.results.front();
        EXPECT_FALSE(result.empty()) << fods.messages;
        return result.empty() ? std::vector<std::vector<SheetCell>>{} : sheet_rows(read_file_bytes(result.string()));
    }

    std::optional<fs::path> soffice_;
};

TEST_F(CsvInCalc, TheGermanFormGivesNumbersWhoseCountsAddUpToTheCountedPairs)
{
    for (const char* name : {"versuch1.txt", "versuch1.val"})
        fs::copy_file(fs::path(VORDALIX_TEST_DATA) / "samples" / name, folder / name);
    const test::Outcome e = cli("--params versuch1.val --csv-de versuch1.txt");
    ASSERT_EQ(e.status, 0) << e.err;
    const auto s = test::evaluated((folder / "versuch1.val").string(), (folder / "versuch1.txt").string());
    const Integer n = s->matrix_groesse;
    double counted = 0, percent = 0;
    for (Integer i = 2; i <= n; ++i)
        for (Integer j = 2; j <= n; ++j) {
            counted += s->dichte_matrix(i, j);
            percent += s->dichte_matrix_normiert(i, j);
        }
    ASSERT_GT(counted, 0);

    const auto rows = read_by_calc("versuch1.de.csv", ';');
    ASSERT_EQ(rows.size(), static_cast<std::size_t>((n - 1) * (n - 1) + 1));
    ASSERT_EQ(rows[0].size(), 4u);
    for (const SheetCell& cell : rows[0])
        EXPECT_EQ(cell.kind, "string");
    double counts = 0, shares = 0;
    std::size_t r = 1;
    for (Integer i = 2; i <= n; ++i)
        for (Integer j = n; j >= 2; --j, ++r) {
            ASSERT_EQ(rows[r].size(), 4u) << "row " << r;
            for (const SheetCell& cell : rows[r])
                ASSERT_EQ(cell.kind, "float") << "row " << r;
            EXPECT_FLOAT_EQ(static_cast<float>(rows[r][0].value), s->dichte_matrix(i, 1)) << "row " << r;
            EXPECT_FLOAT_EQ(static_cast<float>(rows[r][1].value), s->dichte_matrix(1, j)) << "row " << r;
            EXPECT_EQ(rows[r][2].value, s->dichte_matrix(i, j)) << "row " << r;
            EXPECT_FLOAT_EQ(static_cast<float>(rows[r][3].value), s->dichte_matrix_normiert(i, j)) << "row " << r;
            counts += rows[r][2].value;
            shares += rows[r][3].value;
        }
    EXPECT_EQ(counts, counted);
    EXPECT_NEAR(shares, percent, 1e-3);
}

}  // namespace
}  // namespace vordalix
