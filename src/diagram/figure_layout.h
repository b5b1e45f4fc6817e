#pragma once
// The density diagram as a figure for papers: what it shows besides the page's picture.
// Axis labels are rounded to the decimals of the class width, and the legend gives the
// count range of each grey level. No Qt: the figure's drawing uses these.
#include <string>
#include <vector>

#include "state/evaluation_state.h"

namespace vordalix {

// The decimals the class width needs (0.1 → 1, 0.25 → 2, 1 → 0), at most 6.
int class_width_decimals(Real dichte_schrittweite);

// A class value written with that many decimals and the program's decimal separator
// ("-0,3"); a value that rounds to zero is "0".
std::string rounded_class_value(Single value, int decimals);

// One legend entry: the level's colour and the counts it covers, "von – bis" (whole
// numbers; a level that no whole count reaches is left out).
struct LegendEntry {
    Colour colour;
    std::string text;
};

// The legend of the grey levels as the cells are painted (after the diagram's
// computations have set anzahl_graustufen and dichte_stufe).
std::vector<LegendEntry> legend(const EvaluationState& s);

}  // namespace vordalix
