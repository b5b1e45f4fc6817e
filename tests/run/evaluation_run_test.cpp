// SPDX-License-Identifier: MIT
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run/evaluation_run.h"
#include "run/run_inputs.h"
#include "parameters/memory_parameter_form.h"
#include "standard_parameters.h"
#include "state/app_error.h"
#include "state/number_text.h"
#include "test_data.h"

namespace vordalix {
namespace {

// Records what a window would show of the run, in order: the counts (at the beginning
// of the computation, or with the outcome of a run that stopped before it), the events,
// and the duration test's message.
class FakeEvents : public RunEvents {
public:
    void computation_begins(const RunCounts& counts) override
    {
        show(counts);
        log.push_back("beginnt");
    }
    void start(Integer max) override { log.push_back("zeigen " + std::to_string(max)); }
    void step() override { ++steps; }
    void computation_done(bool completed) override { log.push_back(completed ? "fertig" : "abgebrochen"); }

    void show(const RunCounts& counts)
    {
        shown = true;
        if (counts.points_per_channel)
            log.push_back("memo1 " + std::to_string(*counts.points_per_channel));
        if (counts.evaluated_points)
            log.push_back("memo2 " + std::to_string(*counts.evaluated_points));
        if (counts.ratio)
            log.push_back("memo3 " + std::to_string(*counts.ratio));
    }
    void after(const RunOutcome& outcome)
    {
        if (!shown)
            show(outcome.counts);
        if (outcome.result == RunResult::duration_too_long)
            log.push_back("fehler " + outcome.refusal->text);
    }

    std::vector<std::string> log;
    int steps = 0;
    bool shown = false;
};

class EvaluationRun : public ::testing::Test {
protected:
    // The tests that loop over a table call this again for each case, since the framework calls it
    // once per test. It rebuilds the state but leaves the view alone, so those loops also assign a
    // fresh view; otherwise the log of one case would run on into the next.
    void SetUp() override
    {
        set_decimal_separator(',');
        s = make_evaluation_state();
        test::standard_parameters(*s);
        // What an earlier run left.
        s->matrix_groesse = 9;
        s->datei_stamm = "alt";
        s->dichte_matrix(2, 2) = 77;
        s->dichte_matrix_normiert(2, 2) = 77;
        s->kraftpaare[1] = ForcePair{77, 77};
    }

    RunResult run(const std::string& file)
    {
        inputs.file_name = test::test_data("evaluation", file);
        outcome = run_evaluation(*s, inputs, view);
        view.after(outcome);
        return outcome.result;
    }

    std::string error_of(const std::string& file)
    {
        if (run(file) == RunResult::failed)
            return outcome.refusal->text;
        return "no error";
    }

    // Samples one planted value in each of the two matrices and in the pairs. It turns false as
    // soon as one of them has been overwritten, so it shows an untouched result, not a complete
    // new one.
    bool old_result_stands() const
    {
        return s->dichte_matrix(2, 2) == 77.0f && s->dichte_matrix_normiert(2, 2) == 77.0f
               && s->kraftpaare[1].first == 77.0f;
    }

    std::unique_ptr<EvaluationState> s;
    RunInputs inputs;
    FakeEvents view;
    RunOutcome outcome;
};

TEST_F(EvaluationRun, CompletesAndCountsEveryPairOnce)
{
    EXPECT_EQ(run("zwei_kanaele_je_1000_werte.txt"), RunResult::completed);
    EXPECT_EQ(view.log,
              (std::vector<std::string>{"memo1 1000", "memo2 500", "memo3 50", "beginnt", "zeigen 22", "fertig"}));
    EXPECT_EQ(view.steps, 21);
    EXPECT_EQ(s->matrix_groesse, 22);
    EXPECT_EQ(s->datei_stamm + ".txt", test::test_data("evaluation", "zwei_kanaele_je_1000_werte.txt"));
    // All forces lie well inside ±5 and the classes tile the range: each pair once.
    Single count = 0;
    Extended percent = 0;
    for (Integer i = 2; i <= 22; ++i)
        for (Integer j = 2; j <= 22; ++j) {
            count += s->dichte_matrix(i, j);
            percent += s->dichte_matrix_normiert(i, j);
        }
    EXPECT_EQ(count, 500.0f);
    EXPECT_NEAR(static_cast<double>(percent), 100.0, 0.01 * 21 * 21);
    EXPECT_EQ(s->dichte_matrix(2, 1), -5.0f);
    EXPECT_EQ(s->dichte_matrix_normiert(1, 2), 5.0f);
    EXPECT_EQ(s->graustufen[1], 0xFFFFFFu);
    // The outcome reads the state's matrices with their 21 classes.
    EXPECT_FALSE(outcome.refusal.has_value());
    EXPECT_EQ(outcome.uncounted_pairs, 0);
    EXPECT_EQ(outcome.dichte_matrix, &s->dichte_matrix);
    EXPECT_EQ(outcome.dichte_matrix_normiert, &s->dichte_matrix_normiert);
    EXPECT_EQ(outcome.extent.size, 22);
    EXPECT_EQ(outcome.extent.classes, 21);
}

TEST_F(EvaluationRun, RatioAndDurationTest)
{
    struct Case {
        const char* file;
        Extended tmess;
        std::vector<std::string> log;
        RunResult result;
    };
    const Case cases[] = {
        {"zwei_kanaele_je_1000_werte.txt",
         2,
         {"memo1 1000", "memo2 2000", "memo3 200", "fehler Meßdauer wurde zu groß gewählt!"},
         RunResult::duration_too_long},
        {"zwei_kanaele_je_1000_werte.txt",
         1,
         {"memo1 1000", "memo2 1000", "memo3 100", "beginnt", "zeigen 22", "fertig"},
         RunResult::completed},
        {"zwei_kanaele_je_333_werte.txt",
         0.1L,
         {"memo1 333", "memo2 100", "memo3 30", "beginnt", "zeigen 22", "fertig"},
         RunResult::completed},
    };
    for (const Case& f : cases) {
        SCOPED_TRACE(f.file + std::string(" ") + real_to_text(f.tmess));
        SetUp();
        view = FakeEvents{};
        s->Tmess = Real::from(f.tmess);
        EXPECT_EQ(run(f.file), f.result);
        EXPECT_EQ(view.log, f.log);
        EXPECT_EQ(old_result_stands(), f.result == RunResult::duration_too_long);
    }
}

// A file with fewer values than channels gives no sample per channel: the ratio divides
// by zero, and the refusal says why, after the counts are shown.
TEST_F(EvaluationRun, FileWithTooFewValuesIsRefusedWithItsCauseAfterShowingTheCounts)
{
    struct Case {
        const char* file;
        Extended tmess;
        const char* memo2;
        const char* error;
        ErrorKind kind;
    };
    const Case cases[] = {
        {"ohne_werte.txt", 0.5L, "memo2 500",
         "Gleitkommadivision durch Null: die Meßdatei enthält zu wenige Meßwerte: 0 bei 2 Kanälen, mindestens 2 sind "
         "nötig",
         ErrorKind::division_by_zero},
        {"ohne_werte.txt", 0.0001L, "memo2 0",
         "Fehler bei Gleitkomma-Operation: die Meßdatei enthält zu wenige Meßwerte: 0 bei 2 Kanälen, mindestens 2 "
         "sind nötig",
         ErrorKind::invalid_operation},
        {"ein_wert.txt", 0.5L, "memo2 500",
         "Gleitkommadivision durch Null: die Meßdatei enthält zu wenige Meßwerte: 1 bei 2 Kanälen, mindestens 2 sind "
         "nötig",
         ErrorKind::division_by_zero},
    };
    for (const Case& f : cases) {
        SCOPED_TRACE(f.file + std::string(" ") + f.memo2);
        SetUp();
        view = FakeEvents{};
        s->Tmess = Real::from(f.tmess);
        EXPECT_EQ(error_of(f.file), f.error);
        EXPECT_EQ(outcome.refusal->kind, f.kind);
        EXPECT_EQ(view.log, (std::vector<std::string>{"memo1 0", f.memo2}));
        EXPECT_TRUE(old_result_stands());
    }
}

TEST_F(EvaluationRun, RefusalsBeforeTheFileIsRead)
{
    struct Case {
        const char* name;
        Extended min, max, width;
        const char* message;
        ErrorKind kind;
    };
    const Case cases[] = {
        {"201 classes", -100, 100, 1,
         "Auswertebereich und Klassenbreite ergeben mehr als 200 Klassen je Achse; höchstens 200 Klassen sind möglich",
         ErrorKind::refused},
        {"far too many classes", -1e30L, 1e30L, 1e-20L,
         "Auswertebereich und Klassenbreite ergeben mehr als 200 Klassen je Achse; höchstens 200 Klassen sind möglich",
         ErrorKind::refused},
        {"class width 0", -5, 5, 0, "Gleitkommadivision durch Null", ErrorKind::division_by_zero},
    };
    for (const Case& f : cases) {
        SCOPED_TRACE(f.name);
        SetUp();
        view = FakeEvents{};
        s->dichte_min = Real::from(f.min);
        s->dichte_max = Real::from(f.max);
        s->dichte_schrittweite = Real::from(f.width);
        // The file does not exist: the refusal must come first.
        EXPECT_EQ(error_of("gibt_es_nicht.txt"), f.message);
        EXPECT_EQ(outcome.refusal->kind, f.kind);
        EXPECT_TRUE(view.log.empty());
        EXPECT_EQ(s->matrix_groesse, 9);
        EXPECT_EQ(s->datei_stamm, "alt");
    }
}

// A cutter geometry the rotation would divide by is refused where the rotation would
// fail: after the counts of the file are shown and the duration is tested.
TEST_F(EvaluationRun, GeometryRefusalsFollowTheCountsAndTheDurationTest)
{
    struct Case {
        const char* name;
        Extended bore, cutter, tmess;
        std::vector<std::string> log;
        const char* message;
    };
    const Case cases[] = {
        {"cutter diameter 0",
         20,
         0,
         0.5L,
         {"memo1 1000", "memo2 500", "memo3 50"},
         "Der Fräserdurchmesser darf nicht 0 sein"},
        {"equal diameters",
         12,
         12,
         0.5L,
         {"memo1 1000", "memo2 500", "memo3 50"},
         "Bohrungsdurchmesser und Fräserdurchmesser dürfen nicht gleich sein"},
        {"cutter diameter 0, duration beyond the file",
         20,
         0,
         2,
         {"memo1 1000", "memo2 2000", "memo3 200", "fehler Meßdauer wurde zu groß gewählt!"},
         nullptr},
    };
    for (const Case& f : cases) {
        SCOPED_TRACE(f.name);
        SetUp();
        view = FakeEvents{};
        s->bohrungsdurchmesser = Real::from(f.bore);
        s->fraeserdurchmesser = Real::from(f.cutter);
        s->Tmess = Real::from(f.tmess);
        const RunResult result = run("zwei_kanaele_je_1000_werte.txt");
        EXPECT_EQ(result, f.message != nullptr ? RunResult::failed : RunResult::duration_too_long);
        if (f.message != nullptr) {
            EXPECT_EQ(outcome.refusal->text, f.message);
            EXPECT_EQ(outcome.refusal->kind, ErrorKind::refused);
        }
        EXPECT_EQ(view.log, f.log);
        EXPECT_TRUE(old_result_stands());
        EXPECT_EQ(s->matrix_groesse, 22);
    }
}

// The run starts with the release of the old pictures, however it ends, and from the
// parameters it is given (a batch's, the Python module's) instead of the state's.
TEST_F(EvaluationRun, ReleasesTheOldPicturesAndStartsFromTheGivenParameters)
{
    Parameters given = *s;
    given.Tmess = Real::from(1);
    s->Tmess = Real::from(2);
    inputs.parameters = &given;
    for (const char* file : {"zwei_kanaele_je_1000_werte.txt", "gibt_es_nicht.txt"}) {
        SCOPED_TRACE(file);
        s->diagramm_bitmap = std::make_unique<Picture>();
        s->diagramm_metafile = std::make_unique<Picture>();
        run(file);
        EXPECT_EQ(s->diagramm_bitmap, nullptr);
        EXPECT_EQ(s->diagramm_metafile, nullptr);
        EXPECT_EQ(s->Tmess.value(), 1.0L);
    }
    EXPECT_EQ(view.log,
              (std::vector<std::string>{"memo1 1000", "memo2 1000", "memo3 100", "beginnt", "zeigen 22", "fertig"}));
}

// Exactly at the limit: 199 / 1 + 1 = 200 classes, plus the row and column of class values, makes
// 201.
TEST_F(EvaluationRun, LargestMatrixRuns)
{
    s->dichte_min = Real::from(-99.5L);
    s->dichte_max = Real::from(99.5L);
    s->dichte_schrittweite = Real::from(1);
    EXPECT_EQ(run("zwei_kanaele_je_1000_werte.txt"), RunResult::completed);
    EXPECT_EQ(s->matrix_groesse, 201);
    EXPECT_EQ(view.steps, 200);
}

// Equal diameters are refused, but a bore smaller than the cutter is accepted; the start angle
// then comes out negative, and code that uses it must cope with that.
TEST_F(EvaluationRun, BoreSmallerThanCutterRuns)
{
    s->bohrungsdurchmesser = Real::from(8);
    EXPECT_EQ(run("zwei_kanaele_je_1000_werte.txt"), RunResult::completed);
    EXPECT_LT(s->start_winkel.value(), 0);
}

// Half a millisecond at 1000 samples per second is half a sample, and the count becomes 0. The
// file does hold points, so the share is a valid 0 / 1000 and is shown; the refusal follows it,
// before the computation is announced.
TEST_F(EvaluationRun, NoSampleToEvaluateIsRefusedBeforeTheComputation)
{
    s->Tmess = Real::from(0.0005L);
    EXPECT_EQ(error_of("zwei_kanaele_je_1000_werte.txt"),
              "Die Meßdauer ist kürzer als ein Abtastintervall; es gibt keinen Meßpunkt auszuwerten");
    EXPECT_EQ(view.log, (std::vector<std::string>{"memo1 1000", "memo2 0", "memo3 0"}));
    EXPECT_TRUE(old_result_stands());
}

TEST_F(EvaluationRun, ErrorInsideTheComputationReportsTheAbortAndIsRaised)
{
    s->kx = 100;
    s->ky = 100;
    s->Tmess = Real::from(0.005L);
    EXPECT_EQ(error_of("kraft_zu_gross_fuer_single.txt"), "Überlauf bei Gleitkomma-Operation");
    // Three counts, the beginning and the abort: the progress display was never started, as the
    // error came before it. The size is asserted because the next lines index into the log.
    ASSERT_EQ(view.log.size(), 5u);
    EXPECT_EQ(view.log[3], "beginnt");
    EXPECT_EQ(view.log[4], "abgebrochen");
}

TEST_F(EvaluationRun, MissingFileFailsAfterTheMatrixSize)
{
    EXPECT_EQ(error_of("gibt_es_nicht.txt"), "Datei nicht gefunden");
    EXPECT_EQ(outcome.refusal->kind, ErrorKind::input_output);
    EXPECT_EQ(outcome.refusal->io_number, 2);
    EXPECT_EQ(s->matrix_groesse, 22);
    EXPECT_TRUE(view.log.empty());
}

// With no direction the run computes no new pairs and counts what the state already holds. The
// loop fills as many pairs as the run evaluates, 500, and also replaces the planted pair of 77 at
// index 1.
TEST_F(EvaluationRun, WithoutADirectionThePairsOfTheLastRunAreCounted)
{
    inputs.direction = MillingDirection::none;
    for (Integer k = 1; k <= 500; ++k)
        s->kraftpaare[k] = ForcePair{1.2f, -0.7f};
    EXPECT_EQ(run("zwei_kanaele_je_1000_werte.txt"), RunResult::completed);
    // Classes of width 0,5 from −5: 1,2 lies in the class of 1, −0,7 in that of −0,5.
    EXPECT_EQ(s->dichte_matrix(14, 13), 500.0f);
    // Row 14 is −5 + 12 × 0,5 = 1 and column 13 is 5 − 11 × 0,5 = −0,5. All 500 pairs share this
    // cell, so it holds 100 percent.
    EXPECT_EQ(s->dichte_matrix_normiert(14, 13), 100.0f);
}

}  // namespace
}  // namespace vordalix

namespace vordalix {
namespace {

// The run's inputs from the page's boxes, the same for window and command line.
TEST(RunInputsFromTheBoxes, ChannelsAndMillingDirection)
{
    const struct {
        std::vector<Box> ticked;
        Channels channels;
        MillingDirection direction;
    } cases[] = {
        {{Box::CheckBox1, Box::CheckBox2, Box::CheckBox11}, {true, true, false, false}, MillingDirection::up_milling},
        {{Box::CheckBox1, Box::CheckBox2, Box::CheckBox3, Box::CheckBox12},
         {true, true, true, false},
         MillingDirection::down_milling},
        {{Box::CheckBox4}, {false, false, false, true}, MillingDirection::none},
        // Both milling boxes: the down-milling pairs, computed second, would stand.
        {{Box::CheckBox11, Box::CheckBox12}, {false, false, false, false}, MillingDirection::down_milling},
    };
    for (const auto& c : cases) {
        MemoryParameterForm form;
        // All six boxes are cleared first, so that the result depends on the ticked list alone and
        // not on how a new form starts.
        for (const Box box :
             {Box::CheckBox1, Box::CheckBox2, Box::CheckBox3, Box::CheckBox4, Box::CheckBox11, Box::CheckBox12})
            form.set_checked(box, false);
        for (const Box box : c.ticked)
            form.set_checked(box, true);
        const RunInputs inputs = run_inputs_from(form, "probe.txt");
        EXPECT_EQ(inputs.file_name, "probe.txt");
        EXPECT_EQ(inputs.channels.channel1, c.channels.channel1);
        EXPECT_EQ(inputs.channels.channel2, c.channels.channel2);
        EXPECT_EQ(inputs.channels.channel3, c.channels.channel3);
        EXPECT_EQ(inputs.channels.channel4, c.channels.channel4);
        EXPECT_EQ(inputs.direction, c.direction);
    }
}

}  // namespace
}  // namespace vordalix
