// SPDX-License-Identifier: MIT
#pragma once
// The evaluation run without a window: what a click on "OK" does once the file is
// chosen, from the matrix size to the grey ramp. The window adds the readiness test, the file dialog,
// the release of the diagram pictures and the hour-glass cursor around it; the
// command line calls it directly.
#include <string>

#include "platform/messages.h"
#include "platform/progress.h"
#include "run/message_texts.h"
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
};

// What the run shows while it goes. The window implements it with Memo1..Memo3,
// Button1, ProgressBar1 and TabSet1; the command line with its output.
//   message(): a modal box, e.g. the error "Meßdauer wurde zu groß gewählt!";
//   start(), step(): the counting shows ProgressBar1 with this maximum, then advances
//   it by one per matrix row.
class RunView : public Messages, public Progress, public WorkProgress {
public:
    // Reading and rotating a long recording; the default goes on without showing it.
    bool advance(WorkStage, std::int64_t, std::int64_t) override { return true; }
    // The user cancelled: the run has put back the items it had changed; the view puts
    // back what it showed of them (the result fields).
    virtual void run_cancelled() {}
    virtual void memo1(Integer anzahl_datenpunkte_pro_kanal) = 0;
    virtual void memo2(Integer anzahl_messpunkte_pro_kanal) = 0;
    virtual void memo3(Integer evaluated_ratio) = 0;
    // The count is done: of the pairs evaluated, this many were counted in no cell
    // (outside the range or between two classes).
    virtual void uncounted_pairs(Integer) {}
    // The computation begins: Button1 is disabled.
    virtual void computation_begins() = 0;
    // The computation completed: TabSet1 enabled, ProgressBar1 hidden, Button1 enabled.
    virtual void computation_done() = 0;
    // An error ended the computation: ProgressBar1 hidden, Button1 enabled again (TabSet1
    // unchanged). Called before the error is raised on to the caller.
    virtual void computation_aborted() = 0;
};

// A view that shows nothing, for callers that want only the state a run leaves
// (benchmarks, fuzzing, tests comparing with the program's output).
class SilentRunView : public RunView {
public:
    void memo1(Integer) override {}
    void memo2(Integer) override {}
    void memo3(Integer) override {}
    Answer message(MessageKind, const std::string&, Buttons = Buttons::ok) override { return Answer::ok; }
    void computation_begins() override {}
    void start(Integer) override {}
    void step() override {}
    void computation_done() override {}
    void computation_aborted() override {}
};

enum class RunResult {
    completed,          // the matrices and the grey ramp are new
    duration_too_long,  // stopped at the duration test after its message
    cancelled,          // the user cancelled reading or rotating a long recording
};

// The run on the state: the matrix size from the range and class width, the file read,
// the counts shown, the duration test, then the rotation, the labelled and counted
// matrices, their percentages and the grey ramp. Errors (input/output, conversion, floating
// point, the refusals decided for the user) raise AppError with the user's text; the
// state then holds what the run had written up to the error. A cancelled run (a long
// recording, WorkProgress) puts back the items it had changed and returns cancelled.
RunResult run_evaluation(EvaluationState& s, const RunInputs& inputs, RunView& view);

}  // namespace vordalix
