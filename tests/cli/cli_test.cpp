// SPDX-License-Identifier: MIT
// Runs the real vordalix-cli on fixtures copied into a temporary folder.
#include <algorithm>
#include <cstring>
#include <sstream>
#include "cli_fixture.h"
#include "cli/cli.h"
#include "long_recording.h"
#include "csv_reader.h"
#include "evaluated_state.h"
#include "diagram/axis_labels.h"
#include "diagram/metafile_diagram.h"
#include "state/number_text.h"

namespace vordalix {
namespace {

using test::Cli;
using test::Outcome;
namespace fs = std::filesystem;

// 20 values of 0 per channel, 15 evaluated: every pair is (0, 0), in the middle class
// of −0,5, 0, 0,5.
const char* const zero_forces_line = "null_kraefte.txt: 20 Punkte pro Kanal, 15 ausgewertet (75 %), 0 nicht gezählt\n";

// On a terminal a long recording shows how far it is read, in whole percent on one line
// that is cleared before the file's line; a batch puts the file's number in front.
TEST_F(Cli, ALongRecordingShowsItsProgressOnTheTerminal)
{
    // The test calls run_cli in its own process instead of through cli(), because it must pass the
    // terminal flag itself and catch both streams as strings. The file names therefore carry the
    // folder, and the expected lines repeat the name exactly as it was given.
    const std::string lang = (folder / "lang.txt").string();
    // The callback gives the values -1, 0, 1 in turn. 600000 values make the 300000 points per
    // channel of the result line below, a recording long enough to show several percentages while
    // it is read.
    test::write_long_recording(lang, 600000, [](std::int64_t k) { return static_cast<int>(k % 3) - 1; });
    const std::string params = (folder / "parameter.val").string();
    for (const bool batch : {false, true}) {
        SCOPED_TRACE(batch);
        // A batch on one thread shows each file's progress; on several, the files done.
        std::vector<std::string> args{"--params", params, "-j", "1", lang};
        // The second file turns the call into a batch of two, which is what brings "Datei 1 von 2:
        // " in front of the progress text.
        if (batch)
            args.push_back((folder / "null_kraefte.txt").string());
        std::ostringstream out, err;
        // The last argument says that the error stream is a terminal; the call further down
        // differs in this argument alone, so any progress text comes from it.
        EXPECT_EQ(run_cli(args, out, err, true), 0);
        const std::string prefix = batch ? "Datei 1 von 2: " + lang : lang;
        const std::string text = err.str();
        EXPECT_NE(text.find(prefix + " – 21 % gelesen"), std::string::npos) << text.substr(0, 300);
        EXPECT_NE(text.find(prefix + " – 98 % gelesen"), std::string::npos);
        EXPECT_EQ(text.find("% gedreht"), std::string::npos) << "16 pairs are rotated without a report";
        // Nothing but progress lines, each cleared again.
        EXPECT_TRUE(text.ends_with("\r\x1b[K"));
        // Only the first line is compared, since a batch adds the second file's line after it. 16
        // of 300000 pairs are about 0.005 per cent, which the line shows as 0 %.
        EXPECT_EQ(out.str().substr(0, out.str().find('\n') + 1),
                  lang + ": 300000 Punkte pro Kanal, 16 ausgewertet (0 %), 11 nicht gezählt\n");
        std::ostringstream quiet_out, quiet_err;
        EXPECT_EQ(run_cli(args, quiet_out, quiet_err, false), 0);
        EXPECT_EQ(quiet_err.str(), "") << "no progress where stderr is no terminal";
    }
}

TEST_F(Cli, EvaluatesAndWritesTheChosenLayoutsBesideTheFile)
{
    const Outcome e = cli("--params parameter.val --mmo --mlg --mmm null_kraefte.txt");
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.out, zero_forces_line);
    EXPECT_EQ(e.err, "");
    // One line per cell holds the two class values and the count. The first value runs fastest and
    // the second falls from 0,5 to -0,5, so the 15 pairs of (0, 0) stand in the fifth of nine
    // lines.
    EXPECT_EQ(file("null_kraefte.mlg"), "-0,5 0,5 0\r\n0 0,5 0\r\n0,5 0,5 0\r\n"
                                        "-0,5 0 0\r\n0 0 15\r\n0,5 0 0\r\n"
                                        "-0,5 -0,5 0\r\n0 -0,5 0\r\n0,5 -0,5 0\r\n");
    // The same nine cells as a table: a corner of 0, the first class values across the top, then
    // one row per second class value from the largest down. The mmo layout below holds just the
    // counts of this table.
    EXPECT_EQ(file("null_kraefte.mmm"), "0 -0,5 0 0,5\r\n0,5 0 0 0\r\n0 0 15 0\r\n-0,5 0 0 0\r\n");
    EXPECT_EQ(file("null_kraefte.mmo"), "0 0 0\r\n0 15 0\r\n0 0 0\r\n");
}

TEST_F(Cli, NormalisedLayoutsAndTheSeparatorOfTheEnvironment)
{
    const Outcome e = cli("--normalised --params parameter.val --mmm null_kraefte.txt", "LANG=C");
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.out, zero_forces_line);
    // All 15 evaluated pairs lie in one cell, so its normalised value is 15 of 15, or 100, where
    // the plain layout has 15. LANG=C turns the commas of the class values into points.
    EXPECT_EQ(file("null_kraefte.mmm"), "0 -0.5 0 0.5\r\n0.5 0 0 0\r\n0 0 100 0\r\n-0.5 0 0 0\r\n");
    EXPECT_FALSE(exists("null_kraefte.mlg"));
    EXPECT_FALSE(exists("null_kraefte.mmo"));
}

// The loader's trace of the libraries it opens: without a picture the program loads no
// Qt library at all; a PNG loads the picture module and Qt with it.
TEST_F(Cli, QtIsLoadedOnlyForAPicture)
{
    // The field qt is the expected answer for the Qt library and for the picture module alike:
    // either both appear in the trace or neither does.
    struct Case {
        const char* words;
        bool qt;
    };
    const Case cases[] = {
        {"--params parameter.val null_kraefte.txt", false},
        {"--params parameter.val --mlg --mmm --mmo --csv --wmf null_kraefte.txt", false},
#ifdef VORDALIX_PICTURES
        {"--params parameter.val --png null_kraefte.txt", true},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        // LD_DEBUG=files makes the dynamic loader write its trace to stderr, so the error text is
        // not empty even in a good run. It is searched for library names and not compared as a
        // whole.
        const Outcome e = cli(c.words, "LANG=de_DE.UTF-8 LD_DEBUG=files");
        EXPECT_EQ(e.status, 0);
        EXPECT_EQ(e.err.find("libQt6") != std::string::npos, c.qt);
        EXPECT_EQ(e.err.find("vordalix-cli-pictures.so") != std::string::npos, c.qt);
    }
}

TEST_F(Cli, WithoutLayoutsOnlyTheLineIsWritten)
{
    const Outcome e = cli("--params parameter.val null_kraefte.txt");
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.out, zero_forces_line);
    EXPECT_FALSE(exists("null_kraefte.mmm"));
}

TEST_F(Cli, AFailingFileAmongGoodOnes)
{
    // The second good file stands after both failing ones on the command line, so its result line
    // and its output show that a failure does not end the batch.
    fs::copy_file(folder / "null_kraefte.txt", folder / "zweite.txt");
    const Outcome e = cli(
        "--params parameter.val --mmo null_kraefte.txt fehlt.txt zu_kurz_fuer_die_messdauer.txt zweite.txt");
    // One failed file is enough for status 1, although the good files are evaluated and written.
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.out, std::string(zero_forces_line)
                         + "zweite.txt: 20 Punkte pro Kanal, 15 ausgewertet (75 %), 0 nicht gezählt\n");
    // The required 15 points come from the duration in parameter.val: 0.015625 s at a step of
    // 0.001 s is 15.625, cut to 15. Against the 5 points present that is 300 %.
    EXPECT_EQ(e.err, "fehlt.txt: Datei nicht gefunden\n"
                     "zu_kurz_fuer_die_messdauer.txt: Meßdauer wurde zu groß gewählt! 5 Punkte pro Kanal, 15 "
                     "Meßpunkte verlangt (300 %)\n");
    EXPECT_TRUE(exists("null_kraefte.mmo"));
    EXPECT_TRUE(exists("zweite.mmo"));
    EXPECT_FALSE(exists("zu_kurz_fuer_die_messdauer.mmo"));
}

// A duration far beyond the file: the ratio lies beyond the Integer range and is not
// shown, the counts are.
TEST_F(Cli, ADurationFarBeyondTheFileGivesTheCountsWithoutTheRatio)
{
    std::string parameters = file("parameter.val");
    const std::string tmess = "Tmess\r\n 1.56250000000000E-0002\r\n";
    // The text to be replaced must match byte for byte, with its leading blank and CR LF. Without
    // this check a changed fixture would make replace() throw for a position outside the string
    // instead of naming the cause.
    ASSERT_NE(parameters.find(tmess), std::string::npos);
    parameters.replace(parameters.find(tmess), tmess.size(), "Tmess\r\n 1.00000000000000E+0006\r\n");
    write_file_replacing((folder / "lang.val").string(), parameters);
    // 1000000 s at a step of 0.001 s asks for 1000000000 points. Against 5 points that would be
    // 20000000000 %, far above 2147483647, so the expected message ends after the count and has no
    // bracket.
    const Outcome e = cli("--params lang.val zu_kurz_fuer_die_messdauer.txt");
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.err, "zu_kurz_fuer_die_messdauer.txt: Meßdauer wurde zu groß gewählt! 5 Punkte pro Kanal, 1000000000 "
                     "Meßpunkte verlangt\n");
}

// A file with fewer values than channels has no sample per channel: the ratio divides by
// zero, and the line says why; the window and the Python module say the same.
TEST_F(Cli, AFileWithFewerValuesThanChannelsIsRefusedWithItsCause)
{
    // The header is complete and only the data is short: one value shared between two channels
    // gives 1 div 2 = 0 points per channel.
    write_file_replacing((folder / "ein_wert.txt").string(), "XSCALE = 0.001\r\nXOFFSET = 0\r\nDATAVAL\r\n0.5 \r\n");
    const Outcome e = cli("--params parameter.val --mmo ein_wert.txt");
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.out, "");
    EXPECT_EQ(e.err, "ein_wert.txt: Gleitkommadivision durch Null: die Meßdatei enthält zu wenige Meßwerte: 1 bei 2 "
                     "Kanälen, mindestens 2 sind nötig\n");
    EXPECT_FALSE(exists("ein_wert.mmo"));
}

// Every result stands beside its measurement file, whatever its name: a name ending in a
// dot and three characters loses those, any other its own extension, a name without one
// keeps it whole; a folder's dot or a leading dot is no extension.
TEST_F(Cli, ResultsStandBesideTheirMeasurementFileWhateverItsName)
{
    struct Case {
        const char* input;
        const char* stem;
    };
    // The first rule can take away more than the last extension: "a.x.y" ends in a dot and the
    // three characters "x.y", so "a" is left. "lang.v2.txt" loses only ".txt", and "probe.text",
    // with four characters after its dot, falls under the second rule. In "dir.x/probe" the only
    // dot belongs to the folder.
    const Case cases[] = {
        {"sub/abc", "sub/abc"},
        {"deep/probe", "deep/probe"},
        {"dir.x/.hidden", "dir.x/.hidden"},
        {"dir.x/probe", "dir.x/probe"},
        {"probe.text", "probe"},
        {"lang.v2.txt", "lang.v2"},
        {"a.x.y", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const fs::path input = folder / c.input;
        // Two cases share the folder dir.x; create_directories accepts one that is already there.
        fs::create_directories(input.parent_path());
        fs::copy_file(folder / "null_kraefte.txt", input);
        // The lambda is called at once, so the list is taken after the input and its folders are
        // in place. Results are then the only entries that can be added between this list and the
        // one taken after the run.
        const auto before = [&] {
            std::vector<fs::path> found;
            for (const auto& e : fs::recursive_directory_iterator(folder))
                found.push_back(e.path());
            return found;
        }();
        // The name is quoted for the shell, and "--" ends the options, so that each name is taken
        // as a file whatever its form.
        const Outcome e = cli(std::string("--params parameter.val --mmo --csv --wmf -- '") + c.input + "'");
        EXPECT_EQ(e.status, 0) << e.err;
        for (const char* extension : {".mmo", ".csv", ".wmf"}) {
            EXPECT_TRUE(exists(std::string(c.stem) + extension)) << extension;
            // Each result is deleted as soon as it is found. A correct run thus brings the folder
            // back to its earlier number of entries, and a result under another name would leave
            // one too many.
            fs::remove(folder / (std::string(c.stem) + extension));
        }
        std::vector<fs::path> after;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            after.push_back(entry.path());
        EXPECT_EQ(after.size(), before.size()) << "nothing is written anywhere else";
        // The input goes as well, so that each case starts from the same files.
        fs::remove(input);
    }
}

TEST_F(Cli, AMeasurementFileIsNeverOverwrittenByItsOwnResults)
{
    // The extension .mmo is chosen so that input and result coincide: messung.mmo loses its
    // extension and gets .mmo again.
    fs::copy_file(folder / "null_kraefte.txt", folder / "messung.mmo");
    const std::string before = file("messung.mmo");
    const Outcome e = cli("--params parameter.val --mmo messung.mmo");
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.err, "messung.mmo: Die Ausgabedatei messung.mmo wäre die Meßdatei selbst und wird nicht geschrieben\n");
    EXPECT_EQ(file("messung.mmo"), before);
}

TEST_F(Cli, ParameterFileProblemsStopBeforeAnyFile)
{
    struct Case {
        const char* words;
        const char* err;
    };
    const Case cases[] = {
        {"null_kraefte.txt", "Die Datei \"default.val\" konnte nicht geladen werden!\n"},
        // A file that was given is named as given; a failing load names it too.
        {"--params gibt_es_nicht.val null_kraefte.txt",
         "Die Datei \"gibt_es_nicht.val\" konnte nicht geladen werden!\n"},
        {"--params messdauer_keine_zahl.val null_kraefte.txt",
         "messdauer_keine_zahl.val: 'abc' ist kein gültiger Gleitkommawert (Zeile 18, \"Tmess\")\n"},
        {"--params kanal_2_fehlt.val null_kraefte.txt", "kanal_2_fehlt.val: Nicht genügend Parameter: Kanal 1 Fx und "
                                                        "Kanal 2 Fy müssen vorhanden sein (CheckBox1.checked und "
                                                        "CheckBox2.checked TRUE)\n"},
        // An incomplete file names the first key it lacks, whatever the failure it leads to.
        {"--params leer.val null_kraefte.txt",
         "leer.val: Nicht genügend Parameter: in der Parameterdatei fehlt der Schlüssel \"CheckBox1.checked\"\n"},
        {"--params ohne_breite.val null_kraefte.txt",
         "ohne_breite.val: Nicht genügend Parameter: in der Parameterdatei fehlt der Schlüssel "
         "\"dichte_schrittweite\"\n"},
        {"--params ohne_zaehne.val null_kraefte.txt",
         "ohne_zaehne.val: Nicht genügend Parameter: in der Parameterdatei fehlt der Schlüssel \"zaehnezahl\"\n"},
        {"--params nur_lf.val null_kraefte.txt",
         "nur_lf.val: Nicht genügend Parameter: in der Parameterdatei fehlt der Schlüssel \"CheckBox1.checked\" "
         "(ihre Zeilen enden mit LF statt mit CR LF und werden als eine Zeile gelesen)\n"},
        {"--params abgeschnitten.val null_kraefte.txt",
         "abgeschnitten.val: Nicht genügend Parameter: die Parameterdatei endet nach dem Schlüssel \"zahnvorschub\" "
         "ohne seinen Wert\n"},
        // A value that fails names its line and key; an overflow also the value.
        {"--params ueberlauf.val null_kraefte.txt",
         "ueberlauf.val: Überlauf bei Gleitkomma-Operation: der Wert '1e400' in Zeile 18, \"Tmess\"\n"},
        {"--params zaehne_zu_gross.val null_kraefte.txt",
         "zaehne_zu_gross.val: '4294967296' ist kein gültiger Integerwert (Zeile 26, \"zaehnezahl\")\n"},
        // A class width of 0 says so after the error of the matrix size.
        {"--params breite_null.val null_kraefte.txt",
         "breite_null.val: Gleitkommadivision durch Null: die Schrittweite (dichte_schrittweite) ist 0\n"},
    };
    // The broken parameter files are made from the valid one by a single change each, so the
    // expected message can come only from that change. The empty file is the exception.
    const std::string parameter = file("parameter.val");
    // Removes a key with its value, which are two lines. The key is searched with its CR LF, and
    // the search for the end of the value starts behind them: for "zaehnezahl", 10 characters
    // long, at 12 places after its beginning. The key must be in the file.
    const auto without_pair = [&](const std::string& key) {
        const std::size_t at = parameter.find(key + "\r\n");
        const std::size_t value_end = parameter.find("\r\n", at + key.size() + 2) + 2;
        return parameter.substr(0, at) + parameter.substr(value_end);
    };
    const auto with_value = [&](const std::string& key, const std::string& value) {
        const std::size_t at = parameter.find(key + "\r\n") + key.size() + 2;
        return parameter.substr(0, at) + value + parameter.substr(parameter.find("\r\n", at));
    };
    std::string lf_only = parameter;
    std::erase(lf_only, '\r');
    // For abgeschnitten.val the file is cut 14 characters after the start of "zahnvorschub", that
    // is behind its 12 letters and CR LF, so the key is complete and its value is gone. 1e400 is
    // beyond the range of a double, and 4294967296 is 2 to the power of 32, too large for the
    // integer the key needs.
    const std::pair<const char*, std::string> files[] = {
        {"leer.val", ""},
        {"ohne_breite.val", without_pair("dichte_schrittweite")},
        {"ohne_zaehne.val", without_pair("zaehnezahl")},
        {"nur_lf.val", lf_only},
        {"abgeschnitten.val", parameter.substr(0, parameter.find("zahnvorschub\r\n") + 14)},
        {"ueberlauf.val", with_value("Tmess", "1e400")},
        {"zaehne_zu_gross.val", with_value("zaehnezahl", "4294967296")},
        {"breite_null.val", with_value("dichte_schrittweite", " 0.00000000000000E+0000")},
    };
    for (const auto& [name, bytes] : files)
        write_file_replacing((folder / name).string(), bytes);
    for (const Case& f : cases) {
        // Every call asks for a layout, since otherwise the missing output file at the end of the
        // loop would prove nothing.
        const Outcome e = cli(std::string(f.words) + " --mmo");
        EXPECT_EQ(e.status, 1) << f.words;
        EXPECT_EQ(e.out, "") << f.words;
        EXPECT_EQ(e.err, f.err) << f.words;
        EXPECT_FALSE(exists("null_kraefte.mmo")) << f.words;
    }
}

TEST_F(Cli, UsesTheProgramsOwnParameterFile)
{
    // This call has no --params. The file is put below config/vordalix and not beside the
    // measurement file, so success means that it was found there.
    fs::create_directories(folder / "config" / "vordalix");
    fs::copy_file(folder / "parameter.val", folder / "config" / "vordalix" / "default.val");
    const Outcome e = cli("null_kraefte.txt");
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.out, zero_forces_line);
}

TEST_F(Cli, UsageErrorsAndHelp)
{
    // In order: no words at all, a layout without a file, an unknown option, an option lacking its
    // value, and a value given to an option that takes none. They end with status 2, as distinct
    // from the 1 of a file that fails.
    for (const char* words : {"", "--mmo", "--unbekannt null_kraefte.txt", "--params", "--mlg=1 null_kraefte.txt"}) {
        const Outcome e = cli(words);
        EXPECT_EQ(e.status, 2) << words;
        EXPECT_EQ(e.out, "") << words;
        EXPECT_NE(e.err.find("Aufruf: vordalix-cli"), std::string::npos) << words;
    }
    // Help that was asked for goes to stdout with status 0; the same usage text after an error
    // goes to stderr.
    const Outcome help = cli("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_NE(help.out.find("Aufruf: vordalix-cli"), std::string::npos);
    EXPECT_NE(help.out.find("--normalised"), std::string::npos);
    EXPECT_NE(help.out.find("--grey-levels N"), std::string::npos);
}

TEST_F(Cli, WmfIsTheMetafileOfTheEvaluatedState)
{
    add_fixture("diagram_page", "zwei_kanaele_gestreut.txt");
    add_fixture("diagram_page", "zwei_kanaele_gestreut.val");
    const Outcome e = cli(
        "--params zwei_kanaele_gestreut.val --wmf --grey-levels 4 --labels 2 zwei_kanaele_gestreut.txt");
    EXPECT_EQ(e.status, 0) << e.err;
    EXPECT_EQ(e.err, "");
    EXPECT_EQ(e.out, "zwei_kanaele_gestreut.txt: 600 Punkte pro Kanal, 500 ausgewertet (83 %), 0 nicht gezählt\n");
    const std::string wmf = file("zwei_kanaele_gestreut.wmf");
    EXPECT_EQ(wmf.substr(0, 4), std::string("\xD7\xCD\xC6\x9A"));
    EXPECT_FALSE(exists("zwei_kanaele_gestreut.png"));

    // The expected picture is built in this process from the same two files, so the program's
    // output can be compared byte for byte without a stored picture.
    const auto s = test::evaluated((folder / "zwei_kanaele_gestreut.val").string(),
                                   (folder / "zwei_kanaele_gestreut.txt").string());
    // Row 1 and column 1 of the matrix hold the class values, so 22 stands for 21 classes in each
    // direction. The check ties the test to a fixture large enough for labelling every second
    // class to differ from labelling them all.
    ASSERT_EQ(s->matrix_groesse, 22);
    // The text "jedes 2." is what --labels 2 stands for. It is set in the state before drawing and
    // also passed to the drawing call below.
    choose_label_interval(*s, "jedes 2.");
    EXPECT_EQ(wmf, metafile_zeichnen(*s, 4, "jedes 2.").bytes());
    // The choices matter: the default choices record another picture.
    EXPECT_NE(wmf, metafile_zeichnen(*s, 8, "Automatisch").bytes());
}

TEST_F(Cli, BadDiagramChoicesAreUsageErrors)
{
    struct Case {
        const char* words;
        const char* message;
    };
    // The sign counts before the size: -2147483649 is reported as not greater than 0, not as too
    // large. In "$100000000" the dollar sign marks a hexadecimal number, 4294967296; read as
    // decimal it would be within the limit. The backslash keeps the shell from expanding it.
    // Labels are compared as text, so 03 and Auto fail although 3 and auto are valid.
    const Case cases[] = {
        {"--grey-levels 0", "Die Anzahl Graustufen \"0\" ist keine ganze Zahl größer als 0"},
        {"--grey-levels -3", "Die Anzahl Graustufen \"-3\" ist keine ganze Zahl größer als 0"},
        {"--grey-levels 2,5", "Die Anzahl Graustufen \"2,5\" ist keine ganze Zahl größer als 0"},
        {"--grey-levels=acht", "Die Anzahl Graustufen \"acht\" ist keine ganze Zahl größer als 0"},
        // An overflow names the value and the largest count.
        {"--grey-levels 99999999999",
         "Die Anzahl Graustufen \"99999999999\" ist zu groß; höchstens 2147483647 Graustufen sind möglich"},
        {"--grey-levels 2147483648",
         "Die Anzahl Graustufen \"2147483648\" ist zu groß; höchstens 2147483647 Graustufen sind möglich"},
        {"--grey-levels=+2147483648",
         "Die Anzahl Graustufen \"+2147483648\" ist zu groß; höchstens 2147483647 Graustufen sind möglich"},
        {"--grey-levels \\$100000000",
         "Die Anzahl Graustufen \"$100000000\" ist zu groß; höchstens 2147483647 Graustufen sind möglich"},
        {"--grey-levels -2147483649", "Die Anzahl Graustufen \"-2147483649\" ist keine ganze Zahl größer als 0"},
        {"--grey-levels 1e10", "Die Anzahl Graustufen \"1e10\" ist keine ganze Zahl größer als 0"},
        {"--labels 0", "Die Beschriftung \"0\" ist weder auto noch eine Zahl von 1 bis 10"},
        {"--labels 11", "Die Beschriftung \"11\" ist weder auto noch eine Zahl von 1 bis 10"},
        {"--labels 03", "Die Beschriftung \"03\" ist weder auto noch eine Zahl von 1 bis 10"},
        {"--labels Auto", "Die Beschriftung \"Auto\" ist weder auto noch eine Zahl von 1 bis 10"},
        {"--labels=Automatisch", "Die Beschriftung \"Automatisch\" ist weder auto noch eine Zahl von 1 bis 10"},
        {"--wmf=1", "Die Option --wmf nimmt keinen Wert"},
    };
    for (const Case& f : cases) {
        const Outcome e = cli(std::string("--params parameter.val --wmf ") + f.words + " null_kraefte.txt");
        EXPECT_EQ(e.status, 2) << f.words;
        EXPECT_EQ(e.out, "") << f.words;
        // Only the first line is compared, because the usage text follows it.
        EXPECT_EQ(e.err.substr(0, e.err.find('\n')), std::string("vordalix-cli: ") + f.message) << f.words;
        EXPECT_NE(e.err.find("Aufruf: vordalix-cli"), std::string::npos) << f.words;
        EXPECT_FALSE(exists("null_kraefte.wmf")) << f.words;
        EXPECT_FALSE(exists("null_kraefte.png")) << f.words;
    }
}

TEST_F(Cli, ParamsCommandIsDispatched)
{
    // As the first word, "params" without dashes is a command of its own; the option --params of
    // the other tests only names a file for an evaluation.
    const Outcome e = cli("params parameter.val");
    EXPECT_EQ(e.status, 0) << e.err;
    EXPECT_NE(e.out.find("zaehnezahl"), std::string::npos);
}

TEST_F(Cli, FileNamesAfterDoubleDashAreFiles)
{
    fs::copy_file(folder / "null_kraefte.txt", folder / "-x.txt");
    // Without the "--" the leading dash would make "-x.txt" an option.
    const Outcome e = cli("--params parameter.val --mmo -- -x.txt");
    EXPECT_EQ(e.status, 0) << e.err;
    EXPECT_EQ(e.out, "-x.txt: 20 Punkte pro Kanal, 15 ausgewertet (75 %), 0 nicht gezählt\n");
    EXPECT_TRUE(exists("-x.mmo"));
}

// The samples, with their own parameter files (commas and points) and with those files as
// the program saves them (points), read and evaluate under a "." separator to the same
// matrices as under ","; only the text exports write the locale's separator.
TEST_F(Cli, SamplesReadAndEvaluateAlikeUnderEitherSeparator)
{
    for (const char* sample : {"versuch1", "versuch5"}) {
        SCOPED_TRACE(sample);
        const std::string txt = std::string(sample) + ".txt";
        const std::string val = std::string(sample) + ".val";
        for (const std::string& name : {txt, val})
            fs::copy_file(fs::path(VORDALIX_TEST_DATA) / "samples" / name, folder / name,
                          fs::copy_options::overwrite_existing);
        // The saved file is the second form of the same parameters and is written again for each
        // sample; each comparison below runs once with the sample's own file and once with this
        // one.
        ASSERT_EQ(cli("params " + val + " --save saved.val").status, 0);
        ASSERT_EQ(file("saved.val").find(','), std::string::npos) << "the saved numbers have points";

        // In the process: the same matrices under both separators.
        set_decimal_separator(',');
        // This state, evaluated under the comma, is the reference for both parameter files in the
        // loop.
        const auto comma = test::evaluated((folder / val).string(), (folder / txt).string());
        for (const std::string& params : {val, std::string("saved.val")}) {
            SCOPED_TRACE(params);
            set_decimal_separator('.');
            const auto point = test::evaluated((folder / params).string(), (folder / txt).string());
            // The separator is a setting of the whole process, so the comma is put back right
            // after the evaluation, before anything else can depend on it.
            set_decimal_separator(',');
            // A matrix of size 2 would have a single class; the check makes sure that there is
            // something to compare.
            ASSERT_GT(comma->matrix_groesse, 2);
            EXPECT_EQ(point->matrix_groesse, comma->matrix_groesse);
            EXPECT_EQ(point->anzahl_messpunkte_pro_kanal, comma->anzahl_messpunkte_pro_kanal);
            EXPECT_EQ(point->uncounted_pairs, comma->uncounted_pairs);
            // The whole matrix object is compared as bytes, including cells outside the used size.
            // This is stricter than comparing numbers: even 0 and -0 would count as different.
            EXPECT_EQ(std::memcmp(&point->dichte_matrix, &comma->dichte_matrix, sizeof comma->dichte_matrix), 0);
            EXPECT_EQ(std::memcmp(&point->dichte_matrix_normiert, &comma->dichte_matrix_normiert,
                                  sizeof comma->dichte_matrix_normiert),
                      0);
        }

        // The program under a German, an English and a "C" setting; en_ZA has a comma.
        const Outcome german = cli("--params " + val + " --csv --mmm " + txt);
        ASSERT_EQ(german.status, 0) << german.err;
        // Both files are read now because every later run in this loop writes to the same names.
        const std::string csv = file(std::string(sample) + ".csv");
        const std::string mmm = file(std::string(sample) + ".mmm");
        // If the German table had no comma, replacing commas by points would change nothing, and
        // the comparisons below could not tell the two separators apart.
        ASSERT_NE(mmm.find(','), std::string::npos);
        std::string mmm_point = mmm;
        std::replace(mmm_point.begin(), mmm_point.end(), ',', '.');
        // In the last setting LC_NUMERIC takes precedence over LANG, so numbers get a point
        // although the language is German.
        for (const char* environment :
             {"LANG=C.UTF-8", "LANG=en_US.UTF-8", "LANG=C", "LC_NUMERIC=en_GB.UTF-8 LANG=de_DE.UTF-8"}) {
            for (const std::string& params : {val, std::string("saved.val")}) {
                SCOPED_TRACE(std::string(environment) + " --params " + params);
                const Outcome e = cli("--params " + params + " --csv --mmm " + txt, environment);
                ASSERT_EQ(e.status, 0) << e.err;
                EXPECT_EQ(e.out, german.out);
                // The CSV keeps its points and comma separators under every setting; the .mmm
                // table is the one that follows the locale.
                EXPECT_EQ(file(std::string(sample) + ".csv"), csv);
                EXPECT_EQ(file(std::string(sample) + ".mmm"), mmm_point);
            }
        }
        // An English setting with a decimal comma: the table must equal the German one, which
        // shows that the numeric locale decides and not the language.
        const Outcome south_african = cli("--params " + val + " --csv --mmm " + txt, "LANG=en_ZA.UTF-8");
        ASSERT_EQ(south_african.status, 0) << south_african.err;
        EXPECT_EQ(file(std::string(sample) + ".mmm"), mmm);
    }
}

// The CSV of a sample, read back with an ordinary RFC 4180 reader: a header, one row per
// cell, and the counts and percentages the window's table shows for the same run.
TEST_F(Cli, CsvOfASampleHoldsTheCountsOfTheTable)
{
    for (const char* name : {"versuch1.txt", "versuch1.val"})
        fs::copy_file(fs::path(VORDALIX_TEST_DATA) / "samples" / name, folder / name);
    const Outcome e = cli("--params versuch1.val --csv versuch1.txt");
    // In the line expected below, 24397 of 25738 points are 94.79 %, shown as 94: the percentage
    // is cut, not rounded.
    ASSERT_EQ(e.status, 0) << e.err;
    // 958 pairs with a component of exactly 0 fall into the gap between the classes -0,1
    // and 0,1, and 49 lie outside the range.
    EXPECT_EQ(e.out, "versuch1.txt: 25738 Punkte pro Kanal, 24397 ausgewertet (94 %), 1007 nicht gezählt\n");
    const auto rows = test::read_csv(file("versuch1.csv"));
    const auto s = test::evaluated((folder / "versuch1.val").string(), (folder / "versuch1.txt").string());
    const Integer n = s->matrix_groesse;
    ASSERT_GT(n, 2);
    // Without the row and column of class values, (n - 1) * (n - 1) cells remain, and one row is
    // added for the header. For n = 4 that is 10 rows.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>((n - 1) * (n - 1) + 1));
    EXPECT_EQ(rows[0], (std::vector<std::string>{"klasse_1_N", "klasse_2_N", "anzahl", "prozent"}));
    double sum = 0, table_sum = 0;
    std::size_t r = 1;
    for (Integer i = 2; i <= n; ++i) {
        // The loops follow the order of the rows in the file: the first class rises slowly, the
        // second falls within it from n to 2. The row number r advances with the inner loop and
        // starts at 1, behind the header.
        for (Integer j = n; j >= 2; --j, ++r) {
            ASSERT_EQ(rows[r].size(), 4u);
            EXPECT_EQ(std::stof(rows[r][0]), s->dichte_matrix(i, 1));
            EXPECT_EQ(std::stof(rows[r][1]), s->dichte_matrix(1, j));
            EXPECT_EQ(std::stod(rows[r][2]), s->dichte_matrix(i, j));
            EXPECT_EQ(std::stof(rows[r][3]), s->dichte_matrix_normiert(i, j));
            // A count must consist of digits alone; the numeric comparison above would also accept
            // 15.0 or 1.5e1.
            EXPECT_EQ(rows[r][2].find_first_not_of("0123456789"), std::string::npos) << rows[r][2];
            sum += std::stod(rows[r][2]);
            table_sum += s->dichte_matrix(i, j);
        }
    }
    EXPECT_EQ(sum, table_sum);
    // Equal sums could both be 0; this makes sure that the sample really filled some cells.
    EXPECT_GT(sum, 0);
}

// Both forms of the table in one run: each under its own name, neither replacing the
// other, the German one the same rows with ";", decimal commas and quoted fields.
TEST_F(Cli, BothCsvFormsInOneRunKeepTheirOwnFiles)
{
    for (const char* name : {"versuch1.txt", "versuch1.val"})
        fs::copy_file(fs::path(VORDALIX_TEST_DATA) / "samples" / name, folder / name);
    const Outcome e = cli("--params versuch1.val --csv-de --csv versuch1.txt");
    ASSERT_EQ(e.status, 0) << e.err;
    const std::string analysis = file("versuch1.csv");
    const std::string german = file("versuch1.de.csv");
    // rfind with position 0 can match only at the start of the text, so this checks the header
    // without searching the rest of the file.
    EXPECT_EQ(analysis.rfind("klasse_1_N,klasse_2_N,anzahl,prozent\r\n", 0), 0u);
    EXPECT_EQ(german.rfind("\"klasse_1_N\";\"klasse_2_N\";\"anzahl\";\"prozent\"\r\n", 0), 0u);
    EXPECT_NE(german.find("\"-0,3\";"), std::string::npos);
    std::string as_analysis = german;
    // The German form is turned into the other one step by step, and the order matters: decimal
    // commas become points before semicolons become commas, or the new separators would be changed
    // too. The fields "-0,3";"0,1" become -0.3,0.1.
    std::erase(as_analysis, '"');
    std::replace(as_analysis.begin(), as_analysis.end(), ',', '.');
    std::replace(as_analysis.begin(), as_analysis.end(), ';', ',');
    EXPECT_EQ(as_analysis, analysis);
}

}  // namespace
}  // namespace vordalix
