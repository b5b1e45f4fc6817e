// SPDX-License-Identifier: MIT
// The metafile as readers none of us wrote see it: Debian's libwmf and LibreOffice render
// the written file, and the colours inside the cells and on the axis lines must be those
// of the bitmap of the same state. libwmf fits the picture to its canvas and draws
// rectangles a pixel wider; LibreOffice places the picture by its header, at its size of
// 535 × 525 pixels at 96 dpi. So cells are compared near their centres, not at their edges.
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "diagram_fixture.h"
#include "gui_app.h"
#include "office_convert.h"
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

// The class layouts the readers draw: many classes with few levels, every level of the
// table, and few classes without a zero class whose levels the grey table cannot hold.
std::unique_ptr<EvaluationState> many_classes_state()
{
    auto s = test::labelled_state(-100, 100, 10);
    for (Integer i = 2; i <= 22; ++i)
        for (Integer j = 2; j <= 22; ++j)
            s->dichte_matrix(i, j) = static_cast<Single>((i * 7 + j * 3) % 9);
    return s;
}

std::unique_ptr<EvaluationState> all_levels_state()
{
    auto s = test::labelled_state(-50, 50, 5);  // n = 22 again, different counts
    for (Integer i = 2; i <= 22; ++i)
        for (Integer j = 2; j <= 22; ++j)
            s->dichte_matrix(i, j) = static_cast<Single>((i * j * 13) % 300);
    return s;
}

std::unique_ptr<EvaluationState> few_classes_state()
{
    auto s = test::labelled_state(-5, 5, 2);  // n = 7, no zero class, z = 71
    for (Integer i = 2; i <= 7; ++i)
        for (Integer j = 2; j <= 7; ++j)
            s->dichte_matrix(i, j) = static_cast<Single>(i * 100 + j);
    return s;
}

class RenderedMetafile : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::gui_application();
        set_decimal_separator(',');
        folder_ = fs::temp_directory_path()
                  / ("vordalix_wmf_" + std::to_string(::getpid()) + "_"
                     + ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "_"
                     + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override
    {
        if (!folder_.empty())
            fs::remove_all(folder_);
    }

    // Compares the reader's picture of the metafile of s with the bitmap of s inside every
    // cell and along both axis lines.
    static void compare_with_bitmap(EvaluationState& s, Integer count, const std::string& scaling,
                                    const QImage& rendered_image)
    {
        const QImage bitmap = bitmap_zeichnen(s, count, scaling);
        ASSERT_FALSE(rendered_image.isNull());
        const QImage rendered = rendered_image.convertToFormat(QImage::Format_RGB32);
        ASSERT_NEAR(rendered.width(), 535, 2);
        ASSERT_NEAR(rendered.height(), 525, 2);
        const double sx = rendered.width() / 535.0;
        const double sy = rendered.height() / 525.0;
        const auto rendered_at = [&](int x, int y) {
            return rendered.pixel(static_cast<int>(x * sx + 0.5), static_cast<int>(y * sy + 0.5)) & 0xFFFFFFu;
        };

        const DiagramGeometry g = diagram_geometry(s.matrix_groesse);
        const int inset = g.cell / 4;  // away from the edges and from an axis through the centre
        int cells = 0;
        for (Integer i = 2; i <= g.n; ++i)
            for (Integer j = 2; j <= g.n; ++j) {
                const Cell c = cell_of(g, i, j);
                for (const auto& [x, y] :
                     {std::pair{c.left + inset, c.top + inset}, std::pair{c.right - 1 - inset, c.bottom - 1 - inset}}) {
                    ASSERT_EQ(rendered_at(x, y), bitmap.pixel(x, y) & 0xFFFFFFu)
                        << "cell [" << i << ", " << j << "] at " << x << "," << y;
                    ++cells;
                }
            }
        EXPECT_EQ(cells, 2 * (g.n - 1) * (g.n - 1));

        // The axis lines: black in the bitmap, and black within a pixel across the line
        // in the rendering.
        const auto near_black = [&](int x, int y, int dx, int dy) {
            for (int d = -1; d <= 1; ++d)
                if (rendered_at(x + d * dx, y + d * dy) == 0)
                    return true;
            return false;
        };
        for (Integer k = 2; k <= g.n; ++k) {
            const Cell c = cell_of(g, k, k);
            const int y = c.top + inset;
            const int x = c.left + inset;
            ASSERT_EQ(bitmap.pixel(g.axis_x, y) & 0xFFFFFFu, 0u);
            ASSERT_TRUE(near_black(g.axis_x, y, 1, 0)) << "vertical axis at y = " << y;
            ASSERT_EQ(bitmap.pixel(x, g.axis_y) & 0xFFFFFFu, 0u);
            ASSERT_TRUE(near_black(x, g.axis_y, 0, 1)) << "horizontal axis at x = " << x;
        }
    }

    fs::path folder_;
};

class MetafileRenderedByLibwmf : public RenderedMetafile {
protected:
    void SetUp() override
    {
        RenderedMetafile::SetUp();
        wmf2gd_ = test::program_on_path("wmf2gd");
        if (!wmf2gd_)
            GTEST_FAIL() << "wmf2gd is missing: install the Debian package libwmf-bin";
    }

    // Writes the metafile of s, renders it with libwmf and compares it with the bitmap.
    void compare_rendering(EvaluationState& s, Integer count, const std::string& scaling)
    {
        const fs::path wmf = folder_ / "diagramm.wmf";
        save_metafile(metafile_zeichnen(s, count, scaling), wmf.string());
        compare_with_bitmap(s, count, scaling, rendered(wmf));
    }

    // Renders the file with libwmf into a PNG of at most 535 × 525.
    QImage rendered(const fs::path& wmf)
    {
        const std::string png = (folder_ / "diagramm.png").string();
        const std::string log_file = (folder_ / "wmf2gd.txt").string();
        const std::string command = "'" + wmf2gd_->string() + "' -t png --maxwidth=535 --maxheight=525 --maxpect -o '"
                                    + png + "' '" + wmf.string() + "' >'" + log_file + "' 2>&1";
        const int status = std::system(command.c_str());
        // libwmf only recommends its fonts; without them it can render nothing.
        EXPECT_EQ(status, 0) << command << "\n"
                             << file_text(log_file)
                             << "\nwmf2gd needs the fonts of the Debian package fonts-urw-base35";
        QImage image;
        EXPECT_TRUE(image.load(QString::fromStdString(png))) << png;
        return image;
    }

    std::optional<fs::path> wmf2gd_;
};

// LibreOffice opens each metafile as a drawing, the picture placed on a page by the
// size its header gives, and exports the page as a PNG at 96 dpi: the picture is the
// 535 × 525 pixels its grey frame bounds there. The office program starts slowly, so it
// converts the metafiles of all layouts at once.
class MetafileRenderedByLibreOffice : public RenderedMetafile {
protected:
    void SetUp() override
    {
        RenderedMetafile::SetUp();
        soffice_ = test::program_on_path("soffice");
        if (!soffice_)
            GTEST_FAIL() << "soffice is missing: install the Debian package " << test::office_draw_package;
    }

    std::optional<fs::path> soffice_;
};

// The part of the page the picture covers: the bounds of every pixel that is neither
// white nor transparent (the picture's frame is light grey), or a null image.
QImage picture_on_page(const QImage& page)
{
    const QImage argb = page.convertToFormat(QImage::Format_ARGB32);
    int left = argb.width(), top = argb.height(), right = -1, bottom = -1;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = argb.pixel(x, y);
            if (qAlpha(p) == 0 || (p & 0xFFFFFFu) == 0xFFFFFFu)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    if (right < left)
        return {};
    return argb.copy(left, top, right - left + 1, bottom - top + 1);
}

TEST_F(MetafileRenderedByLibwmf, EightGreyLevels) { compare_rendering(*many_classes_state(), 8, "Automatisch"); }

TEST_F(MetafileRenderedByLibwmf, AllGreyLevelsOfTheTable) { compare_rendering(*all_levels_state(), 256, "jedes 3."); }

TEST_F(MetafileRenderedByLibwmf, FewClassesAndColouredLevels)
{
    compare_rendering(*few_classes_state(), 2000, "Automatisch");
}

TEST_F(MetafileRenderedByLibreOffice, ShowsEveryLayoutAtItsSizeWithTheCellsOfTheBitmap)
{
    const struct {
        std::unique_ptr<EvaluationState> state;
        Integer count;
        std::string scaling;
    } layouts[] = {{many_classes_state(), 8, "Automatisch"},
                   {all_levels_state(), 256, "jedes 3."},
                   {few_classes_state(), 2000, "Automatisch"}};
    std::vector<fs::path> files;
    for (const auto& layout : layouts) {
        files.push_back(folder_ / ("diagramm" + std::to_string(files.size() + 1) + ".wmf"));
        save_metafile(metafile_zeichnen(*layout.state, layout.count, layout.scaling), files.back().string());
    }
    const test::OfficeConversion png = test::convert_with_office(*soffice_, files, "png", folder_ / "png", folder_);
    for (std::size_t k = 0; k < files.size(); ++k) {
        SCOPED_TRACE(files[k].filename().string());
        ASSERT_FALSE(png.results[k].empty()) << png.messages;
        QImage page;
        ASSERT_TRUE(page.load(QString::fromStdString(png.results[k].string()))) << png.messages;
        const QImage picture = picture_on_page(page);
        ASSERT_FALSE(picture.isNull()) << "a blank page";
        // 535 × 525 pixels at 96 dpi: 14.155 × 13.891 cm.
        EXPECT_NEAR(picture.width(), 535, 1);
        EXPECT_NEAR(picture.height(), 525, 1);
        compare_with_bitmap(*layouts[k].state, layouts[k].count, layouts[k].scaling, picture);
    }
}

}  // namespace
}  // namespace vordalix
