// SPDX-License-Identifier: MIT
#pragma once
// One step of a progress bar, as the run and the export take it.
#include <QProgressBar>

#include "platform/progress.h"

namespace vordalix {

// Past its maximum the bar starts again at its minimum. The bar is painted at once:
// the work that steps it does not return to the event loop until it ends.
inline void progress_step(QProgressBar* bar)
{
    int value = bar->value() < bar->minimum() ? bar->minimum() : bar->value();
    value = value >= bar->maximum() ? bar->minimum() : value + 1;
    bar->setValue(value);
    bar->repaint();
}

// A progress bar as the program's progress: start shows it with a maximum (the
// position is kept from the last use; only the range changes), step steps it.
class BarProgress : public Progress {
public:
    explicit BarProgress(QProgressBar* bar) : bar_(bar) {}
    void start(Integer max) override
    {
        bar_->setMaximum(max);
        bar_->setVisible(true);
        bar_->repaint();
    }
    void step() override { progress_step(bar_); }

private:
    QProgressBar* bar_;
};

}  // namespace vordalix
