// SPDX-License-Identifier: MIT
#pragma once
// The density matrix: the force pairs counted into square classes of the evaluation
// range, with the class values in row 1 and column 1, and its form in percent.
#include <memory>

#include "platform/progress.h"
#include "state/evaluation_state.h"
#include "state/processor_features.h"

namespace vordalix {

// Writes the class values into column 1 (rising with i) and row 1 (falling with j) of
// both matrices, i, j = 2..matrix_groesse. The values come from repeated addition of
// the class width to dichte_min, each sum rounded to a Real, each value to a Single.
void dichte_matrix_beschriften(EvaluationState& s);

// Counts kraftpaare[1..N] into dichte_matrix[2..n, 2..n]: a pair is counted in every
// cell whose first-axis class (value in column 1) and second-axis class (value in
// row 1) take its components, a class of value v taking p when v − h < p ≤ v + h with
// h the Real half width. Shows the progress with Max n and steps it once per
// first-axis class. Stores in uncounted_pairs how many pairs no cell takes: a
// component outside the range, or in the gap that Single class values can leave
// between two neighbouring classes.
void dichte_matrix_berechnen(EvaluationState& s, Progress* progress = nullptr);

// dichte_matrix_berechnen in pieces, for pairs that are counted as they are made and
// kept nowhere: the cells are cleared at the start (the matrix must be labelled), each
// add() counts pairs as dichte_matrix_berechnen counts kraftpaare, and finish() shows the
// progress and stores uncounted_pairs. The counts equal those of one call over all pairs.
class PairCount {
public:
    PairCount(EvaluationState& s, Progress* progress);
    ~PairCount();
    PairCount(const PairCount&) = delete;
    PairCount& operator=(const PairCount&) = delete;
    void add(const ForcePair* pairs, Integer count);
    void finish();

private:
    struct Counting;
    EvaluationState& s_;
    Progress* progress_;
    std::unique_ptr<Counting> counting_;  // none without a class
    Integer uncounted_ = 0;
};

// The builds of the counting loop: for any processor, and one that checks sixteen pairs at
// a time with AVX-512, both giving the same counts; the widest the processor runs is
// taken. Tests choose each in turn.
VectorBuildChoice& count_build();

// dichte_matrix_normiert[i, j] = Trunc(count × 100 ÷ N × 100) × 0.01 in extended
// precision, i, j = 2..n: the share of all N pairs in per cent, cut to two decimals.
// N = 0 raises the floating-point error of the division.
void dichte_matrix_normieren(EvaluationState& s);

// Raises AppError(message_text::too_many_classes()) when the matrix size exceeds the 201 × 201
// cells of the matrices; the three operations above call it before they write.
void check_matrix_size(Integer matrix_groesse);

}  // namespace vordalix
