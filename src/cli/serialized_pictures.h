// SPDX-License-Identifier: MIT
#pragma once
// The picture module's writer for files evaluated on several threads: one picture at a
// time. The drawing runs Qt's painter, its fonts and its SVG and PDF writers, whose shared
// caches this program does not own; a lock around each picture keeps them to one thread,
// while the evaluations, which take most of the time, go on side by side.
#include <memory>

#include "cli/picture_writer.h"

namespace vordalix {

// The writer that draws through writer, one call at a time; nullptr for nullptr.
std::unique_ptr<PictureWriter> serialized(std::unique_ptr<PictureWriter> writer);

}  // namespace vordalix
