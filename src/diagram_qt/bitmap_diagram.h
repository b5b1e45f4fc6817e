// SPDX-License-Identifier: MIT
#pragma once
// The diagram drawn into a bitmap of 535 × 525 pixels for the diagram page and the clipboard.
#include <QtGui/QImage>
#include <string>

#include "diagram_qt/bitmap_surface.h"
#include "state/evaluation_state.h"

namespace vordalix {

// Draws the diagram with count grey levels and the label-interval text into a new
// bitmap and stores it in s.diagramm_bitmap, releasing the previous one first; returns
// the new image (valid until the next drawing or the release of the bitmap). When the
// computations fail (AppError) nothing is stored and the previous bitmap stays.
const QImage& bitmap_zeichnen(EvaluationState& s, Integer count, const std::string& text_ComboBox4);

// The image of s.diagramm_bitmap, or none.
const QImage* diagram_image(const EvaluationState& s);

}  // namespace vordalix
