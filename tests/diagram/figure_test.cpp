// SPDX-License-Identifier: MIT
// The figure for papers: SVG and PDF keep their text as text, the PNG has 300 dpi; the
// axis labels name class values exactly and never overlap, the axis lines mark force 0,
// the axes carry their titles with the unit N, the legend gives each level's counts in a
// bounded number of rows, and the cells have the page's colours.
#include <gtest/gtest.h>

#include <QtCore/QXmlStreamReader>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "diagram/figure_layout.h"
#include "diagram/grey_scale.h"
#include "diagram_fixture.h"
#include "diagram_qt/figure.h"
#include "evaluation/density_matrix.h"
#include "gui_app.h"
#include "state/checked_arithmetic.h"
#include "state/number_text.h"

namespace vordalix {
namespace {

TEST(FigureLayout, TheLegendGivesTheCountsOfEachLevel)
{
    auto s = test::labelled_state(-2, 2, 1);
    s->anzahl_graustufen = 4;
    s->dichte_stufe = Real::from(2.5L);  // levels: 1–2, 3–5, 6–7, from 8
    const std::vector<LegendEntry> entries = legend(*s);
    std::vector<std::string> texts;
    for (const LegendEntry& e : entries)
        texts.push_back(e.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"1 – 2", "3 – 5", "6 – 7", "ab 8"}));
    for (Integer l = 1; l <= 4; ++l)
        EXPECT_EQ(entries[static_cast<std::size_t>(l - 1)].colour, grey_level_colour(*s, l, 4));
}

// A state whose classes are labelled as a run labels them: by repeated addition of the
// class width, which leaves residues such as 2,27e-12 for the class of 0.
std::unique_ptr<EvaluationState> run_labelled_state(Extended min, Extended max, Extended width)
{
    auto s = make_evaluation_state();
    s->dichte_min = Real::from(min);
    s->dichte_max = Real::from(max);
    s->dichte_schrittweite = Real::from(width);
    s->matrix_groesse = compute_matrix_size(s->dichte_min, s->dichte_max, s->dichte_schrittweite);
    dichte_matrix_beschriften(*s);
    s->anzahl_datenpunkte_pro_kanal = 1000;
    graustufen_berechnen(*s);
    return s;
}

// The texts of a plan's labels on one axis, in drawing order (left to right, top
// down): the texts that stand a tick and a gap from the plot at a labelled class.
std::vector<std::string> label_texts_of(const FigurePlan& plan, bool x_axis)
{
    std::vector<std::string> texts;
    for (const std::size_t k : x_axis ? plan.x_labels : plan.y_labels) {
        const double centre = (x_axis ? plan.plot.left() : plan.plot.top())
                              + (static_cast<double>(k) + 0.5) * plan.cell;
        for (const FigureText& t : plan.texts) {
            const bool beside = x_axis ? std::fabs(t.box.top() - (plan.plot.bottom() + 18)) < 1
                                       : std::fabs(t.box.right() - (plan.plot.left() - 18)) < 1;
            if (beside && std::fabs((x_axis ? t.box.center().x() : t.box.center().y()) - centre) < 0.5)
                texts.push_back(t.text.toStdString());
        }
    }
    return texts;
}

std::string joined(const std::vector<std::string>& texts)
{
    std::string line;
    for (const std::string& t : texts)
        line += (line.empty() ? "" : " ") + t;
    return line;
}

// The axis titles as the plan sets them, each part in brackets, the raised exponent
// marked with "^": "[Kraftkomponente 1 in 10] ^[−4] [ N]".
std::string axis_titles_of(const FigurePlan& plan)
{
    std::string line;
    for (const FigureText& t : plan.texts) {
        const bool exponent = std::fabs(t.points - 6) < 1e-9;
        if (t.text.startsWith(QStringLiteral("Kraftkomponente")) || t.text == QStringLiteral(" N") || exponent)
            line += std::string(line.empty() ? "" : " ") + (exponent ? "^" : "") + "[" + t.text.toStdString() + "]";
    }
    return line;
}

// Golden label lists of class layouts the labels were not tuned on, labelled as a run
// labels them: the labels name their classes (the residue of the class 0 reads "0"),
// stand symmetric about 0 where the classes do, label both signs, write the minus sign
// U+2212, and give very large and very small classes a common power of ten in the axis
// titles. How many labels fit follows from the font's measures: half of each label's
// width on either side of its class, up to eleven labels.
TEST(FigureLabels, GoldenListsOfHeldOutLayouts)
{
    test::gui_application();
    set_decimal_separator(',');
    const std::string fixed = "[Kraftkomponente 1 in N] [Kraftkomponente 2 in N]";
    const struct {
        long double min, max, width;
        const char* x;
        const char* y;
        std::string titles;
    } cases[] = {
        // 20 classes, 0 the border of the two in the middle.
        {-9.5L, 9.5L, 1, "−7,5 −2,5 2,5 7,5", "9,5 7,5 5,5 3,5 1,5 −1,5 −3,5 −5,5 −7,5 −9,5", fixed},
        // 20 classes from −1 to 0,9; the class 0 holds 1,1368684e-12.
        {-1, 1, 0.1L, "−1 −0,5 0 0,5", "0,8 0,6 0,4 0,2 0 −0,2 −0,4 −0,6 −0,8 −1", fixed},
        {-2, 2, 0.2L, "−2 −1 0 1", "1,6 1,2 0,8 0,4 0 −0,4 −0,8 −1,2 −1,6 −2", fixed},
        // 21 classes: eleven labels on the y axis, every second class.
        {-1e-4L, 1e-4L, 1e-5L, "−1 −0,5 0 0,5 1", "1 0,8 0,6 0,4 0,2 0 −0,2 −0,4 −0,6 −0,8 −1",
         "[Kraftkomponente 1 in 10] ^[−4] [ N] [Kraftkomponente 2 in 10] ^[−4] [ N]"},
        {-1e-3L, 1e-3L, 1e-5L, "−1 −0,5 0 0,5", "0,8 0,6 0,4 0,2 0 −0,2 −0,4 −0,6 −0,8 −1",
         "[Kraftkomponente 1 in 10] ^[−3] [ N] [Kraftkomponente 2 in 10] ^[−3] [ N]"},
        {-5e6L, 5e6L, 1e5L, "−5 −4 −3 −2 −1 0 1 2 3 4 5", "5 4 3 2 1 0 −1 −2 −3 −4 −5",
         "[Kraftkomponente 1 in 10] ^[6] [ N] [Kraftkomponente 2 in 10] ^[6] [ N]"},
        // Two classes, 0 their border.
        {-1, 1, 2, "−1 1", "1 −1", fixed},
        // Not symmetric: every fifth class from 0, and the side of 0 with three classes
        // gets its outermost one.
        {-3, 30, 1, "−3 0 5 10 15 20 25 30", "30 25 20 15 10 5 0 −3", fixed},
        {-3.5L, 9.5L, 1, "−3,5 −1,5 1,5 3,5 5,5 7,5 9,5", "9,5 7,5 5,5 3,5 1,5 −1,5 −3,5", fixed},
    };
    for (const auto& c : cases) {
        const std::string name = std::to_string(static_cast<double>(c.min)) + " by "
                                 + std::to_string(static_cast<double>(c.width));
        const auto s = run_labelled_state(c.min, c.max, c.width);
        const FigurePlan plan = figure_plan(*s, "probe.txt", Language::german);
        EXPECT_EQ(joined(label_texts_of(plan, true)), c.x) << name;
        EXPECT_EQ(joined(label_texts_of(plan, false)), c.y) << name;
        EXPECT_EQ(axis_titles_of(plan), c.titles) << name;
    }
}

// The notation of an axis and its labels, from the class values alone.
TEST(FigureLayout, AClassLabelRoundsItsValueToTheDecimalsThatTellTheClassesApart)
{
    set_decimal_separator(',');
    const struct {
        std::vector<Single> values;
        long double width;
        int power;
        int decimals;
        const char* texts;
    } cases[] = {
        {{-0.3f, 0.0f, 0.3f}, 0.3L, 0, 1, "−0,3 0 0,3"},
        {{-1.5f, -0.5f, 0.5f, 1.5f}, 1, 0, 1, "−1,5 −0,5 0,5 1,5"},
        {{8.0f, 8.5f, 9.0f}, 0.5L, 0, 1, "8 8,5 9"},
        {{-0.0f, 1.0f}, 1, 0, 0, "0 1"},
        // The Single nearest 12,3456 and its neighbours: four decimals, not fifteen digits.
        {{store_single(12.3456L), store_single(12.3466L), store_single(12.3476L)},
         0.001L,
         0,
         4,
         "12,3456 12,3466 12,3476"},
        // A residue far below a thousandth of the class width reads 0.
        {{-0.2f, store_single(2.2737368e-12L), 0.2f}, 0.2L, 0, 1, "−0,2 0 0,2"},
        {{-0.25f, store_single(-1e-4L), 0.25f}, 0.25L, 0, 2, "−0,25 0 0,25"},
        // Two thousandths of the class width are a value of its own.
        {{-0.25f, store_single(5e-4L), 0.25f}, 0.25L, 0, 4, "−0,25 0,0005 0,25"},
        // The Single nearest 0,01 is fixed point; from 100000 on, and below 0,001, a power.
        {{store_single(-0.01L), 0.0f, store_single(0.01L)}, 0.01L, 0, 2, "−0,01 0 0,01"},
        {{-99999.0f, 0.0f, 99999.0f}, 99999, 0, 0, "−99999 0 99999"},
        {{-100000.0f, 0.0f, 100000.0f}, 100000, 5, 0, "−1 0 1"},
        {{store_single(-2.5e6L), 0.0f, store_single(2.5e6L)}, 2.5e6L, 6, 1, "−2,5 0 2,5"},
        {{store_single(-1e-3L), store_single(-5e-4L), 0.0f}, 5e-4L, -3, 1, "−1 −0,5 0"},
        {{store_single(9e-5L), store_single(1e-4L), store_single(1.1e-4L)}, 1e-5L, -4, 1, "0,9 1 1,1"},
    };
    for (const auto& c : cases) {
        const AxisNotation notation = axis_notation(c.values, Real::from(c.width));
        std::vector<std::string> texts;
        std::vector<std::string> english;
        for (const Single v : c.values) {
            texts.push_back(class_label_text(v, notation, Language::german));
            english.push_back(class_label_text(v, notation, Language::english));
        }
        EXPECT_EQ(notation.power, c.power) << c.texts;
        EXPECT_EQ(notation.decimals, c.decimals) << c.texts;
        EXPECT_EQ(joined(texts), c.texts);
        // An English figure has the point, whatever the program's separator.
        std::string with_point = c.texts;
        std::replace(with_point.begin(), with_point.end(), ',', '.');
        EXPECT_EQ(joined(english), with_point);
    }
    EXPECT_EQ(exponent_text(6), "6");
    EXPECT_EQ(exponent_text(-12), "−12");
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
    // 75 of the 82 evaluated pairs are in the cells; the legend names the other 7.
    s->anzahl_messpunkte_pro_kanal = 82;
    s->uncounted_pairs = 7;
    const std::string svg = figure_bytes(*s, 4, "Automatisch", "probe.txt", FigureFormat::svg, Language::german);
    for (const char* text : {"width=\"85mm\"", "<title>probe.txt</title>", ">probe.txt</text>",
                             ">Kraftkomponente 1 in N</text>", ">Kraftkomponente 2 in N</text>", ">−0,3</text>",
                             ">0,3</text>", ">1 – 10</text>", ">ab 31</text>", ">Nicht gezählt: 7 von 82"})
        EXPECT_NE(svg.find(text), std::string::npos) << text;
    // No label with every digit of its Single, none with the hyphen-minus.
    EXPECT_EQ(svg.find("0,300000011920929"), std::string::npos);
    EXPECT_EQ(svg.find(">-"), std::string::npos);

    const std::string pdf = figure_bytes(*s, 4, "Automatisch", "probe.txt", FigureFormat::pdf, Language::german);
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.find("/FontFile"), std::string::npos) << "the text is embedded as text";
}

// The figure's language decides its texts and its decimal separator, whatever the
// program's own separator is.
TEST_F(Figure, TheFiguresLanguageGivesItsTextsAndSeparator)
{
    s->anzahl_messpunkte_pro_kanal = 82;
    s->uncounted_pairs = 7;
    const struct {
        Language language;
        char program_separator;
        std::vector<const char*> present;
        std::vector<const char*> absent;
    } cases[] = {
        {Language::english,
         ',',
         {">Force component 1 in N</text>", ">Force component 2 in N</text>", ">−0.3</text>", ">0.3</text>",
          ">Force pairs per cell</text>", ">1 – 10</text>", ">31 or more</text>", ">Not counted: 7 of 82 force pairs"},
         {">−0,3</text>", "Kraft", ">ab ", "Nicht gezählt", "<desc>Dichtediagramm"}},
        {Language::german,
         '.',
         {">Kraftkomponente 1 in N</text>", ">−0,3</text>", ">0,3</text>", ">Anzahl der Kraftpaare je Zelle</text>",
          ">ab 31</text>", ">Nicht gezählt: 7 von 82 Kraftpaaren"},
         {">−0.3</text>", "Force", "or more"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language == Language::german ? "German" : "English");
        set_decimal_separator(c.program_separator);
        const std::string svg = figure_bytes(*s, 4, "Automatisch", "probe.txt", FigureFormat::svg, c.language);
        for (const char* text : c.present)
            EXPECT_NE(svg.find(text), std::string::npos) << text;
        for (const char* text : c.absent)
            EXPECT_EQ(svg.find(text), std::string::npos) << text;
    }
}

TEST_F(Figure, PngHas300DpiAndTheCellsColoursOfThePage)
{
    const std::string png = figure_bytes(*s, 4, "Automatisch", "probe.txt", FigureFormat::png, Language::german);
    QImage image;
    ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG"));
    EXPECT_EQ(image.width(), 1004);
    EXPECT_EQ(image.dotsPerMeterX(), 11811);
    // The plot spans 60 mm from 18 mm left and 8 mm down: three classes of 20 mm. Each
    // cell is probed a quarter cell from its top left corner, off the axis cross.
    const double px = 300.0 / 25.4, cell = 20;
    auto middle = [&](Integer i, Integer j) {
        return image.pixel(static_cast<int>((18 + (static_cast<double>(i) - 1.75) * cell) * px),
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

// The figure's 8-point font as the figure measures it: 254 dots per inch, one a tenth of a millimetre.
QFontMetricsF figure_metrics(double points)
{
    static QImage device = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(10000);
        i.setDotsPerMeterY(10000);
        return i;
    }();
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(points);
    return QFontMetricsF(font, &device);
}

// Every text's box is as long as the font's metrics measure it, lies on the page and
// overlaps no other text.
void expect_texts_apart_and_on_the_page(const FigurePlan& plan, const std::string& name)
{
    const QRectF page(0, 0, figure_width, figure_height);
    for (std::size_t a = 0; a < plan.texts.size(); ++a) {
        const FigureText& t = plan.texts[a];
        const double length = figure_metrics(t.points).horizontalAdvance(t.text);
        EXPECT_NEAR(t.turned ? t.box.height() : t.box.width(), length, 1e-6) << name << ": " << t.text.toStdString();
        EXPECT_TRUE(page.contains(t.box)) << name << ": " << t.text.toStdString() << " leaves the page";
        for (std::size_t b = a + 1; b < plan.texts.size(); ++b)
            EXPECT_FALSE(t.box.intersects(plan.texts[b].box))
                << name << ": " << t.text.toStdString() << " overlaps " << plan.texts[b].text.toStdString();
    }
}

// The value a label names, read back in its axis's notation: "−0,5" in 10^−4 N is −0.5e-4.
long double label_value(std::string text, int power)
{
    const std::string minus = "\u2212";
    if (text.rfind(minus, 0) == 0)
        text.replace(0, minus.size(), "-");
    std::replace(text.begin(), text.end(), ',', '.');
    return std::strtold(text.c_str(), nullptr) * std::pow(10.0L, static_cast<long double>(power));
}

// At every class count, for class values short, long and far from 0: the plot keeps its
// size; at most eleven labels per axis, each naming its class's value to within a
// thousandth of the class width (or the Single's precision), with the minus sign
// U+2212 and without an exponent; labels symmetric about 0 where the classes are; no
// two texts overlap by the font's metrics and every text stays on the page; y labels
// too wide for the room left of the plot turn to read upward; the axis lines at force 0
// only.
TEST(FigureLabels, NameTheirClassesAndNeverOverlapAtEveryClassCount)
{
    test::gui_application();
    set_decimal_separator(',');
    const struct {
        Integer classes;
        long double min;
        long double width;
        std::optional<double> zero;  // where force 0 lies, in classes from the start
        bool turned = false;         // the y labels read upward
    } cases[] = {
        {1, 0, 1, 0.5},                            // one class, 0 its centre
        {2, -0.5L, 1, 1.0},                        // 0 the border between the two
        {5, -1, 0.5L, 2.5},                        // 0 the middle class
        {21, -1, 0.1L, 10.5},                      // 0,1 is not exact: the middle class's value lies near 0
        {64, -0.4921875L, 0.015625L, 32.0, true},  // "−0,49219": within a thousandth of 1/64
        {100, 12.3456L, 0.001L, std::nullopt},
        {200, -99.5L, 1, 100.0},
        {200, -0.000995L, 0.00001L, 100.0},  // in 10^−3 N
        {200, 10000.5L, 1, std::nullopt},
        {200, -1000, 0.25L, std::nullopt},  // 0 beyond the last class
        {199, -4950000, 50000, 99.5},       // in 10^6 N
        {200, -10000.5L, 1, std::nullopt, true},
        {100, 0.99L, 0.000001L, std::nullopt, true},
    };
    const QRectF plot_of_every_figure =
        figure_plan(*test::labelled_state(-1, 1, 1), "probe.txt", Language::german).plot;
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.classes) + " classes from "
                                 + std::to_string(static_cast<double>(c.min));
        // The range half a class beyond the last class value, so that no rounding loses it.
        auto s = test::labelled_state(c.min, c.min + (static_cast<long double>(c.classes) - 0.5L) * c.width, c.width);
        ASSERT_EQ(s->matrix_groesse, c.classes + 1) << name;
        const FigurePlan plan = figure_plan(*s, "probe.txt", Language::german);
        const QRectF& plot = plan.plot;
        EXPECT_EQ(plot, plot_of_every_figure) << name;
        EXPECT_NEAR(plan.cell * static_cast<double>(c.classes), plot.width(), 1e-6) << name;

        std::vector<Single> xs;
        for (Integer k = 2; k <= c.classes + 1; ++k)
            xs.push_back(s->dichte_matrix(k, 1));
        const AxisNotation notation = axis_notation(xs, s->dichte_schrittweite);
        bool symmetric = true;
        for (std::size_t k = 0; k < xs.size(); ++k)
            symmetric = symmetric && std::fabs(xs[k] + xs[xs.size() - 1 - k]) <= c.width / 1000;

        for (const bool x_axis : {true, false}) {
            const std::vector<std::size_t>& labels = x_axis ? plan.x_labels : plan.y_labels;
            const std::vector<std::string> texts = label_texts_of(plan, x_axis);
            const std::string axis = name + (x_axis ? ", x" : ", y");
            EXPECT_GE(labels.size(), 1u) << axis;
            EXPECT_LE(labels.size(), 11u) << axis;
            ASSERT_EQ(texts.size(), labels.size()) << axis << ": a label not at its class";
            for (std::size_t l = 0; l < labels.size(); ++l) {
                const Integer index = static_cast<Integer>(labels[l]) + 2;
                const Single value = x_axis ? s->dichte_matrix(index, 1) : s->dichte_matrix(1, index);
                const long double tolerance = std::max(c.width / 1000, std::fabs(value) * 0x1p-23L);
                EXPECT_LE(std::fabs(label_value(texts[l], notation.power) - value), tolerance * 1.000001L)
                    << axis << ": " << texts[l] << " for " << value;
                EXPECT_EQ(texts[l].find_first_of("-eE"), std::string::npos) << axis << ": " << texts[l];
                if (symmetric) {
                    const std::size_t opposite = xs.size() - 1 - labels[l];
                    EXPECT_NE(std::find(labels.begin(), labels.end(), opposite), labels.end())
                        << axis << ": " << texts[l] << " has no label opposite";
                }
            }
        }
        for (const FigureText& t : plan.texts) {
            if (std::fabs(t.box.right() - (plot.left() - 18)) < 1) {
                EXPECT_EQ(t.turned, c.turned) << name << ": " << t.text.toStdString();
            }
        }

        expect_texts_apart_and_on_the_page(plan, name);

        if (c.zero) {
            ASSERT_TRUE(plan.zero_x.has_value()) << name;
            ASSERT_TRUE(plan.zero_y.has_value()) << name;
            EXPECT_NEAR(*plan.zero_x, plot.left() + *c.zero * plan.cell, 1e-3) << name;
            EXPECT_NEAR(*plan.zero_y, plot.top() + (static_cast<double>(c.classes) - *c.zero) * plan.cell, 1e-3)
                << name;
        } else {
            EXPECT_FALSE(plan.zero_x.has_value()) << name;
            EXPECT_FALSE(plan.zero_y.has_value()) << name;
        }
    }
}

// The counts a legend row covers: "a", "a – b" or "ab a" (then no upper end).
struct CountRange {
    long long low = 0;
    std::optional<long long> high;
};
CountRange count_range(const std::string& text)
{
    CountRange r;
    if (text.rfind("ab ", 0) == 0) {
        r.low = std::stoll(text.substr(3));
        return r;
    }
    const std::size_t dash = text.find(" – ");
    r.low = std::stoll(text.substr(0, dash));
    r.high = dash == std::string::npos ? r.low : std::stoll(text.substr(dash + 5));
    return r;
}

// However many grey levels: a bounded number of rows that cover the counts from 1 up
// without a gap, each row showing the greys of its first and last level.
TEST(FigureLegendRows, AreBoundedAndCoverEveryCountWhateverTheLevelCount)
{
    auto s = test::labelled_state(-2, 2, 1);
    s->anzahl_datenpunkte_pro_kanal = 1000000;
    s->dichte_matrix(2, 2) = 1;
    s->dichte_matrix(3, 3) = 9;
    s->dichte_matrix(4, 4) = 777;
    s->dichte_matrix(5, 5) = 654321;
    for (const Integer count :
         {Integer{4}, Integer{12}, Integer{13}, Integer{300}, Integer{100000}, Integer{2147483647}}) {
        s->anzahl_graustufen = count;
        dichte_stufe_berechnen(*s);
        const std::vector<LegendEntry> entries = legend(*s);
        ASSERT_FALSE(entries.empty()) << count;
        EXPECT_LE(entries.size(), legend_rows_default) << count;
        long long next = 1;
        for (std::size_t k = 0; k < entries.size(); ++k) {
            const CountRange r = count_range(entries[k].text);
            EXPECT_EQ(r.low, next) << count << ": " << entries[k].text;
            EXPECT_EQ(r.high.has_value(), k + 1 < entries.size()) << count << ": " << entries[k].text;
            if (r.high) {
                EXPECT_GE(*r.high, r.low) << count << ": " << entries[k].text;
                next = *r.high + 1;
            }
        }
        EXPECT_EQ(entries.front().colour, grey_level_colour(*s, 1, count)) << count;
        EXPECT_EQ(entries.back().last_colour, grey_level_colour(*s, count, count)) << count;
        // Every count is painted in a colour the row covering it shows at one of its ends
        // or between them: its level lies within the row's levels.
        for (const Single v : {1.0f, 9.0f, 777.0f, 654321.0f}) {
            const auto colour = cell_colour(*s, v);
            ASSERT_TRUE(colour.has_value());
            bool covered = false;
            for (const LegendEntry& e : entries) {
                const CountRange r = count_range(e.text);
                if (v >= static_cast<float>(r.low) && (!r.high || v <= static_cast<float>(*r.high)))
                    covered = true;
            }
            EXPECT_TRUE(covered) << count << ": " << v;
        }
    }
}

// Every inner cell with the same count: the step is 0 and every count is painted in the
// last level, which the legend says in one row.
TEST(FigureLegendRows, AStepOfZeroGivesOneRowForEveryCount)
{
    auto s = test::labelled_state(0, 0, 1);
    s->dichte_matrix(2, 2) = 7;
    s->anzahl_graustufen = 8;
    s->anzahl_datenpunkte_pro_kanal = 7;
    dichte_stufe_berechnen(*s);
    ASSERT_EQ(s->dichte_stufe.value(), 0.0L);
    const std::vector<LegendEntry> entries = legend(*s);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text, "ab 1");
    EXPECT_EQ(entries[0].colour, cell_colour(*s, 7).value());
}

TEST(FigureLegendRows, TheLargestLevelCountDrawsAFigureWithABoundedLegend)
{
    test::gui_application();
    set_decimal_separator(',');
    auto s = test::labelled_state(-2, 2, 1);
    s->anzahl_datenpunkte_pro_kanal = 1000000;
    s->dichte_matrix(3, 3) = 500000;
    s->dichte_matrix(2, 5) = 3;
    for (const FigureFormat format : {FigureFormat::svg, FigureFormat::pdf, FigureFormat::png}) {
        const std::string bytes = figure_bytes(*s, 2147483647, "Automatisch", "probe.txt", format, Language::german);
        EXPECT_GT(bytes.size(), 1000u);
    }
    const FigurePlan plan = figure_plan(*s, "probe.txt", Language::german);
    EXPECT_LE(plan.legend.entries.size(), legend_rows_default);
    EXPECT_EQ(plan.swatches.size(), plan.legend.entries.size());
    EXPECT_EQ(plan.legend.heading, "Anzahl der Kraftpaare je Zelle (Stufen gruppiert)");
    expect_texts_apart_and_on_the_page(plan, "2147483647 levels");
    // A name as long as a file system allows stays on the page as well.
    expect_texts_apart_and_on_the_page(figure_plan(*s, std::string(251, 'W') + ".txt", Language::german), "long title");
    for (const QRectF& swatch : plan.swatches)
        EXPECT_LE(swatch.bottom(), figure_height);
}

// Two classes of width 2 with the same count: every cell is black, and the axis lines
// at force 0 (the border of the two classes) stand on a light casing that keeps them
// visible: black in their middle, white beside them, black cells beyond.
TEST(FigureAxisLines, StayVisibleOverBlackCells)
{
    test::gui_application();
    set_decimal_separator(',');
    auto s = test::labelled_state(-1, 1, 2);
    ASSERT_EQ(s->matrix_groesse, 3);
    test::all_cells(*s, 50);
    const FigurePlan plan = figure_plan(*s, "probe.txt", Language::german);
    ASSERT_TRUE(plan.zero_x.has_value());
    ASSERT_TRUE(plan.zero_y.has_value());
    const std::string png = figure_bytes(*s, 8, "Automatisch", "probe.txt", FigureFormat::png, Language::german);
    QImage image;
    ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG"));
    // Tenths of a millimetre to pixels of 300 dpi.
    const auto at = [&](double x, double y) {
        return qGray(image.pixel(static_cast<int>(x * 300 / 254), static_cast<int>(y * 300 / 254)));
    };
    const double x = *plan.zero_x, y = *plan.zero_y, along = plan.plot.top() + plan.plot.height() / 4;
    EXPECT_LT(at(x, along), 64) << "the vertical axis line";
    EXPECT_GT(at(x + 2.2, along), 192) << "its casing";
    EXPECT_GT(at(x - 2.2, along), 192) << "its casing";
    EXPECT_LT(at(x + 8, along), 64) << "a black cell";
    const double across = plan.plot.left() + plan.plot.width() / 4;
    EXPECT_LT(at(across, y), 64) << "the horizontal axis line";
    EXPECT_GT(at(across, y + 2.2), 192) << "its casing";
    EXPECT_LT(at(across, y - 8), 64) << "a black cell";
}

// The heading says "(Stufen gruppiert)" exactly when a row covers several grey levels:
// up to twelve levels get a row each, more are grouped.
TEST(FigureLegendRows, TheHeadingSaysGroupedOnlyOverAGroupedLegend)
{
    test::gui_application();
    set_decimal_separator(',');
    auto s = test::labelled_state(-2, 2, 1);
    s->anzahl_datenpunkte_pro_kanal = 1000;
    s->dichte_matrix(3, 3) = 300;
    s->dichte_matrix(2, 5) = 1;
    const struct {
        Integer count;
        bool grouped;
    } cases[] = {{1, false}, {4, false}, {12, false}, {13, true}, {300, true}};
    for (const auto& c : cases) {
        s->anzahl_graustufen = c.count;
        dichte_stufe_berechnen(*s);
        const FigurePlan plan = figure_plan(*s, "probe.txt", Language::german);
        const bool rows_cover_several_levels = std::any_of(
            plan.legend.entries.begin(), plan.legend.entries.end(),
            [](const LegendEntry& e) { return e.colour != e.last_colour; });
        EXPECT_EQ(rows_cover_several_levels, c.grouped) << c.count;
        EXPECT_EQ(plan.legend.heading,
                  std::string("Anzahl der Kraftpaare je Zelle") + (c.grouped ? " (Stufen gruppiert)" : ""))
            << c.count;
        EXPECT_EQ(figure_legend(*s, legend_rows_default, Language::german).heading, plan.legend.heading) << c.count;
    }
}

// The PDF's content streams, inflated.
std::vector<std::string> pdf_contents(const std::string& pdf)
{
    std::vector<std::string> contents;
    for (std::size_t at = pdf.find("stream\n"); at != std::string::npos; at = pdf.find("stream\n", at + 1)) {
        const std::size_t begin = at + 7;
        const std::size_t end = pdf.find("endstream", begin);
        if (end == std::string::npos)
            break;
        // qUncompress takes the expected length first; it grows its buffer when that is short.
        QByteArray packed("\x00\x01\x00\x00", 4);
        packed += QByteArray::fromStdString(pdf.substr(begin, end - begin));
        contents.push_back(qUncompress(packed).toStdString());
    }
    return contents;
}

// A PDF whose cross-reference table names the offset of every object and whose
// startxref names the table: readers find every object where the table says.
void expect_whole_pdf(const std::string& pdf)
{
    const std::size_t start_key = pdf.rfind("startxref\n");
    ASSERT_NE(start_key, std::string::npos);
    const auto table = static_cast<std::size_t>(std::atoll(pdf.c_str() + start_key + 10));
    ASSERT_EQ(pdf.compare(table, 5, "xref\n"), 0);
    std::size_t line = pdf.find('\n', table + 5) + 1;
    const long long entries = std::atoll(pdf.c_str() + pdf.find(' ', table + 5) + 1);
    ASSERT_GT(entries, 2);
    for (long long k = 0; k < entries; ++k, line += 20) {
        if (pdf[line + 17] != 'n')
            continue;
        const auto offset = static_cast<std::size_t>(std::atoll(pdf.c_str() + line));
        const std::string object = std::to_string(k) + " 0 obj";
        EXPECT_EQ(pdf.compare(offset, object.size(), object), 0) << "object " << k << " at " << offset;
    }
}

// A title with markup, quotes and control bytes: the SVG stays well-formed XML with the
// name readable in its title and its text; the PDF's metadata carries it whole.
TEST(FigureText, EveryTextIsEscapedAndTheFontsAreExact)
{
    test::gui_application();
    set_decimal_separator(',');
    auto s = test::labelled_state(-0.3L, 0.3L, 0.3L);
    s->dichte_matrix(3, 3) = 4;
    const std::string title = "a&b<c>\"d'\x01\x1B]x\n\xEF\xBF\xBE.txt";
    const QString visible = QStringLiteral("a&b<c>\"d'\u2401\u241B]x\u240A\uFFFD.txt");
    const std::string svg = figure_bytes(*s, 4, "Automatisch", title, FigureFormat::svg, Language::german);
    QXmlStreamReader xml(QByteArray::fromStdString(svg));
    QString document_title;
    QString title_text;  // the 9-point runs, split where the font falls back
    std::vector<QString> texts;
    int text_elements = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QStringLiteral("title")) {
            document_title = xml.readElementText();
        } else if (xml.name() == QStringLiteral("text")) {
            ++text_elements;
            const QXmlStreamAttributes attributes = xml.attributes();
            EXPECT_EQ(attributes.value(QStringLiteral("font-family")).toString().toStdString(),
                      "Liberation Sans, Arial, Helvetica, sans-serif");
            const double size = attributes.value(QStringLiteral("font-size")).toDouble();
            const QString text = xml.readElementText();
            // Sizes in tenths of a millimetre: 8 points, the title 9.
            const double points = size * 72 / 254;
            if (std::fabs(points - 9) < 1e-3)
                title_text += text;
            else
                EXPECT_NEAR(points, 8.0, 1e-3) << text.toStdString();
            texts.push_back(text);
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(document_title, visible);
    EXPECT_EQ(title_text, visible);
    EXPECT_GT(text_elements, 5);

    const std::string pdf = figure_bytes(*s, 4, "Automatisch", title + "\xC4\x8D", FigureFormat::pdf, Language::german);
    expect_whole_pdf(pdf);
    // The document information's title as a hex string of UTF-16 with a byte-order mark:
    // "č" (U+010D) holds the byte 0D, which a literal string would turn into an end of line.
    const QString pdf_title = visible + QStringLiteral("\u010D");
    std::string hex = "/Title <FEFF";
    for (const QChar c : pdf_title) {
        char unit[5];
        std::snprintf(unit, sizeof unit, "%04X", c.unicode());
        hex += unit;
    }
    EXPECT_NE(pdf.find(hex + ">"), std::string::npos) << pdf.substr(0, 300);

    // The PDF's text sizes: whole pixels 36 times larger than 8 and 9 points (1016 and
    // 1143 tenths of a millimetre / 36), drawn in frames scaled down by 36.
    std::set<std::string> sizes;
    bool scaled_down = false;
    for (const std::string& content : pdf_contents(pdf)) {
        for (std::size_t tf = content.find(" Tf"); tf != std::string::npos; tf = content.find(" Tf", tf + 1)) {
            const std::size_t size = content.rfind(' ', tf - 1) + 1;
            sizes.insert(content.substr(size, tf - size));
        }
        scaled_down = scaled_down || content.find("0.027777777 0 0 0.027777777") != std::string::npos;
    }
    EXPECT_EQ(sizes, (std::set<std::string>{"1016", "1143"}));
    EXPECT_TRUE(scaled_down);
}

// The PDF's page is the SVG's 85 × 100 mm, and the drawing fills it from its top left
// corner; the embedded font subset carries a tag of six capital letters, the same in its
// descriptor and its fonts, taken from the glyphs it holds: another set of glyphs gets
// another tag, the same figure the same one. The cross-reference table still finds
// every object.
TEST_F(Figure, ThePdfPageIsTheFiguresSizeAndItsFontSubsetIsTagged)
{
    const std::string pdf = figure_bytes(*s, 4, "Automatisch", "probe.txt", FigureFormat::pdf, Language::german);
    expect_whole_pdf(pdf);
    // The words of a text as the regular expression \S+ would take them.
    const auto words_of = [](const std::string& text) {
        std::istringstream in(text);
        std::vector<std::string> words;
        for (std::string w; in >> w;)
            words.push_back(w);
        return words;
    };
    const std::vector<std::string> words = words_of(pdf);
    const auto media_box = std::find(words.begin(), words.end(), "/MediaBox");
    ASSERT_TRUE(media_box != words.end() && words.end() - media_box > 5 && media_box[1].starts_with("["));
    const double left = std::stod(media_box[1].substr(1)), bottom = std::stod(media_box[2]),
                 right = std::stod(media_box[3]), top = std::stod(media_box[4].substr(0, media_box[4].find(']')));
    EXPECT_NEAR((right - left) * 25.4 / 72, 85.0, 1e-4);
    EXPECT_NEAR((top - bottom) * 25.4 / 72, 100.0, 1e-4);
    // The page's transformation: a tenth of a millimetre per unit, y down from the top
    // ("a 0 0 -d 0 f cm").
    bool placed = false;
    for (const std::string& content : pdf_contents(pdf)) {
        const std::vector<std::string> w = words_of(content);
        for (std::size_t k = 6; k < w.size() && !placed; ++k) {
            if (w[k] != "cm" || w[k - 5] != "0" || w[k - 4] != "0" || !w[k - 3].starts_with("-") || w[k - 2] != "0")
                continue;
            EXPECT_NEAR(std::stod(w[k - 6]) * 850, right - left, 1e-3);
            EXPECT_NEAR(std::stod(w[k - 3].substr(1)) * 1000, top - bottom, 1e-3);
            EXPECT_NEAR(std::stod(w[k - 1]), top, 1e-6);
            placed = true;
        }
        if (placed)
            break;
    }
    EXPECT_TRUE(placed);

    const auto tags_of = [&](const std::string& document) {
        std::set<std::string> tags;
        const std::vector<std::string> w = words_of(document);
        for (std::size_t k = 0; k + 1 < w.size(); ++k) {
            if (w[k] != "/FontName" && w[k] != "/BaseFont")
                continue;
            const std::string font = w[k + 1].substr(std::min<std::size_t>(1, w[k + 1].size()));
            const std::string family = "+LiberationSans";
            const bool tagged = w[k + 1].starts_with("/") && font.size() == 6 + family.size()
                                && std::all_of(font.begin(), font.begin() + 6,
                                               [](char c) { return c >= 'A' && c <= 'Z'; })
                                && font.ends_with(family);
            EXPECT_TRUE(tagged) << font;
            tags.insert(font.substr(0, 6));
        }
        return tags;
    };
    const std::set<std::string> tags = tags_of(pdf);
    ASSERT_EQ(tags.size(), 1u) << "one subset, one tag in its descriptor and its fonts";
    EXPECT_EQ(tags_of(figure_bytes(*s, 4, "Automatisch", "probe.txt", FigureFormat::pdf, Language::german)), tags);
    const std::set<std::string> other = tags_of(
        figure_bytes(*s, 4, "Automatisch", "XQZ.txt", FigureFormat::pdf, Language::german));
    ASSERT_EQ(other.size(), 1u);
    EXPECT_NE(other, tags) << "other glyphs, another tag";
}

// 8-bit grey where every pixel is grey (the same pixels), full colour where the grey
// levels run into colours.
TEST_F(Figure, ThePngIsGreyWhereEveryPixelIsGrey)
{
    const std::string grey = figure_bytes(*s, 4, "Automatisch", "probe.txt", FigureFormat::png, Language::german);
    QImage image;
    ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(grey.data()), static_cast<int>(grey.size()), "PNG"));
    EXPECT_EQ(image.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(image.dotsPerMeterX(), 11811);

    // 1000 levels: the lowest of them are painted in the colour ramp.
    s->dichte_matrix(2, 2) = 1;
    const std::string colour = figure_bytes(*s, 1000, "Automatisch", "probe.txt", FigureFormat::png, Language::german);
    ASSERT_TRUE(
        image.loadFromData(reinterpret_cast<const uchar*>(colour.data()), static_cast<int>(colour.size()), "PNG"));
    EXPECT_NE(image.format(), QImage::Format_Grayscale8);
    EXPECT_FALSE(image.allGray());
}

TEST(FigureFormat, FromTheExtension)
{
    const struct {
        const char* name;
        bool known;
        FigureFormat format;
    } cases[] = {{"a.svg", true, FigureFormat::svg},
                 {"/x/b.PDF", true, FigureFormat::pdf},
                 {"c.Png", true, FigureFormat::png},
                 {"d.jpg", false, FigureFormat::svg},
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
