#pragma once
// The density diagram as a figure for papers, sized for a journal column (85 mm wide,
// 8-point text): the cells and the axis cross of the page's diagram, axis labels rounded
// to the class width's decimals, axis titles with the unit N, a legend of the grey levels
// with the counts of each, and the measurement file's name as title. Written as SVG or
// PDF (text stays text) or as a PNG of 300 dpi.
#include <string>

#include "state/evaluation_state.h"

namespace vordalix {

enum class FigureFormat { svg, pdf, png };

// The format a file name's extension asks for (".svg", ".pdf", ".png", any case);
// none for another extension.
bool figure_format_of(const std::string& file_name, FigureFormat& format);

// The figure's bytes in the format: the computations of the diagram (grey levels,
// labels) run as for the page with count levels and the label-interval text.
// Errors of the computations raise AppError before anything is drawn.
std::string figure_bytes(EvaluationState& s, Integer count, const std::string& text_ComboBox4,
                         const std::string& title, FigureFormat format);

// Writes the figure to file_name through the safe writer: the file is replaced only once
// it is complete.
void save_figure(EvaluationState& s, Integer count, const std::string& text_ComboBox4,
                      const std::string& title, const std::string& file_name, FigureFormat format);

// The figure's size in tenths of a millimetre.
inline constexpr int figure_width = 850;
inline constexpr int figure_height = 1000;

}  // namespace vordalix
