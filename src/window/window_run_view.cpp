#include "window/window_run_view.h"

#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>

#include "window/progress_step.h"
#include "window/qt_platform.h"
#include "state/number_text.h"

namespace vordalix {

void WindowRunView::memo1(Integer n) { replace_first_line(page_.Memo1, qs(integer_to_text(n))); }

void WindowRunView::memo2(Integer n) { replace_first_line(page_.Memo2, qs(integer_to_text(n))); }

void WindowRunView::memo3(Integer r) { replace_first_line(page_.Memo3, qs(integer_to_text(r))); }

Answer WindowRunView::message(MessageKind kind, const std::string& text, Buttons buttons)
{
    return platform_.message(kind, text, buttons);
}

void WindowRunView::computation_begins()
{
    // Disabling the focused button would hand the focus on; it comes back afterwards.
    button_hatte_fokus_ = page_.Button1->hasFocus();
    page_.Button1->setEnabled(false);
}

void WindowRunView::start(Integer max) { BarProgress(page_.ProgressBar1).start(max); }

void WindowRunView::step() { BarProgress(page_.ProgressBar1).step(); }

void WindowRunView::computation_done()
{
    tab_set_->setEnabled(true);
    page_.ProgressBar1->setVisible(false);
    button_wieder_frei();
}

void WindowRunView::computation_aborted()
{
    page_.ProgressBar1->setVisible(false);
    button_wieder_frei();
}

void WindowRunView::button_wieder_frei()
{
    page_.Button1->setEnabled(true);
    if (button_hatte_fokus_)
        page_.Button1->setFocus(Qt::OtherFocusReason);
}

}  // namespace vordalix
