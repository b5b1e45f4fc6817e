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

// Passes the events of one evaluation run on to the first page's widgets and to the platform.
// Construction copies the three memo texts and the Memo2 tooltip, so it must precede the run's
// first result; run_cancelled writes these copies back. computation_begins locks the button, and
// computation_done or computation_aborted unlocks it and hides the bar. The platform must outlive
// the view, as the destructor still calls it.
WindowRunView::WindowRunView(const FirstPage& page, QTabBar* tab_set, Platform& platform)
    : page_(page),
      tab_set_(tab_set),
      platform_(platform),
      memo_texts_{page.Memo1->toPlainText(), page.Memo2->toPlainText(), page.Memo3->toPlainText()},
      memo2_hint_(page.Memo2->toolTip())
{}

WindowRunView::~WindowRunView() { platform_.work_ended(); }

bool WindowRunView::advance(WorkStage stage, std::int64_t done, std::int64_t total)
{
    return platform_.work_progress(stage, done, total);
}

void WindowRunView::run_cancelled()
{
    QPlainTextEdit* memos[] = {page_.Memo1, page_.Memo2, page_.Memo3};
    for (int k = 0; k < 3; ++k)
        memos[k]->setPlainText(memo_texts_[k]);
    set_hint(page_.Memo2, memo2_hint_);
}

void WindowRunView::memo1(Integer n) { replace_first_line(page_.Memo1, qs(integer_to_text(n))); }

void WindowRunView::memo2(Integer n)
{
    replace_first_line(page_.Memo2, qs(integer_to_text(n)));
    // Replaces the whole tooltip, so uncounted_pairs must follow memo2 for its addition to stay.
    set_hint(page_.Memo2, u8(memo2_hint));
}

void WindowRunView::uncounted_pairs(Integer uncounted)
{
    // Built from the base hint, not the current tooltip, so a second call replaces the count
    // instead of appending another.
    set_hint(page_.Memo2, u8(memo2_hint) + u8(uncounted_pairs_hint).arg(qs(integer_to_text(uncounted))));
}

void WindowRunView::memo3(Integer r) { replace_first_line(page_.Memo3, qs(integer_to_text(r))); }

Answer WindowRunView::message(MessageKind kind, const std::string& text, Buttons buttons)
{
    return platform_.message(kind, text, buttons);
}

void WindowRunView::computation_begins()
{
    // Disabling the focused button would hand the focus on; it comes back afterwards.
    button_had_focus_ = page_.Button1->hasFocus();
    page_.Button1->setEnabled(false);
}

void WindowRunView::start(Integer max) { BarProgress(page_.ProgressBar1).start(max); }

// Uses a new BarProgress, so nothing held in start's object carries over.
void WindowRunView::step() { BarProgress(page_.ProgressBar1).step(); }

void WindowRunView::computation_done()
{
    tab_set_->setEnabled(true);
    page_.ProgressBar1->setVisible(false);
    release_button();
}

void WindowRunView::computation_aborted()
{
    // Unlike computation_done, leaves the tab strip's enabled state untouched.
    page_.ProgressBar1->setVisible(false);
    release_button();
}

void WindowRunView::release_button()
{
    // Must precede setFocus, because a disabled widget cannot take the focus.
    page_.Button1->setEnabled(true);
    if (button_had_focus_)
        page_.Button1->setFocus(Qt::OtherFocusReason);
}

}  // namespace vordalix
