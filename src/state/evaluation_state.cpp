// SPDX-License-Identifier: MIT
#include "state/evaluation_state.h"

#include "state/checked_arithmetic.h"

namespace vordalix {

std::unique_ptr<EvaluationState> make_evaluation_state() { return std::make_unique<EvaluationState>(); }

Extended matrix_quotient(Real dichte_min, Real dichte_max, Real dichte_schrittweite)
{
    const Extended range = dichte_max.value() - dichte_min.value();
    // From 0 to 100 in steps of 10 the quotient is 10 + 2 = 12: eleven classes, both ends
    // included, and the legend row.
    return checked_div(range, dichte_schrittweite.value()) + 2.0L;
}

Integer compute_matrix_size(Real dichte_min, Real dichte_max, Real dichte_schrittweite)
{
    return trunc_integer(matrix_quotient(dichte_min, dichte_max, dichte_schrittweite));
}

Integer store_matrix_size(EvaluationState& s)
{
    // If the computation throws, the previous size stays.
    s.matrix_groesse = compute_matrix_size(s.dichte_min, s.dichte_max, s.dichte_schrittweite);
    return s.matrix_groesse;
}

void graustufen_berechnen(EvaluationState& s)
{
    // The factor repeats the grey in all three colour bytes: a = 128 gives 0x808080 in entry 128,
    // a = 255 gives white in entry 1.
    for (Integer a = 0; a <= 255; ++a)
        s.graustufen[256 - a] = static_cast<Colour>(a) * 0x010101u;
}

}  // namespace vordalix
