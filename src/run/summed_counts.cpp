// SPDX-License-Identifier: MIT
#include "run/summed_counts.h"

#include <limits>
#include <stdexcept>

#include "evaluation/density_matrix.h"

namespace vordalix {

// Reads the matrix without changing the state. Cells keep the matrix's column order while
// classes_2 is turned round, so column j belongs to classes_2[n − j].
SummedCounts counts_of(const EvaluationState& s)
{
    SummedCounts sum;
    sum.matrix_groesse = s.matrix_groesse;
    const MatrixExtent extent = matrix_extent(s.matrix_groesse);
    const Integer n = extent.size;
    for (Integer i = 2; i <= n; ++i) {
        sum.classes_1.push_back(s.dichte_matrix(i, 1));
        // Row 1 is read from its right end: with n = 4, i = 2, 3, 4 takes columns 4, 3, 2.
        sum.classes_2.push_back(s.dichte_matrix(1, n - i + 2));
    }
    sum.cells.reserve(static_cast<std::size_t>(extent.classes) * static_cast<std::size_t>(extent.classes));
    for (Integer i = 2; i <= n; ++i)
        for (Integer j = 2; j <= n; ++j)
            sum.cells.push_back(static_cast<std::int64_t>(s.dichte_matrix(i, j)));
    sum.points_per_channel = s.anzahl_datenpunkte_pro_kanal;
    sum.evaluated_pairs = s.anzahl_messpunkte_pro_kanal;
    sum.uncounted_pairs = s.uncounted_pairs;
    sum.recordings = 1;
    return sum;
}

bool same_classes(const SummedCounts& a, const SummedCounts& b)
{
    // The class values are compared exactly, without a tolerance.
    return a.matrix_groesse == b.matrix_groesse && a.classes_1 == b.classes_1 && a.classes_2 == b.classes_2;
}

void add_counts(SummedCounts& a, const SummedCounts& b)
{
    // Checked before the first addition, so a is unchanged when this raises. The loop below needs
    // cells of equal length, which counts_of gives for equal sizes.
    if (!same_classes(a, b))
        throw std::invalid_argument("the results have different classes");
    for (std::size_t k = 0; k < a.cells.size(); ++k)
        a.cells[k] += b.cells[k];
    a.points_per_channel += b.points_per_channel;
    a.evaluated_pairs += b.evaluated_pairs;
    a.uncounted_pairs += b.uncounted_pairs;
    a.recordings += b.recordings;
}

bool fits_a_state(const SummedCounts& sum)
{
    // 16777216; the next whole number, 16777217, has no Single of its own.
    constexpr std::int64_t exact_single = std::int64_t{1} << 24;
    constexpr std::int64_t largest = std::numeric_limits<Integer>::max();
    for (const std::int64_t count : sum.cells)
        if (count < 0 || count > exact_single)
            return false;
    return sum.evaluated_pairs > 0 && sum.evaluated_pairs <= largest && sum.points_per_channel <= largest
           && sum.uncounted_pairs >= 0 && sum.uncounted_pairs <= largest;
}

// The order matters: the size comes from the parameters, the labels from both, and the percentages
// need the counts. A refusal leaves s partly overwritten.
void put_counts(EvaluationState& s, const Parameters& parameters, const SummedCounts& sum)
{
    take_parameters(s, parameters);
    store_matrix_size(s);
    if (s.matrix_groesse != sum.matrix_groesse || !fits_a_state(sum))
        throw std::invalid_argument("the counts do not fit the parameters' classes");
    dichte_matrix_beschriften(s);
    const Integer n = matrix_extent(s.matrix_groesse).size;
    // Runs through the cells in the order counts_of stored them.
    std::size_t k = 0;
    for (Integer i = 2; i <= n; ++i)
        for (Integer j = 2; j <= n; ++j)
            s.dichte_matrix(i, j) = static_cast<Single>(sum.cells[k++]);
    s.anzahl_datenpunkte_pro_kanal = static_cast<Integer>(sum.points_per_channel);
    s.anzahl_messpunkte_pro_kanal = static_cast<Integer>(sum.evaluated_pairs);
    s.uncounted_pairs = static_cast<Integer>(sum.uncounted_pairs);
    // Equal sizes do not prove equal classes: 0 to 10 and 100 to 110 in steps of 1 both give size
    // 12, and only the labels tell them apart.
    if (!same_classes(counts_of(s), sum))
        throw std::invalid_argument("the counts do not fit the parameters' classes");
    dichte_matrix_normieren(s);
    graustufen_berechnen(s);
}

}  // namespace vordalix
