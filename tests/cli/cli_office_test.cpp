// SPDX-License-Identifier: MIT
// The CSV table for German spreadsheets as the programs that open it read it: LibreOffice
// Calc under German regional settings, with the separators its import dialog offers,
// Gnumeric, R's read.csv2 and pandas with ";" and the decimal comma. Each reader's sheet
// says which cells it took as numbers; every cell below the header must be a number of
// the matrix, the counts adding up to the pairs counted into it.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "csv_reader.h"
#include "evaluated_state.h"
#include "office_convert.h"

namespace vordalix {
namespace {

namespace fs = std::filesystem;

// One cell as a reader took it: a number, or nothing for a text or an empty cell.
using SheetCell = std::optional<double>;
using Sheet = std::vector<std::vector<SheetCell>>;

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
Sheet opendocument_rows(const std::string& fods)
{
    Sheet rows;
    const std::size_t table_end = fods.find("</table:table>");
    std::size_t at = fods.find("<table:table-row");
    while (at != std::string::npos && at < table_end) {
        const std::size_t row_end = fods.find("</table:table-row>", at);
        const std::string row_tag = fods.substr(at, fods.find('>', at) - at);
        std::vector<SheetCell> row;
        std::size_t filled = 0;  // the cells up to the last one that is not empty
        for (std::size_t c = fods.find("<table:table-cell", at); c != std::string::npos && c < row_end;
             c = fods.find("<table:table-cell", c + 1)) {
            const std::string tag = fods.substr(c, fods.find('>', c) - c);
            const std::string kind = attribute(tag, "office:value-type");
            const SheetCell cell = kind == "float" ? SheetCell(std::stod(attribute(tag, "office:value"))) : SheetCell();
            const std::string repeated = attribute(tag, "table:number-columns-repeated");
            const int times = repeated.empty() ? 1 : std::stoi(repeated);
            if (kind.empty() && times > 100)
                break;  // the rest of the row is empty
            row.insert(row.end(), static_cast<std::size_t>(times), cell);
            if (!kind.empty())
                filled = row.size();
        }
        row.resize(filled);
        const std::string repeated = attribute(row_tag, "table:number-rows-repeated");
        const int times = repeated.empty() ? 1 : std::stoi(repeated);
        if (!row.empty())
            rows.insert(rows.end(), static_cast<std::size_t>(times), row);
        at = fods.find("<table:table-row", row_end);
    }
    return rows;
}

// The cells of an uncompressed Gnumeric workbook's first sheet: ValueType 40 is a number,
// written with a decimal point.
Sheet gnumeric_rows(const std::string& xml)
{
    Sheet rows;
    for (std::size_t at = xml.find("<gnm:Cell "); at != std::string::npos; at = xml.find("<gnm:Cell ", at + 1)) {
        const std::size_t tag_end = xml.find('>', at);
        const std::string tag = xml.substr(at, tag_end - at);
        const std::size_t row = std::stoul(attribute(tag, "Row"));
        const std::size_t column = std::stoul(attribute(tag, "Col"));
        const std::string text = xml.substr(tag_end + 1, xml.find('<', tag_end) - tag_end - 1);
        if (rows.size() <= row)
            rows.resize(row + 1);
        if (rows[row].size() <= column)
            rows[row].resize(column + 1);
        if (attribute(tag, "ValueType") == "40")
            rows[row][column] = std::stod(text);
    }
    return rows;
}

// A table that a script wrote as plain CSV with a decimal point: the header, a line with
// the reader's verdict on each column ("number" or anything else), then the rows.
Sheet script_rows(const std::string& text)
{
    const auto table = test::read_csv(text);
    Sheet rows;
    if (table.size() < 2)
        return rows;
    rows.emplace_back(table[0].size());  // the header: no numbers
    for (std::size_t r = 2; r < table.size(); ++r) {
        std::vector<SheetCell>& row = rows.emplace_back();
        for (std::size_t c = 0; c < table[r].size(); ++c)
            row.push_back(c < table[1].size() && table[1][c] == "number" ? SheetCell(std::stod(table[r][c]))
                                                                         : SheetCell());
    }
    return rows;
}

// Whether a command run by the shell ended well, and the command with its output.
struct CommandResult {
    bool ran = false;
    std::string messages;
};

CommandResult run_command(const std::string& command, const fs::path& log)
{
    const int raw = std::system((command + " >'" + log.string() + "' 2>&1").c_str());
    return {WIFEXITED(raw) && WEXITSTATUS(raw) == 0,
            command + "\n" + (fs::exists(log) ? read_file_bytes(log.string()) : std::string())};
}

class GermanCsv : public test::Cli {
protected:
    void SetUp() override
    {
        Cli::SetUp();
        for (const char* name : {"versuch1.txt", "versuch1.val"})
            fs::copy_file(fs::path(VORDALIX_TEST_DATA) / "samples" / name, folder / name);
        const test::Outcome e = cli("--params versuch1.val --csv-de versuch1.txt");
        ASSERT_EQ(e.status, 0) << e.err;
        state_ = test::evaluated((folder / "versuch1.val").string(), (folder / "versuch1.txt").string());
    }

    // The program on the PATH, or a failure that names the package to install.
    fs::path needed(const std::string& program, const std::string& package)
    {
        const std::optional<fs::path> found = test::program_on_path(program);
        if (!found)
            ADD_FAILURE() << program << " is missing: install the Debian package " << package;
        return found.value_or(fs::path());
    }

    // The table as Calc under German settings reads it through the import filter's
    // separators ("59" for ";", "44/59/9" for comma, semicolon and tab).
    Sheet read_by_calc(const std::string& separators)
    {
        const fs::path soffice = needed("soffice", test::office_calc_package);
        if (soffice.empty())
            return {};
        const test::OfficeConversion fods = test::convert_with_office(
            soffice, {folder / "versuch1.de.csv"}, "fods", folder / "calc", folder,
            "CSV:" + separators + ",34,76,1,,1031", "LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 LANGUAGE=de");
        const fs::path& result = fods.results.front();
        EXPECT_FALSE(result.empty()) << fods.messages;
        return result.empty() ? Sheet{} : opendocument_rows(read_file_bytes(result.string()));
    }

    // The matrix in the sheet: the header as texts, then one row of four numbers per
    // cell in the table's order, each the stored Single, the counts adding up.
    void expect_the_matrix(const Sheet& rows, const std::string& reader)
    {
        SCOPED_TRACE(reader);
        const EvaluationState& s = *state_;
        const Integer n = s.matrix_groesse;
        double counted = 0, percent = 0;
        for (Integer i = 2; i <= n; ++i)
            for (Integer j = 2; j <= n; ++j) {
                counted += s.dichte_matrix(i, j);
                percent += s.dichte_matrix_normiert(i, j);
            }
        ASSERT_GT(counted, 0);
        ASSERT_EQ(rows.size(), static_cast<std::size_t>((n - 1) * (n - 1) + 1));
        ASSERT_EQ(rows[0].size(), 4u);
        for (const SheetCell& cell : rows[0])
            EXPECT_FALSE(cell) << "a header name read as a number";
        double counts = 0, shares = 0;
        std::size_t r = 1;
        for (Integer i = 2; i <= n; ++i)
            for (Integer j = n; j >= 2; --j, ++r) {
                ASSERT_EQ(rows[r].size(), 4u) << "row " << r;
                for (const SheetCell& cell : rows[r])
                    ASSERT_TRUE(cell) << "row " << r << ": a cell not read as a number";
                EXPECT_FLOAT_EQ(static_cast<float>(*rows[r][0]), s.dichte_matrix(i, 1)) << "row " << r;
                EXPECT_FLOAT_EQ(static_cast<float>(*rows[r][1]), s.dichte_matrix(1, j)) << "row " << r;
                EXPECT_EQ(*rows[r][2], s.dichte_matrix(i, j)) << "row " << r;
                EXPECT_FLOAT_EQ(static_cast<float>(*rows[r][3]), s.dichte_matrix_normiert(i, j)) << "row " << r;
                counts += *rows[r][2];
                shares += *rows[r][3];
            }
        EXPECT_EQ(counts, counted);
        EXPECT_NEAR(shares, percent, 1e-3);
    }

    std::unique_ptr<EvaluationState> state_;
};

// Calc's import dialog with a fresh profile ticks comma, semicolon and tab at once: the
// quotes keep "-0,3" one field, and quoted numbers stay numbers. (Under other settings
// "0,7" stays text, so the test also proves the settings took.)
TEST_F(GermanCsv, CalcReadsNumbersWithTheSemicolonAloneAndWithCommaSemicolonAndTab)
{
    for (const char* separators : {"59", "44/59/9"})
        expect_the_matrix(read_by_calc(separators), std::string("Calc, separators ") + separators);
}

// Gnumeric takes the separator of a text file from the regional settings, ";" under
// German ones, and the decimal comma with it. (Of a file named *.csv it guesses the
// separator from the characters around the first quoted field and lands on ",", for this
// table as for one without quotes; the manual sends Gnumeric's users to the table with
// the decimal point.) ssconvert needs the German settings from the C library: they are
// compiled into the test's folder.
TEST_F(GermanCsv, GnumericReadsNumbersAsATextFileUnderGermanSettings)
{
    const fs::path ssconvert = needed("ssconvert", "gnumeric");
    const fs::path localedef = needed("localedef", "libc-bin");
    ASSERT_FALSE(ssconvert.empty() || localedef.empty());
    const fs::path locales = folder / "locales";
    fs::create_directories(locales);
    const CommandResult compiled = run_command(
        "'" + localedef.string() + "' -i de_DE -f UTF-8 '" + (locales / "de_DE.UTF-8").string() + "'",
        folder / "localedef.log");
    ASSERT_TRUE(fs::exists(locales / "de_DE.UTF-8" / "LC_NUMERIC"))
        << compiled.messages << "\n(the locale's sources come with the Debian package locales)";
    fs::copy_file(folder / "versuch1.de.csv", folder / "versuch1.de.txt");
    const CommandResult converted = run_command(
        "env LOCPATH='" + locales.string() + "' LC_ALL=de_DE.UTF-8 HOME='" + folder.string() + "' '"
            + ssconvert.string() + "' -I Gnumeric_stf:stf_csvtab -T Gnumeric_XmlIO:sax:0 '"
            + (folder / "versuch1.de.txt").string() + "' '" + (folder / "gnumeric.xml").string() + "'",
        folder / "ssconvert.log");
    ASSERT_TRUE(converted.ran && fs::exists(folder / "gnumeric.xml")) << converted.messages;
    expect_the_matrix(gnumeric_rows(read_file_bytes((folder / "gnumeric.xml").string())), "Gnumeric");
}

// R's read.csv2 (";", decimal comma, quotes) gives numeric columns; write.table writes
// them back with 15 significant digits.
TEST_F(GermanCsv, RReadCsv2ReadsNumbers)
{
    const fs::path rscript = needed("Rscript", "r-base-core");
    ASSERT_FALSE(rscript.empty());
    const std::string script =
        "d <- read.csv2(\"versuch1.de.csv\"); "
        "k <- ifelse(sapply(d, is.numeric), \"number\", \"text\"); "
        "write.table(rbind(k), \"r.csv\", sep = \",\", eol = \"\\r\\n\", row.names = FALSE, col.names = names(d)); "
        "write.table(d, \"r.csv\", sep = \",\", eol = \"\\r\\n\", row.names = FALSE, col.names = FALSE, "
        "append = TRUE, quote = FALSE)";
    const CommandResult read = run_command(
        "cd '" + folder.string() + "' && '" + rscript.string() + "' -e '" + script + "'", folder / "r.log");
    ASSERT_TRUE(read.ran) << read.messages;
    expect_the_matrix(script_rows(read_file_bytes((folder / "r.csv").string())), "R");
}

// pandas with sep=";" and decimal="," gives numeric columns.
TEST_F(GermanCsv, PandasReadsNumbers)
{
    const std::string script =
        "import pandas as pd\n"
        "d = pd.read_csv(\"versuch1.de.csv\", sep=\";\", decimal=\",\")\n"
        "kinds = [\"number\" if d[c].dtype.kind in \"iuf\" else \"text\" for c in d.columns]\n"
        "with open(\"pandas.csv\", \"w\") as out:\n"
        "    out.write(\",\".join(d.columns) + \"\\r\\n\" + \",\".join(kinds) + \"\\r\\n\")\n"
        "    d.to_csv(out, header=False, index=False, lineterminator=\"\\r\\n\", float_format=\"%.15g\")\n";
    std::ofstream(folder / "read.py") << script;
    const CommandResult read = run_command("cd '" + folder.string() + "' && '" VORDALIX_PYTHON3 "' read.py",
                                           folder / "pandas.log");
    ASSERT_TRUE(read.ran) << read.messages << "\n(pandas comes with the Debian package python3-pandas)";
    expect_the_matrix(script_rows(read_file_bytes((folder / "pandas.csv").string())), "pandas");
}

}  // namespace
}  // namespace vordalix
