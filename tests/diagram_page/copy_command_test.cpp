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

const char* const kein_bild = "nil kann nicht zu  TClipboard zugewiesen werden.";

class CopyCommandTest : public DiagramPageTest {
protected:
    std::string wmf_datei() const { return (ordner / "messung.wmf").string(); }
    bool gibt_wmf() const { return std::filesystem::exists(wmf_datei()); }
    void grafik_in_datei(bool an) { form->Form3()->CheckBox6->setChecked(an); }

    static unsigned wort(const std::string& bytes, std::size_t stelle)
    {
        return static_cast<unsigned char>(bytes[stelle]) | static_cast<unsigned>(static_cast<unsigned char>(bytes[stelle + 1])) << 8;
    }
};

TEST_F(CopyCommandTest, WithoutABitmapTheClipboardRefusesAndNothingElseHappens)
{
    grafik_in_datei(true);
    // Right after the start: no run, no drawing.
    kopieren();
    EXPECT_EQ(platform.errors, std::vector<std::string>{kein_bild});
    EXPECT_TRUE(platform.clipboard.isNull());
    platform.errors.clear();

    // After a run whose diagram has not been drawn yet.
    auswerten();
    kopieren();
    EXPECT_EQ(platform.errors, std::vector<std::string>{kein_bild});
    EXPECT_TRUE(platform.clipboard.isNull());
    EXPECT_EQ(s().diagramm_metafile, nullptr);
    EXPECT_FALSE(gibt_wmf());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(CopyCommandTest, TheBitmapGoesOntoTheClipboardAndTheOptionAddsTheMetafileFile)
{
    auswerten();
    tabs()->setCurrentIndex(2);
    const QImage bitmap = *diagramm_bild(s());

    // Option off: only the clipboard changes.
    kopieren();
    EXPECT_EQ(platform.clipboard.size(), QSize(535, 525));
    EXPECT_EQ(platform.clipboard, bitmap);
    EXPECT_EQ(s().diagramm_metafile, nullptr);
    EXPECT_FALSE(gibt_wmf());

    // Option on, with the choices of the page and an older file of the same name.
    tippen(graustufen(), QStringLiteral("16"));
    skalierung()->setCurrentIndex(3);
    const QImage gewaehlt = *diagramm_bild(s());
    write_file_replacing(wmf_datei(), "alt");
    grafik_in_datei(true);
    platform.clipboard = QImage();
    const int vorher = platform.busy_count;
    kopieren();
    EXPECT_TRUE(platform.errors.empty()) << platform.errors.front();
    // The clipboard gets the bitmap as it was drawn, not a new drawing.
    EXPECT_EQ(platform.clipboard, gewaehlt);
    EXPECT_EQ(platform.busy_count, vorher + 1);
    EXPECT_EQ(platform.busy_depth, 0);
    ASSERT_TRUE(gibt_wmf());
    const std::string datei = read_file_bytes(wmf_datei());
    ASSERT_GT(datei.size(), wmf::placeable_header_bytes + wmf::header_bytes);
    EXPECT_EQ(datei.substr(0, 4), std::string("\xD7\xCD\xC6\x9A"));
    // The bounding box: 535 × 525 pixels in hundredths of a millimetre at the screen's resolution.
    const int dpi = paint_box()->logicalDpiX();
    EXPECT_EQ(wort(datei, 10), static_cast<unsigned>((535 * 2540 + dpi / 2) / dpi));
    EXPECT_EQ(wort(datei, 12), static_cast<unsigned>((525 * 2540 + dpi / 2) / dpi));
    EXPECT_EQ(wort(datei, 14), 2540u);
    ASSERT_NE(diagramm_metafile_von(s()), nullptr);
    EXPECT_EQ(datei, diagramm_metafile_von(s())->bytes());
    // Recorded with the page's current choices.
    EXPECT_EQ(datei, metafile_zeichnen(s(), 16, "jedes 3.", dpi).bytes());

    // Copying again rewrites the file with the same picture.
    std::filesystem::remove(wmf_datei());
    kopieren();
    EXPECT_EQ(platform.clipboard, gewaehlt);
    EXPECT_EQ(read_file_bytes(wmf_datei()), datei);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(CopyCommandTest, AMetafileFileThatCannotBeCreatedIsReportedAfterTheClipboard)
{
    auswerten();
    tabs()->setCurrentIndex(2);
    grafik_in_datei(true);
    // A folder of the file's name cannot be replaced by a file.
    std::filesystem::create_directory(wmf_datei());
    kopieren();
    EXPECT_EQ(platform.errors, std::vector<std::string>{"Kann Datei " + wmf_datei() + " nicht erstellen."});
    EXPECT_EQ(platform.clipboard, *diagramm_bild(s()));
    EXPECT_TRUE(std::filesystem::is_directory(wmf_datei()));
    EXPECT_EQ(platform.busy_depth, 0);
}

TEST_F(CopyCommandTest, ANewRunReleasesThePicturesUntilThePageIsDrawnAgain)
{
    auswerten();
    tabs()->setCurrentIndex(2);
    grafik_in_datei(true);
    kopieren();
    ASSERT_TRUE(platform.errors.empty()) << platform.errors.front();
    ASSERT_NE(s().diagramm_metafile, nullptr);
    std::filesystem::remove(wmf_datei());
    const QImage erste = platform.clipboard;

    tabs()->setCurrentIndex(0);
    ok_klicken(messdatei);
    EXPECT_EQ(s().diagramm_bitmap, nullptr);
    EXPECT_EQ(s().diagramm_metafile, nullptr);
    kopieren();
    EXPECT_EQ(platform.errors, std::vector<std::string>{kein_bild});
    EXPECT_EQ(platform.clipboard, erste);
    EXPECT_FALSE(gibt_wmf());

    tabs()->setCurrentIndex(2);
    kopieren();
    EXPECT_EQ(platform.errors.size(), 1u);
    EXPECT_EQ(platform.clipboard, *diagramm_bild(s()));
    EXPECT_TRUE(gibt_wmf());
}

}  // namespace
}  // namespace vordalix::test
