// SPDX-License-Identifier: MIT
#include "cli/params_command.h"

#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "parameter_test_support.h"
#include "state/text_file.h"

namespace vordalix::test {
namespace {

// Input of both the printing and the saving test: one expects its values as text, the other
// expects the saved copy to equal it byte for byte.
const std::string example = std::string(VORDALIX_TEST_DATA) + "/parameters/example_519_bytes.val";

using ParamsCommandTest = ParameterTest;

TEST_F(ParamsCommandTest, PrintsThePairsAsTheLoadLeavesThem)
{
    std::ostringstream out, err;
    EXPECT_EQ(params_command({example}, out, err), 0);
    EXPECT_EQ(err.str(), "");
    // The last value shows that a number is printed as the load leaves it, not tidied to 0,1. The
    // order of the pairs is part of the expectation too.
    EXPECT_EQ(out.str(), "CheckBox1.checked=TRUE\n"
                         "CheckBox2.checked=TRUE\n"
                         "CheckBox3.checked=FALSE\n"
                         "CheckBox4.checked=FALSE\n"
                         "CheckBox11.checked=TRUE\n"
                         "CheckBox12.checked=FALSE\n"
                         "kx=100\n"
                         "ky=100\n"
                         "Tmess=0,5\n"
                         "dichte_min=-500\n"
                         "dichte_max=500\n"
                         "dichte_schrittweite=10\n"
                         "zaehnezahl=4\n"
                         "bohrungsdurchmesser=40\n"
                         "fraeserdurchmesser=20\n"
                         "schnittgeschwindigkeit=100\n"
                         "zahnvorschub=0,100000000000023\n");
}

TEST_F(ParamsCommandTest, SaveWritesTheLoadedStateAsTheProgramSavesIt)
{
    // The process id keeps test runs that happen at the same time out of each other's folder.
    const auto dir = std::filesystem::path(::testing::TempDir())
                     / ("vordalix_params_command_" + std::to_string(::getpid()));
    // The folder is removed and not created again, so the command has to create it itself to save
    // the file.
    std::filesystem::remove_all(dir);
    const std::string target = (dir / "neu.val").string();
    std::ostringstream out, err;
    EXPECT_EQ(params_command({example, "--save", target}, out, err), 0);
    EXPECT_EQ(out.str(), "");
    // Loading and saving must reproduce the bytes exactly, including number format and line ends.
    // The check is an EXPECT, so a difference still lets the test go on to remove its folder.
    EXPECT_EQ(read_file_bytes(target), read_file_bytes(example));
    std::filesystem::remove_all(dir);
}

TEST_F(ParamsCommandTest, FailuresAndUsageErrors)
{
    const std::string data = std::string(VORDALIX_TEST_DATA) + "/parameters/";
    struct Case {
        std::vector<std::string> args;
        int result;
        std::string err_contains;
    };
    // Result 1 stands for a file that cannot be loaded or read, 2 for a wrong call: two file
    // names, --save without a target, an unknown option. A missing file is announced as
    // "Information", an unusable value as "Fehler".
    const Case cases[] = {
        {{data + "fehlt.val"}, 1, "Information: Die Datei \"" + data + "fehlt.val\" konnte nicht geladen werden!"},
        {{data + "unreadable_value.val"},
         1,
         "Fehler: " + data + "unreadable_value.val: 'vier' ist kein gültiger Integerwert"},
        {{data + "saved_right_after_start.val"},
         1,
         "Fehler: " + data + "saved_right_after_start.val: Fehler bei Gleitkomma-Operation"},
        {{"a.val", "b.val"}, 2, "Aufruf: vordalix-cli params"},
        {{"a.val", "--save"}, 2, "Aufruf"},
        {{"--verbose"}, 2, "Aufruf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err_contains);
        std::ostringstream out, err;
        EXPECT_EQ(params_command(c.args, out, err), c.result);
        // Just a part of the message is compared, because the usage text goes on after it.
        EXPECT_NE(err.str().find(c.err_contains), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "");
    }
}

}  // namespace
}  // namespace vordalix::test
