// SPDX-License-Identifier: MIT
// The record of a run (--record) against the files the run wrote, and "reproduce" on
// records that are untouched, changed or hostile.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sys/stat.h>

#include "cli_fixture.h"
#include "run/run_record.h"
#include "state/json_text.h"
#include "state/sha256.h"

namespace vordalix::test {
namespace {

class Record : public Cli {
protected:
    void SetUp() override
    {
        Cli::SetUp();
        fs::create_directories(folder / "tmp");
    }
    // Every call gets a temporary folder of its own, to see that nothing is left in it.
    Outcome run(const std::string& words, const std::string& environment = "LANG=de_DE.UTF-8")
    {
        return cli(words, environment + " TMPDIR='" + (folder / "tmp").string() + "'");
    }
    bool temporary_folder_empty() const { return fs::is_empty(folder / "tmp"); }
    RunRecord record(const std::string& name) { return read_record(file(name), name); }
    // A new file in place of what the name held (a link, a pipe).
    void write(const std::string& name, const std::string& bytes)
    {
        fs::remove(folder / name);
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    // The record with one text replaced, as someone editing it would.
    void edit_record(const std::string& from, const std::string& to)
    {
        std::string text = file("null_kraefte.vordalix.json");
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        write("null_kraefte.vordalix.json", text);
    }
    Outcome record_run(const std::string& environment = "LANG=de_DE.UTF-8 SOURCE_DATE_EPOCH=1700000000")
    {
        return run("--params parameter.val --mlg --mmm --csv-de --record null_kraefte.txt", environment);
    }
};

TEST_F(Record, NamesInputParametersOutputsAndCountsWithTheirDigests)
{
    const Outcome e = record_run();
    ASSERT_EQ(e.status, 0) << e.err;
    const RunRecord r = record("null_kraefte.vordalix.json");
    EXPECT_EQ(r.program, "vordalix-cli");
    EXPECT_EQ(r.version, VORDALIX_VERSION);
    EXPECT_EQ(r.time, 1700000000);
    EXPECT_NE(file("null_kraefte.vordalix.json").find("\"time\": \"2023-11-14T22:13:20Z\""), std::string::npos);
    EXPECT_EQ(r.input_name, "null_kraefte.txt");
    EXPECT_EQ(r.input_bytes, "file");
    EXPECT_EQ(r.input_size, file("null_kraefte.txt").size());
    EXPECT_EQ(r.input_sha256, sha256_hex(file("null_kraefte.txt")));
    EXPECT_EQ(r.channels, (std::vector<int>{1, 2}));
    EXPECT_EQ(r.language, "de");
    EXPECT_EQ(r.decimal_separator, ',');

    // The parameters exactly as the parameter file writer writes them.
    ASSERT_EQ(run("params parameter.val --save saved.val").status, 0);
    std::string saved;
    for (const auto& [key, value] : r.parameters)
        saved += key + "\r\n" + value + "\r\n";
    EXPECT_EQ(saved, file("saved.val"));

    ASSERT_EQ(r.outputs.size(), 3u);
    const std::vector<std::pair<std::string, std::string>> kinds = {
        {"mlg", "null_kraefte.mlg"}, {"mmm", "null_kraefte.mmm"}, {"de.csv", "null_kraefte.de.csv"}};
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        EXPECT_EQ(r.outputs[k].kind, kinds[k].first);
        EXPECT_EQ(r.outputs[k].name, kinds[k].second);
        EXPECT_EQ(r.outputs[k].sha256, sha256_hex(file(kinds[k].second))) << kinds[k].second;
    }
    // The counts are those of the result line.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(e.out, m, std::regex("(\\d+) Punkte pro Kanal, (\\d+) ausgewertet.*, (\\d+) nicht")));
    EXPECT_EQ(std::to_string(r.points_per_channel), m[1].str());
    EXPECT_EQ(std::to_string(r.evaluated_pairs), m[2].str());
    EXPECT_EQ(std::to_string(r.uncounted), m[3].str());

    // Under another locale the separator recorded is that one.
    ASSERT_EQ(record_run("LANG=C").status, 0);
    EXPECT_EQ(record("null_kraefte.vordalix.json").decimal_separator, '.');
}

// A record is one more output: with one output unwritten it is not written, and it is
// never half-written over an older one.
TEST_F(Record, IsWrittenOnlyWhenEveryOutputIs)
{
    fs::create_directory(folder / "null_kraefte.mmm");
    const Outcome e = record_run();
    EXPECT_EQ(e.status, 1);
    EXPECT_FALSE(exists("null_kraefte.vordalix.json"));
    EXPECT_TRUE(exists("null_kraefte.mlg"));
    EXPECT_NE(e.err.find("Das Protokoll null_kraefte.vordalix.json wird nicht geschrieben"), std::string::npos)
        << e.err;
}

TEST_F(Record, ReproduceTellsEachOutputSameOrDifferent)
{
    ASSERT_EQ(record_run().status, 0);
    const std::string input = file("null_kraefte.txt");
    struct Case {
        const char* what;
        std::function<void()> change;
        int status;
        std::string out;
        std::string err_names;
    };
    const std::string mmm_digest = sha256_hex(file("null_kraefte.mmm"));
    const std::string record_text = file("null_kraefte.vordalix.json");
    const Case cases[] = {
        {"untouched", [] {}, 0, "null_kraefte.mlg: gleich\nnull_kraefte.mmm: gleich\nnull_kraefte.de.csv: gleich\n",
         ""},
        {"one byte of the input changed",
         [&] {
             std::string changed = input;
             changed[changed.size() / 2] ^= 1;
             write("null_kraefte.txt", changed);
         },
         1, "", "null_kraefte.txt"},
        {"input missing", [&] { fs::remove(folder / "null_kraefte.txt"); }, 1, "", "null_kraefte.txt"},
        {"one output's digest changed", [&] { edit_record(mmm_digest, std::string(64, '0')); }, 1,
         "null_kraefte.mlg: gleich\nnull_kraefte.mmm: verschieden (SHA-256 " + mmm_digest + " statt "
             + std::string(64, '0') + ")\nnull_kraefte.de.csv: gleich\n",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("null_kraefte.txt", input);
        write("null_kraefte.vordalix.json", record_text);
        c.change();
        const Outcome e = run("reproduce null_kraefte.vordalix.json");
        EXPECT_EQ(e.status, c.status);
        EXPECT_EQ(e.out, c.out);
        if (c.err_names.empty())
            EXPECT_EQ(e.err, "");
        else
            EXPECT_NE(e.err.find(c.err_names), std::string::npos) << e.err;
        EXPECT_TRUE(temporary_folder_empty());
    }
    // A copy of the input elsewhere, named on the command line.
    write("null_kraefte.vordalix.json", record_text);
    fs::create_directory(folder / "elsewhere");
    write("elsewhere/kopie.txt", input);
    const Outcome e = run("reproduce null_kraefte.vordalix.json elsewhere/kopie.txt");
    EXPECT_EQ(e.status, 0) << e.err;
    EXPECT_EQ(e.out, "null_kraefte.mlg: gleich\nnull_kraefte.mmm: gleich\nnull_kraefte.de.csv: gleich\n");
}

// A record from outside decides nothing about where the program reads or writes: the
// input is the file of its last name part beside the record, never a link; the outputs'
// names are only shown; its values pass the parameter file's checks.
TEST_F(Record, ReproduceRefusesHostileRecords)
{
    ASSERT_EQ(record_run().status, 0);
    const std::string record_text = file("null_kraefte.vordalix.json");
    const std::string input = file("null_kraefte.txt");
    struct Case {
        const char* what;
        std::function<void()> change;
        std::string err_names;
    };
    const Case cases[] = {
        {"no JSON", [&] { write("null_kraefte.vordalix.json", "{\"format\": "); }, "kein lesbarer JSON-Text"},
        {"another format", [&] { edit_record("vordalix-record-1", "other-1"); }, "kein Protokoll"},
        {"a field missing", [&] { edit_record("\"sha256\": \"" + sha256_hex(input) + "\"", "\"md5\": \"x\""); },
         "\"input.sha256\""},
        {"a line break in a parameter", [&] { edit_record("\"kx\": \"", "\"kx\": \"1\\r\\nky\\r\\n"); },
         "\"parameters.kx\""},
        {"the record of arrays", [&] { edit_record("\"bytes\": \"file\"", "\"bytes\": \"float32 fx fy\""); },
         "nur eine Meßdatei"},
        {"an unknown kind of output", [&] { edit_record("\"kind\": \"mlg\"", "\"kind\": \"sh\""); }, "unbekannter Art"},
        {"a path out of the folder",
         [&] { edit_record("\"name\": \"null_kraefte.txt\"", "\"name\": \"../../../../etc/passwd\""); }, "passwd"},
        {"the input a link",
         [&] {
             fs::rename(folder / "null_kraefte.txt", folder / "echt.txt");
             fs::create_symlink(folder / "echt.txt", folder / "null_kraefte.txt");
         },
         "null_kraefte.txt"},
        {"the input a pipe",
         [&] {
             fs::remove(folder / "null_kraefte.txt");
             ASSERT_EQ(::mkfifo((folder / "null_kraefte.txt").c_str(), 0600), 0);
         },
         "null_kraefte.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(folder / "null_kraefte.txt");
        fs::remove(folder / "echt.txt");
        write("null_kraefte.txt", input);
        write("null_kraefte.vordalix.json", record_text);
        c.change();
        const Outcome e = run("reproduce null_kraefte.vordalix.json");
        EXPECT_EQ(e.status, 1);
        EXPECT_EQ(e.out, "");
        EXPECT_NE(e.err.find(c.err_names), std::string::npos) << e.err;
        EXPECT_TRUE(temporary_folder_empty());
    }
    // An output named outside the folder is neither written nor read there.
    write("null_kraefte.txt", input);
    write("null_kraefte.vordalix.json", record_text);
    edit_record("\"name\": \"null_kraefte.mlg\"", "\"name\": \"../draussen.mlg\"");
    const Outcome e = run("reproduce null_kraefte.vordalix.json");
    EXPECT_EQ(e.status, 0) << e.err;
    EXPECT_NE(e.out.find("../draussen.mlg: gleich"), std::string::npos) << e.out;
    EXPECT_FALSE(fs::exists(folder.parent_path() / "draussen.mlg"));

    EXPECT_EQ(run("reproduce").status, 2);
    EXPECT_EQ(run("reproduce a.json b.txt c").status, 2);
}

}  // namespace
}  // namespace vordalix::test
