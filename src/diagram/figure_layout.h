// SPDX-License-Identifier: MIT
#pragma once
// The density diagram as a figure for papers: what it shows besides the page's picture.
// Axis labels name the classes and stand only where they fit, the axis lines mark
// force 0, and the legend gives the count range of each grey level (or group of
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

// How the labels of one axis name their classes: every label in the same notation,
// fixed point in N, or for very large or very small class values in 10^power N (the
// power then stands in the axis title), rounded to decimals places.
struct AxisNotation {
    int power = 0;
    int decimals = 0;
};

// The notation for an axis whose classes have the values given (width apart when there
// is only one): the power of ten of the largest magnitude when that lies below 0,01 or
// from 100000 on, else none; and the fewest decimals with which every class value
// rounds to within a thousandth of the class width of itself (or of its Single's own
// precision, where that is coarser). So a label names its class by the shortest text
// that tells it from its neighbours, and a residue of the repeated additions that
// made the value ("2,2737368e-12" for the class 0) reads "0".
AxisNotation axis_notation(const std::vector<Single>& values, Real width);

// A class value as the figure labels it: rounded in the notation, trailing zeros
// dropped, the decimal separator of the figure's language and the minus sign U+2212
// ("−0,5", "8,5", "0"; "8.5" in English). The CSV table and the text layouts keep the
// stored value with "-".
std::string class_label_text(Single value, const AxisNotation& notation, Language language);

// The exponent of a power of ten as the axis title writes it raised ("6", "−4").
std::string exponent_text(int power);

// The room the labels of one axis take: extents[k] along the axis for the label of
// class k, cell the room of one class, gap the least space between two labels, and
// before and after the room beyond the axis's first and last class that a label may
// reach into.
struct AxisRoom {
    std::vector<double> extents;
    double cell = 0;
    double gap = 0;
    double before = 0;
    double after = 0;
};

// The labelled classes of one axis, as indices into values (the axis's class values in
// drawing order) whose label texts are texts. The labels are aligned on force 0 and
// symmetric about it: every step-th class counted from the class labelled "0", or,
// where 0 is the border of two classes, the classes step/2 (rounded down) beyond those
// two on either side and every step-th beyond them; on an axis without 0, every
// step-th from the class nearest to 0. A side of 0 with two classes or more that no
// such class labels gets its outermost class labelled. step is the smallest of 1, 2,
// 5, 10, 20, 50, ... classes that gives at most max_axis_labels labels and keeps every
// two neighbours at least gap apart; a label that would reach beyond the room is left
// out.
inline constexpr std::size_t max_axis_labels = 11;
std::vector<std::size_t> axis_label_classes(const std::vector<Single>& values, Real width,
                                            const std::vector<std::string>& texts, const AxisRoom& room);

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
