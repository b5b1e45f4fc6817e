// SPDX-License-Identifier: MIT
// The page "Dichtediagramm": drawing when the page is chosen and at every repaint, the
// list of grey levels and the list of label intervals.
#include "diagram_page_fixture.h"

#include "parameters/message_texts.h"
#include "diagram_qt/bitmap_diagram.h"

namespace vordalix::test {
namespace {

// The inner cells of the matrix holding the largest count, and one holding a count
// between zero and the largest.
struct Cells {
    QPoint largest_;
    QPoint middle_;
    QPoint empty_;
};

Cells find_cells(const EvaluationState& s)
{
    Single largest = 0;
    Cells z{};
    for (Integer i = 2; i <= s.matrix_groesse; ++i)
        for (Integer j = 2; j <= s.matrix_groesse; ++j)
            if (s.dichte_matrix(i, j) > largest) {
                largest = s.dichte_matrix(i, j);
                z.largest_ = {i, j};
            }
    for (Integer i = 2; i <= s.matrix_groesse; ++i)
        for (Integer j = 2; j <= s.matrix_groesse; ++j) {
            const Single v = s.dichte_matrix(i, j);
            // Off the axis cross, so that the centre pixel shows the cell.
            if (i == 12 || j == 12)
                continue;
            if (v > 0 && v < largest / 2)
                z.middle_ = {i, j};
            if (v == 0)
                z.empty_ = {i, j};
        }
    return z;
}

TEST_F(DiagramPageTest, ChoosingThePageDrawsTheDiagramIntoThePaintBox)
{
    evaluate();
    EXPECT_EQ(s().diagramm_bitmap, nullptr);
    const int before = platform.busy_count;
    tabs()->setCurrentIndex(2);
    EXPECT_EQ(platform.busy_count, before + 1);
    EXPECT_EQ(platform.busy_depth, 0);
    ASSERT_NE(diagram_image(s()), nullptr);
    EXPECT_EQ(diagram_image(s())->size(), QSize(535, 525));
    EXPECT_EQ(s().anzahl_graustufen, 8);
    EXPECT_EQ(s().beschriftungs_intervall, 2);

    const QImage image = shown();
    ASSERT_EQ(image.size(), QSize(535, 525));
    EXPECT_EQ(image, diagram_image(s())->convertToFormat(QImage::Format_RGB32));

    const Cells z = find_cells(s());
    ASSERT_GT(z.middle_.x(), 0);
    ASSERT_GT(z.empty_.x(), 0);
    const QPoint middle = cell_centre(z.middle_.x(), z.middle_.y());
    const Rgb grey = rgb(image, middle.x(), middle.y());
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    EXPECT_GT(grey.r, 0);
    EXPECT_LT(grey.r, 255);
    // The largest count gets the darkest of eight levels when some cell is empty.
    const QPoint dark = cell_centre(z.largest_.x(), z.largest_.y());
    EXPECT_EQ(rgb(image, dark.x() + 3, dark.y() + 3), black_rgb);
    const QPoint empty = cell_centre(z.empty_.x(), z.empty_.y());
    EXPECT_EQ(rgb(image, empty.x(), empty.y()), white_rgb);

    struct Point {
        int x, y;
        Rgb colour;
        const char* what;
    };
    const Point points[] = {
        {0, 0, frame_rgb, "frame, top left"},
        {534, 524, frame_rgb, "frame, bottom right"},
        {520, 300, white_rgb, "background right of the plot"},
        {271, 31, black_rgb, "vertical axis line, top end"},
        {271, 490, black_rgb, "vertical axis line, bottom end"},
        {41, 261, black_rgb, "horizontal axis line, left end"},
        {501, 261, black_rgb, "horizontal axis line, right end"},
        {271, 492, white_rgb, "below the vertical axis line"},
    };
    for (const Point& p : points)
        EXPECT_EQ(rgb(image, p.x, p.y), p.colour) << p.what;
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(platform.errors.empty());
}

TEST_F(DiagramPageTest, EveryRepaintDrawsAnewFromTheMatrix)
{
    evaluate();
    tabs()->setCurrentIndex(2);
    const Cells z = find_cells(s());
    const QPoint empty = cell_centre(z.empty_.x(), z.empty_.y());
    ASSERT_EQ(rgb(shown(), empty.x(), empty.y()), white_rgb);

    // A count the picture does not show yet: the next repaint shows it in the darkest grey.
    s().dichte_matrix(z.empty_.x(), z.empty_.y()) = s().dichte_matrix(z.largest_.x(), z.largest_.y());
    const int before = platform.busy_count;
    const QImage image = shown();
    EXPECT_EQ(platform.busy_count, before + 1);
    EXPECT_EQ(platform.busy_depth, 0);
    EXPECT_EQ(rgb(image, empty.x(), empty.y()), black_rgb);
    EXPECT_EQ(image, diagram_image(s())->convertToFormat(QImage::Format_RGB32));
}

TEST_F(DiagramPageTest, TypingSixteenRedrawsWithOneThenWithSixteen)
{
    evaluate();
    tabs()->setCurrentIndex(2);
    struct Drawing {
        Integer count;
        Rgb middle_cell;
    };
    const Cells z = find_cells(s());
    const QPoint middle = cell_centre(z.middle_.x(), z.middle_.y());
    std::vector<Drawing> drawings;
    int before = platform.busy_count;
    // Connected after the page's own handler, so it sees what each change drew.
    QObject::connect(grey_levels(), &QComboBox::editTextChanged, form.get(), [&] {
        if (platform.busy_count == before)
            return;
        before = platform.busy_count;
        drawings.push_back({s().anzahl_graustufen, rgb(*diagram_image(s()), middle.x(), middle.y())});
    });
    type_into(grey_levels(), QStringLiteral("16"));
    EXPECT_EQ(grey_levels()->currentText(), QStringLiteral("16"));
    ASSERT_EQ(drawings.size(), 2u);
    EXPECT_EQ(drawings[0].count, 1);
    // One level: every painted cell is black.
    EXPECT_EQ(drawings[0].middle_cell, black_rgb);
    EXPECT_EQ(drawings[1].count, 16);
    EXPECT_NE(drawings[1].middle_cell, black_rgb);
    EXPECT_EQ(shown(), diagram_image(s())->convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(DiagramPageTest, ABadGreyLevelTextWarnsOnceWhateverRepaintsFollow)
{
    evaluate();
    tabs()->setCurrentIndex(2);
    type_into(grey_levels(), QStringLiteral("4"));
    const QImage with_four = shown();

    const int before = platform.busy_count;
    type_into(grey_levels(), QStringLiteral("x"));
    EXPECT_EQ(platform.busy_count, before);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].kind, MessageKind::warning);
    EXPECT_EQ(platform.messages[0].text, message_text::not_a_positive_integer());
    EXPECT_EQ(platform.messages[0].buttons, Buttons::ok);

    // The repaints draw with the last accepted number and stay quiet.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(shown(), with_four);
        paint_box()->repaint();
        QApplication::processEvents();
    }
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(s().anzahl_graustufen, 4);
    EXPECT_TRUE(platform.errors.empty());

    // Another bad text is refused again; an accepted one forgets the refusal.
    type_into(grey_levels(), QStringLiteral("0"));
    EXPECT_EQ(platform.messages.size(), 2u);
    type_into(grey_levels(), QStringLiteral("2"));
    EXPECT_EQ(s().anzahl_graustufen, 2);
    EXPECT_EQ(platform.messages.size(), 2u);
}

TEST_F(DiagramPageTest, AWarningRaisedWhilePaintingIsShownAfterThePaintEvent)
{
    evaluate();
    tabs()->setCurrentIndex(2);
    const QImage with_eight = shown();
    {
        // A text the list's own handler has not seen: the repaint is the first to read it.
        const QSignalBlocker still(grey_levels());
        grey_levels()->setEditText(QStringLiteral("-3"));
    }
    // The paint event has ended when repaint returns: the box waits for the event loop.
    paint_box()->repaint();
    EXPECT_TRUE(platform.messages.empty());
    QApplication::processEvents();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, message_text::not_a_positive_integer());
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(shown(), with_eight);
        QApplication::processEvents();
    }
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.busy_depth, 0);
}

TEST_F(DiagramPageTest, AFailingRepaintReportsOnceAfterThePaintAndKeepsThePicture)
{
    evaluate();
    tabs()->setCurrentIndex(2);
    type_into(grey_levels(), QStringLiteral("1"));
    const QImage before = shown();
    const Cells z = find_cells(s());
    Single& cell = s().dichte_matrix(z.empty_.x(), z.empty_.y());
    // With one level the count per level is the largest count, too large for a Real.
    cell = 3.0e38F;
    paint_box()->repaint();
    EXPECT_TRUE(platform.errors.empty());
    QApplication::processEvents();
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(shown(), before);
        QApplication::processEvents();
    }
    EXPECT_EQ(platform.errors, std::vector<std::string>{"Überlauf bei Gleitkomma-Operation."});
    EXPECT_EQ(platform.busy_depth, 0);

    // Once the drawing works again, a new failure is reported again.
    cell = 1;
    EXPECT_NE(shown(), before);
    cell = 3.0e38F;
    shown();
    QApplication::processEvents();
    EXPECT_EQ(platform.errors.size(), 2u);

    // A failure the list's change has reported is not reported again by the repaints.
    cell = 1;
    shown();
    cell = 3.0e38F;
    scaling()->setCurrentIndex(2);
    EXPECT_EQ(platform.errors.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        shown();
        QApplication::processEvents();
    }
    EXPECT_EQ(platform.errors.size(), 3u);
}

TEST_F(DiagramPageTest, ALabelIntervalItemChangesTheLabelsOnly)
{
    evaluate();
    tabs()->setCurrentIndex(2);
    const QImage automatic = shown();
    const int before = platform.busy_count;
    scaling()->setCurrentIndex(3);
    EXPECT_EQ(scaling()->currentText(), QStringLiteral("jedes 3."));
    EXPECT_EQ(platform.busy_count, before + 1);
    EXPECT_EQ(s().beschriftungs_intervall, 3);
    // The zero class 12 lies three intervals above class 3.
    EXPECT_EQ(s().skalierung_mitte, 3);
    const QImage every_third = shown();
    EXPECT_EQ(every_third, diagram_image(s())->convertToFormat(QImage::Format_RGB32));
    // The labels above the plot and left of it differ; the plot itself is the same.
    EXPECT_NE(every_third.copy(0, 0, 535, 30), automatic.copy(0, 0, 535, 30));
    EXPECT_NE(every_third.copy(0, 30, 40, 462), automatic.copy(0, 30, 40, 462));
    EXPECT_EQ(every_third.copy(40, 30, 462, 462), automatic.copy(40, 30, 462, 462));

    // A typed text that names no item keeps the interval and redraws with it.
    type_into(scaling(), QStringLiteral("jedes"));
    EXPECT_EQ(s().beschriftungs_intervall, 3);
    EXPECT_EQ(shown(), every_third);

    scaling()->setCurrentIndex(0);
    EXPECT_EQ(s().beschriftungs_intervall, 2);
    EXPECT_EQ(shown(), automatic);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(platform.errors.empty());
}

}  // namespace
}  // namespace vordalix::test
