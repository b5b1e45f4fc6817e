// SPDX-License-Identifier: MIT
// Counts summed exactly: a state made from a sum holds what a run would have left, a sum
// of other classes is refused, and a sum beyond what a Single cell or an Integer holds
// exactly does not fit a state.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "evaluation/density_matrix.h"
#include "run/summed_counts.h"
#include "standard_parameters.h"

namespace vordalix {
namespace {

// A state labelled by the standard parameters, cell (i, j) holding i + j, as a run on
// 100 pairs would leave it.
std::unique_ptr<EvaluationState> counted_state()
{
    auto s = make_evaluation_state();
    test::standard_parameters(*s);
    store_matrix_size(*s);
    dichte_matrix_beschriften(*s);
    for (Integer i = 2; i <= s->matrix_groesse; ++i)
        for (Integer j = 2; j <= s->matrix_groesse; ++j)
            s->dichte_matrix(i, j) = static_cast<Single>(i + j);
    s->anzahl_datenpunkte_pro_kanal = 1000;
    s->anzahl_messpunkte_pro_kanal = 900;
    s->uncounted_pairs = 7;
    dichte_matrix_normieren(*s);
    graustufen_berechnen(*s);
    return s;
}

TEST(SummedCounts, AStateMadeFromASumHoldsWhatTheRunLeft)
{
    const auto run = counted_state();
    SummedCounts sum = counts_of(*run);
    const auto made = make_evaluation_state();
    put_counts(*made, *run, sum);
    for (Integer i = 1; i <= run->matrix_groesse; ++i)
        for (Integer j = 1; j <= run->matrix_groesse; ++j) {
            ASSERT_EQ(made->dichte_matrix(i, j), run->dichte_matrix(i, j)) << i << " " << j;
            ASSERT_EQ(made->dichte_matrix_normiert(i, j), run->dichte_matrix_normiert(i, j)) << i << " " << j;
        }
    for (Integer k = 1; k <= 256; ++k)
        ASSERT_EQ(made->graustufen[k], run->graustufen[k]) << k;
    EXPECT_EQ(made->dichte_stufe.value(), run->dichte_stufe.value());
    EXPECT_EQ(counts_of(*made), sum);

    // Twice the recording: twice every count and pair, the same percentages.
    add_counts(sum, counts_of(*run));
    EXPECT_EQ(sum.recordings, 2);
    EXPECT_EQ(sum.evaluated_pairs, 1800);
    EXPECT_EQ(sum.uncounted_pairs, 14);
    put_counts(*made, *run, sum);
    EXPECT_EQ(made->dichte_matrix(3, 4), 2 * run->dichte_matrix(3, 4));
    EXPECT_EQ(made->dichte_matrix_normiert(3, 4), run->dichte_matrix_normiert(3, 4));
}

TEST(SummedCounts, OtherClassesDoNotAdd)
{
    const auto run = counted_state();
    SummedCounts sum = counts_of(*run);
    auto other = make_evaluation_state();
    test::standard_parameters(*other);
    other->dichte_min = Real::from(-4.5L);
    other->dichte_max = Real::from(5.5L);
    store_matrix_size(*other);
    dichte_matrix_beschriften(*other);
    other->anzahl_messpunkte_pro_kanal = 1;
    ASSERT_EQ(other->matrix_groesse, run->matrix_groesse) << "the same size, other class values";
    EXPECT_THROW(add_counts(sum, counts_of(*other)), std::invalid_argument);
    EXPECT_EQ(sum, counts_of(*run)) << "a refused sum changes nothing";
    EXPECT_THROW(put_counts(*other, *other, sum), std::invalid_argument);
}

TEST(SummedCounts, ASumFitsAStateWhileEveryFigureIsExact)
{
    const auto run = counted_state();
    const SummedCounts base = counts_of(*run);
    constexpr std::int64_t exact = std::int64_t{1} << 24;
    const struct {
        const char* what;
        void (*change)(SummedCounts&);
        bool fits;
    } cases[] = {
        {"as counted", [](SummedCounts&) {}, true},
        {"a cell of 2^24", [](SummedCounts& s) { s.cells[5] = exact; }, true},
        {"a cell of 2^24 + 1", [](SummedCounts& s) { s.cells[5] = exact + 1; }, false},
        {"2^31 - 1 pairs", [](SummedCounts& s) { s.evaluated_pairs = 2147483647; }, true},
        {"2^31 pairs", [](SummedCounts& s) { s.evaluated_pairs = 2147483648; }, false},
        {"2^31 samples", [](SummedCounts& s) { s.points_per_channel = 2147483648; }, false},
        {"no pair", [](SummedCounts& s) { s.evaluated_pairs = 0; }, false},
    };
    for (const auto& c : cases) {
        SummedCounts sum = base;
        c.change(sum);
        EXPECT_EQ(fits_a_state(sum), c.fits) << c.what;
    }
}

}  // namespace
}  // namespace vordalix
