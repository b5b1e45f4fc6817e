// SPDX-License-Identifier: MIT
#pragma once
// The provenance of a figure in its own metadata: in an SVG's <metadata>, in a PDF's Info
// dictionary (Producer with the program's version, Subject with the measurement file's
// name and SHA-256, and a CreationDate that a reproduction gives again), in a PNG's text
// chunks.
#include <string>

#include "diagram/figure_provenance.h"

namespace vordalix {

// The PDF Qt wrote, with its Producer replaced, a Subject added and, with a time, its
// CreationDate set to it; the cross-reference table follows the bytes that moved. A PDF
// whose Info dictionary is not where Qt puts it is returned as it is.
std::string with_pdf_provenance(std::string pdf, const FigureProvenance& provenance);

// The SVG Qt wrote with a <metadata> element after its <desc>: the producer, the
// measurement file's name and SHA-256 as attributes of one element of our own namespace.
std::string with_svg_provenance(std::string svg, const FigureProvenance& provenance);

// The PNG with text chunks after its header: Software (the producer), Source (the
// measurement file's name) and, when known, Source SHA-256; each a tEXt chunk, or an
// uncompressed iTXt chunk (UTF-8) for a name beyond ASCII. A PNG without its header
// chunk first is returned as it is.
std::string with_png_provenance(std::string png, const FigureProvenance& provenance);

}  // namespace vordalix
