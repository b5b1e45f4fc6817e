// SPDX-License-Identifier: MIT
#pragma once
// A picture as the bytes of a PNG file: 8-bit grey when every pixel is a grey (the same
// pixels in a third of the room), else as it is.
#include <QtGui/QImage>
#include <string>

#include "diagram/figure_provenance.h"

namespace vordalix {

// Raises AppError naming file_name when Qt cannot encode the picture. With provenance,
// its text chunks name it (figure_metadata.h).
std::string png_bytes(const QImage& image, const std::string& file_name, const FigureProvenance* provenance = nullptr);

}  // namespace vordalix
