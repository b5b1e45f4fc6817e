// SPDX-License-Identifier: MIT
// The files of a batch on several threads: the same files, lines and messages in the
// same order and the same exit status as on one thread.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "cli/cli.h"
#include "long_recording.h"

namespace vordalix::test {
namespace {

// The names of the files in the folder.
std::vector<std::string> names_in(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// A PDF names the second it was made in; that is no difference of the result.
std::string without_creation_date(std::string bytes)
{
    const std::string key = "/CreationDate (D:";
    if (const std::size_t at = bytes.find(key); at != std::string::npos)
        bytes.erase(at, bytes.find(')', at) - at);
    return bytes;
}

// Every file of the folder but the inputs, by name, with its bytes (a PDF's without its
// date); removed after reading.
std::map<std::string, std::string> take_results(const fs::path& folder, const std::vector<std::string>& inputs)
{
    std::map<std::string, std::string> results;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || std::find(inputs.begin(), inputs.end(), name) != inputs.end())
            continue;
        results[name] = without_creation_date(read_file_bytes(entry.path().string()));
    }
    for (const auto& [name, bytes] : results)
        fs::remove(folder / name);
    return results;
}

// A batch of completed files, a long recording, a refusal by the duration, a file that
// does not exist and two files whose results share a name: every output, line and
// message as with -j 1.
TEST_F(Cli, ABatchOnSeveralThreadsWritesWhatOneThreadWrites)
{
    write_long_recording((folder / "lang.txt").string(), 300000,
                         [](std::int64_t k) { return static_cast<int>(k % 5) - 2; });
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt", "versuch.001", "versuch.002"})
        fs::copy_file(folder / "null_kraefte.txt", folder / name);
    const std::vector<std::string> inputs = names_in(folder);
    std::string options = "--params parameter.val --mlg --mmm --mmo --csv --csv-de --wmf";
#ifdef VORDALIX_PICTURES
    options += " --png --svg --pdf";
#endif
    const std::string files = " a.txt lang.txt b.txt zu_kurz_fuer_die_messdauer.txt versuch.001 fehlt.txt c.txt "
                              "versuch.002 d.txt null_kraefte.txt e.txt";
    const Outcome one = cli(options + " -j 1" + files);
    const auto one_results = take_results(folder, inputs);
    EXPECT_EQ(one.status, 1);
    EXPECT_EQ(std::count(one.out.begin(), one.out.end(), '\n'), 7) << one.out;
    EXPECT_NE(one.err.find("fehlt.txt: Datei nicht gefunden"), std::string::npos) << one.err;
    EXPECT_GE(one_results.size(), 7u * 6u);
    for (const char* jobs : {"-j 4", "--jobs=3", "-j16", ""}) {
        SCOPED_TRACE(jobs);
        const Outcome many = cli(options + " " + jobs + files);
        EXPECT_EQ(many.status, one.status);
        EXPECT_EQ(many.out, one.out);
        EXPECT_EQ(many.err, one.err);
        const auto many_results = take_results(folder, inputs);
        EXPECT_EQ(many_results.size(), one_results.size());
        for (const auto& [name, bytes] : one_results) {
            const auto found = many_results.find(name);
            ASSERT_NE(found, many_results.end()) << name;
            EXPECT_TRUE(found->second == bytes) << name;
        }
    }
}

TEST_F(Cli, TheNumberOfThreadsIsAWholeNumberFrom1To256)
{
    for (const char* words : {"-j 0", "-j 257", "--jobs=x", "-j+3", "-j 1.5", "--jobs=02x", "-j -1"}) {
        SCOPED_TRACE(words);
        const Outcome e = cli(std::string("--params parameter.val ") + words + " null_kraefte.txt");
        EXPECT_EQ(e.status, 2);
        EXPECT_EQ(e.err.substr(0, e.err.find('\n')).find("vordalix-cli: Die Anzahl Threads \""), 0u) << e.err;
        EXPECT_NE(e.err.find("\" ist keine ganze Zahl von 1 bis 256\n"), std::string::npos) << e.err;
    }
    const Outcome missing = cli("--params parameter.val null_kraefte.txt -j");
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err.substr(0, missing.err.find('\n')), "vordalix-cli: Die Option --jobs verlangt N");
    const Outcome more_than_files = cli("--params parameter.val -j 256 null_kraefte.txt");
    EXPECT_EQ(more_than_files.status, 0);
    EXPECT_EQ(more_than_files.err, "");
}

// On a terminal a batch on several threads counts the files done, and clears the line
// before each result line.
TEST_F(Cli, ABatchOnSeveralThreadsCountsTheFilesDone)
{
    const std::string params = (folder / "parameter.val").string();
    std::vector<std::string> args{"--params", params, "-j", "2"};
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        fs::copy_file(folder / "null_kraefte.txt", folder / name);
        args.push_back((folder / name).string());
    }
    std::ostringstream out, err;
    EXPECT_EQ(run_cli(args, out, err, true), 0);
    const std::string text = err.str();
    // A count the main thread saw pass while it wrote lines is not shown.
    EXPECT_NE(text.find(" von 3 Dateien ausgewertet\r\x1b[K"), std::string::npos) << text;
    EXPECT_EQ(text.find("Datei 1 von 3"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("\r\x1b[K"));
    const std::string lines = out.str();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 3);
}

}  // namespace
}  // namespace vordalix::test
