// The figure for papers: SVG and PDF keep their text as text, the PNG has 300 dpi; the
// axis labels are rounded to the class width's decimals, the axes carry their titles with
// the unit N, the legend gives each level's counts, and the cells have the page's colours.
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <string>
#include <vector>

#include "diagram/figure_layout.h"
#include "diagram/grey_scale.h"
#include "diagram_fixture.h"
#include "diagram_qt/figure.h"
#include "gui_app.h"
#include "state/number_text.h"

namespace vordalix {
namespace {

TEST(FigureLayout, LabelsAreRoundedToTheClassWidthsDecimals)
{
    set_decimal_separator(',');
    const struct {
        long double width;
        int decimals;
    } widths[] = {{1, 0}, {0.5L, 1}, {0.1L, 1}, {0.25L, 2}, {0.2L, 1}, {2.5L, 1}, {0.001L, 3}, {1e-9L, 6}};
    for (const auto& b : widths)
        EXPECT_EQ(class_width_decimals(Real::from(b.width)), b.decimals) << static_cast<double>(b.width);
    const struct {
        Single value;
        int decimals;
        const char* text;
    } values[] = {{-0.300000011920929f, 1, "-0,3"}, {0.0f, 1, "0,0"}, {-0.0f, 0, "0"}, {-0.04f, 1, "0,0"},
                 {12.5f, 0, "12"},                 {99.5f, 1, "99,5"}, {-100.0f, 0, "-100"}};
    for (const auto& w : values)
        EXPECT_EQ(rounded_class_value(w.value, w.decimals), w.text) << w.value;
}

TEST(FigureLayout, TheLegendGivesTheCountsOfEachLevel)
{
    auto s = test::labelled_state(-2, 2, 1);
    s->anzahl_graustufen = 4;
    s->dichte_stufe = Real::from(2.5L);  // levels: 1–2, 3–5, 6–7, from 8
    const std::vector<LegendEntry> entries = legend(*s);
    std::vector<std::string> texte;
    for (const LegendEntry& e : entries)
        texte.push_back(e.text);
    EXPECT_EQ(texte, (std::vector<std::string>{"1 – 2", "3 – 5", "6 – 7", "ab 8"}));
    for (Integer l = 1; l <= 4; ++l)
        EXPECT_EQ(entries[static_cast<std::size_t>(l - 1)].colour, grey_level_colour(*s, l, 4));
}

class Figure : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::gui_application();
        set_decimal_separator(',');
        // Classes −0.3, 0, 0.3 on both axes (stored as the Singles nearest them).
        s = test::labelled_state(-0.3L, 0.3L, 0.3L);
        ASSERT_EQ(s->matrix_groesse, 4);
        s->dichte_matrix(3, 3) = 40;
        s->dichte_matrix(2, 4) = 10;
        s->dichte_matrix(4, 2) = 25;
    }
    std::unique_ptr<EvaluationState> s;
};

TEST_F(Figure, SvgAndPdfKeepTheirTextAsText)
{
    const std::string svg = figure_bytes(*s, 4, "Automatisch", "probe.txt", FigureFormat::svg);
    for (const char* text : {"width=\"85mm\"", "<title>probe.txt</title>", ">probe.txt</text>",
                             ">Kraftkomponente 1 in N</text>", ">Kraftkomponente 2 in N</text>", ">-0,3</text>",
                             ">0,3</text>", ">1 – 10</text>", ">ab 31</text>"})
        EXPECT_NE(svg.find(text), std::string::npos) << text;
    // No label with every digit of its Single.
    EXPECT_EQ(svg.find("0,300000011920929"), std::string::npos);

    const std::string pdf = figure_bytes(*s, 4, "Automatisch", "probe.txt", FigureFormat::pdf);
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.find("/MediaBox [0 0 241"), std::string::npos);  // 85 mm are 241 points
    EXPECT_NE(pdf.find("/FontFile"), std::string::npos) << "the text is embedded as text";
}

TEST_F(Figure, PngHas300DpiAndTheCellsColoursOfThePage)
{
    const std::string png = figure_bytes(*s, 4, "Automatisch", "probe.txt", FigureFormat::png);
    QImage image;
    ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG"));
    EXPECT_EQ(image.width(), 1004);
    EXPECT_EQ(image.dotsPerMeterX(), 11811);
    // The plot spans 64 mm from 15 mm left and 8 mm down: three classes of 64/3 mm. Each
    // cell is probed a quarter cell from its top left corner, off the axis cross.
    const double px = 300.0 / 25.4, cell = 64.0 / 3;
    auto middle = [&](Integer i, Integer j) {
        return image.pixel(static_cast<int>((15 + (static_cast<double>(i) - 1.75) * cell) * px),
                          static_cast<int>((8 + (static_cast<double>(j) - 1.75) * cell) * px));
    };
    for (const auto& [i, j] : {std::pair<Integer, Integer>{3, 3}, {2, 4}, {4, 2}}) {
        const auto colour = cell_colour(*s, s->dichte_matrix(i, j));
        ASSERT_TRUE(colour.has_value());
        const QRgb expected = qRgb(static_cast<int>(*colour & 0xFF), static_cast<int>((*colour >> 8) & 0xFF),
                                   static_cast<int>((*colour >> 16) & 0xFF));
        EXPECT_EQ(middle(i, j), expected) << i << "," << j;
    }
    EXPECT_EQ(middle(4, 4), qRgb(255, 255, 255)) << "an empty cell stays white";
    EXPECT_NE(middle(4, 2), middle(3, 3)) << "two levels, two greys";
}

TEST(FigureFormat, FromTheExtension)
{
    const struct {
        const char* name;
        bool known;
        FigureFormat format;
    } cases[] = {{"a.svg", true, FigureFormat::svg}, {"/x/b.PDF", true, FigureFormat::pdf},
                  {"c.Png", true, FigureFormat::png}, {"d.jpg", false, FigureFormat::svg},
                  {"ohne", false, FigureFormat::svg}};
    for (const auto& f : cases) {
        FigureFormat format = FigureFormat::svg;
        EXPECT_EQ(figure_format_of(f.name, format), f.known) << f.name;
        if (f.known) {
            EXPECT_EQ(format, f.format) << f.name;
        }
    }
}

}  // namespace
}  // namespace vordalix
