// SPDX-License-Identifier: MIT
// The diagram for screens of high density: at a device pixel ratio above 1 the screen's
// picture is drawn at the device's resolution, every cell a sharp block of its own grey,
// the text at the device's pixel size; the 535 × 525 bitmap and the picture at ratio 1
// stay exactly as they were drawn before there was a screen's picture (stored pictures).
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "diagram_fixture.h"
#include "gui_app.h"
#include "dense_picture.h"
#include "test_data.h"
#include "diagram_qt/bitmap_diagram.h"

namespace vordalix {
namespace {

// The states of the stored pictures, drawn with their number of levels and interval.
struct StoredPicture {
    const char* file;
    std::function<std::unique_ptr<EvaluationState>()> state;
    Integer levels;
    const char* interval;
};

// n = 22: neighbouring cells always differ, every one of the 8 levels and white occur.
std::unique_ptr<EvaluationState> eight_levels()
{
    auto s = test::labelled_state(-100, 100, 10);
    for (Integer i = 2; i <= 22; ++i)
        for (Integer j = 2; j <= 22; ++j)
            s->dichte_matrix(i, j) = static_cast<Single>((i + 2 * j) % 9);
    return s;
}

// n = 125, cells of 4 pixels: the last column and row reach beyond the picture.
std::unique_ptr<EvaluationState> clipped_cells()
{
    auto s = test::state_of_size(125);
    for (Integer i = 2; i <= 125; ++i)
        for (Integer j = 2; j <= 125; ++j)
            s->dichte_matrix(i, j) = static_cast<Single>((7 * i + 3 * j) % 17);
    return s;
}

const StoredPicture stored[] = {
    {"levels_22.png", eight_levels, 8, "Automatisch"},
    {"clipped_125.png", clipped_cells, 16, "jedes 10."},
};

QImage stored_picture(const char* file)
{
    return QImage(QString::fromStdString(test::test_data("diagram", file))).convertToFormat(QImage::Format_RGB32);
}

class DenseScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::gui_application();
        set_decimal_separator(',');
    }
};

TEST_F(DenseScreen, AtRatioOneThePictureIsUnchangedBitForBit)
{
    for (const StoredPicture& p : stored) {
        SCOPED_TRACE(p.file);
        auto s = p.state();
        const QImage before = stored_picture(p.file);
        ASSERT_FALSE(before.isNull());
        const QImage& drawn = bitmap_zeichnen(*s, p.levels, p.interval, 1.0);
        EXPECT_EQ(drawn, before);
        // The screen shows the bitmap itself.
        EXPECT_EQ(diagram_screen_image(*s), diagram_image(*s));
    }
}

// Each device pixel of the plot and the frame shows the colour of the picture's pixel
// whose scaled block holds it (dense_picture.h): cells and lines are sharp blocks of their
// own colour, with no blend at any border and at the same places as at ratio 1.
TEST_F(DenseScreen, EveryCellIsASharpBlockOfItsGreyAndTheClipboardBitmapStays)
{
    for (const double ratio : {2.0, 1.5, 3.0}) {
        for (const StoredPicture& p : stored) {
            SCOPED_TRACE(std::string(p.file) + " at ratio " + std::to_string(ratio));
            auto s = p.state();
            const QImage before = stored_picture(p.file);
            const QImage& bitmap = bitmap_zeichnen(*s, p.levels, p.interval, ratio);
            EXPECT_EQ(bitmap, before);
            ASSERT_EQ(diagram_image(*s), &bitmap);

            const QImage* screen = diagram_screen_image(*s);
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(screen->devicePixelRatio(), ratio);
            ASSERT_EQ(screen->size(), QSize(test::device_edge(535, ratio), test::device_edge(525, ratio)));
            const test::BlockComparison blocks = test::compare_blocks(*screen, before, ratio);
            EXPECT_EQ(blocks.differing, 0) << blocks.first;
        }
    }
}

// The box of the dark pixels in a rectangle of the image; empty when there is none.
QRect dark_pixels(const QImage& image, const QRect& area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

TEST_F(DenseScreen, LabelsAreSetAtTheDevicesPixelSize)
{
    auto s = eight_levels();
    const QImage small = bitmap_zeichnen(*s, 8, "Automatisch", 1.0);
    const QImage& bitmap = bitmap_zeichnen(*s, 8, "Automatisch", 2.0);
    ASSERT_EQ(bitmap, small);
    const QImage screen = *diagram_screen_image(*s);

    // The top label "-100" at (40, 10) and the left label "100" at (10, 35).
    const struct {
        QRect area;
        const char* text;
    } labels[] = {{{0, 0, 84, 30}, "-100"}, {{0, 30, 40, 20}, "100"}};
    for (const auto& label : labels) {
        SCOPED_TRACE(label.text);
        const QRect at_one = dark_pixels(small, label.area);
        const QRect at_two = dark_pixels(screen, QRect(label.area.topLeft() * 2, label.area.size() * 2));
        ASSERT_FALSE(at_one.isEmpty());
        ASSERT_FALSE(at_two.isEmpty());
        // Twice as wide and high, give or take the rounding of the glyphs, at twice the place.
        EXPECT_NEAR(at_two.height(), 2 * at_one.height(), 2);
        EXPECT_NEAR(at_two.width(), 2 * at_one.width(), 3);
        EXPECT_NEAR(at_two.left(), 2 * at_one.left(), 3);
        EXPECT_NEAR(at_two.top(), 2 * at_one.top(), 3);
        // Still without antialiasing: text pixels are black or the white background.
        for (int y = at_two.top(); y <= at_two.bottom(); ++y)
            for (int x = at_two.left(); x <= at_two.right(); ++x) {
                const QRgb p = screen.pixel(x, y) | 0xFF000000u;
                ASSERT_TRUE(p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255)) << x << "," << y;
            }
        // Set in the font of the device's size, not the small text enlarged: some block of
        // 2 × 2 device pixels that one picture pixel covers holds both black and white.
        int mixed_blocks = 0;
        for (int y = at_two.top() & ~1; y <= at_two.bottom(); y += 2)
            for (int x = at_two.left() & ~1; x <= at_two.right(); x += 2) {
                const QRgb a = screen.pixel(x, y);
                if (screen.pixel(x + 1, y) != a || screen.pixel(x, y + 1) != a || screen.pixel(x + 1, y + 1) != a)
                    ++mixed_blocks;
            }
        EXPECT_GT(mixed_blocks, 0);
    }
}

TEST_F(DenseScreen, RatiosAtOrBelowOneOrBeyondTheLargestAreBounded)
{
    auto s = eight_levels();
    for (const double ratio : {1.0, 0.5, 0.0, -2.0, std::nan("")}) {
        bitmap_zeichnen(*s, 8, "Automatisch", ratio);
        EXPECT_EQ(diagram_screen_image(*s), diagram_image(*s)) << ratio;
    }
    bitmap_zeichnen(*s, 8, "Automatisch", 100.0);
    EXPECT_EQ(diagram_screen_image(*s)->size(), QSize(2140, 2100));
    EXPECT_EQ(diagram_screen_image(*s)->devicePixelRatio(), largest_device_ratio);
    EXPECT_EQ(diagram_image(*s)->size(), QSize(535, 525));
}

}  // namespace
}  // namespace vordalix
