// SPDX-License-Identifier: MIT
#pragma once
// The density diagram as a figure for papers: what it shows besides the page's picture.
// Axis labels name class values exactly and stand only where they fit, the axis lines
// mark force 0, and the legend gives the count range of each grey level (or group of
// levels). No Qt: the figure's drawing measures the texts and uses these.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "state/evaluation_state.h"
#include "state/language.h"

namespace vordalix {

// The decimal separator of a figure in a language: a comma in German, a point in English,
// whatever the program's own separator.
char figure_decimal_separator(Language language);

// A class value as the figure labels it: the shortest text that reads back to the
// stored Single (as the CSV table writes it), with the separator of the figure's
// language ("8,5", "-1,5", "0,1"; "8.5" in English).
std::string class_label_text(Single value, Language language);

// The labelled classes of one axis: indices into values (the axis's class values in
// drawing order), every step-th class counted from the class nearest to force 0 (the
// positive one of two equally near), where
// step is the smallest of 1, 2, 5, 10, 20, 50, ... classes that gives at most
// max_axis_labels labels and keeps every two neighbours at least gap apart. extents[k]
// is the room label k takes along the axis, cell the room of one class.
inline constexpr std::size_t max_axis_labels = 11;
std::vector<std::size_t> axis_label_classes(const std::vector<Single>& values, const std::vector<double>& extents,
                                            double cell, double gap);

// Where force 0 lies on an axis whose classes have the values given (in drawing order,
// evenly spaced, width apart when there is only one), in classes from the axis's start:
// 1 is the border between the first and the second class. None when 0 does not lie
// strictly inside the axis's range.
std::optional<double> zero_position(const std::vector<Single>& values, Real width);

// One legend row: the colours of the first and the last grey level it covers (the same
// for a single level) and the counts it covers, "von – bis" (whole numbers).
struct LegendEntry {
    Colour colour;
    std::string text;
    Colour last_colour = colour;
};

// The legend's rows as the cells are painted (after the diagram's computations have set
// anzahl_graustufen and dichte_stufe): one row per grey level while there are at most
// at_most levels, else the levels grouped into at_most runs of neighbouring levels.
// A level or group that no whole count reaches is left out; the last covers every
// larger count as well ("ab …"); with a step of 0 every count is painted in the last
// level, one row "ab 1" ("1 or more" in English). The work does not grow with the number
// of levels.
inline constexpr std::size_t legend_rows_default = 12;
std::vector<LegendEntry> legend(const EvaluationState& s, std::size_t at_most = legend_rows_default,
                                Language language = Language::german);

// The legend as the figure shows it: a heading ("Anzahl der Kraftpaare je Zelle", with
// "(Stufen gruppiert)" when rows cover several levels), the rows, and an optional line
// of text under them: how many of the run's pairs no cell took.
struct FigureLegend {
    std::string heading;
    std::vector<LegendEntry> entries;
    std::optional<std::string> note;
};
FigureLegend figure_legend(const EvaluationState& s, std::size_t at_most, Language language);

// The legend's line on the pairs of a run that no cell took.
std::string uncounted_pairs_note(Integer uncounted, Integer evaluated, Language language);

}  // namespace vordalix
