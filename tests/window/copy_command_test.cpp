// SPDX-License-Identifier: MIT
// The copy command: the diagram bitmap onto the clipboard and, with the option
// "Grafik in Datei speichern", the diagram as a placeable metafile beside the measurement file.
#include <QCheckBox>

#include "diagram_page_fixture.h"
#include "window/options_dialog.h"
#include "diagram_qt/bitmap_diagram.h"
#include "diagram/metafile_diagram.h"
#include "state/text_file.h"

namespace vordalix::test {
namespace {

const char* const no_image = "nil kann nicht zu  TClipboard zugewiesen werden.";

class CopyCommandTest : public DiagramPageTest {
protected:
    std::string wmf_file() const { return (folder / "messung.wmf").string(); }
    bool has_wmf() const { return std::filesystem::exists(wmf_file()); }
    void picture_in_file(bool on) { form->Form3()->CheckBox6->setChecked(on); }

    static unsigned word(const std::string& bytes, std::size_t at)
    {
        return static_cast<unsigned char>(bytes[at])
               | static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8;
    }
};

TEST_F(CopyCommandTest, WithoutABitmapTheClipboardRefusesAndNothingElseHappens)
{
    picture_in_file(true);
    // Right after the start: no run, no drawing.
    copy();
    EXPECT_EQ(platform.errors, std::vector<std::string>{no_image});
    EXPECT_TRUE(platform.clipboard.isNull());
    platform.errors.clear();

    // After a run whose diagram has not been drawn yet.
    evaluate();
    copy();
    EXPECT_EQ(platform.errors, std::vector<std::string>{no_image});
    EXPECT_TRUE(platform.clipboard.isNull());
    EXPECT_EQ(s().diagramm_metafile, nullptr);
    EXPECT_FALSE(has_wmf());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(CopyCommandTest, TheBitmapGoesOntoTheClipboardAndTheOptionAddsTheMetafileFile)
{
    evaluate();
    tabs()->setCurrentIndex(2);
    const QImage bitmap = *diagram_image(s());

    // Option off: only the clipboard changes.
    copy();
    EXPECT_EQ(platform.clipboard.size(), QSize(535, 525));
    EXPECT_EQ(platform.clipboard, bitmap);
    EXPECT_EQ(s().diagramm_metafile, nullptr);
    EXPECT_FALSE(has_wmf());

    // Option on, with the choices of the page and an older file of the same name.
    type_into(grey_levels(), QStringLiteral("16"));
    scaling()->setCurrentIndex(3);
    const QImage chosen = *diagram_image(s());
    write_file_replacing(wmf_file(), "alt");
    picture_in_file(true);
    platform.clipboard = QImage();
    const int before = platform.busy_count;
    copy();
    EXPECT_TRUE(platform.errors.empty()) << platform.errors.front();
    // The clipboard gets the bitmap as it was drawn, not a new drawing.
    EXPECT_EQ(platform.clipboard, chosen);
    EXPECT_EQ(platform.busy_count, before + 1);
    EXPECT_EQ(platform.busy_depth, 0);
    ASSERT_TRUE(has_wmf());
    const std::string file = read_file_bytes(wmf_file());
    ASSERT_GT(file.size(), wmf::placeable_header_bytes + wmf::header_bytes);
    EXPECT_EQ(file.substr(0, 4), std::string("\xD7\xCD\xC6\x9A"));
    // The bounding box: 535 × 525 pixels at the screen's resolution.
    const int dpi = paint_box()->logicalDpiX();
    EXPECT_EQ(word(file, 10), 535u);
    EXPECT_EQ(word(file, 12), 525u);
    EXPECT_EQ(word(file, 14), static_cast<unsigned>(dpi));
    ASSERT_NE(metafile_of(s()), nullptr);
    EXPECT_EQ(file, metafile_of(s())->bytes());
    // Recorded with the page's current choices.
    EXPECT_EQ(file, metafile_zeichnen(s(), 16, "jedes 3.", dpi).bytes());

    // Copying again rewrites the file with the same picture.
    std::filesystem::remove(wmf_file());
    copy();
    EXPECT_EQ(platform.clipboard, chosen);
    EXPECT_EQ(read_file_bytes(wmf_file()), file);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(CopyCommandTest, AMetafileFileThatCannotBeCreatedIsReportedAfterTheClipboard)
{
    evaluate();
    tabs()->setCurrentIndex(2);
    picture_in_file(true);
    // A folder of the file's name cannot be replaced by a file.
    std::filesystem::create_directory(wmf_file());
    copy();
    EXPECT_EQ(platform.errors, std::vector<std::string>{"Kann Datei " + wmf_file() + " nicht erstellen."});
    EXPECT_EQ(platform.clipboard, *diagram_image(s()));
    EXPECT_TRUE(std::filesystem::is_directory(wmf_file()));
    EXPECT_EQ(platform.busy_depth, 0);
}

TEST_F(CopyCommandTest, ANewRunReleasesThePicturesUntilThePageIsDrawnAgain)
{
    evaluate();
    tabs()->setCurrentIndex(2);
    picture_in_file(true);
    copy();
    ASSERT_TRUE(platform.errors.empty()) << platform.errors.front();
    ASSERT_NE(s().diagramm_metafile, nullptr);
    std::filesystem::remove(wmf_file());
    const QImage first = platform.clipboard;

    tabs()->setCurrentIndex(0);
    click_ok(messdatei);
    EXPECT_EQ(s().diagramm_bitmap, nullptr);
    EXPECT_EQ(s().diagramm_metafile, nullptr);
    copy();
    EXPECT_EQ(platform.errors, std::vector<std::string>{no_image});
    EXPECT_EQ(platform.clipboard, first);
    EXPECT_FALSE(has_wmf());

    tabs()->setCurrentIndex(2);
    copy();
    EXPECT_EQ(platform.errors.size(), 1u);
    EXPECT_EQ(platform.clipboard, *diagram_image(s()));
    EXPECT_TRUE(has_wmf());
}

}  // namespace
}  // namespace vordalix::test
