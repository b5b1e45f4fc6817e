// SPDX-License-Identifier: MIT
// Recordings beyond the first room of 65536 values: the bounds, exact counts near 2^24
// pairs, progress and cancelling.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "long_recording.h"
#include "run/evaluation_run.h"
#include "standard_parameters.h"
#include "state/app_error.h"
#include "import/measurement_file.h"

namespace vordalix {
namespace {

// Runs whole evaluations over recordings written to a temporary file and compares what they leave
// in the state with figures worked out from the written values. Each test writes a recording,
// points the inputs at it and calls run_evaluation, then reads counts and matrix from the state
// and the progress reports from the view. The state outlives a single run, so later runs in a test
// start from what earlier ones left. The file name carries the process id, so test processes
// running side by side do not write to one another's recording.
class ScratchFile {
public:
    ScratchFile()
        : path_((std::filesystem::temp_directory_path() / ("vordalix_long_" + std::to_string(::getpid()) + ".txt"))
                    .string())
    {}
    // A path that was never written is no error here: remove then only returns false.
    ~ScratchFile() { std::filesystem::remove(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Records every progress report, and cancels at the report given.
class RecordingView : public RunEvents {
public:
    // The report is stored before the comparison, so cancel_at counts from 1 and the report that
    // cancels is itself in the list. Without a cancel_at the answer is true each time and the run
    // goes on.
    bool advance(WorkStage stage, std::int64_t done, std::int64_t total) override
    {
        reports.push_back({stage, done, total});
        return !(cancel_at && reports.size() == *cancel_at);
    }

    struct Report {
        WorkStage stage;
        std::int64_t done, total;
    };
    std::vector<Report> reports;
    std::optional<std::size_t> cancel_at;
};

class LongRecording : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::standard_parameters(*s);
        // A rate of 1024 per second: one second gives 1024 pairs.
        s->Tmess = Real::from(1);
        inputs.file_name = file.path();
        inputs.channels = Channels{true, true, false, false};
    }

    // The count of the cell of the pair (first, second), found by the class values in
    // column 1 and row 1.
    Single count_at(Single first, Single second) const
    {
        // Row 1 and column 1 hold the class values, so counts start at index 2. The labels are
        // compared for exact equality: a caller must name a class value just as the state stores
        // it.
        const Integer n = s->matrix_groesse;
        for (Integer i = 2; i <= n; ++i)
            for (Integer j = 2; j <= n; ++j)
                if (s->dichte_matrix(i, 1) == first && s->dichte_matrix(1, j) == second)
                    return s->dichte_matrix(i, j);
        // ADD_FAILURE does not leave the function. The -1 returned after it can equal no count, so
        // the caller's comparison fails as well.
        ADD_FAILURE() << "no cell for " << first << ", " << second;
        return -1;
    }
    Extended total_count() const
    {
        // Summed in Extended because a Single stops counting at 2^24: 16777216 + 1 gives 16777216
        // again, and a pair too many would go unseen.
        Extended sum = 0;
        for (Integer i = 2; i <= s->matrix_groesse; ++i)
            for (Integer j = 2; j <= s->matrix_groesse; ++j)
                sum += s->dichte_matrix(i, j);
        return sum;
    }

    std::unique_ptr<EvaluationState> s = make_evaluation_state();
    ScratchFile file;
    RunInputs inputs;
    RecordingView view;
};

TEST_F(LongRecording, SizesAroundTheOldAndNewBounds)
{
    // Up to 2^24 a Single holds every whole number exactly, so a cell stays exact even if all
    // pairs of a channel fall into it.
    constexpr std::int64_t per_channel_bound = std::int64_t{1} << 24;
    struct Case {
        const char* name;
        std::int64_t values;
        int channels;
        Integer points_per_channel;  // shown before a refusal too; -1: not reached
        const char* refusal;         // nullptr: the run completes
    };
    // Points per channel are the values divided by the channels, the remainder dropped: 65537 over
    // 2 gives 32768. With two channels, 2 * 2^24 + 2 values pass the reader and are refused only
    // once 2^24 + 1 points are known. With four channels the reader's limit of 4 * 2^24 values is
    // met first, so no points are shown.
    const Case cases[] = {
        {"the old bound", 65536, 2, 32768, nullptr},
        {"one beyond the old bound", 65537, 2, 32768, nullptr},
        {"2^24 per channel, two channels", 2 * per_channel_bound, 2, 1 << 24, nullptr},
        {"one beyond 2^24 per channel, two channels", 2 * per_channel_bound + 2, 2, (1 << 24) + 1,
         message_text::too_many_values_per_channel()},
        {"2^24 per channel, four channels", 4 * per_channel_bound, 4, 1 << 24, nullptr},
        {"one value beyond the reader's limit", 4 * per_channel_bound + 1, 4, -1, message_text::too_many_values()},
        {"one beyond 2^24 per channel, four channels", 4 * per_channel_bound + 4, 4, -1,
         message_text::too_many_values()},
    };
    // One state for all: each file grows the room or uses what an earlier one left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::write_long_recording(file.path(), c.values, [](std::int64_t k) { return static_cast<int>(k % 7) - 3; });
        inputs.channels = Channels{true, true, c.channels > 2, c.channels > 3};
        const RunOutcome outcome = run_evaluation(*s, inputs, view);
        if (c.refusal == nullptr) {
            ASSERT_EQ(outcome.result, RunResult::completed);
            EXPECT_EQ(s->anzahl_werte, c.values);
            // The measuring time stays at one second, so 1024 pairs are evaluated however long the
            // file is.
            EXPECT_EQ(s->anzahl_messpunkte_pro_kanal, 1024);
            EXPECT_EQ(total_count(), 1024.0L);
        } else {
            EXPECT_EQ(outcome.result, RunResult::failed);
            ASSERT_TRUE(outcome.refusal.has_value());
            EXPECT_EQ(outcome.refusal->text, c.refusal);
        }
        EXPECT_EQ(outcome.counts.points_per_channel.value_or(-1), c.points_per_channel);
        // At least, not equal: room grown for an earlier, larger file may remain. The minimum caps
        // the demand at the reader's limit, which the last two files exceed.
        EXPECT_GE(s->messwerte.size(), std::min<std::int64_t>(c.values, 4 * per_channel_bound));
    }
}

// With the cutter at rest every angle is 0, so an up-milling pair is (−Fy, Fx) exactly:
// the counts follow from the values alone, up to 2^24 pairs in one cell.
TEST_F(LongRecording, CountsOfTwoTo24PairsAreExact)
{
    constexpr Integer N = Integer{1} << 24;
    struct Case {
        const char* name;
        int (*fx)(std::int64_t k);
        int (*fy)(std::int64_t k);
        // The pairs (first, second) with their expected counts.
        std::vector<std::pair<std::pair<Single, Single>, Single>> cells;
    };
    // In the second case Fx changes with each k and Fy with every fourth, so all 16 combinations
    // come once in 16 pairs: 2^24 / 16 = 1048576 each. At k = 0 both forces are -2, which gives
    // the pair (2, -2); at k = 15 both are 1, which gives (-1, 1).
    const Case cases[] = {
        {"one force", [](std::int64_t) { return 1; }, [](std::int64_t) { return 0; }, {{{0.0f, 1.0f}, 16777216.0f}}},
        {"sixteen forces in turn",
         [](std::int64_t k) { return static_cast<int>(k % 4) - 2; },
         [](std::int64_t k) { return static_cast<int>(k / 4 % 4) - 2; },
         {{{2.0f, -2.0f}, 1048576.0f},
          {{-1.0f, 1.0f}, 1048576.0f},
          {{0.0f, 0.0f}, 1048576.0f},
          {{1.0f, -1.0f}, 1048576.0f}}},
    };
    s->schnittgeschwindigkeit = Real::from(0);
    s->Tmess = Real::from(16384);  // 16384 s at 1024 per second: 2^24 pairs
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recording holds one channel after the other: values 0 to N - 1 are Fx, N to 2N - 1
        // are Fy. Subtracting N makes both functions see the same k for the same pair.
        test::write_long_recording(file.path(), 2 * static_cast<std::int64_t>(N),
                                   [&c](std::int64_t k) { return k < N ? c.fx(k) : c.fy(k - N); });
        ASSERT_EQ(run_evaluation(*s, inputs, view).result, RunResult::completed);
        ASSERT_EQ(s->anzahl_messpunkte_pro_kanal, N);
        for (const auto& [pair, count] : c.cells) {
            EXPECT_EQ(count_at(pair.first, pair.second), count) << pair.first << ", " << pair.second;
        }
        // The listed cells need not cover every pair; the total shows that none was lost or
        // counted twice elsewhere.
        EXPECT_EQ(total_count(), static_cast<Extended>(N));
    }
}

TEST_F(LongRecording, ProgressIsReportedAndCancellingPutsTheShownItemsBack)
{
    // A first, short run whose results must stand.
    test::write_long_recording(file.path(), 4000, [](std::int64_t k) { return static_cast<int>(k % 3); });
    ASSERT_EQ(run_evaluation(*s, inputs, view).result, RunResult::completed);
    EXPECT_TRUE(view.reports.empty()) << "a short file reports no progress";
    // The results are copied before the parameters change below, so both cancelled runs are
    // measured against the same first run.
    const auto before = std::make_unique<EvaluationState>();
    take_parameters(*before, *s);
    before->datei_stamm = s->datei_stamm;
    before->anzahl_werte = s->anzahl_werte;
    before->anzahl_datenpunkte_pro_kanal = s->anzahl_datenpunkte_pro_kanal;
    before->anzahl_messpunkte_pro_kanal = s->anzahl_messpunkte_pro_kanal;
    before->matrix_groesse = s->matrix_groesse;
    before->dichte_matrix = s->dichte_matrix;
    before->dichte_matrix_normiert = s->dichte_matrix_normiert;

    // 600 000 values, 300 000 pairs: both the reading and the rotation report.
    ScratchFile other;
    // The scratch name depends on the process id alone, so other and file share one path. The
    // suffix keeps the long recording apart from the short one.
    const std::string long_name = other.path() + ".lang.txt";
    test::write_long_recording(long_name, 600000, [](std::int64_t k) { return static_cast<int>(k % 5) - 2; });
    inputs.file_name = long_name;
    // 300000 / 1024 = 292.96875 s, so at 1024 pairs per second the measuring time takes in the
    // whole recording.
    s->Tmess = Real::from(300000.0L / 1024.0L);
    s->dichte_schrittweite = Real::from(1);  // another matrix size, which cancelling must put back

    const auto reports_of = [this](WorkStage stage) {
        std::vector<std::int64_t> done;
        for (const auto& r : view.reports)
            if (r.stage == stage)
                done.push_back(r.done);
        return done;
    };
    for (const std::size_t cancel_at : {std::size_t{2}, std::size_t{6}}) {
        SCOPED_TRACE(cancel_at);
        // The view cancels by the length of this list, so it must be empty for the number to count
        // from this run's first report.
        view.reports.clear();
        view.cancel_at = cancel_at;
        const RunOutcome outcome = run_evaluation(*s, inputs, view);
        EXPECT_EQ(outcome.result, RunResult::cancelled);
        EXPECT_FALSE(outcome.counts.points_per_channel.has_value()) << "a cancelled run shows no counts";
        // An equal size also shows that nothing more is reported once advance has returned false.
        EXPECT_EQ(view.reports.size(), cancel_at);
        EXPECT_EQ(s->datei_stamm, before->datei_stamm);
        EXPECT_EQ(s->anzahl_werte, before->anzahl_werte);
        EXPECT_EQ(s->anzahl_datenpunkte_pro_kanal, before->anzahl_datenpunkte_pro_kanal);
        EXPECT_EQ(s->anzahl_messpunkte_pro_kanal, before->anzahl_messpunkte_pro_kanal);
        EXPECT_EQ(s->matrix_groesse, before->matrix_groesse);
        // Compared up to the largest size, not just matrix_groesse, so cells outside the shown
        // matrix must be unchanged too. ASSERT stops at the first difference instead of printing
        // one message per cell.
        for (Integer i = 1; i <= max_matrix_size; ++i)
            for (Integer j = 1; j <= max_matrix_size; ++j) {
                ASSERT_EQ(s->dichte_matrix(i, j), before->dichte_matrix(i, j));
                ASSERT_EQ(s->dichte_matrix_normiert(i, j), before->dichte_matrix_normiert(i, j));
            }
    }
    // The reading reports at every 65536th value beyond the first room: 131072 .. 589824
    // (8 reports), then the rotation at every 65536th pair: 65536 .. 262144 (4 reports).
    view.reports.clear();
    // Left at 6, it would cancel this run as well.
    view.cancel_at.reset();
    ASSERT_EQ(run_evaluation(*s, inputs, view).result, RunResult::completed);
    const std::vector<std::int64_t> reading = reports_of(WorkStage::reading);
    ASSERT_EQ(reading.size(), 8u);
    for (std::size_t k = 1; k < reading.size(); ++k)
        EXPECT_LT(reading[k - 1], reading[k]);
    // The reading counts its progress in bytes of the file, not in values, so the file size is its
    // upper bound.
    EXPECT_LE(reading.back(), static_cast<std::int64_t>(std::filesystem::file_size(long_name)));
    EXPECT_EQ(reports_of(WorkStage::rotating), (std::vector<std::int64_t>{65536, 131072, 196608, 262144}));
    // The last report comes from the rotation, whose total is the number of pairs.
    EXPECT_EQ(view.reports.back().total, 300000);
    // ScratchFile removes only its own path, so the suffixed file is removed by hand.
    std::filesystem::remove(long_name);
}

}  // namespace
}  // namespace vordalix
