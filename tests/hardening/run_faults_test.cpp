// SPDX-License-Identifier: MIT
// A measurement file that changes between the file dialog and the reading: it vanished,
// its folder vanished or became a file, it became a folder, or it shrank. The run
// stops with the user's text, and the matrices and force pairs of the last completed
// run stay as they were, so the table and diagram pages still show that run.
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run/evaluation_run.h"
#include "import/measurement_file.h"
#include "state/app_error.h"
#include "state/number_text.h"
#include "measurement_file_builder.h"
#include "standard_parameters.h"
#include "temp_folder.h"

namespace vordalix {
namespace {

using test::put_file;

// The run, and the text of its refusal (empty when it completed).
std::string refusal_of(EvaluationState& s, const RunInputs& inputs)
{
    RunEvents events;
    const RunOutcome outcome = run_evaluation(s, inputs, events);
    return outcome.refusal ? outcome.refusal->text : std::string();
}

// Two channels of values_per_channel values each, sampled at 1 kHz, forces spread over ±4 N.
std::string messdatei(int values_per_channel)
{
    return test::MeasurementFileBuilder()
        .line("TITLE = Haertetest")
        .xscale("0.001")
        .xoffset("0")
        .values(2 * values_per_channel,
                [&](int i) {
                    // The first values_per_channel values belong to channel 0, the rest to channel
                    // 1. With 1000 per channel, i = 1003 gives channel 1 and k = 3, so (21 + 3) %
                    // 81 = 24 and the value is -1.6. The remainder 0 to 80 maps to -4.0 to 4.0.
                    const int channel = i / values_per_channel, k = i % values_per_channel;
                    return std::to_string((k * 7 + channel * 3) % 81 / 10.0 - 4.0);
                })
        .text();
}

// The three results that a stopped run must leave alone, held apart from the state so that a later
// run cannot change them.
struct Outcome {
    DensityMatrix dichte_matrix;
    DensityMatrix dichte_matrix_normiert;
    GrowingArray<ForcePair> kraftpaare{0};
};

std::unique_ptr<Outcome> result_of(const EvaluationState& s)
{
    return std::make_unique<Outcome>(Outcome{s.dichte_matrix, s.dichte_matrix_normiert, s.kraftpaare});
}

// Compares the whole storage up to max_matrix_size, not just the part in use, so a stray write
// outside the evaluated classes is noticed too. The comparison is bitwise: 0.0 and -0.0 count as
// different.
bool same(const DensityMatrix& a, const DensityMatrix& b)
{
    for (Integer i = 1; i <= max_matrix_size; ++i)
        for (Integer j = 1; j <= max_matrix_size; ++j)
            if (std::memcmp(&a.row(i)[j - 1], &b.row(i)[j - 1], sizeof(Single)) != 0)
                return false;
    return true;
}

bool same(const GrowingArray<ForcePair>& a, const GrowingArray<ForcePair>& b)
{
    // The sizes are compared first; memcmp takes its length from a and would otherwise read past a
    // shorter b.
    return a.size() == b.size()
           && std::memcmp(a.begin(), b.begin(), static_cast<std::size_t>(a.size()) * sizeof(ForcePair)) == 0;
}

class RunFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        set_decimal_separator(',');
        s = make_evaluation_state();
        test::standard_parameters(*s);

        std::filesystem::create_directory(folder.path() / "messungen");
        inputs.file_name = folder / "messungen/probe.txt";
        put_file(inputs.file_name, messdatei(1000));
        ASSERT_EQ(run_evaluation(*s, inputs, view).result, RunResult::completed);
        last_run = result_of(*s);
        // The run counted something, so an untouched matrix is told from a cleared one.
        Single counted = 0;
        for (Integer i = 2; i <= s->matrix_groesse; ++i)
            for (Integer j = 2; j <= s->matrix_groesse; ++j)
                counted += s->dichte_matrix(i, j);
        ASSERT_GT(counted, 0.0f);
    }

    bool last_run_stands() const
    {
        return same(s->dichte_matrix, last_run->dichte_matrix)
               && same(s->dichte_matrix_normiert, last_run->dichte_matrix_normiert)
               && same(s->kraftpaare, last_run->kraftpaare);
    }

    test::TempFolder folder;
    std::unique_ptr<EvaluationState> s;
    RunInputs inputs;
    RunEvents view;
    std::unique_ptr<Outcome> last_run;
};

TEST_F(RunFaults, AFileThatIsGoneStopsTheRunAndKeepsTheLastResult)
{
    const std::filesystem::path file = inputs.file_name;
    struct Case {
        const char* what_happened;
        std::function<void()> change;
        std::string text;
    };
    const Case cases[] = {
        {"die Datei wurde gelöscht", [&] { std::filesystem::remove(file); }, "Datei nicht gefunden"},
        {"der Ordner wurde gelöscht", [&] { std::filesystem::remove_all(file.parent_path()); }, "Datei nicht gefunden"},
        {"der Ordner ist jetzt eine Datei",
         [&] {
             std::filesystem::remove_all(file.parent_path());
             put_file(file.parent_path(), "x");
         },
         "Ungültiger Dateiname"},
        {"die Datei ist jetzt ein Ordner",
         [&] {
             std::filesystem::remove(file);
             std::filesystem::create_directory(file);
         },
         "\"" + file.string()
             + "\" ist keine gewöhnliche Datei (ein Ordner, ein Gerät oder eine Pipe) und kann nicht gelesen werden"},
    };
    for (const Case& f : cases) {
        SCOPED_TRACE(f.what_happened);
        std::filesystem::remove_all(file.parent_path());
        std::filesystem::create_directory(file.parent_path());
        put_file(file, messdatei(1000));
        f.change();
        const RunOutcome outcome = run_evaluation(*s, inputs, view);
        EXPECT_EQ(outcome.result, RunResult::failed);
        EXPECT_EQ(outcome.refusal->text, f.text);
        EXPECT_TRUE(last_run_stands());
    }
}

TEST_F(RunFaults, AFileThatShrankStopsTheRunAndKeepsTheLastResult)
{
    struct Case {
        const char* content;
        std::string file;
        std::string message;  // shown by the run's own error box
        std::string error;    // raised to the platform's error box
    };
    const std::string header = "XSCALE = 0.001\r\nXOFFSET = 0\r\nDATAVAL\r\n";
    const Case cases[] = {
        // 0,5 s at 1 kHz needs 500 values per channel.
        {"200 Werte je Kanal", messdatei(200), "Meßdauer wurde zu groß gewählt!", ""},
        {"499 Werte je Kanal", messdatei(499), "Meßdauer wurde zu groß gewählt!", ""},
        {"eine angefangene letzte Zeile", messdatei(400).substr(0, messdatei(400).size() - 3),
         "Meßdauer wurde zu groß gewählt!", ""},
        {"nur der Kopf", header, "",
         "Gleitkommadivision durch Null: die Meßdatei enthält zu wenige Meßwerte: 0 bei 2 Kanälen, mindestens 2 sind "
         "nötig"},
        {"im Kopf abgeschnitten", header.substr(0, header.size() - 5), "", message_text::dataval_missing()},
        {"leer", "", "", message_text::xscale_missing()},
    };
    for (const Case& f : cases) {
        SCOPED_TRACE(f.content);
        put_file(inputs.file_name, f.file);
        const RunOutcome outcome = run_evaluation(*s, inputs, view);
        ASSERT_TRUE(outcome.refusal.has_value());
        EXPECT_EQ(outcome.result, f.message.empty() ? RunResult::failed : RunResult::duration_too_long);
        EXPECT_EQ(outcome.refusal->text, f.message.empty() ? f.error : f.message);
        EXPECT_TRUE(last_run_stands());
    }
}

// Files a hostile tester chooses: the run never waits or grows without bound, its text
// names the cause and quotes the input readably, and the last results stay.
TEST_F(RunFaults, HostileFilesAndParametersAreRefusedAndKeepTheLastResult)
{
    const std::string file = inputs.file_name;
    const std::string header = "XSCALE = 0.001\r\nXOFFSET = 0\r\nDATAVAL\r\n";
    const std::string huge(3u << 20, '7');
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::string text;
    };
    const Case cases[] = {
        {"eine Pipe ohne Schreiber",
         [&] {
             std::filesystem::remove(file);
             ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
         },
         "\"" + file
             + "\" ist keine gewöhnliche Datei (ein Ordner, ein Gerät oder eine Pipe) und kann nicht gelesen werden"},
        {"ein Link auf /dev/zero",
         [&] {
             std::filesystem::remove(file);
             std::filesystem::create_symlink("/dev/zero", file);
         },
         "\"" + file
             + "\" ist keine gewöhnliche Datei (ein Ordner, ein Gerät oder eine Pipe) und kann nicht gelesen werden"},
        {"ein Wert von 3 MB", [&] { put_file(file, header + "1,5 \r\n" + huge + " \r\n"); },
         "'" + std::string(40, '7') + "…' ist kein gültiger Gleitkommawert"},
        {"ein NUL-Byte im Wert",
         [&] {
             put_file(file, header
                                + std::string("0,0\0"
                                              "5 \r\n",
                                              7));
         },
         "'0,0␀5' ist kein gültiger Gleitkommawert"},
        {"16 MB Nullbytes", [&] { put_file(file, std::string(16u << 20, '\0')); },
         "Die Meßdatei enthält keine Zeile \"XSCALE =\""},
        {"ein negatives Abtastintervall",
         [&] { put_file(file, "XSCALE = -0.0004\r\nXOFFSET = 0\r\nDATAVAL\r\n1 \r\n2 \r\n"); },
         "Das Abtastintervall der Meßdatei (XSCALE) ist nicht größer als 0; es gibt keinen Meßpunkt auszuwerten"},
        {"ein verkehrter Dichtebereich",
         [&] {
             s->dichte_min = Real::from(5);
             s->dichte_max = Real::from(-5);
         },
         "Die untere Grenze des Dichtebereichs liegt über der oberen; es gibt keine Klasse auszuwerten"},
        {"eine negative Schrittweite",
         [&] {
             s->dichte_min = Real::from(5);
             s->dichte_max = Real::from(-5);
             s->dichte_schrittweite = Real::from(-1);
         },
         "Die untere Grenze des Dichtebereichs liegt über der oberen; es gibt keine Klasse auszuwerten"},
        {"nur eine negative Schrittweite", [&] { s->dichte_schrittweite = Real::from(-1); },
         "Die Schrittweite ist kleiner als 0; es gibt keine Klasse auszuwerten"},
    };
    ::alarm(60);  // a run that waits on the pipe fails instead of hanging
    for (const Case& f : cases) {
        SCOPED_TRACE(f.what);
        const Real min = s->dichte_min, max = s->dichte_max, width = s->dichte_schrittweite;
        f.prepare();
        EXPECT_EQ(refusal_of(*s, inputs), f.text);
        EXPECT_TRUE(last_run_stands());
        s->dichte_min = min;
        s->dichte_max = max;
        s->dichte_schrittweite = width;
        std::filesystem::remove(file);
        put_file(file, messdatei(1000));
    }
    ::alarm(0);
}

// A line far longer than any the reader keeps costs no memory beyond its first part:
// before the header it is skipped, and the file is read as usual.
TEST_F(RunFaults, AnOverlongLineBeforeTheHeaderIsSkipped)
{
    put_file(inputs.file_name, "TITLE = " + std::string(5u << 20, 'x') + "\r\n" + messdatei(1000));
    EXPECT_EQ(run_evaluation(*s, inputs, view).result, RunResult::completed);
    EXPECT_TRUE(last_run_stands());
}

}  // namespace
}  // namespace vordalix
