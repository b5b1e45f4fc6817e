// SPDX-License-Identifier: MIT
#pragma once
// The diagram drawn into a bitmap of 535 × 525 pixels for the diagram page and the clipboard,
// and for a screen of high density once more at the screen's resolution.
#include <QtGui/QImage>
#include <string>

#include "diagram_qt/bitmap_surface.h"
#include "state/evaluation_state.h"

namespace vordalix {

// The largest device pixel ratio drawn for: beyond it the screen scales the picture of
// this ratio, which keeps the memory of one drawing bounded (about 18 MB).
inline constexpr double largest_device_ratio = 4.0;

// Draws the diagram with count grey levels and the label-interval text into a new
// bitmap and stores it in s.diagramm_bitmap, releasing the previous one first; returns
// the new image of 535 × 525 pixels (valid until the next drawing or the release of the
// bitmap). At a device_ratio above 1 (a screen of high density) the same diagram is
// drawn once more at that ratio (at most largest_device_ratio) and kept with the bitmap
// for the screen (diagram_screen_image). When the computations fail (AppError) nothing
// is stored and the previous bitmap stays.
const QImage& bitmap_zeichnen(EvaluationState& s, Integer count, const std::string& text_ComboBox4,
                              double device_ratio = 1.0);

// The image of s.diagramm_bitmap, or none.
const QImage* diagram_image(const EvaluationState& s);

// What the paint box shows of s.diagramm_bitmap, or none: the drawing at the screen's
// resolution, with its devicePixelRatio set, or the bitmap itself where there is none.
const QImage* diagram_screen_image(const EvaluationState& s);

}  // namespace vordalix
