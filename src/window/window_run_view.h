// SPDX-License-Identifier: MIT
#pragma once
// The run on the main window: its events shown with "OK", the progress bar, the tab
// strip and the progress window of long work, and its outcome mapped onto the result
// fields.
#include "run/evaluation_run.h"
#include "window/first_page.h"
#include "platform/platform.h"

#include <QString>

class QTabBar;

namespace vordalix {

class WindowRunView : public RunEvents {
public:
    // Keeps what the result fields show before the run, for a run that is cancelled.
    WindowRunView(const FirstPage& page, QTabBar* tab_set, Platform& platform);
    // Closes the progress window of long work, however the run ended.
    ~WindowRunView() override;

    // The counts, shown in Memo1..Memo3 as the computation begins.
    void computation_begins(const RunCounts& counts) override;
    void start(Integer max) override;
    void step() override;
    void computation_done(bool completed) override;
    bool advance(WorkStage stage, std::int64_t done, std::int64_t total) override;

    // The outcome on the result fields: the counts the run reached (a field it did not
    // reach keeps its text), the pairs counted in no cell in the hint of Memo2 after a
    // completed run; a cancelled run puts back what the fields showed before it.
    void show(const RunOutcome& outcome);

private:
    void show_counts(const RunCounts& counts);
    void release_button();

    const FirstPage& page_;
    QTabBar* tab_set_;
    Platform& platform_;
    bool button_had_focus_ = false;
    bool counts_shown_ = false;
    QString memo_texts_[3];
    QString memo2_hint_;
};

}  // namespace vordalix
