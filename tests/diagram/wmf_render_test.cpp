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

std::string file_text(const std::string& pfad)
{
    std::ifstream datei(pfad);
    std::stringstream text;
    text << datei.rdbuf();
    return text.str();
}

std::optional<fs::path> find_program(const std::string& name)
{
    const char* pfad = std::getenv("PATH");
    std::stringstream ordner(pfad != nullptr ? pfad : "/usr/bin:/bin");
    std::string eintrag;
    while (std::getline(ordner, eintrag, ':')) {
        const fs::path kandidat = fs::path(eintrag) / name;
        if (!eintrag.empty() && fs::exists(kandidat))
            return kandidat;
    }
    return std::nullopt;
}

class MetafileRenderedByLibwmf : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::gui_anwendung();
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
    QImage rendered_by_libwmf(EvaluationState& s, Integer anzahl, const std::string& skalierung)
    {
        const std::string wmf = (folder_ / "diagramm.wmf").string();
        const std::string png = (folder_ / "diagramm.png").string();
        const std::string meldungen = (folder_ / "wmf2gd.txt").string();
        metafile_speichern(metafile_zeichnen(s, anzahl, skalierung), wmf);
        const std::string befehl = "'" + wmf2gd_->string() +
                                   "' -t png --maxwidth=535 --maxheight=525 --maxpect -o '" + png + "' '" + wmf +
                                   "' >'" + meldungen + "' 2>&1";
        const int status = std::system(befehl.c_str());
        // libwmf only recommends its fonts; without them it can render nothing.
        EXPECT_EQ(status, 0) << befehl << "\n" << file_text(meldungen)
                             << "\nwmf2gd needs the fonts of the Debian package fonts-urw-base35";
        QImage bild;
        EXPECT_TRUE(bild.load(QString::fromStdString(png))) << png;
        return bild.convertToFormat(QImage::Format_RGB32);
    }

    // Compares the two pictures of s inside every cell and along both axis lines.
    void compare_with_bitmap(EvaluationState& s, Integer anzahl, const std::string& skalierung)
    {
        const QImage bitmap = bitmap_zeichnen(s, anzahl, skalierung);
        const QImage gerendert = rendered_by_libwmf(s, anzahl, skalierung);
        ASSERT_FALSE(gerendert.isNull());
        ASSERT_NEAR(gerendert.width(), 535, 2);
        ASSERT_NEAR(gerendert.height(), 525, 2);
        const double sx = gerendert.width() / 535.0;
        const double sy = gerendert.height() / 525.0;
        const auto dort = [&](int x, int y) {
            return gerendert.pixel(static_cast<int>(x * sx + 0.5), static_cast<int>(y * sy + 0.5)) & 0xFFFFFFu;
        };

        const DiagramGeometry g = diagramm_geometrie(s.matrix_groesse);
        const int rand = g.zelle / 4;  // away from the edges and from an axis through the centre
        int zellen = 0;
        for (Integer i = 2; i <= g.n; ++i)
            for (Integer j = 2; j <= g.n; ++j) {
                const Cell c = cell_of(g, i, j);
                for (const auto& [x, y] : {std::pair{c.links + rand, c.oben + rand},
                                           std::pair{c.rechts - 1 - rand, c.unten - 1 - rand}}) {
                    ASSERT_EQ(dort(x, y), bitmap.pixel(x, y) & 0xFFFFFFu)
                        << "cell [" << i << ", " << j << "] at " << x << "," << y;
                    ++zellen;
                }
            }
        EXPECT_EQ(zellen, 2 * (g.n - 1) * (g.n - 1));

        // The axis lines: black in the bitmap, and black within a pixel across the line
        // in the rendering.
        const auto schwarz_nahe = [&](int x, int y, int dx, int dy) {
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
            ASSERT_TRUE(schwarz_nahe(g.achse_x, y, 1, 0)) << "vertical axis at y = " << y;
            ASSERT_EQ(bitmap.pixel(x, g.achse_y) & 0xFFFFFFu, 0u);
            ASSERT_TRUE(schwarz_nahe(x, g.achse_y, 0, 1)) << "horizontal axis at x = " << x;
        }
    }

    std::optional<fs::path> wmf2gd_;
    fs::path folder_;
};

TEST_F(MetafileRenderedByLibwmf, EightGreyLevels)
{
    auto s = test::beschrifteter_zustand(-100, 100, 10);
    for (Integer i = 2; i <= 22; ++i)
        for (Integer j = 2; j <= 22; ++j)
            s->dichte_matrix(i, j) = static_cast<Single>((i * 7 + j * 3) % 9);
    compare_with_bitmap(*s, 8, "Automatisch");
}

TEST_F(MetafileRenderedByLibwmf, AllGreyLevelsOfTheTable)
{
    auto s = test::beschrifteter_zustand(-50, 50, 5);  // n = 22 again, different counts
    for (Integer i = 2; i <= 22; ++i)
        for (Integer j = 2; j <= 22; ++j)
            s->dichte_matrix(i, j) = static_cast<Single>((i * j * 13) % 300);
    compare_with_bitmap(*s, 256, "jedes 3.");
}

TEST_F(MetafileRenderedByLibwmf, FewClassesAndColouredLevels)
{
    auto s = test::beschrifteter_zustand(-5, 5, 2);  // n = 7, no zero class, z = 71
    for (Integer i = 2; i <= 7; ++i)
        for (Integer j = 2; j <= 7; ++j)
            s->dichte_matrix(i, j) = static_cast<Single>(i * 100 + j);
    compare_with_bitmap(*s, 2000, "Automatisch");
}

}  // namespace
}  // namespace vordalix
