// SPDX-License-Identifier: MIT
// The series of a batch (--series NAME): the counts summed over the recordings evaluated,
// with their percentages of all evaluated pairs, and one summary row per recording.
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cli_fixture.h"
#include "csv_reader.h"

namespace vordalix::test {
namespace {

using Cells = std::map<std::pair<std::string, std::string>, long long>;

// The counts of a CSV table by its two class values, and the percentages as written.
Cells counts_of_csv(const std::string& text,
                    std::map<std::pair<std::string, std::string>, std::string>* percent = nullptr)
{
    Cells cells;
    const auto rows = read_csv(text);
    for (std::size_t k = 1; k < rows.size(); ++k) {
        if (rows[k].size() != 4)
            continue;
        cells[{rows[k][0], rows[k][1]}] = std::stoll(rows[k][2]);
        if (percent != nullptr)
            (*percent)[{rows[k][0], rows[k][1]}] = rows[k][3];
    }
    return cells;
}

class Series : public Cli {
protected:
    void SetUp() override
    {
        Cli::SetUp();
        add_fixture("samples", "versuch1.txt");
        add_fixture("samples", "versuch1.val");
        // A second recording with the same header: the values in reverse order.
        const std::string text = file("versuch1.txt");
        const std::size_t data = text.find("DATAVAL") + std::string("DATAVAL").size();
        std::vector<std::string> lines;
        for (std::size_t at = text.find('\n', data) + 1; at < text.size();) {
            const std::size_t end = text.find('\n', at);
            lines.push_back(text.substr(at, end - at + 1));
            at = end == std::string::npos ? text.size() : end + 1;
        }
        std::string reversed = text.substr(0, text.find('\n', data) + 1);
        for (auto line = lines.rbegin(); line != lines.rend(); ++line)
            reversed += *line;
        write_file_bytes((folder / "rueckwaerts.txt").string(), reversed);
        fs::copy_file(folder / "versuch1.txt", folder / "kopie.txt");
    }
    static void write_file_bytes(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
};

// Three recordings and one that does not exist: the series holds the sum of the three
// single tables, its percentages are those of all evaluated pairs cut to two decimals,
// the summary has one row per recording summed, and the missing one is named.
TEST_F(Series, SumsTheCountsOfTheRecordingsEvaluated)
{
    for (const char* jobs : {"-j 1", "-j 3"}) {
        SCOPED_TRACE(jobs);
        const Outcome e = cli(std::string("--params versuch1.val --csv --series serie/gesamt ") + jobs
                                  + " versuch1.txt fehlt.txt rueckwaerts.txt kopie.txt",
                              "LANG=de_DE.UTF-8", "");
        ASSERT_EQ(e.status, 1) << "serie/ does not exist yet: " << e.err;
        EXPECT_EQ(e.out, "");
        EXPECT_EQ(e.err, "vordalix-cli: Den Ordner serie für die Serie gibt es nicht; es wird nichts ausgewertet\n");
        fs::create_directory(folder / "serie");
        const Outcome run = cli(std::string("--params versuch1.val --csv --series serie/gesamt ") + jobs
                                + " versuch1.txt fehlt.txt rueckwaerts.txt kopie.txt");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "fehlt.txt: Datei nicht gefunden\nDie Serie serie/gesamt summiert 3 von 4 Messungen; "
                           "nicht summiert: fehlt.txt\n");
        Cells sum;
        long long evaluated = 0;
        for (const char* single : {"versuch1.csv", "rueckwaerts.csv", "kopie.csv"})
            for (const auto& [cell, count] : counts_of_csv(file(single)))
                sum[cell] += count;
        std::map<std::pair<std::string, std::string>, std::string> percent;
        const Cells series = counts_of_csv(file("serie/gesamt.csv"), &percent);
        EXPECT_EQ(series, sum);
        EXPECT_NE(file("serie/gesamt.csv"), file("versuch1.csv"));

        const auto summary = read_csv(file("serie/gesamt.summary.csv"));
        ASSERT_EQ(summary.size(), 4u) << "the header and three rows";
        EXPECT_EQ(summary[0], (std::vector<std::string>{"datei", "punkte_pro_kanal", "ausgewertet", "nicht_gezaehlt",
                                                        "prozent_gezaehlt"}));
        const std::vector<std::string> names{"versuch1.txt", "rueckwaerts.txt", "kopie.txt"};
        long long uncounted = 0;
        for (std::size_t k = 0; k < names.size(); ++k) {
            const auto& row = summary[k + 1];
            ASSERT_EQ(row.size(), 5u);
            EXPECT_EQ(row[0], names[k]);
            // The row's numbers are those of the file's result line.
            const std::string line = names[k] + ": " + row[1] + " Punkte pro Kanal, " + row[2] + " ausgewertet";
            EXPECT_NE(run.out.find(line), std::string::npos) << run.out;
            EXPECT_NE(run.out.find(line.substr(line.find(','))), std::string::npos);
            evaluated += std::stoll(row[2]);
            uncounted += std::stoll(row[3]);
            const long long counted = std::stoll(row[2]) - std::stoll(row[3]);
            const long long hundredths = counted * 10000 / std::stoll(row[2]);
            EXPECT_EQ(row[4],
                      std::to_string(hundredths / 100) + "." + std::to_string(100 + hundredths % 100).substr(1));
        }
        EXPECT_TRUE(run.out.ends_with("serie/gesamt: Serie aus 3 Messungen, " + std::to_string(evaluated)
                                      + " ausgewertet, " + std::to_string(uncounted) + " nicht gezählt\n"))
            << run.out;
        // The percentage of every cell: its count in per cent of all evaluated pairs, cut
        // to two decimals.
        for (const auto& [cell, count] : series) {
            const long double x = static_cast<long double>(count) * 100.0L / static_cast<long double>(evaluated);
            const float expected = static_cast<float>(std::trunc(x * 100.0L) * 0.01L);
            EXPECT_EQ(std::stof(percent[cell]), expected) << cell.first << " " << cell.second << " " << count;
        }
        fs::remove_all(folder / "serie");
    }
}

// A series of one recording is that recording: every layout byte for byte.
TEST_F(Series, OfOneRecordingIsThatRecording)
{
    for (const char* normalised : {"", " --normalised"}) {
        const Outcome e = cli(std::string("--params versuch1.val --mlg --mmm --mmo --csv --csv-de --wmf") + normalised
                              + " --series einzeln versuch1.txt");
        EXPECT_EQ(e.status, 0) << e.err;
        for (const char* extension : {".mlg", ".mmm", ".mmo", ".csv", ".de.csv", ".wmf"})
            EXPECT_TRUE(file(std::string("einzeln") + extension) == file(std::string("versuch1") + extension))
                << extension << normalised;
    }
}

// A series whose outputs would be a measurement file of the call or one of its results,
// or whose name is a folder's, is refused before anything is evaluated.
TEST_F(Series, ANameThatIsTakenIsRefusedBeforeAnyWork)
{
    fs::create_directory(folder / "ordner");
    const struct {
        const char* words;
        const char* message;
    } cases[] = {
        {"--csv --series versuch1 versuch1.txt kopie.txt",
         "Die Ausgabedatei versuch1.csv der Serie wäre zugleich versuch1.csv dieses Aufrufs"},
        {"--mmm --series kopie kopie.txt versuch1.txt",
         "Die Ausgabedatei kopie.mmm der Serie wäre zugleich kopie.mmm dieses Aufrufs"},
        {"--series ordner/ versuch1.txt", "Der Name der Serie ordner/ nennt keinen Dateinamen"},
        {"--series .. versuch1.txt", "Der Name der Serie .. nennt keinen Dateinamen"},
    };
    write_file_bytes((folder / "versuch1.summary.csv").string(), "alt\r\n");
    fs::copy_file(folder / "versuch1.txt", folder / "x.summary.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        const Outcome e = cli(std::string("--params versuch1.val ") + c.words);
        EXPECT_EQ(e.status, 1);
        EXPECT_EQ(e.out, "");
        EXPECT_EQ(e.err, std::string("vordalix-cli: ") + c.message + "; es wird nichts ausgewertet\n");
        EXPECT_FALSE(exists("versuch1.csv") || exists("kopie.mmm") || exists("versuch1.mmm"));
    }
    // A measurement file x.summary.txt gives x.summary.csv, the series x's summary.
    const Outcome summary = cli("--params versuch1.val --csv --series x x.summary.txt");
    EXPECT_EQ(summary.status, 1);
    EXPECT_EQ(summary.err, "vordalix-cli: Die Ausgabedatei x.summary.csv der Serie wäre zugleich x.summary.csv "
                           "dieses Aufrufs; es wird nichts ausgewertet\n");
    EXPECT_EQ(file("versuch1.summary.csv"), "alt\r\n");
}

}  // namespace
}  // namespace vordalix::test
