// SPDX-License-Identifier: MIT
// PaintBox1 on the screen it is shown on: CTest runs this file at the device pixel ratios 1
// and 2 (QT_SCALE_FACTOR=2). At ratio 1 the paint box shows the picture it showed before
// screens of high density were drawn for, bit for bit (a stored picture); at a higher ratio
// it shows the diagram drawn at the device's resolution, every cell a sharp block. The
// clipboard bitmap and the metafile keep their 535 × 525 pixels on every screen.
#include <QCheckBox>

#include "dense_picture.h"
#include "diagram_page_fixture.h"
#include "window/options_dialog.h"
#include "diagram_qt/bitmap_diagram.h"
#include "state/text_file.h"

namespace vordalix::test {
namespace {

class PaintBoxResolution : public DiagramPageTest {
protected:
    static QImage stored_picture()
    {
        return QImage(QString::fromStdString(test_data("diagram_page", "paint_box_after_run.png")))
            .convertToFormat(QImage::Format_RGB32);
    }
    static unsigned word(const std::string& bytes, std::size_t at)
    {
        return static_cast<unsigned char>(bytes[at])
               | static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8;
    }
};

TEST_F(PaintBoxResolution, ThePaintBoxShowsTheDiagramAtTheScreensResolution)
{
    evaluate();
    tabs()->setCurrentIndex(2);
    QApplication::processEvents();
    const QImage before = stored_picture();
    ASSERT_FALSE(before.isNull());
    const double ratio = paint_box()->devicePixelRatioF();
    SCOPED_TRACE("device pixel ratio " + std::to_string(ratio));
    // The screen is the one CTest asks for (the test screens have a ratio of 1 of their own).
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        EXPECT_EQ(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    }
    ASSERT_NE(diagram_image(s()), nullptr);
    EXPECT_EQ(diagram_image(s())->convertToFormat(QImage::Format_RGB32), before);

    const QImage seen = paint_box()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(seen.devicePixelRatio(), ratio);
    if (ratio == 1.0) {
        EXPECT_EQ(seen, before);
        return;
    }
    // The paint box shows the drawing at its own resolution, not the bitmap enlarged.
    ASSERT_EQ(seen.size(), QSize(device_edge(535, ratio), device_edge(525, ratio)));
    const QImage* screen = diagram_screen_image(s());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->devicePixelRatio(), ratio);
    EXPECT_EQ(seen, screen->convertToFormat(QImage::Format_RGB32));
    const BlockComparison blocks = compare_blocks(seen, before, ratio);
    EXPECT_EQ(blocks.differing, 0) << blocks.first;
}

TEST_F(PaintBoxResolution, TheClipboardAndTheMetafileKeep535By525Pixels)
{
    evaluate();
    tabs()->setCurrentIndex(2);
    form->Form3()->CheckBox6->setChecked(true);
    copy();
    ASSERT_TRUE(platform.errors.empty()) << platform.errors.front();
    EXPECT_EQ(platform.clipboard.convertToFormat(QImage::Format_RGB32), stored_picture());
    EXPECT_EQ(platform.clipboard.devicePixelRatio(), 1.0);

    const std::string file = read_file_bytes((folder / "messung.wmf").string());
    ASSERT_GT(file.size(), 22u);
    EXPECT_EQ(word(file, 10), 535u);
    EXPECT_EQ(word(file, 12), 525u);
}

}  // namespace
}  // namespace vordalix::test
