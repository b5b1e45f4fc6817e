// SPDX-License-Identifier: MIT
#pragma once
// Runs the real vordalix-cli on fixtures copied into a temporary folder.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "state/text_file.h"
#include "test_data.h"

namespace vordalix::test {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

class Cli : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path()
                 / (std::string("vordalix_cli_") + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const auto& entry : fs::directory_iterator(fs::path(VORDALIX_TEST_DATA) / "cli"))
            fs::copy_file(entry.path(), folder / entry.path().filename());
    }
    void TearDown() override { fs::remove_all(folder); }

    // Runs the program in the folder with the given words and environment settings, as
    // on a machine without a display. A redirection of standard output given (">/dev/full",
    // ">&-") replaces the log of it; out is then empty.
    Outcome cli(const std::string& words, const std::string& environment = "LANG=de_DE.UTF-8",
                const std::string& output_redirection = "")
    {
        const fs::path out = folder / "stdout.log";
        const fs::path err = folder / "stderr.log";
        const std::string command =
            "cd '" + folder.string()
            + "' && env -u LC_ALL -u LC_NUMERIC -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME='"
            + (folder / "config").string() + "' " + environment + " '" VORDALIX_CLI "' " + words
            + (output_redirection.empty() ? " >'" + out.string() + "'" : " " + output_redirection) + " 2>'"
            + err.string() + "'";
        Outcome e;
        const int raw = std::system(command.c_str());
        e.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        e.out = fs::exists(out) ? read_file_bytes(out.string()) : std::string();
        e.err = read_file_bytes(err.string());
        fs::remove(out);
        fs::remove(err);
        return e;
    }

    // A fixture of another area's folder of tests/data, copied beside the others.
    void add_fixture(const std::string& area, const std::string& name)
    {
        fs::copy_file(test::test_data(area, name), folder / name);
    }

    std::string file(const std::string& name) { return read_file_bytes((folder / name).string()); }
    bool exists(const std::string& name) { return fs::exists(folder / name); }

    fs::path folder;
};

}  // namespace vordalix::test
