// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "state/checked_arithmetic.h"
#include "state/evaluation_state.h"

namespace vordalix {
namespace {

TEST(EvaluationState, StartsZeroed)
{
    auto s = make_evaluation_state();
    EXPECT_FALSE(s->parameter_ok);
    EXPECT_EQ(s->matrix_groesse, 0);
    // The first room: a recording of 65536 values and 32768 pairs needs no allocation.
    ASSERT_EQ(s->messwerte.size(), 65536);
    ASSERT_EQ(s->kraftpaare.size(), 32768);
    EXPECT_EQ(s->messwerte[65536], 0.0f);
    EXPECT_EQ(s->kraftpaare[32768].second, 0.0f);
    EXPECT_EQ(s->dichte_matrix(201, 201), 0.0f);
    EXPECT_EQ(s->graustufen[1], 0u);
    EXPECT_EQ(s->diagramm_bitmap, nullptr);
}

TEST(EvaluationState, MatrixIsStoredRowAfterRow)
{
    auto s = make_evaluation_state();
    s->dichte_matrix(2, 1) = 7;
    EXPECT_EQ(s->dichte_matrix.row(1)[201], 7.0f);
}

TEST(GreyRamp, RunsFromWhiteToBlack)
{
    auto s = make_evaluation_state();
    graustufen_berechnen(*s);
    EXPECT_EQ(s->graustufen[1], 0xFFFFFFu);
    EXPECT_EQ(s->graustufen[128], 0x808080u);
    EXPECT_EQ(s->graustufen[256], 0u);
    EXPECT_EQ(s->graustufen[32], 224u * 0x010101u);
}

// The class-count limit is asked of a quotient before it is truncated (a run) and of the
// size truncated from it (leaving the width field, the matrix, the exports, the table):
// both must answer alike at every edge, and a size fits up to 201.
TEST(ClassLimit, QuotientAndTruncatedSizeAnswerAlike)
{
    struct Case {
        const char* name;
        Extended quotient;
        bool fits;
    };
    const Case cases[] = {
        {"no class", 2.0L, true},
        {"negative", -7.5L, true},
        {"just below 201", std::nextafter(201.0L, 0.0L), true},
        {"201", 201.0L, true},
        {"just above 201", std::nextafter(201.0L, 202.0L), true},
        {"201.0000001", 201.0000001L, true},
        {"201.5", 201.5L, true},
        {"just below 202", std::nextafter(202.0L, 0.0L), true},
        {"202", 202.0L, false},
        {"just above 202", std::nextafter(202.0L, 203.0L), false},
        {"202.5", 202.5L, false},
        {"largest Integer", 2147483647.0L, false},
        // The quotients of entered fields a rounding step either side of 202.
        {"-1 .. 1 by 0,01", matrix_quotient(Real::from(-1), Real::from(1), Real::from(0.01L)), true},
        {"-0,3 .. 0,3 by 0,003", matrix_quotient(Real::from(-0.3L), Real::from(0.3L), Real::from(0.003L)), false},
        {"-100 .. 100 by 1", matrix_quotient(Real::from(-100), Real::from(100), Real::from(1)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fits_matrices(c.quotient), c.fits);
        EXPECT_EQ(fits_matrices(trunc_integer(c.quotient)), c.fits);
    }
    // Beyond the Integer range only the quotient can be asked: it never fits.
    EXPECT_FALSE(fits_matrices(1e30L));
    EXPECT_FALSE(fits_matrices(std::numeric_limits<Extended>::infinity()));
    EXPECT_FALSE(fits_matrices(std::numeric_limits<Extended>::quiet_NaN()));
    EXPECT_TRUE(fits_matrices(std::numeric_limits<Integer>::min()));
    EXPECT_TRUE(fits_matrices(max_matrix_size));
    EXPECT_FALSE(fits_matrices(max_matrix_size + 1));
}

}  // namespace
}  // namespace vordalix
