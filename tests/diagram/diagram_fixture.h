// SPDX-License-Identifier: MIT
#pragma once
// States for the diagram tests: a labelled matrix for a symmetric range, as a run
// leaves it, with counts set cell by cell.
#include <algorithm>
#include <memory>

#include "state/checked_arithmetic.h"
#include "state/evaluation_state.h"
#include "state/number_text.h"

namespace vordalix::test {

// matrix_groesse from the range and class width, class values in row 1 and column 1
// (rising down column 1, falling along row 1), the grey ramp filled, all counts 0.
inline std::unique_ptr<EvaluationState> labelled_state(Extended min, Extended max, Extended step)
{
    auto s = make_evaluation_state();
    s->dichte_min = Real::from(min);
    s->dichte_max = Real::from(max);
    s->dichte_schrittweite = Real::from(step);
    s->matrix_groesse = compute_matrix_size(s->dichte_min, s->dichte_max, s->dichte_schrittweite);
    const Integer n = std::min(s->matrix_groesse, max_matrix_size);
    for (Integer i = 2; i <= n; ++i) {
        s->dichte_matrix(i, 1) = store_single(s->dichte_min.value() + (i - 2) * s->dichte_schrittweite.value());
        s->dichte_matrix(1, i) = store_single(s->dichte_min.value() + (n - i) * s->dichte_schrittweite.value());
    }
    s->anzahl_datenpunkte_pro_kanal = 1000;
    graustufen_berechnen(*s);
    return s;
}

// A state of size n (2..201) with class values 1, 2, ... (no zero class).
inline std::unique_ptr<EvaluationState> state_of_size(Integer n) { return labelled_state(1, n - 1, 1); }

// Fills every inner cell with the same count.
inline void all_cells(EvaluationState& s, Single v)
{
    const Integer n = std::min(s.matrix_groesse, max_matrix_size);
    for (Integer i = 2; i <= n; ++i)
        for (Integer j = 2; j <= n; ++j)
            s.dichte_matrix(i, j) = v;
}

}  // namespace vordalix::test
