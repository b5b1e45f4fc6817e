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
#include <string>
#include <vector>

#include "diagram/figure_layout.h"
#include "diagram/grey_scale.h"
#include "diagram_fixture.h"
#include "diagram_qt/figure.h"
#include "gui_app.h"
#include "state/checked_arithmetic.h"
#include "state/number_text.h"

namespace vordalix {
namespace {

TEST(FigureLayout, AClassLabelIsTheShortestTextThatReadsBackToTheStoredSingle)
{
    set_decimal_separator(',');
    const struct {
        Single value;
        const char* text;
    } cases[] = {{8.5f, "8,5"},
                 {-1.5f, "-1,5"},
                 {store_single(0.1L), "0,1"},
                 {-0.3f, "-0,3"},
                 {0.4921875f, "0,4921875"},
                 {-0.0f, "0"},
                 {99.5f, "99,5"},
                 {-100.0f, "-100"},
                 {store_single(12.3457L), "12,3457"},
                 {store_single(1e-5L), "1e-05"}};
    for (const auto& c : cases) {
        const std::string text = class_label_text(c.value, Language::german);
        EXPECT_EQ(text, c.text) << c.value;
        std::string with_point = text;
        std::replace(with_point.begin(), with_point.end(), ',', '.');
        EXPECT_EQ(std::strtof(with_point.c_str(), nullptr), c.value) << text;
    }
}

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
                             ">Kraftkomponente 1 in N</text>", ">Kraftkomponente 2 in N</text>", ">-0,3</text>",
                             ">0,3</text>", ">1 – 10</text>", ">ab 31</text>", ">Nicht gezählt: 7 von 82"})
        EXPECT_NE(svg.find(text), std::string::npos) << text;
    // No label with every digit of its Single.
    EXPECT_EQ(svg.find("0,300000011920929"), std::string::npos);

    const std::string pdf = figure_bytes(*s, 4, "Automatisch", "probe.txt", FigureFormat::pdf, Language::german);
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.find("/MediaBox [0 0 241"), std::string::npos);  // 85 mm are 241 points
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
         {">Force component 1 in N</text>", ">Force component 2 in N</text>", ">-0.3</text>", ">0.3</text>",
          ">Force pairs per cell</text>", ">1 – 10</text>", ">31 or more</text>", ">Not counted: 7 of 82 force pairs"},
         {">-0,3</text>", "Kraft", ">ab ", "Nicht gezählt", "<desc>Dichtediagramm"}},
        {Language::german,
         '.',
         {">Kraftkomponente 1 in N</text>", ">-0,3</text>", ">0,3</text>", ">Anzahl der Kraftpaare je Zelle</text>",
          ">ab 31</text>", ">Nicht gezählt: 7 von 82 Kraftpaaren"},
         {">-0.3</text>", "Force", "or more"}},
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
    set_decimal_separator(',');
    EXPECT_EQ(class_label_text(-1.5f, Language::english), "-1.5");
    EXPECT_EQ(class_label_text(store_single(1e-5L), Language::english), "1e-05");
}

TEST_F(Figure, PngHas300DpiAndTheCellsColoursOfThePage)
{
    const std::string png = figure_bytes(*s, 4, "Automatisch", "probe.txt", FigureFormat::png, Language::german);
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

bool is_one_two_five_times_a_power_of_ten(std::size_t step)
{
    while (step % 10 == 0)
        step /= 10;
    return step == 1 || step == 2 || step == 5;
}

const FigureText* text_at(const FigurePlan& plan, const QString& text, bool x_axis, double centre)
{
    for (const FigureText& t : plan.texts)
        if (t.text == text && std::fabs((x_axis ? t.box.center().x() : t.box.center().y()) - centre) < 0.5)
            return &t;
    return nullptr;
}

// Ticks at class values, at most about ten, a step of 1, 2 or 5 × 10^k classes; every
// label the shortest text of its class's Single; no two texts overlap by the font's
// metrics and every text stays on the page; the axis lines at force 0 only.
TEST(FigureLabels, NameTheirClassesExactlyAndNeverOverlapAtEveryClassCount)
{
    test::gui_application();
    set_decimal_separator(',');
    const struct {
        Integer classes;
        long double min;
        long double width;
        std::optional<double> zero;  // where force 0 lies, in classes from the start
    } cases[] = {
        {1, 0, 1, 0.5},                      // one class, 0 its centre
        {2, -0.5L, 1, 1.0},                  // 0 the border between the two
        {5, -1, 0.5L, 2.5},                  // 0 the middle class
        {21, -1, 0.1L, 10.5},                // 0,1 is not exact: the middle class's value lies near 0
        {64, -0.4921875L, 0.015625L, 32.0},  // labels "0,4921875"
        {100, 12.3456L, 0.001L, std::nullopt},
        {200, -99.5L, 1, 100.0},
        {200, -0.000995L, 0.00001L, 100.0},  // long values
        {200, 10000.5L, 1, std::nullopt},
        {200, -1000, 0.25L, std::nullopt},  // 0 beyond the last class
    };
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.classes) + " classes from "
                                 + std::to_string(static_cast<double>(c.min));
        // The range half a class beyond the last class value, so that no rounding loses it.
        auto s = test::labelled_state(c.min, c.min + (static_cast<long double>(c.classes) - 0.5L) * c.width, c.width);
        ASSERT_EQ(s->matrix_groesse, c.classes + 1) << name;
        const FigurePlan plan = figure_plan(*s, "probe.txt", Language::german);
        const QRectF& plot = plan.plot;
        EXPECT_NEAR(plot.width(), plot.height(), 1e-9) << name;
        EXPECT_NEAR(plan.cell * static_cast<double>(c.classes), plot.width(), 1e-6) << name;

        for (const bool x_axis : {true, false}) {
            const std::vector<std::size_t>& labels = x_axis ? plan.x_labels : plan.y_labels;
            const std::string axis = name + (x_axis ? ", x" : ", y");
            EXPECT_GE(labels.size(), 1u) << axis;
            EXPECT_LE(labels.size(), 11u) << axis;
            for (std::size_t k = 1; k < labels.size(); ++k) {
                EXPECT_EQ(labels[k] - labels[k - 1], labels[1] - labels[0]) << axis;
                EXPECT_TRUE(is_one_two_five_times_a_power_of_ten(labels[k] - labels[k - 1])) << axis;
            }
            for (const std::size_t k : labels) {
                const Integer index = static_cast<Integer>(k) + 2;
                const Single value = x_axis ? s->dichte_matrix(index, 1) : s->dichte_matrix(1, index);
                const std::string text = class_label_text(value, Language::german);
                std::string with_point = text;
                std::replace(with_point.begin(), with_point.end(), ',', '.');
                EXPECT_EQ(std::strtof(with_point.c_str(), nullptr), value) << axis << ": " << text;
                const double centre = (x_axis ? plot.left() : plot.top()) + (static_cast<double>(k) + 0.5) * plan.cell;
                const FigureText* label = text_at(plan, QString::fromStdString(text), x_axis, centre);
                ASSERT_NE(label, nullptr) << axis << ": no label " << text << " at its class";
                if (x_axis)
                    EXPECT_GT(label->box.top(), plot.bottom()) << axis << ": " << text;
                else
                    EXPECT_LT(label->box.right(), plot.left()) << axis << ": " << text;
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
    for (std::size_t at = pdf.find("stream\n"); at != std::string::npos; at = pdf.find("stream\n", at + 1)) {
        const std::size_t begin = at + 7;
        const std::size_t end = pdf.find("endstream", begin);
        if (end == std::string::npos)
            break;
        // qUncompress takes the expected length first; it grows its buffer when that is short.
        QByteArray packed("\x00\x01\x00\x00", 4);
        packed += QByteArray::fromStdString(pdf.substr(begin, end - begin));
        const std::string content = qUncompress(packed).toStdString();
        for (std::size_t tf = content.find(" Tf"); tf != std::string::npos; tf = content.find(" Tf", tf + 1)) {
            const std::size_t size = content.rfind(' ', tf - 1) + 1;
            sizes.insert(content.substr(size, tf - size));
        }
        scaled_down = scaled_down || content.find("0.027777777 0 0 0.027777777") != std::string::npos;
    }
    EXPECT_EQ(sizes, (std::set<std::string>{"1016", "1143"}));
    EXPECT_TRUE(scaled_down);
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
