// SPDX-License-Identifier: MIT
#pragma once
// The density diagram as a figure for papers, sized for a journal column (85 mm wide,
// 8-point text, the title 9 points) with a plot of 60 mm whatever its labels: the cells
// of the page's diagram, axis lines at force 0, labels that name the classes and never
// overlap, axis titles with the unit N (and a power of ten where the classes are very
// large or small), a legend of the grey levels with the counts of each, and the measurement
// file's name as title. Written as SVG or PDF (text stays text) or as a PNG of 300 dpi.
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "diagram/figure_layout.h"
#include "diagram/figure_provenance.h"
#include "state/evaluation_state.h"
#include "state/language.h"

namespace vordalix {

enum class FigureFormat { svg, pdf, png };

// The format a file name's extension asks for (".svg", ".pdf", ".png", any case);
// none for another extension.
bool figure_format_of(const std::string& file_name, FigureFormat& format);

// The figure's size in tenths of a millimetre.
inline constexpr int figure_width = 850;
inline constexpr int figure_height = 1000;

// The font families the SVG names: the figure's font first, then its usual stand-ins.
inline constexpr const char* figure_font_families = "Liberation Sans, Arial, Helvetica, sans-serif";

// Where everything of the figure stands, in tenths of a millimetre, every text's box
// measured with the font's metrics.
struct FigureText {
    QString text;
    QRectF box;
    double points = 8;
    // Turned a quarter to the left, read from the bottom up (the y axis title).
    bool turned = false;
};
struct FigurePlan {
    QRectF plot;
    double cell = 0;
    // The labelled classes of each axis, counted from the left and from the top.
    std::vector<std::size_t> x_labels;
    std::vector<std::size_t> y_labels;
    // The axis lines at force 0, as positions on the page; none where 0 is not in the range.
    std::optional<double> zero_x;
    std::optional<double> zero_y;
    FigureLegend legend;
    // The swatch of each legend row.
    std::vector<QRectF> swatches;
    std::vector<FigureText> texts;
};

// The plan for a state after the diagram's computations, titled with title, its axis
// titles, legend and numbers in language (German: decimal commas; English: points).
FigurePlan figure_plan(const EvaluationState& s, const std::string& title, Language language);

// The figure's bytes in the format: the computations of the diagram (grey levels) run as
// for the page with count levels and the label-interval text. Errors of the
// computations raise AppError before anything is drawn. With provenance, the figure's
// metadata names it (figure_metadata.h).
std::string figure_bytes(EvaluationState& s, Integer count, const std::string& text_ComboBox4, const std::string& title,
                         FigureFormat format, Language language, const FigureProvenance* provenance = nullptr);

// Writes the figure to file_name through the safe writer: the file is replaced only once
// it is complete.
void save_figure(EvaluationState& s, Integer count, const std::string& text_ComboBox4, const std::string& title,
                 const std::string& file_name, FigureFormat format, Language language,
                 const FigureProvenance* provenance = nullptr);

}  // namespace vordalix
