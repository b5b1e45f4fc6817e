// SPDX-License-Identifier: MIT
#pragma once
// A picture as the bytes of a PNG file: 8-bit grey when every pixel is a grey (the same
// pixels in a third of the room), else as it is.
#include <QtGui/QImage>
#include <string>

namespace vordalix {

// Raises AppError naming file_name when Qt cannot encode the picture.
std::string png_bytes(const QImage& image, const std::string& file_name);

}  // namespace vordalix
