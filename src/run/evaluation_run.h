// SPDX-License-Identifier: MIT
#pragma once
// The evaluation run without a window: what a click on "OK" does once the file is
// chosen, from the release of the old diagram pictures to the grey ramp, as one function
// from the state and the run's inputs to an outcome. The window adds the readiness test,
// the file dialog and the hour-glass cursor around it and maps the outcome onto its
// fields; the command line and the Python module adapt the same outcome.
#include <optional>
#include <string>

#include "platform/progress.h"
#include "run/message_texts.h"
#include "state/app_error.h"
#include "state/evaluation_state.h"

namespace vordalix {

// Samples handed to a run instead of a file (the Python module's arrays): count samples
// of the first two channels, with the rate and start time the reader takes from a file's
// header. The run reads them where they are; it copies none.
struct GivenSamples {
    const Single* channel1 = nullptr;
    const Single* channel2 = nullptr;
    Integer count = 0;
    Real abtast_frequenz;
    Real start_zeit;
};

struct RunInputs {
    std::string file_name;  // the name as the open dialog returned it
    Channels channels;
    MillingDirection direction = MillingDirection::up_milling;
    // When set, the run takes these samples (channels 1 and 2 only) and reads no file;
    // file_name then only gives datei_stamm.
    const GivenSamples* samples = nullptr;
    // When set, the run starts from these parameters (a batch hands its loaded ones to
    // every file, the Python module its own); otherwise from those the state holds.
    const Parameters* parameters = nullptr;
    // When false, the pairs are counted as they are rotated and kept nowhere: kraftpaare
    // keeps what it held, needs no room for a long recording, and a run that fails or is
    // cancelled in the rotation leaves the matrices partly counted. For callers that read
    // neither the pairs nor the matrices of a run that did not complete (the command
    // line, the Python module).
    bool keep_pairs = true;
};

// The counts the result fields show, each once the run has reached it.
struct RunCounts {
    std::optional<Integer> points_per_channel;  // Memo1: anzahl_datenpunkte_pro_kanal
    std::optional<Integer> evaluated_points;    // Memo2: anzahl_messpunkte_pro_kanal
    // Memo3: the ratio of evaluated to recorded samples in percent; not shown when it
    // cannot be formed (no sample per channel) or lies beyond the Integer range.
    std::optional<Integer> ratio;
};

// What the run tells while it goes; every event does nothing unless a front end shows
// it. The window shows them with Button1, ProgressBar1, TabSet1 and its progress window;
// the command line with its progress line.
//   start(), step(): the counting shows ProgressBar1 with this maximum, then advances it
//   by one per matrix row;
//   advance(): reading and rotating a long recording; false cancels the run.
class RunEvents : public Progress, public WorkProgress {
public:
    void start(Integer) override {}
    void step() override {}
    bool advance(WorkStage, std::int64_t, std::int64_t) override { return true; }
    // The computation begins (Button1 is disabled): the counts are shown by then.
    virtual void computation_begins(const RunCounts&) {}
    // The computation ended, completed (TabSet1 is enabled) or by an error; either way
    // ProgressBar1 is hidden and Button1 enabled again.
    virtual void computation_done(bool /*completed*/) {}
};

enum class RunResult {
    completed,          // the matrices and the grey ramp are new
    duration_too_long,  // stopped at the duration test ("Meßdauer wurde zu groß gewählt!")
    failed,             // an error or a refusal ended the run
    cancelled,          // the user cancelled reading or rotating a long recording
};

// Why a run did not complete: the whole text the user reads, explained where the bare
// error would not say why, and its kind.
struct RunRefusal {
    ErrorKind kind = ErrorKind::other;
    std::string text;
    // The numbered input/output error and the system's error number behind it, set when
    // an input/output error ended the run (the Python module raises it as OSError with
    // that errno); 0 otherwise.
    int io_number = 0;
    int system_errno = 0;
};

struct RunOutcome {
    RunResult result = RunResult::completed;
    RunCounts counts;
    // Of the pairs a completed run evaluated, those counted in no cell (outside the range
    // or between two classes).
    Integer uncounted_pairs = 0;
    // The state's matrices (new when the run completed, the last completed run's
    // otherwise) and the rows, columns and classes of them the readers take.
    const DensityMatrix* dichte_matrix = nullptr;
    const DensityMatrix* dichte_matrix_normiert = nullptr;
    MatrixExtent extent;
    // Set for duration_too_long and failed.
    std::optional<RunRefusal> refusal;
};

// The run on the state: the old diagram pictures released, the matrix size from the
// range and class width, the file read, the counts and the duration test, then the
// rotation, the labelled and counted matrices, their percentages and the grey ramp.
// Errors (input/output, conversion, floating point, the refusals decided for the user)
// end it with a refusal; the state then holds what the run had written up to the error.
// A cancelled run (a long recording) puts back the items it had changed. What is no
// AppError (a lack of memory, std::bad_alloc) leaves it as an exception.
RunOutcome run_evaluation(EvaluationState& s, const RunInputs& inputs, RunEvents& events);

}  // namespace vordalix
