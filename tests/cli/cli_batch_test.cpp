// SPDX-License-Identifier: MIT
// The names one batch writes: two measurement files whose results share a name are both
// refused before anything is written, and no result replaces a measurement file of the
// batch, whatever link or second name leads there.
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include "cli_fixture.h"

namespace vordalix::test {
namespace {

void put_file(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

const std::string line_of_null_kraefte = ": 20 Punkte pro Kanal, 15 ausgewertet (75 %), 0 nicht gezählt\n";

TEST_F(Cli, MeasurementFilesWhoseResultsShareANameAreBothRefused)
{
    fs::copy_file(folder / "null_kraefte.txt", folder / "versuch.001");
    fs::copy_file(folder / "null_kraefte.txt", folder / "versuch.002");
    fs::create_directory(folder / "unter");
    fs::copy_file(folder / "null_kraefte.txt", folder / "unter/probe.txt");
    fs::copy_file(folder / "null_kraefte.txt", folder / "probe.dat");
    put_file(folder / "versuch.csv", "alt\r\n");
    // versuch.001 and versuch.002 give versuch.*; unter/../probe.dat and unter/probe.txt
    // are other names, and probe.dat's results go beside it: no clash.
    const Outcome e = cli("--params parameter.val --mmo --csv versuch.001 null_kraefte.txt versuch.002 unter/probe.txt "
                          "unter/../probe.dat");
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.out, "null_kraefte.txt" + line_of_null_kraefte + "unter/probe.txt" + line_of_null_kraefte
                         + "unter/../probe.dat" + line_of_null_kraefte);
    const std::string clash = "Die Meßdateien versuch.001 und versuch.002 ergäben beide die Ausgabedatei versuch.mmo; "
                              "für beide wird nichts geschrieben\n";
    EXPECT_EQ(e.err, "versuch.001: " + clash + "versuch.002: " + clash);
    EXPECT_EQ(file("versuch.csv"), "alt\r\n");
    EXPECT_FALSE(exists("versuch.mmo"));
    for (const char* written : {"null_kraefte.mmo", "null_kraefte.csv", "unter/probe.mmo", "probe.mmo"})
        EXPECT_TRUE(exists(written)) << written;
}

// One file named twice (or by two names) is no clash: its results are written twice alike.
// A file that does not exist writes nothing, so it claims no name either.
TEST_F(Cli, OneFileNamedTwiceOrAMissingFileIsNoClash)
{
    Outcome e = cli("--params parameter.val --mmo null_kraefte.txt ./null_kraefte.txt");
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.err, "");
    EXPECT_EQ(e.out, "null_kraefte.txt" + line_of_null_kraefte + "./null_kraefte.txt" + line_of_null_kraefte);

    fs::copy_file(folder / "null_kraefte.txt", folder / "versuch.001");
    e = cli("--params parameter.val --mmo versuch.001 versuch.009");
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.out, "versuch.001" + line_of_null_kraefte);
    EXPECT_EQ(e.err, "versuch.009: Datei nicht gefunden\n");
    EXPECT_TRUE(exists("versuch.mmo"));
}

TEST_F(Cli, AResultNeverReplacesAnotherMeasurementFileOfTheBatch)
{
    struct Case {
        const char* what;
        std::function<void()> lead;  // makes a.mmo lead to b.txt
    };
    const Case cases[] = {
        {"symbolic link", [&] { fs::create_symlink("b.txt", folder / "a.mmo"); }},
        {"link through a linked folder",
         [&] {
             fs::create_directory_symlink(".", folder / "hier");
             fs::create_symlink("hier/b.txt", folder / "a.mmo");
         }},
        {"hard link", [&] { fs::create_hard_link(folder / "b.txt", folder / "a.mmo"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::copy_file(folder / "null_kraefte.txt", folder / "a.txt");
        fs::copy_file(folder / "null_kraefte.txt", folder / "b.txt");
        c.lead();
        const Outcome e = cli("--params parameter.val --mmo --csv a.txt b.txt");
        EXPECT_EQ(e.status, 1);
        EXPECT_EQ(e.err, "a.txt: Die Ausgabedatei a.mmo ist die Meßdatei b.txt dieses Aufrufs und wird nicht "
                         "geschrieben\n");
        EXPECT_EQ(e.out, "b.txt" + line_of_null_kraefte);
        EXPECT_EQ(file("b.txt"), file("null_kraefte.txt"));
        EXPECT_TRUE(exists("a.csv"));
        EXPECT_TRUE(exists("b.mmo"));
        for (const char* name : {"a.txt", "b.txt", "a.mmo", "a.csv", "b.mmo", "b.csv", "hier"})
            fs::remove(folder / name);
    }
}

}  // namespace
}  // namespace vordalix::test
