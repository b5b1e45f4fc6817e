// Runs the real vordalix-cli on fixtures copied into a temporary folder.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "state/text_file.h"

namespace vordalix {
namespace {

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

    // Runs the program in the folder with the given words and environment settings.
    Ergebnis cli(const std::string& woerter, const std::string& umgebung = "LANG=de_DE.UTF-8")
    {
        const fs::path out = ordner / "stdout.log";
        const fs::path err = ordner / "stderr.log";
        const std::string befehl = "cd '" + ordner.string() + "' && env -u LC_ALL -u LC_NUMERIC XDG_CONFIG_HOME='"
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

    std::string datei(const std::string& name) { return read_file_bytes((ordner / name).string()); }
    bool gibt_es(const std::string& name) { return fs::exists(ordner / name); }

    fs::path ordner;
};

// 20 values of 0 per channel, 15 evaluated: every pair is (0, 0), in the middle class
// of −0,5, 0, 0,5.
const char* const zeile_null_kraefte = "null_kraefte.txt: 20 Punkte pro Kanal, 15 ausgewertet (75 %)\n";

TEST_F(Cli, EvaluatesAndWritesTheChosenLayoutsBesideTheFile)
{
    const Ergebnis e = cli("--params parameter.val --mmo --mlg --mmm null_kraefte.txt");
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.out, zeile_null_kraefte);
    EXPECT_EQ(e.err, "");
    EXPECT_EQ(datei("null_kraefte.mlg"), "-0,5 0,5 0\r\n0 0,5 0\r\n0,5 0,5 0\r\n"
                                         "-0,5 0 0\r\n0 0 15\r\n0,5 0 0\r\n"
                                         "-0,5 -0,5 0\r\n0 -0,5 0\r\n0,5 -0,5 0\r\n");
    EXPECT_EQ(datei("null_kraefte.mmm"), "0 -0,5 0 0,5\r\n0,5 0 0 0\r\n0 0 15 0\r\n-0,5 0 0 0\r\n");
    EXPECT_EQ(datei("null_kraefte.mmo"), "0 0 0\r\n0 15 0\r\n0 0 0\r\n");
}

TEST_F(Cli, NormalisedLayoutsAndTheSeparatorOfTheEnvironment)
{
    const Ergebnis e = cli("--normalised --params parameter.val --mmm null_kraefte.txt", "LANG=C");
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.out, zeile_null_kraefte);
    EXPECT_EQ(datei("null_kraefte.mmm"), "0 -0.5 0 0.5\r\n0.5 0 0 0\r\n0 0 100 0\r\n-0.5 0 0 0\r\n");
    EXPECT_FALSE(gibt_es("null_kraefte.mlg"));
    EXPECT_FALSE(gibt_es("null_kraefte.mmo"));
}

TEST_F(Cli, WithoutLayoutsOnlyTheLineIsWritten)
{
    const Ergebnis e = cli("--params parameter.val null_kraefte.txt");
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.out, zeile_null_kraefte);
    EXPECT_FALSE(gibt_es("null_kraefte.mmm"));
}

TEST_F(Cli, AFailingFileAmongGoodOnes)
{
    fs::copy_file(ordner / "null_kraefte.txt", ordner / "zweite.txt");
    const Ergebnis e = cli("--params parameter.val --mmo null_kraefte.txt fehlt.txt zu_kurz_fuer_die_messdauer.txt zweite.txt");
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.out, std::string(zeile_null_kraefte) + "zweite.txt: 20 Punkte pro Kanal, 15 ausgewertet (75 %)\n");
    EXPECT_EQ(e.err, "fehlt.txt: Datei nicht gefunden\n"
                     "zu_kurz_fuer_die_messdauer.txt: Meßdauer wurde zu groß gewählt!\n");
    EXPECT_TRUE(gibt_es("null_kraefte.mmo"));
    EXPECT_TRUE(gibt_es("zweite.mmo"));
    EXPECT_FALSE(gibt_es("zu_kurz_fuer_die_messdauer.mmo"));
}

TEST_F(Cli, ParameterFileProblemsStopBeforeAnyFile)
{
    struct Fall {
        const char* woerter;
        const char* err;
    };
    const Fall faelle[] = {
        {"null_kraefte.txt", "Die Datei \"default.val\" konnte nicht geladen werden!\n"},
        {"--params gibt_es_nicht.val null_kraefte.txt", "Die Datei \"default.val\" konnte nicht geladen werden!\n"},
        {"--params messdauer_keine_zahl.val null_kraefte.txt", "'abc' ist kein gültiger Gleitkommawert\n"},
        {"--params kanal_2_fehlt.val null_kraefte.txt", "Nicht genügend Parameter\n"},
    };
    for (const Fall& f : faelle) {
        const Ergebnis e = cli(std::string(f.woerter) + " --mmo");
        EXPECT_EQ(e.status, 1) << f.woerter;
        EXPECT_EQ(e.out, "") << f.woerter;
        EXPECT_EQ(e.err, f.err) << f.woerter;
        EXPECT_FALSE(gibt_es("null_kraefte.mmo")) << f.woerter;
    }
}

TEST_F(Cli, UsesTheProgramsOwnParameterFile)
{
    fs::create_directories(ordner / "config" / "vordalix");
    fs::copy_file(ordner / "parameter.val", ordner / "config" / "vordalix" / "default.val");
    const Ergebnis e = cli("null_kraefte.txt");
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.out, zeile_null_kraefte);
}

TEST_F(Cli, UsageErrorsAndHelp)
{
    for (const char* woerter : {"", "--mmo", "--unbekannt null_kraefte.txt", "--params", "--mlg=1 null_kraefte.txt"}) {
        const Ergebnis e = cli(woerter);
        EXPECT_EQ(e.status, 2) << woerter;
        EXPECT_EQ(e.out, "") << woerter;
        EXPECT_NE(e.err.find("Aufruf: vordalix-cli"), std::string::npos) << woerter;
    }
    const Ergebnis hilfe = cli("--help");
    EXPECT_EQ(hilfe.status, 0);
    EXPECT_EQ(hilfe.err, "");
    EXPECT_NE(hilfe.out.find("Aufruf: vordalix-cli"), std::string::npos);
    EXPECT_NE(hilfe.out.find("--normalised"), std::string::npos);
}

TEST_F(Cli, ParamsCommandIsDispatched)
{
    const Ergebnis e = cli("params parameter.val");
    EXPECT_EQ(e.status, 0) << e.err;
    EXPECT_NE(e.out.find("zaehnezahl"), std::string::npos);
}

TEST_F(Cli, FileNamesAfterDoubleDashAreFiles)
{
    fs::copy_file(ordner / "null_kraefte.txt", ordner / "-x.txt");
    const Ergebnis e = cli("--params parameter.val --mmo -- -x.txt");
    EXPECT_EQ(e.status, 0) << e.err;
    EXPECT_EQ(e.out, "-x.txt: 20 Punkte pro Kanal, 15 ausgewertet (75 %)\n");
    EXPECT_TRUE(gibt_es("-x.mmo"));
}

}  // namespace
}  // namespace vordalix
