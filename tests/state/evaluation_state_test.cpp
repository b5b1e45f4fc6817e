// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vordalix
