// The metafile as a reader none of us wrote sees it: Debian's libwmf renders the written
// file, and the colours inside the cells and on the axis lines must be those of the
// bitmap of the same state. libwmf fits the picture to its canvas and draws rectangles
// a pixel wider, so cells are compared near their centres, not at their edges.
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <unistd.h>

#include "diagram_fixture.h"
#include "gui_app.h"
#include "diagram_qt/bitmap_diagram.h"
#include "diagram/diagram_geometry.h"
#include "diagram/metafile_diagram.h"
#include "state/text_file.h"

namespace vordalix {
namespace {

namespace fs = std::filesystem;

std::string file_text(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::optional<fs::path> find_program(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::stringstream folder(path != nullptr ? path : "/usr/bin:/bin");
    std::string entry;
    while (std::getline(folder, entry, ':')) {
        const fs::path kandidat = fs::path(entry) / name;
        if (!entry.empty() && fs::exists(kandidat))
            return kandidat;
    }
    return std::nullopt;
}

class MetafileRenderedByLibwmf : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::gui_application();
        set_decimal_separator(',');
        wmf2gd_ = find_program("wmf2gd");
        if (!wmf2gd_)
            GTEST_FAIL() << "wmf2gd is missing: install the Debian package libwmf-bin";
        folder_ = fs::temp_directory_path() /
                  ("vordalix_libwmf_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override
    {
        if (!folder_.empty())
            fs::remove_all(folder_);
    }

    // Writes the metafile of s and renders it with libwmf into a PNG of at most 535 × 525.
    QImage rendered_by_libwmf(EvaluationState& s, Integer count, const std::string& scaling)
    {
        const std::string wmf = (folder_ / "diagramm.wmf").string();
        const std::string png = (folder_ / "diagramm.png").string();
        const std::string messages_ = (folder_ / "wmf2gd.txt").string();
        save_metafile(metafile_zeichnen(s, count, scaling), wmf);
        const std::string command = "'" + wmf2gd_->string() +
                                   "' -t png --maxwidth=535 --maxheight=525 --maxpect -o '" + png + "' '" + wmf +
                                   "' >'" + messages_ + "' 2>&1";
        const int status = std::system(command.c_str());
        // libwmf only recommends its fonts; without them it can render nothing.
        EXPECT_EQ(status, 0) << command << "\n" << file_text(messages_)
                             << "\nwmf2gd needs the fonts of the Debian package fonts-urw-base35";
        QImage image;
        EXPECT_TRUE(image.load(QString::fromStdString(png))) << png;
        return image.convertToFormat(QImage::Format_RGB32);
    }

    // Compares the two pictures of s inside every cell and along both axis lines.
    void compare_with_bitmap(EvaluationState& s, Integer count, const std::string& scaling)
    {
        const QImage bitmap = bitmap_zeichnen(s, count, scaling);
        const QImage rendered = rendered_by_libwmf(s, count, scaling);
        ASSERT_FALSE(rendered.isNull());
        ASSERT_NEAR(rendered.width(), 535, 2);
        ASSERT_NEAR(rendered.height(), 525, 2);
        const double sx = rendered.width() / 535.0;
        const double sy = rendered.height() / 525.0;
        const auto dort = [&](int x, int y) {
            return rendered.pixel(static_cast<int>(x * sx + 0.5), static_cast<int>(y * sy + 0.5)) & 0xFFFFFFu;
        };

        const DiagramGeometry g = diagramm_geometrie(s.matrix_groesse);
        const int rand = g.cell / 4;  // away from the edges and from an axis through the centre
        int cells = 0;
        for (Integer i = 2; i <= g.n; ++i)
            for (Integer j = 2; j <= g.n; ++j) {
                const Cell c = cell_of(g, i, j);
                for (const auto& [x, y] : {std::pair{c.links + rand, c.oben + rand},
                                           std::pair{c.right_ - 1 - rand, c.unten - 1 - rand}}) {
                    ASSERT_EQ(dort(x, y), bitmap.pixel(x, y) & 0xFFFFFFu)
                        << "cell [" << i << ", " << j << "] at " << x << "," << y;
                    ++cells;
                }
            }
        EXPECT_EQ(cells, 2 * (g.n - 1) * (g.n - 1));

        // The axis lines: black in the bitmap, and black within a pixel across the line
        // in the rendering.
        const auto near_black = [&](int x, int y, int dx, int dy) {
            for (int d = -1; d <= 1; ++d)
                if (dort(x + d * dx, y + d * dy) == 0)
                    return true;
            return false;
        };
        for (Integer k = 2; k <= g.n; ++k) {
            const Cell c = cell_of(g, k, k);
            const int y = c.oben + rand;
            const int x = c.links + rand;
            ASSERT_EQ(bitmap.pixel(g.achse_x, y) & 0xFFFFFFu, 0u);
            ASSERT_TRUE(near_black(g.achse_x, y, 1, 0)) << "vertical axis at y = " << y;
            ASSERT_EQ(bitmap.pixel(x, g.achse_y) & 0xFFFFFFu, 0u);
            ASSERT_TRUE(near_black(x, g.achse_y, 0, 1)) << "horizontal axis at x = " << x;
        }
    }

    std::optional<fs::path> wmf2gd_;
    fs::path folder_;
};

TEST_F(MetafileRenderedByLibwmf, EightGreyLevels)
{
    auto s = test::labelled_state(-100, 100, 10);
    for (Integer i = 2; i <= 22; ++i)
        for (Integer j = 2; j <= 22; ++j)
            s->dichte_matrix(i, j) = static_cast<Single>((i * 7 + j * 3) % 9);
    compare_with_bitmap(*s, 8, "Automatisch");
}

TEST_F(MetafileRenderedByLibwmf, AllGreyLevelsOfTheTable)
{
    auto s = test::labelled_state(-50, 50, 5);  // n = 22 again, different counts
    for (Integer i = 2; i <= 22; ++i)
        for (Integer j = 2; j <= 22; ++j)
            s->dichte_matrix(i, j) = static_cast<Single>((i * j * 13) % 300);
    compare_with_bitmap(*s, 256, "jedes 3.");
}

TEST_F(MetafileRenderedByLibwmf, FewClassesAndColouredLevels)
{
    auto s = test::labelled_state(-5, 5, 2);  // n = 7, no zero class, z = 71
    for (Integer i = 2; i <= 7; ++i)
        for (Integer j = 2; j <= 7; ++j)
            s->dichte_matrix(i, j) = static_cast<Single>(i * 100 + j);
    compare_with_bitmap(*s, 2000, "Automatisch");
}

}  // namespace
}  // namespace vordalix
