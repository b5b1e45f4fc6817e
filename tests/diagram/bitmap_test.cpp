// SPDX-License-Identifier: MIT
// The bitmap of the diagram, pixel by pixel: the frame, the cells with their exact
// edges and grey values, the axis lines, the label positions, the clipping at the
// picture's edge, and the bitmap held in the state.
#include <gtest/gtest.h>

#include <QtGui/QFontInfo>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <string>
#include <vector>

#include "diagram_fixture.h"
#include "gui_app.h"
#include "diagram_qt/bitmap_diagram.h"
#include "diagram/diagram_drawing.h"
#include "diagram/grey_scale.h"
#include "state/app_error.h"

namespace vordalix {
namespace {

using test::labelled_state;

constexpr QRgb menu = qRgb(240, 240, 240);
constexpr QRgb white_rgb = qRgb(255, 255, 255);
constexpr QRgb black_rgb = qRgb(0, 0, 0);

QRgb grey(int value) { return qRgb(value, value, value); }

// A Colour holds red in its lowest byte, then green, then blue, the reverse of QRgb. 0xFF0000 is
// therefore blue and becomes qRgb(0, 0, 255).
QRgb colour_rgb(Colour c)
{
    return qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

class DiagramBitmap : public ::testing::Test {
protected:
    // Qt needs its application object before fonts can be used, so it is made sure of first. The
    // separator is shared by the whole process and is set anew for each test.
    void SetUp() override
    {
        test::gui_application();
        set_decimal_separator(',');
    }

    // The alpha byte is forced to opaque so that a pixel compares equal to a qRgb value whatever
    // the image format stores there: 0x00F0F0F0 becomes 0xFFF0F0F0.
    static QRgb px(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

    // The box of the dark pixels in [x1, x2) × [y1, y2); empty when there is none.
    static QRect dark_pixels(const QImage& image, int x1, int y1, int x2, int y2)
    {
        // A default QRect is null, and uniting it with another gives that other one, so the first
        // dark pixel starts the box. The frame's grey of 240 lies above the limit of 128 and does
        // not count as dark.
        QRect box;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    box = box.united(QRect(x, y, 1, 1));
        return box;
    }
};

TEST_F(DiagramBitmap, TheStandInFaceIsInstalled)
{
    // QFontInfo tells which font is really used, while QFont holds just the request. With a
    // substituted face the label checks in the next test would fail for a reason that has nothing
    // to do with the drawing.
    EXPECT_EQ(QFontInfo(diagram_font()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(diagram_font()).pixelSize(), 11);
}

TEST_F(DiagramBitmap, WorkedExampleFramePlotAxesAndLabels)
{
    // The cell side z is the whole part of 500 / n, here 22. The 21 classes cover 21 · 22 = 462
    // pixels, so the plot ends before x = 40 + 462 = 502 and y = 30 + 462 = 492. The axes cross in
    // the middle of the eleventh cell: 40 + 10 · 22 + 11 = 271 and 30 + 220 + 11 = 261.
    auto s = labelled_state(-100, 100, 10);  // n = 22, z = 22
    const QImage empty = bitmap_zeichnen(*s, 8, "Automatisch");
    ASSERT_EQ(empty.size(), QSize(535, 525));

    // The frame in the menu colour, white inside.
    for (const auto& p :
         std::vector<QPoint>{{0, 0}, {534, 0}, {0, 524}, {534, 524}, {267, 0}, {0, 300}, {534, 300}, {300, 524}})
        EXPECT_EQ(px(empty, p.x(), p.y()), menu) << p.x() << "," << p.y();
    EXPECT_EQ(px(empty, 1, 1), white_rgb);
    EXPECT_EQ(px(empty, 533, 523), white_rgb);

    // The axis lines: x = 271 from y = 30 to 491, y = 261 from x = 40 to 501, end points excluded.
    for (int y = 30; y < 492; ++y)
        ASSERT_EQ(px(empty, 271, y), black_rgb) << "y = " << y;
    for (int x = 40; x < 502; ++x)
        ASSERT_EQ(px(empty, x, 261), black_rgb) << "x = " << x;
    EXPECT_EQ(px(empty, 271, 29), white_rgb);
    EXPECT_EQ(px(empty, 271, 492), white_rgb);
    EXPECT_EQ(px(empty, 39, 261), white_rgb);
    EXPECT_EQ(px(empty, 502, 261), white_rgb);
    EXPECT_EQ(px(empty, 270, 100), white_rgb);
    EXPECT_EQ(px(empty, 272, 100), white_rgb);

    // Labels: "-100" at (40, 10), "0" at (268, 10), "100" at (10, 35), "0" at (10, 255).
    const QFontMetrics metrics(diagram_font());
    const struct {
        QRect search;
        QPoint corner;
        const char* text;
    } labels[] = {
        {{0, 0, 84, 30}, {40, 10}, "-100"},
        {{240, 0, 60, 30}, {268, 10}, "0"},
        {{0, 30, 40, 20}, {10, 35}, "100"},
        {{0, 232, 40, 50}, {10, 255}, "0"},
    };
    for (const auto& b : labels) {
        // right() and bottom() of a QRect name its last pixel, while dark_pixels excludes its end,
        // hence the + 1.
        const QRect dark = dark_pixels(empty, b.search.left(), b.search.top(), b.search.right() + 1,
                                       b.search.bottom() + 1);
        const QRect allowed(b.corner, QSize(metrics.horizontalAdvance(QString::fromLatin1(b.text)), metrics.height()));
        ASSERT_FALSE(dark.isEmpty()) << b.text;
        EXPECT_TRUE(allowed.contains(dark))
            << b.text << " at " << dark.x() << "," << dark.y() << " size " << dark.width() << "x" << dark.height();
        // The box check alone would accept a label shifted inside its allowed area; two pixels
        // leave room for the blank edge of the first character.
        EXPECT_LE(dark.left() - b.corner.x(), 2) << b.text;
    }
    // Text without antialiasing: only black and white in a label's box.
    for (int y = 10; y < 10 + metrics.height(); ++y)
        for (int x = 268; x < 268 + metrics.horizontalAdvance(QStringLiteral("0")); ++x) {
            const QRgb p = px(empty, x, y);
            ASSERT_TRUE(p == white_rgb || p == black_rgb) << x << "," << y;
        }

    // Filled: every cell black but the first; the plot covers x 40..501 and y 30..491.
    test::all_cells(*s, 1);
    s->dichte_matrix(2, 2) = 0;
    // Drawing again replaces the image held in the state. "empty" is a copy and no reference, so
    // it stays valid.
    const QImage full = bitmap_zeichnen(*s, 8, "Automatisch");
    EXPECT_EQ(px(full, 501, 400), black_rgb);
    EXPECT_EQ(px(full, 502, 400), white_rgb);
    EXPECT_EQ(px(full, 400, 491), black_rgb);
    EXPECT_EQ(px(full, 400, 492), white_rgb);
    EXPECT_EQ(px(full, 40, 100), black_rgb);
    EXPECT_EQ(px(full, 39, 100), white_rgb);
    EXPECT_EQ(px(full, 100, 30), black_rgb);
    EXPECT_EQ(px(full, 100, 29), white_rgb);
    EXPECT_EQ(px(full, 61, 51), white_rgb);  // the empty cell [2, 2]: 40..61 × 30..51
    EXPECT_EQ(px(full, 62, 51), black_rgb);
    EXPECT_EQ(px(full, 61, 52), black_rgb);
}

TEST_F(DiagramBitmap, ASingleClass)
{
    // One cell of 500 / 2 = 250 pixels fills the plot. The axes go through its middle at 40 + 125
    // = 165 and 30 + 125 = 155.
    auto s = labelled_state(0, 0, 1);  // n = 2, z = 250
    ASSERT_EQ(s->matrix_groesse, 2);
    const QImage empty = bitmap_zeichnen(*s, 8, "Automatisch");
    for (int y = 30; y < 280; ++y)
        ASSERT_EQ(px(empty, 165, y), black_rgb) << y;
    for (int x = 40; x < 290; ++x)
        ASSERT_EQ(px(empty, x, 155), black_rgb) << x;
    EXPECT_EQ(px(empty, 165, 280), white_rgb);
    EXPECT_EQ(px(empty, 290, 155), white_rgb);

    s->dichte_matrix(2, 2) = 5;  // all counts equal: the one cell is the darkest
    const QImage full = bitmap_zeichnen(*s, 8, "Automatisch");
    EXPECT_EQ(px(full, 40, 30), black_rgb);
    EXPECT_EQ(px(full, 289, 279), black_rgb);
    EXPECT_EQ(px(full, 290, 279), white_rgb);
    EXPECT_EQ(px(full, 289, 280), white_rgb);
    EXPECT_EQ(px(full, 39, 30), white_rgb);
}

TEST_F(DiagramBitmap, ThreeClassesWithoutAZeroClass)
{
    // The two classes are −5 and 5. With no class 0 to cross, the axes run through the middle of
    // the first column and the first row: 40 + 83 = 123 and 30 + 83 = 113.
    auto s = labelled_state(-5, 5, 10);  // n = 3, z = 166
    s->dichte_matrix(3, 2) = 2;          // column 206..371, row 30..195: grey 128
    s->dichte_matrix(2, 3) = 4;          // column 40..205, row 196..361: black
    s->dichte_matrix(3, 3) = 4;
    const QImage image = bitmap_zeichnen(*s, 4, "Automatisch");
    EXPECT_EQ(px(image, 371, 100), grey(128));
    EXPECT_EQ(px(image, 372, 100), white_rgb);
    EXPECT_EQ(px(image, 206, 100), grey(128));
    EXPECT_EQ(px(image, 205, 100), white_rgb);
    EXPECT_EQ(px(image, 100, 361), black_rgb);
    EXPECT_EQ(px(image, 100, 362), white_rgb);
    // Axes at x = 123 and y = 113, on top of the cells.
    EXPECT_EQ(px(image, 123, 100), black_rgb);
    EXPECT_EQ(px(image, 122, 100), white_rgb);
    EXPECT_EQ(px(image, 124, 100), white_rgb);
    EXPECT_EQ(px(image, 300, 113), black_rgb);
    EXPECT_EQ(px(image, 300, 112), grey(128));
    EXPECT_EQ(px(image, 371, 113), black_rgb);
    EXPECT_EQ(px(image, 372, 113), white_rgb);
}

TEST_F(DiagramBitmap, TheLargestMatrix)
{
    auto s = labelled_state(-100, 100, 1);  // n = 202: drawn as 201
    s->matrix_groesse = 201;
    for (Integer k = 2; k <= 201; ++k) {
        s->dichte_matrix(201, k) = 1;  // last column of cells: x 438..439
        s->dichte_matrix(k, 201) = 1;  // last row of cells: y 428..429
    }
    const QImage image = bitmap_zeichnen(*s, 256, "Automatisch");
    EXPECT_EQ(px(image, 439, 100), black_rgb);
    EXPECT_EQ(px(image, 438, 100), black_rgb);
    EXPECT_EQ(px(image, 437, 100), white_rgb);
    EXPECT_EQ(px(image, 440, 100), white_rgb);
    EXPECT_EQ(px(image, 100, 429), black_rgb);
    EXPECT_EQ(px(image, 100, 430), white_rgb);
    // For this odd size the axis position comes from whole-number halves: 201 / 2 gives 100, so 99
    // cells of 2 pixels and half a cell lead to 40 + 198 + 1 = 239.
    EXPECT_EQ(px(image, 239, 100), black_rgb);
    EXPECT_EQ(px(image, 238, 100), white_rgb);
    EXPECT_EQ(px(image, 240, 100), white_rgb);
    EXPECT_EQ(px(image, 100, 229), black_rgb);
    EXPECT_EQ(px(image, 100, 228), white_rgb);
    EXPECT_EQ(px(image, 100, 230), white_rgb);
    EXPECT_EQ(px(image, 239, 430), white_rgb);
}

TEST_F(DiagramBitmap, The125ClassesReachBeyondThePictureAndAreClipped)
{
    // The 124 cells need 124 · 4 = 496 pixels, so the plot would end at x = 535 and y = 525, one
    // pixel beyond the last column and row of the image. The cells cover the frame there, while
    // the left and top frame stay visible.
    auto s = test::state_of_size(125);  // z = 4: the last cells cover x 532..535, y 522..525
    test::all_cells(*s, 3);
    const QImage image = bitmap_zeichnen(*s, 8, "Automatisch");
    ASSERT_EQ(image.size(), QSize(535, 525));
    EXPECT_EQ(px(image, 534, 300), black_rgb);  // over the right border
    EXPECT_EQ(px(image, 300, 524), black_rgb);  // over the bottom border
    EXPECT_EQ(px(image, 534, 524), black_rgb);
    EXPECT_EQ(px(image, 0, 300), menu);
    EXPECT_EQ(px(image, 300, 0), menu);
    EXPECT_EQ(px(image, 39, 300), white_rgb);
}

TEST_F(DiagramBitmap, EightGreyLevelsAndWhiteEmptyCells)
{
    auto s = labelled_state(-100, 100, 10);
    for (Integer k = 0; k < 8; ++k)
        s->dichte_matrix(3 + k, 20) = static_cast<Single>(k + 1);  // cells 3..10 of row 20
    const QImage image = bitmap_zeichnen(*s, 8, "jedes 10.");
    std::vector<int> values;
    // Cell i starts at 40 + (i − 2) · 22, and 5 pixels further in lies clear of the axis line in a
    // cell's middle. Level k of 8 has the grey 256 − 32 · k, so count 1 gives 224 and count 8
    // gives 0. The ninth sample is an empty cell and stays at 255.
    for (Integer k = 0; k < 9; ++k)
        values.push_back(qRed(px(image, 40 + (1 + k) * 22 + 5, 30 + 18 * 22 + 5)));
    EXPECT_EQ(values, (std::vector<int>{224, 192, 160, 128, 96, 64, 32, 0, 255}));
    EXPECT_EQ(px(image, 45, 35), white_rgb);
}

TEST_F(DiagramBitmap, TheLargestCountIsNeverLeftWhite)
{
    // No empty cell and three levels: the step (9 − 1) / 3 makes 3 levels reach only 8.
    auto s = labelled_state(-1, 1, 1);  // n = 4, z = 125
    Single v = 1;
    for (Integer i = 2; i <= 4; ++i)
        for (Integer j = 2; j <= 4; ++j)
            s->dichte_matrix(i, j) = v++;
    const QImage image = bitmap_zeichnen(*s, 3, "Automatisch");
    EXPECT_EQ(px(image, 40 + 2 * 125 + 10, 30 + 2 * 125 + 10), black_rgb);  // [4, 4] = 9
    EXPECT_EQ(px(image, 40 + 10, 30 + 10), grey(256 - 85));                 // [2, 2] = 1, level 1
}

TEST_F(DiagramBitmap, MoreLevelsThanGreysPaintTheLowestInColour)
{
    auto s = labelled_state(-1, 1, 1);
    s->dichte_matrix(2, 2) = 1;
    s->dichte_matrix(4, 4) = 1000;
    // With 1000 levels there are more steps than the 256 greys, so count 1 lands on level 1 in the
    // colour range while count 1000 is still black.
    const QImage image = bitmap_zeichnen(*s, 1000, "Automatisch");
    EXPECT_EQ(px(image, 50, 40), colour_rgb(colour_ramp(1, 1000)));
    EXPECT_EQ(px(image, 50, 40), qRgb(0, 0, 255));
    EXPECT_EQ(px(image, 300, 300), black_rgb);
}

TEST_F(DiagramBitmap, ReplacesTheBitmapAndKeepsItWhenTheComputationFails)
{
    auto s = labelled_state(-100, 100, 10);
    EXPECT_EQ(diagram_image(*s), nullptr);
    // The result is taken by reference on purpose: its address must be that of the image the state
    // holds.
    const QImage& first_one = bitmap_zeichnen(*s, 8, "Automatisch");
    EXPECT_EQ(diagram_image(*s), &first_one);
    const Picture* old = s->diagramm_bitmap.get();

    // 3e38 is close to the largest float, about 3.4e38, so the computation with it overflows and
    // throws.
    s->dichte_matrix(3, 3) = 3e38f;
    EXPECT_THROW(bitmap_zeichnen(*s, 8, "Automatisch"), AppError);
    // The same pointer as before shows that the picture in the state is exchanged after a
    // successful computation and not cleared at the start.
    EXPECT_EQ(s->diagramm_bitmap.get(), old);

    // A valid count makes the drawing succeed again. The earlier picture is replaced by it, so
    // first_one must not be read after the next call.
    s->dichte_matrix(3, 3) = 1;
    const QImage& second_one = bitmap_zeichnen(*s, 8, "Automatisch");
    EXPECT_EQ(diagram_image(*s), &second_one);
    EXPECT_EQ(px(second_one, 40 + 22 + 5, 30 + 22 + 5), black_rgb);
}

}  // namespace
}  // namespace vordalix
