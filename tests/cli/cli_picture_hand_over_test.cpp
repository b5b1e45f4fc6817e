// SPDX-License-Identifier: MIT
// vordalix-cli hands a call with a picture to its picture program before it reads or
// writes anything; without that program such a call fails with the program named, and a
// call without a picture needs nothing beside vordalix-cli.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "cli_fixture.h"

namespace vordalix::test {
namespace {

#ifdef VORDALIX_PICTURES

class PictureHandOver : public Cli {
protected:
    // vordalix-cli alone in a folder of its own, beside the fixtures' folder.
    void SetUp() override
    {
        Cli::SetUp();
        alone = folder / "alone";
        fs::create_directories(alone);
        fs::copy_file(VORDALIX_CLI, alone / "vordalix-cli");
    }

    Outcome copy(const std::string& words)
    {
        const fs::path err = folder / "stderr.log";
        const std::string command = "cd '" + folder.string() + "' && env -u LC_ALL -u LC_NUMERIC LANG=de_DE.UTF-8 '"
                                    + (alone / "vordalix-cli").string() + "' " + words + " >/dev/null 2>'"
                                    + err.string() + "'";
        Outcome e;
        const int raw = std::system(command.c_str());
        e.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        e.err = read_file_bytes(err.string());
        fs::remove(err);
        return e;
    }

    fs::path alone;
};

TEST_F(PictureHandOver, ACallWithoutAPictureNeedsNothingBesideTheProgram)
{
    const Outcome e = copy("--params parameter.val --mmm --csv null_kraefte.txt");
    EXPECT_EQ(e.status, 0) << e.err;
    EXPECT_TRUE(exists("null_kraefte.mmm"));
    EXPECT_TRUE(exists("null_kraefte.csv"));
}

TEST_F(PictureHandOver, WithoutThePictureProgramNothingIsWrittenAndTheProgramIsNamed)
{
    struct Case {
        const char* words;
        const char* beside;  // what lies beside the program under the picture program's name
        const char* reason;
    };
    const Case cases[] = {
        {"--params parameter.val --mmm --png null_kraefte.txt", nullptr, "vordalix-cli-with-pictures nicht gefunden"},
        {"--params parameter.val --svg --mmm null_kraefte.txt", nullptr, "vordalix-cli-with-pictures nicht gefunden"},
        {"--params parameter.val --pdf --mlg null_kraefte.txt", "folder", "vordalix-cli-with-pictures nicht gefunden"},
        {"--params parameter.val --figure-png --csv null_kraefte.txt", "not executable",
         "vordalix-cli-with-pictures nicht startbar (errno 13)"},
        {"reproduce null_kraefte.vordalix.json", nullptr, "vordalix-cli-with-pictures nicht gefunden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        const fs::path program = alone / "vordalix-cli-with-pictures";
        fs::remove_all(program);
        if (c.beside != nullptr && std::string(c.beside) == "folder")
            fs::create_directory(program);
        else if (c.beside != nullptr) {
            write_file_replacing(program.string(), "#!/bin/sh\nexit 0\n");
            ::chmod(program.c_str(), 0644);
        }
        const Outcome e = copy(c.words);
        EXPECT_EQ(e.status, 1);
        EXPECT_EQ(e.err,
                  std::string("vordalix-cli: Die Bildausgabe vordalix-cli-pictures.so kann nicht geladen werden (")
                      + c.reason + "); PNG, SVG und PDF sind nicht verfügbar\n");
        for (const char* output : {"null_kraefte.mmm", "null_kraefte.mlg", "null_kraefte.csv", "null_kraefte.png",
                                   "null_kraefte.svg", "null_kraefte.pdf", "null_kraefte.figure.png"})
            EXPECT_FALSE(exists(output)) << output;
    }
}

TEST_F(PictureHandOver, TheHandedCallKeepsItsWordsAndItsEnvironment)
{
    // The English texts reach the picture program, which prints the line.
    const Outcome e = cli("--params parameter.val --svg --csv null_kraefte.txt", "LANG=C.UTF-8 LANGUAGE=en");
    EXPECT_EQ(e.status, 0) << e.err;
    EXPECT_NE(e.out.find("points per channel"), std::string::npos) << e.out;
    EXPECT_TRUE(exists("null_kraefte.svg"));
    EXPECT_TRUE(exists("null_kraefte.csv"));
}

#endif

}  // namespace
}  // namespace vordalix::test
