// SPDX-License-Identifier: MIT
#pragma once
// The counts of completed runs with the same classes, summed exactly, and a state made
// from a sum as a run would have left it: the counts of a series of recordings, and the
// Python module's sum and its results read back from a pickle.
#include <cstdint>
#include <vector>

#include "state/evaluation_state.h"

namespace vordalix {

struct SummedCounts {
    Integer matrix_groesse = 0;
    // The class values of the first and second component, rising, as the run labels them.
    std::vector<Single> classes_1;
    std::vector<Single> classes_2;
    // The count of every cell, row after row, as the matrix holds them: cell (i, j) of
    // dichte_matrix (i, j = 2 .. n) at (i − 2) · (n − 1) + (j − 2).
    std::vector<std::int64_t> cells;
    std::int64_t points_per_channel = 0;  // the recorded samples per channel
    std::int64_t evaluated_pairs = 0;     // anzahl_messpunkte_pro_kanal
    std::int64_t uncounted_pairs = 0;
    std::int64_t recordings = 0;

    bool operator==(const SummedCounts&) const = default;
};

// The counts of the state a completed run left, as one recording.
SummedCounts counts_of(const EvaluationState& s);

// Whether a and b have the same classes (the same size and class values), so that they add.
bool same_classes(const SummedCounts& a, const SummedCounts& b);

// a + b for the same classes (same_classes); raises std::invalid_argument otherwise.
void add_counts(SummedCounts& a, const SummedCounts& b);

// Whether every figure of the sum is what the state holds exactly: each count at most
// 2^24 (a Single holds every whole number up to there), the pairs and samples within the
// Integer range; and at least one evaluated pair, for the percentages.
bool fits_a_state(const SummedCounts& sum);

// Puts the sum into s as a completed run would have left it: the parameters, the matrix
// size, the class values, the counts, their percentages of all evaluated pairs (cut to
// two decimals as the program cuts them) and the grey ramp. The sum must fit
// (fits_a_state) and its classes be those the parameters give.
void put_counts(EvaluationState& s, const Parameters& parameters, const SummedCounts& sum);

}  // namespace vordalix
