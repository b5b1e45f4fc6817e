// SPDX-License-Identifier: MIT
// vordalix-cli speaks English unless the messages' language is German: the help, the
// result line, a wrong call and a file's error.
#include "cli_fixture.h"

namespace vordalix::test {
namespace {

struct LanguageCase {
    const char* environment;
    bool german;
};

// The settings of an English desktop, of a bare container and of a German desktop with
// LANGUAGE asking for English give English; German settings and LANGUAGE=de give German.
const LanguageCase language_cases[] = {
    {"LANGUAGE= LANG=C.UTF-8", false},
    {"LANGUAGE= LANG=C", false},
    {"LANGUAGE= LANG=en_US.UTF-8", false},
    {"LANGUAGE=en LANG=de_DE.UTF-8", false},
    {"LANGUAGE= LC_MESSAGES=en_GB.UTF-8 LANG=de_DE.UTF-8", false},
    {"LANGUAGE= LANG=de_DE.UTF-8", true},
    {"LANGUAGE=de LANG=C.UTF-8", true},
};

TEST_F(Cli, TheHelpAndAWrongCallInTheMessagesLanguage)
{
    for (const LanguageCase& c : language_cases) {
        SCOPED_TRACE(c.environment);
        const Outcome help = cli("--help", c.environment);
        EXPECT_EQ(help.status, 0);
        const Outcome wrong = cli("--unbekannt null_kraefte.txt", c.environment);
        EXPECT_EQ(wrong.status, 2);
        if (c.german) {
            EXPECT_TRUE(help.out.starts_with("Aufruf: vordalix-cli [OPTIONEN] MESSDATEI.txt...\n"));
            EXPECT_NE(help.out.find("  --params DATEI           Parameter aus DATEI laden"), std::string::npos);
            EXPECT_TRUE(wrong.err.starts_with("vordalix-cli: Unbekannte Option \"--unbekannt\"\n\nAufruf:"));
        } else {
            EXPECT_TRUE(help.out.starts_with("Usage: vordalix-cli [OPTIONS] MEASUREMENT.txt...\n"));
            EXPECT_NE(help.out.find("  --params FILE            load the parameters from FILE"), std::string::npos)
                << help.out;
            EXPECT_NE(help.out.find("\nExit status: 0 all files evaluated"), std::string::npos);
            EXPECT_TRUE(wrong.err.starts_with("vordalix-cli: Unknown option \"--unbekannt\"\n\nUsage:")) << wrong.err;
            // No German word of the help is left.
            for (const char* german : {"Datei", "schreiben", "Vorgabe", "Aufruf", "ü", "ö", "ä", "ß"})
                EXPECT_EQ(help.out.find(german), std::string::npos) << german;
        }
    }
}

TEST_F(Cli, TheResultLineAndAFilesErrorInTheMessagesLanguage)
{
    for (const LanguageCase& c : language_cases) {
        SCOPED_TRACE(c.environment);
        const Outcome e = cli("--params parameter.val null_kraefte.txt fehlt.txt", c.environment);
        EXPECT_EQ(e.status, 1);
        EXPECT_EQ(e.out, c.german ? "null_kraefte.txt: 20 Punkte pro Kanal, 15 ausgewertet (75 %), 0 nicht gezählt\n"
                                  : "null_kraefte.txt: 20 points per channel, 15 evaluated (75 %), 0 not counted\n");
        EXPECT_EQ(e.err, c.german ? "fehlt.txt: Datei nicht gefunden\n" : "fehlt.txt: File not found\n");
        const Outcome params = cli("--params kanal_2_fehlt.val null_kraefte.txt", c.environment);
        EXPECT_NE(params.err.find(c.german ? "Nicht genügend Parameter: Kanal 1 Fx und Kanal 2 Fy müssen vorhanden sein"
                                           : "Not enough parameters: channel 1 Fx and channel 2 Fy must be present"),
                  std::string::npos)
            << params.err;
    }
}

}  // namespace
}  // namespace vordalix::test
