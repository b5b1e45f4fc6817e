// SPDX-License-Identifier: MIT
// The drawing routine on a surface that records its calls: the geometry, the label
// positions and texts, the order frame – labels – cells – cross, and the sizes the
// matrix cannot hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagram_fixture.h"
#include "diagram/diagram_drawing.h"
#include "diagram/diagram_geometry.h"
#include "recording_surface.h"
#include "state/app_error.h"

namespace vordalix {
namespace {

using test::labelled_state;
using test::RecordingSurface;

// The separator is state outside the test, so it is set anew before each test that compares label
// texts. The geometry test needs no fixture because it forms no text.
class DiagramDrawing : public ::testing::Test {
protected:
    void SetUp() override { set_decimal_separator(','); }
};

// The cell is 500 / n in whole pixels, and the n − 1 classes start at 40 across and 30 down. For n
// = 22 the cell is 22, so the plot ends at 40 + 21 · 22 = 502. The axis runs through the centre of
// cell n / 2, counted in whole numbers: for n = 125 that is 40 + 61.5 · 4 = 286.
TEST(DiagramGeometry, CellSizePlotAndAxes)
{
    const struct {
        Integer n, cell, right, bottom, axis_x, axis_y;
    } cases[] = {
        {2, 250, 290, 280, 165, 155}, {3, 166, 372, 362, 123, 113}, {22, 22, 502, 492, 271, 261},
        {125, 4, 536, 526, 286, 276}, {201, 2, 440, 430, 239, 229},
    };
    for (const auto& f : cases) {
        const DiagramGeometry g = diagram_geometry(f.n);
        EXPECT_EQ(g.cell, f.cell) << "n = " << f.n;
        EXPECT_EQ(g.plot_right, f.right) << "n = " << f.n;
        EXPECT_EQ(g.plot_bottom, f.bottom) << "n = " << f.n;
        EXPECT_EQ(g.axis_x, f.axis_x) << "n = " << f.n;
        EXPECT_EQ(g.axis_y, f.axis_y) << "n = " << f.n;
    }
    const DiagramGeometry g = diagram_geometry(22);
    // Index 2 is the first class, so 12 lies ten cells in: left 40 + 10 · 22 = 260, top 30 + 10 ·
    // 22 = 250.
    const Cell null = cell_of(g, 12, 12);
    EXPECT_EQ((std::vector<Integer>{null.left, null.top, null.right, null.bottom}),
              (std::vector<Integer>{260, 250, 282, 272}));
    EXPECT_EQ(drawn_size(402), 201);
}

TEST_F(DiagramDrawing, WorkedExampleLabelsCellsAndCrossInThisOrder)
{
    auto s = labelled_state(-100, 100, 10);  // n = 22
    s->dichte_matrix(12, 12) = 5;
    // The first index counts to the right and the second downwards, so (2, 22) is the bottom left
    // cell, at 40 and 30 + 20 · 22 = 470.
    s->dichte_matrix(2, 22) = 1;
    RecordingSurface f;
    draw_diagram(*s, f, 8, "Automatisch");

    EXPECT_EQ(s->anzahl_graustufen, 8);
    EXPECT_EQ(s->beschriftungs_intervall, 2);
    EXPECT_EQ(s->skalierung_mitte, 2);

    ASSERT_GE(f.calls.size(), 4u);
    EXPECT_EQ(f.calls[0], "pen F0F0F0");
    EXPECT_EQ(f.calls[1], "brush FFFFFF");
    EXPECT_EQ(f.calls[2], "rect 0 0 535 525");
    EXPECT_EQ(f.calls[3], "pen 000000");
    // A search without a match gives the number of calls, so this equality means that no font was
    // set.
    EXPECT_EQ(f.first("font"), f.calls.size());  // the bitmap keeps its own font

    // Labels: classes 2, 4, ..., 22 on both axes, top and left alternating.
    EXPECT_EQ(f.count("text"), 22u);
    EXPECT_EQ(f.calls[4], "text 40 10 -100");
    EXPECT_EQ(f.calls[5], "text 10 35 100");
    EXPECT_NE(f.first("text 268 10 0"), f.calls.size());
    EXPECT_NE(f.first("text 10 255 0"), f.calls.size());
    // Each labelled class adds two calls, top then left, after the four of the frame. Class 22 is
    // the eleventh, hence the offset 2 · 10.
    EXPECT_EQ(f.calls[4 + 2 * 10], "text 482 10 100");
    EXPECT_EQ(f.calls[5 + 2 * 10], "text 10 475 -100");

    // Cells after every label; the cross last, on top of the cells.
    EXPECT_LT(f.last("text"), f.first("rect 260 250 282 272"));
    // The frame and the two cells with a count; cells with count 0 draw no rectangle.
    EXPECT_EQ(f.count("rect"), 3u);
    EXPECT_NE(f.first("rect 40 470 62 492"), f.calls.size());
    const std::vector<std::string> cross(f.calls.end() - 5, f.calls.end());
    EXPECT_EQ(cross,
              (std::vector<std::string>{"pen 000000", "move 271 30", "line 271 492", "move 40 261", "line 502 261"}));
}

TEST_F(DiagramDrawing, CellsArePaintedInPenAndBrushOfTheirLevel)
{
    auto s = labelled_state(-1, 1, 1);  // n = 4, z = 125
    s->dichte_matrix(2, 2) = 8;
    s->dichte_matrix(3, 4) = 1;
    RecordingSurface f;
    draw_diagram(*s, f, 8, "Automatisch");
    const std::size_t black = f.first("rect 40 30 165 155");
    ASSERT_LT(black, f.calls.size());
    // Pen and brush share the colour, so a cell has no outline of its own. The largest count, 8,
    // gives black and count 1 the lightest of the 8 levels.
    EXPECT_EQ(f.calls[black - 2], "pen 000000");
    EXPECT_EQ(f.calls[black - 1], "brush 000000");
    const std::size_t light = f.first("rect 165 280 290 405");
    ASSERT_LT(light, f.calls.size());
    EXPECT_EQ(f.calls[light - 2], "pen E0E0E0");
    EXPECT_EQ(f.calls[light - 1], "brush E0E0E0");
}

TEST_F(DiagramDrawing, NEqualsThreeLabelsBothClassesWithoutAZeroClass)
{
    auto s = labelled_state(-5, 5, 10);  // classes −5 and 5
    RecordingSurface f;
    draw_diagram(*s, f, 8, "Automatisch");
    std::vector<std::string> texts;
    for (const auto& c : f.calls)
        if (c.rfind("text", 0) == 0)
            texts.push_back(c);
    // The left axis falls from top to bottom, so 5 stands above -5 there while the top axis starts
    // with -5.
    EXPECT_EQ(texts, (std::vector<std::string>{"text 117 10 -5", "text 10 107 5", "text 286 10 5", "text 10 273 -5"}));
    EXPECT_EQ(f.count("rect"), 1u);  // all counts zero: only the frame
}

TEST_F(DiagramDrawing, LabelsShowTheSinglesDigitsAndMayStartLeftOfTheColumn)
{
    auto s = labelled_state(-0.3L, 0.3L, 0.1L);  // class values with all their digits
    RecordingSurface f;
    draw_diagram(*s, f, 8, "jedes 1.");
    const std::string first_label = real_to_text(s->dichte_matrix(2, 1));
    ASSERT_GT(first_label.size(), 10u);
    // A label is centred at 5.5 pixels a character. With n = 8 a cell is 62 wide and 18 characters
    // take 99, so the text starts at 40 − 18.5, cut to 21.
    const auto t = static_cast<Integer>((500 / s->matrix_groesse - 5.5 * static_cast<double>(first_label.size())) * 0.5
                                        + 40);
    EXPECT_EQ(f.calls[4], "text " + std::to_string(t) + " 10 " + first_label);
}

TEST_F(DiagramDrawing, AnIntervalNeverSetStillEndsTheLabels)
{
    auto s = labelled_state(-100, 100, 10);
    s->beschriftungs_intervall = 0;
    RecordingSurface f;
    // A step of 0 would never move on to the next class; the result is the same 2 that
    // "Automatisch" gives for n = 22.
    draw_diagram(*s, f, 8, "jedes 99.");  // no item: the interval would stay 0
    EXPECT_EQ(s->beschriftungs_intervall, 2);
    EXPECT_EQ(f.count("text"), 22u);
}

TEST_F(DiagramDrawing, SizesAbove201AreDrawnAs201)
{
    auto s = labelled_state(-100, 100, 0.5);  // n = 402
    ASSERT_EQ(s->matrix_groesse, 402);
    test::all_cells(*s, 1);
    RecordingSurface f;
    draw_diagram(*s, f, 8, "Automatisch");
    EXPECT_EQ(f.count("rect"), 1u + 200u * 200u);
    EXPECT_EQ(f.calls.back(), "line 440 229");
    // The cross ends the calls with move, line, move, line, so the third from the end is the
    // vertical line.
    EXPECT_EQ(f.calls[f.calls.size() - 3], "line 239 430");
}

TEST_F(DiagramDrawing, SizesBelowTwoDrawOnlyTheFrame)
{
    for (const Integer n : {1, 0, -7}) {
        auto s = labelled_state(-1, 1, 1);
        // The size is overwritten afterwards, so the matrix still holds labels and the size alone
        // must stop the drawing.
        s->matrix_groesse = n;
        RecordingSurface f;
        draw_diagram(*s, f, 8, "Automatisch");
        EXPECT_EQ(f.calls, (std::vector<std::string>{"pen F0F0F0", "brush FFFFFF", "rect 0 0 535 525", "pen 000000"}))
            << "n = " << n;
    }
}

TEST_F(DiagramDrawing, TheMetafileFaceIsSetWithTheFrame)
{
    auto s = labelled_state(-1, 1, 1);
    RecordingSurface f;
    draw_diagram(*s, f, 8, "Automatisch", "Arial");
    // The font comes before the rectangle and moves the black pen to the fifth call.
    EXPECT_EQ((std::vector<std::string>(f.calls.begin(), f.calls.begin() + 4)),
              (std::vector<std::string>{"pen F0F0F0", "brush FFFFFF", "font Arial", "rect 0 0 535 525"}));
}

TEST_F(DiagramDrawing, AFailingComputationDrawsNothing)
{
    auto s = labelled_state(-1, 1, 1);
    s->dichte_matrix(3, 3) = 3e38f;  // beyond the Real range when held as the largest count
    RecordingSurface f;
    EXPECT_THROW(draw_diagram(*s, f, 8, "Automatisch"), AppError);
    // The levels are computed before the first call to the surface, so an error leaves no
    // half-drawn picture.
    EXPECT_TRUE(f.calls.empty());
}

}  // namespace
}  // namespace vordalix
