// SPDX-License-Identifier: MIT
#include "window/window_run_view.h"

#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>

#include "window/progress_step.h"
#include "window/accessible_text.h"
#include "window/qt_platform.h"
#include "state/number_text.h"

namespace vordalix {

// Shows a run's progress and counts on the first page. The constructor keeps the memos' texts and
// hint, so it must run before new counts are shown; show puts them back after a cancelled run.
// computation_begins writes the counts and disables Button1, start and step drive the bar, and
// computation_done hides the bar and enables the button again.
WindowRunView::WindowRunView(const FirstPage& page, QTabBar* tab_set, Platform& platform)
    : page_(page),
      tab_set_(tab_set),
      platform_(platform),
      memo_texts_{page.Memo1->toPlainText(), page.Memo2->toPlainText(), page.Memo3->toPlainText()},
      memo2_hint_(page.Memo2->toolTip())
{}

// Ends the platform's progress display however the run is left, an exception included.
WindowRunView::~WindowRunView() { platform_.work_ended(); }

bool WindowRunView::advance(WorkStage stage, std::int64_t done, std::int64_t total)
{
    return platform_.work_progress(stage, done, total);
}

void WindowRunView::show_counts(const RunCounts& counts)
{
    // A count that is not set leaves its memo as it was.
    if (counts.points_per_channel)
        replace_first_line(page_.Memo1, qs(integer_to_text(*counts.points_per_channel)));
    if (counts.evaluated_points) {
        replace_first_line(page_.Memo2, qs(integer_to_text(*counts.evaluated_points)));
        set_hint(page_.Memo2, ui_text(memo2_hint));
    }
    if (counts.ratio)
        replace_first_line(page_.Memo3, qs(integer_to_text(*counts.ratio)));
}

void WindowRunView::show(const RunOutcome& outcome)
{
    if (outcome.result == RunResult::cancelled) {
        QPlainTextEdit* memos[] = {page_.Memo1, page_.Memo2, page_.Memo3};
        for (int k = 0; k < 3; ++k)
            memos[k]->setPlainText(memo_texts_[k]);
        set_hint(page_.Memo2, memo2_hint_);
        return;
    }
    // Counts that computation_begins already wrote are not written twice; an outcome reached
    // without it gets them here.
    if (!counts_shown_)
        show_counts(outcome.counts);
    // Told in the hint of Memo2, beside the pairs evaluated.
    if (outcome.result == RunResult::completed)
        set_hint(page_.Memo2,
                 ui_text(memo2_hint) + ui_text(uncounted_pairs_hint).arg(qs(integer_to_text(outcome.uncounted_pairs))));
}

void WindowRunView::computation_begins(const RunCounts& counts)
{
    show_counts(counts);
    counts_shown_ = true;
    // Disabling the focused button would hand the focus on; it comes back afterwards.
    button_had_focus_ = page_.Button1->hasFocus();
    page_.Button1->setEnabled(false);
}

// A BarProgress made anew for each call loses nothing, since the position lives in the bar itself.
void WindowRunView::start(Integer max) { BarProgress(page_.ProgressBar1).start(max); }

void WindowRunView::step() { BarProgress(page_.ProgressBar1).step(); }

void WindowRunView::computation_done(bool completed)
{
    // After a computation that did not complete, the tabs stay as they were.
    if (completed)
        tab_set_->setEnabled(true);
    page_.ProgressBar1->setVisible(false);
    release_button();
}

void WindowRunView::release_button()
{
    // Enabled first, because a disabled widget cannot take the focus.
    page_.Button1->setEnabled(true);
    if (button_had_focus_)
        page_.Button1->setFocus(Qt::OtherFocusReason);
}

}  // namespace vordalix
