// SPDX-License-Identifier: MIT
#pragma once
// The grey levels of the density diagram: the count one level spans, the level of a
// cell's count, and the colour a level is painted in.
#include <optional>

#include "state/evaluation_state.h"

namespace vordalix {

// dichte_stufe := (largest − smallest inner count) / anzahl_graustufen, the extremes
// searched over the inner cells [2..n, 2..n] starting from largest 0 and smallest
// anzahl_datenpunkte_pro_kanal, held as Real. Never reads beyond the 201 × 201 matrix.
// anzahl_graustufen 0 raises "Gleitkommadivision durch Null".
void dichte_stufe_berechnen(EvaluationState& s);

// The lowest level l in 1..count with l × dichte_stufe ≥ v, both sides in extended
// precision; 0 when there is none. Found by one division and a correction step rather
// than by trying the levels one by one, with the same result.
Integer find_grey_level(Single v, Real dichte_stufe, Integer count);

// The colour of level l (1..count) of count levels: graustufen[(256 × l) div count].
// With more than 256 levels the lowest ones fall on index 0, which the table does not
// have; they get a colour ramp from blue through green to yellow instead.
Colour grey_level_colour(const EvaluationState& s, Integer l, Integer count);

// The ramp for the levels l = 1 .. L below the grey table (256 × l < count): level 1
// blue, the middle one green, level L next to yellow.
Colour colour_ramp(Integer l, Integer count);

// The colour a cell with count v is painted in, or none when it stays white (v = 0,
// or fewer than one level). A count above count × dichte_stufe, which no level
// reaches, is painted in the darkest level: it is among the largest counts.
std::optional<Colour> cell_colour(const EvaluationState& s, Single v);

}  // namespace vordalix
