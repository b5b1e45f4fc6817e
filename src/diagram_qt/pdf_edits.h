// SPDX-License-Identifier: MIT
#pragma once
// Changes to a PDF as Qt's writer makes it: the document title as a hex string, the
// page's box at the figure's exact size, and the embedded font subsets named with
// subset tags. Each replaces byte ranges and moves the cross-reference table's offsets
// behind them, so that readers still find every object where the table says; a PDF
// whose table cannot be read is returned unchanged.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vordalix {

// One replacement: length bytes from at become text.
struct PdfEdit {
    std::size_t at;
    std::size_t length;
    std::string text;
};

// The edits applied, with every offset of the cross-reference table and the one after
// "startxref" moved by the change of length before it; none when the edits overlap or
// reach into the table, or the table is not one Qt writes.
std::optional<std::string> with_pdf_edits(const std::string& pdf, std::vector<PdfEdit> edits);

// Qt writes the title as a literal string of UTF-16 bytes, escaping only ( ) \; a byte
// 0D or 0A inside it (the "č" of U+010D) is an end of line that readers turn into 0A.
// title_units are the title's UTF-16 code units; the title is rewritten as a hex string,
// which holds any byte.
std::string with_hex_title(const std::string& pdf, const std::u16string& title_units);

// Qt gives the page a box of whole points (241 × 283 for 85 × 100 mm) and draws from its
// top left corner at 72/dpi points per unit. The box is set to width × height units
// exactly, from the same top left corner.
std::string with_exact_page_box(const std::string& pdf, double width, double height, int dpi);

// Qt names an embedded subset "/FontName /QMAAAA+Name" but its fonts "/BaseFont /Name",
// and gives every document the same tag. Each subset gets a tag of six capital letters
// taken from its glyphs' data, the same in its descriptor and its fonts, so that two
// figures with different subsets of one font keep them apart when merged.
std::string with_subset_tags(const std::string& pdf);

}  // namespace vordalix
