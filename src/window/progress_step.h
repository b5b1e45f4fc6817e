#pragma once
// One step of a progress bar, as the run and the export take it.
#include <QProgressBar>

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

}  // namespace vordalix
