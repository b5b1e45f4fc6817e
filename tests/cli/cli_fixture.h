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

struct Ergebnis {
    int status = -1;
    std::string out;
    std::string err;
};

class Cli : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        ordner = fs::temp_directory_path() / (std::string("vordalix_cli_") + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(ordner);
        fs::create_directories(ordner);
        for (const auto& eintrag : fs::directory_iterator(fs::path(VORDALIX_TEST_DATA) / "cli"))
            fs::copy_file(eintrag.path(), ordner / eintrag.path().filename());
    }
    void TearDown() override { fs::remove_all(ordner); }

    // Runs the program in the folder with the given words and environment settings, as
    // on a machine without a display.
    Ergebnis cli(const std::string& woerter, const std::string& umgebung = "LANG=de_DE.UTF-8")
    {
        const fs::path out = ordner / "stdout.log";
        const fs::path err = ordner / "stderr.log";
        const std::string befehl = "cd '" + ordner.string() + "' && env -u LC_ALL -u LC_NUMERIC -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME='"
                                   + (ordner / "config").string() + "' " + umgebung + " '" VORDALIX_CLI "' " + woerter
                                   + " >'" + out.string() + "' 2>'" + err.string() + "'";
        Ergebnis e;
        const int roh = std::system(befehl.c_str());
        e.status = WIFEXITED(roh) ? WEXITSTATUS(roh) : -1;
        e.out = read_file_bytes(out.string());
        e.err = read_file_bytes(err.string());
        fs::remove(out);
        fs::remove(err);
        return e;
    }

    // A fixture of another area's folder of tests/data, copied beside the others.
    void dazu(const std::string& bereich, const std::string& name)
    {
        fs::copy_file(test::test_data(bereich, name), ordner / name);
    }

    std::string datei(const std::string& name) { return read_file_bytes((ordner / name).string()); }
    bool gibt_es(const std::string& name) { return fs::exists(ordner / name); }

    fs::path ordner;
};

}  // namespace vordalix::test
