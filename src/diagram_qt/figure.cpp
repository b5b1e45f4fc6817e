// SPDX-License-Identifier: MIT
#include "diagram_qt/figure.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "diagram/axis_labels.h"
#include "diagram/grey_scale.h"
#include "diagram_qt/bitmap_surface.h"
#include "diagram_qt/figure_metadata.h"
#include "diagram_qt/pdf_edits.h"
#include "diagram_qt/png_bytes.h"
#include "state/app_error.h"
#include "state/quoted_input.h"
#include "state/text_file.h"
#include "state/translation.h"

namespace vordalix {

namespace {

// Every length in tenths of a millimetre. Every device the figure is drawn on resolves
// point sizes at 254 dots per inch, one dot a tenth of a millimetre, so 8 points are
// exactly 28.22 of them.
constexpr int figure_dpi = 254;
constexpr double dots_per_metre = 10000;
constexpr double side = 20;  // the page's margin left and right
constexpr double title_baseline = 45;
// The plot: 60 mm square, 18 mm from the left and 8 mm from the top, whatever its labels.
constexpr double plot_top = 80;
constexpr double plot_left = 180;
constexpr double plot_size = 600;
constexpr double axis_title_baseline_x = 40;
// The power of ten in an axis title: 6 points, its baseline a millimetre up.
constexpr double exponent_points = 6;
constexpr double exponent_raise = 10;
constexpr double tick = 12;
constexpr double label_gap = 6;  // between a tick and its label
constexpr double text_gap = 10;  // between two texts
constexpr double axis_line = 2.5;
constexpr double axis_casing = 1.5;  // the light edge on either side of an axis line
constexpr double swatch = 28;
constexpr double legend_row = 35;
// The PDF writer takes a font's size in whole pixels of the page (28 for 8 points, a
// size of 7.94 points); 36 times larger, 8 and 9 points are whole (1016, 1143).
constexpr int pdf_text_magnification = 36;

QColor colour(Colour c) { return QColor::fromRgb(rgb_of(c)); }

QFont font(double points)
{
    QFont font(QString::fromUtf8(bitmap_font));
    font.setPointSizeF(points);
    return font;
}

// A device of the figure's resolution, for measuring texts before any drawing.
const QImage& measuring_device()
{
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(static_cast<int>(dots_per_metre));
        i.setDotsPerMeterY(static_cast<int>(dots_per_metre));
        return i;
    }();
    return image;
}

// The title as text: control bytes as their pictures, and the two code points XML
// forbids even as references (U+FFFE, U+FFFF) as the replacement character.
QString visible_title(const std::string& title)
{
    QString text = QString::fromStdString(visible_file_name(title));
    for (QChar& c : text)
        if (c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
            c = QChar::ReplacementCharacter;
    return text;
}

std::vector<Single> x_values(const EvaluationState& s, Integer n)
{
    std::vector<Single> values;
    for (Integer k = 2; k <= n; ++k)
        values.push_back(s.dichte_matrix(k, 1));
    return values;
}

std::vector<Single> y_values(const EvaluationState& s, Integer n)
{
    std::vector<Single> values;
    for (Integer k = 2; k <= n; ++k)
        values.push_back(s.dichte_matrix(1, k));
    return values;
}

std::vector<std::string> label_texts(const std::vector<Single>& values, const AxisNotation& notation, Language language)
{
    std::vector<std::string> texts;
    for (const Single v : values)
        texts.push_back(class_label_text(v, notation, language));
    return texts;
}

std::vector<QString> as_qstrings(const std::vector<std::string>& texts)
{
    std::vector<QString> result;
    for (const std::string& t : texts)
        result.push_back(QString::fromStdString(t));
    return result;
}

double widest(const QFontMetricsF& m, const std::vector<QString>& texts)
{
    double w = 0;
    for (const QString& t : texts)
        w = std::max(w, m.horizontalAdvance(t));
    return w;
}

// A text's box with its baseline at y, starting at x.
QRectF text_box(const QFontMetricsF& m, const QString& text, double x, double baseline)
{
    return {x, baseline - m.ascent(), m.horizontalAdvance(text), m.ascent() + m.descent()};
}

// The legend's width of a column for its widest text.
double legend_field(const QFontMetricsF& m, const std::vector<LegendEntry>& entries)
{
    double w = 0;
    for (const LegendEntry& e : entries)
        w = std::max(w, m.horizontalAdvance(QString::fromStdString(e.text)));
    return swatch + 10 + w + 30;
}

std::size_t legend_columns(double field)
{
    return static_cast<std::size_t>(std::max(1.0, (figure_width - 2 * side) / field));
}

// The legend in at most rows rows: the grey levels grouped as far as the columns that
// fit the texts ask for.
FigureLegend fitting_legend(const EvaluationState& s, const QFontMetricsF& m, std::size_t rows, Language language)
{
    std::size_t at_most = legend_rows_default;
    FigureLegend legend = figure_legend(s, at_most, language);
    for (int attempt = 0; attempt < 4; ++attempt) {
        const std::size_t columns = legend_columns(legend_field(m, legend.entries));
        if (legend.entries.size() <= rows * columns)
            return legend;
        at_most = rows * columns;
        legend = figure_legend(s, at_most, language);
    }
    return figure_legend(s, rows, language);
}

// A text broken at its spaces into lines no wider than width (a word wider than that
// stands alone on its line, cut short with "…").
std::vector<QString> wrapped(const QFontMetricsF& m, const QString& text, double width)
{
    std::vector<QString> lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (line.isEmpty() || m.horizontalAdvance(longer) <= width) {
            line = longer;
            continue;
        }
        lines.push_back(m.elidedText(line, Qt::ElideRight, width));
        line = word;
    }
    if (!line.isEmpty())
        lines.push_back(m.elidedText(line, Qt::ElideRight, width));
    return lines;
}

// The title centred over the page in 9 points, shortened in its middle when too long.
void place_title(FigurePlan& plan, const std::string& title)
{
    const QFontMetricsF m(font(9), &measuring_device());
    const QString shown = m.elidedText(visible_title(title), Qt::ElideMiddle, figure_width - 2 * side);
    plan.texts.push_back(
        {shown, text_box(m, shown, (figure_width - m.horizontalAdvance(shown)) / 2, title_baseline), 9});
}

// The class values of both axes, their notation and the texts of their labels.
struct AxisValues {
    std::vector<Single> xs;
    std::vector<Single> ys;
    AxisNotation notation;
    std::vector<std::string> x_labels;
    std::vector<std::string> y_labels;
    std::vector<QString> x_texts;
    std::vector<QString> y_texts;
};

AxisValues axis_values(const EvaluationState& s, Language language)
{
    const Integer n = matrix_size_within_bounds(s.matrix_groesse);
    AxisValues a;
    a.xs = x_values(s, n);
    a.ys = y_values(s, n);
    // Both axes have the same classes, so one notation serves both.
    a.notation = axis_notation(a.xs, s.dichte_schrittweite);
    a.x_labels = label_texts(a.xs, a.notation, language);
    a.y_labels = label_texts(a.ys, a.notation, language);
    a.x_texts = as_qstrings(a.x_labels);
    a.y_texts = as_qstrings(a.y_labels);
    return a;
}

// An axis title, "Kraftkomponente 1 in N", or with a power of ten "... in 10" with the
// exponent raised and " N" after it. Laid along the x axis from start at baseline, or
// turned along the y axis upward from start with its baseline at baseline.
void place_axis_title(FigurePlan& plan, const QFontMetricsF& m, const QString& name, int power, double centre,
                      double baseline, bool turned)
{
    const QFontMetricsF small(font(exponent_points), &measuring_device());
    struct Part {
        QString text;
        double points;
        const QFontMetricsF* metrics;
        double raise;
    };
    std::vector<Part> parts;
    if (power == 0) {
        parts.push_back({name + QStringLiteral("N"), 8, &m, 0});
    } else {
        parts.push_back({name + QStringLiteral("10"), 8, &m, 0});
        parts.push_back({QString::fromStdString(exponent_text(power)), exponent_points, &small, exponent_raise});
        parts.push_back({QStringLiteral(" N"), 8, &m, 0});
    }
    double length = 0;
    for (const Part& p : parts)
        length += p.metrics->horizontalAdvance(p.text);
    double along = turned ? centre + length / 2 : centre - length / 2;
    for (const Part& p : parts) {
        const double w = p.metrics->horizontalAdvance(p.text);
        const double height = p.metrics->ascent() + p.metrics->descent();
        if (turned) {
            // The glyphs stand left of the upward baseline.
            const double x = baseline - p.raise - p.metrics->ascent();
            plan.texts.push_back({p.text, QRectF(x, along - w, height, w), p.points, true});
            along -= w;
        } else {
            plan.texts.push_back({p.text, text_box(*p.metrics, p.text, along, baseline - p.raise), p.points});
            along += w;
        }
    }
}

// The labelled classes of both axes (only as many as fit without overlap) and their
// texts, the axis lines at force 0, and the axis titles. Labels of the y axis too wide
// for the room left of the plot are turned to read upward, so that the plot keeps its
// size.
void place_axes(FigurePlan& plan, const EvaluationState& s, const QFontMetricsF& m, const AxisValues& a,
                double x_label_baseline, double x_title_baseline, Language language)
{
    // The titles' words before the unit, which follows as "N" or "10⁶ N".
    const QString x_title = QString::fromUtf8(translated("Kraftkomponente 1 in ", language));
    const QString y_title = QString::fromUtf8(translated("Kraftkomponente 2 in ", language));
    const double left = plan.plot.left();
    const double size = plan.plot.width();
    const double height = m.ascent() + m.descent();
    plan.cell = size / static_cast<double>(a.xs.size());

    AxisRoom x_room;
    for (const QString& t : a.x_texts)
        x_room.extents.push_back(m.horizontalAdvance(t));
    x_room.cell = plan.cell;
    // Side by side, labels keep two gaps apart, the room of about one digit.
    x_room.gap = 2 * text_gap;
    x_room.before = left - side;
    x_room.after = figure_width - side - plan.plot.right();
    plan.x_labels = axis_label_classes(a.xs, s.dichte_schrittweite, a.x_labels, x_room);

    const double label_room = left - tick - label_gap - (axis_title_baseline_x + m.descent() + text_gap);
    const bool turned = widest(m, a.y_texts) > label_room;
    const QFontMetricsF title_metrics(font(9), &measuring_device());
    AxisRoom y_room;
    for (const QString& t : a.y_texts)
        y_room.extents.push_back(turned ? m.horizontalAdvance(t) : height);
    y_room.cell = plan.cell;
    y_room.gap = turned ? 2 * text_gap : text_gap / 2;
    // Up to the title's gap above the plot, down to the x labels' line below it.
    y_room.before = plot_top - (title_baseline + title_metrics.descent() + text_gap);
    y_room.after = tick + label_gap;
    plan.y_labels = axis_label_classes(a.ys, s.dichte_schrittweite, a.y_labels, y_room);

    for (const std::size_t k : plan.x_labels) {
        const double centre = left + (static_cast<double>(k) + 0.5) * plan.cell;
        const double w = x_room.extents[k];
        plan.texts.push_back({a.x_texts[k], text_box(m, a.x_texts[k], centre - w / 2, x_label_baseline)});
    }
    for (const std::size_t k : plan.y_labels) {
        const double centre = plot_top + (static_cast<double>(k) + 0.5) * plan.cell;
        const double w = m.horizontalAdvance(a.y_texts[k]);
        const double right = left - tick - label_gap;
        if (turned)
            plan.texts.push_back({a.y_texts[k], QRectF(right - height, centre - w / 2, height, w), 8, true});
        else
            plan.texts.push_back(
                {a.y_texts[k], text_box(m, a.y_texts[k], right - w, centre + (m.ascent() - m.descent()) / 2)});
    }
    if (const auto zero = zero_position(a.xs, s.dichte_schrittweite))
        plan.zero_x = left + *zero * plan.cell;
    if (const auto zero = zero_position(a.ys, s.dichte_schrittweite))
        plan.zero_y = plot_top + *zero * plan.cell;

    place_axis_title(plan, m, x_title, a.notation.power, left + size / 2, x_title_baseline, false);
    place_axis_title(plan, m, y_title, a.notation.power, plot_top + size / 2, axis_title_baseline_x, true);
}

// The legend: the heading, the rows of swatches, and under them the note's lines; the
// rows take the room the note leaves (at most three rows, at least one).
void place_legend(FigurePlan& plan, const EvaluationState& s, const QFontMetricsF& m, double legend_baseline,
                  Language language)
{
    const double rows_top = legend_baseline + m.descent() + label_gap;
    const double line = m.ascent() + m.descent() + 2;
    const std::optional<std::string> note_text = figure_legend(s, 1, language).note;
    std::vector<QString> note_lines;
    if (note_text)
        note_lines = wrapped(m, QString::fromStdString(*note_text), figure_width - 2 * side);
    const double room = figure_height - side / 2 - rows_top - static_cast<double>(note_lines.size()) * line;
    const auto rows = static_cast<std::size_t>(std::clamp(std::floor(room / legend_row), 1.0, 3.0));
    plan.legend = fitting_legend(s, m, rows, language);
    const QString heading = QString::fromStdString(plan.legend.heading);
    plan.texts.push_back({heading, text_box(m, heading, side, legend_baseline)});
    const double field = legend_field(m, plan.legend.entries);
    const std::size_t columns = legend_columns(field);
    for (std::size_t k = 0; k < plan.legend.entries.size(); ++k) {
        const double x = side + static_cast<double>(k % columns) * field;
        const double y = rows_top + static_cast<double>(k / columns) * legend_row;
        const QString text = QString::fromStdString(plan.legend.entries[k].text);
        plan.swatches.emplace_back(x, y, swatch, swatch);
        plan.texts.push_back({text, text_box(m, text, x + swatch + 10, y + (swatch + m.ascent() - m.descent()) / 2)});
    }
    const std::size_t rows_used = (plan.legend.entries.size() + columns - 1) / columns;
    double baseline = rows_top + static_cast<double>(rows_used) * legend_row + m.ascent();
    for (const QString& text : note_lines) {
        plan.texts.push_back({text, text_box(m, text, side, baseline)});
        baseline += line;
    }
}

}  // namespace

FigurePlan figure_plan(const EvaluationState& s, const std::string& title, Language language)
{
    FigurePlan plan;
    const QFontMetricsF m(font(8), &measuring_device());
    place_title(plan, title);
    const AxisValues a = axis_values(s, language);
    plan.plot = QRectF(plot_left, plot_top, plot_size, plot_size);
    // Below the plot: the x labels, the x axis title, the legend.
    const double x_label_baseline = plan.plot.bottom() + tick + label_gap + m.ascent();
    const double x_title_baseline = x_label_baseline + m.descent() + text_gap + m.ascent();
    const double legend_baseline = x_title_baseline + m.descent() + text_gap + m.ascent();
    if (!a.xs.empty())
        place_axes(plan, s, m, a, x_label_baseline, x_title_baseline, language);
    place_legend(plan, s, m, legend_baseline, language);
    return plan;
}

namespace {

// The cells in their greys: row i of the matrix is the (i − 1)-th column, entry j the
// (j − 1)-th row. Neighbouring cells of one row and one colour are one rectangle, and
// the rectangles of one colour are drawn together, lighter colours first: a vector
// target then writes one group per colour instead of one per cell.
void draw_cells(QPainter& p, const EvaluationState& s, const FigurePlan& plan, Integer n)
{
    const QRectF& plot = plan.plot;
    const double cell = plan.cell;
    struct Run {
        Colour colour;
        QRectF box;
    };
    std::vector<Run> runs;
    for (Integer j = 2; j <= n; ++j) {
        const double top = plot.top() + static_cast<double>(j - 2) * cell;
        for (Integer i = 2; i <= n;) {
            const auto f = cell_colour(s, s.dichte_matrix(i, j));
            Integer last = i;
            while (last < n && f && cell_colour(s, s.dichte_matrix(last + 1, j)) == f)
                ++last;
            if (f) {
                // A hair wider and higher than the cells, so that no seam shows between them.
                const double left = plot.left() + static_cast<double>(i - 2) * cell;
                const double right = plot.left() + static_cast<double>(last - 1) * cell;
                runs.push_back({*f, QRectF(left, top, right - left + 0.6, cell + 0.6)});
            }
            i = last + 1;
        }
    }
    std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.colour > b.colour; });
    p.setPen(Qt::NoPen);
    std::vector<QRectF> boxes;
    for (std::size_t k = 0; k < runs.size();) {
        boxes.clear();
        const Colour c = runs[k].colour;
        for (; k < runs.size() && runs[k].colour == c; ++k)
            boxes.push_back(runs[k].box);
        p.setBrush(colour(c));
        p.drawRects(boxes.data(), static_cast<int>(boxes.size()));
    }
    p.setBrush(Qt::NoBrush);
}

// The axis lines at force 0, each on a light casing that keeps it visible over dark
// cells, the plot's frame over their ends, and the ticks of the labelled classes.
void draw_frame_and_axes(QPainter& p, const FigurePlan& plan)
{
    const QRectF& plot = plan.plot;
    const auto axis_lines = [&] {
        if (plan.zero_x)
            p.drawLine(QPointF(*plan.zero_x, plot.top()), QPointF(*plan.zero_x, plot.bottom()));
        if (plan.zero_y)
            p.drawLine(QPointF(plot.left(), *plan.zero_y), QPointF(plot.right(), *plan.zero_y));
    };
    p.setPen(QPen(Qt::white, axis_line + 2 * axis_casing, Qt::SolidLine, Qt::FlatCap));
    axis_lines();
    p.setPen(QPen(Qt::black, axis_line, Qt::SolidLine, Qt::FlatCap));
    axis_lines();
    QPen frame(Qt::black);
    frame.setWidthF(2.0);
    p.setPen(frame);
    p.drawRect(plot);
    QPen thin(Qt::black);
    thin.setWidthF(1.5);
    p.setPen(thin);
    for (const std::size_t k : plan.x_labels) {
        const double x = plot.left() + (static_cast<double>(k) + 0.5) * plan.cell;
        p.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + tick));
    }
    for (const std::size_t k : plan.y_labels) {
        const double y = plot.top() + (static_cast<double>(k) + 0.5) * plan.cell;
        p.drawLine(QPointF(plot.left() - tick, y), QPointF(plot.left(), y));
    }
}

// The texts, each at its baseline; the y axis title turned. Magnified, a text is drawn
// in a frame scaled down by the magnification with a whole pixel size that many times
// larger, which is exact where a device takes font sizes in whole pixels.
void draw_texts(QPainter& p, const FigurePlan& plan, int text_magnification)
{
    p.setPen(Qt::black);
    for (const FigureText& t : plan.texts) {
        const QFontMetricsF m(font(t.points), &measuring_device());
        const QPointF baseline = t.turned ? QPointF(t.box.left() + m.ascent(), t.box.bottom())
                                          : QPointF(t.box.left(), t.box.top() + m.ascent());
        if (!t.turned && text_magnification == 1) {
            p.setFont(font(t.points));
            p.drawText(baseline, t.text);
            continue;
        }
        p.save();
        p.translate(baseline);
        if (t.turned)
            p.rotate(-90);
        if (text_magnification == 1) {
            p.setFont(font(t.points));
        } else {
            p.scale(1.0 / text_magnification, 1.0 / text_magnification);
            QFont magnified(QString::fromUtf8(bitmap_font));
            magnified.setPixelSize(static_cast<int>(std::lround(t.points * figure_dpi / 72 * text_magnification)));
            p.setFont(magnified);
        }
        p.drawText(QPointF(0, 0), t.text);
        p.restore();
    }
}

// The legend's swatches: a group of levels shows its first grey left, its last right.
void draw_swatches(QPainter& p, const FigurePlan& plan)
{
    for (std::size_t k = 0; k < plan.swatches.size() && k < plan.legend.entries.size(); ++k) {
        const LegendEntry& e = plan.legend.entries[k];
        const QRectF& box = plan.swatches[k];
        p.setPen(Qt::NoPen);
        p.setBrush(colour(e.colour));
        p.drawRect(box);
        if (e.last_colour != e.colour) {
            p.setBrush(colour(e.last_colour));
            p.drawRect(QRectF(box.center().x(), box.top(), box.width() / 2, box.height()));
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::black, 1.0));
        p.drawRect(box);
    }
}

// text_magnification: 1, or a factor that makes the figure's point sizes whole pixels
// (pdf_text_magnification).
void draw(QPainter& p, const EvaluationState& s, const FigurePlan& plan, int text_magnification)
{
    p.setFont(font(8));
    p.fillRect(QRectF(0, 0, figure_width, figure_height), Qt::white);
    if (const Integer n = matrix_size_within_bounds(s.matrix_groesse); n >= 2) {
        draw_cells(p, s, plan, n);
        draw_frame_and_axes(p, plan);
    }
    draw_texts(p, plan, text_magnification);
    draw_swatches(p, plan);
}

// The figure's computations, as the page's drawing runs them.
void prepare(EvaluationState& s, Integer count, const std::string& text_ComboBox4)
{
    s.anzahl_graustufen = count;
    dichte_stufe_berechnen(s);
    automatisch_skalierung_berechnen(s, text_ComboBox4);
    skalierung_mitte_berechnen(s);
}

// The SVG generator names the first family only; the figure names the stand-ins too.
// One pass: each attribute is copied once, so the work grows with the document's length.
std::string with_font_families(const std::string& svg)
{
    const std::string one = std::string("font-family=\"") + bitmap_font + "\"";
    const std::string all = std::string("font-family=\"") + figure_font_families + "\"";
    std::string result;
    result.reserve(svg.size() + svg.size() / 8);
    std::size_t from = 0;
    for (std::size_t at = svg.find(one); at != std::string::npos; at = svg.find(one, from)) {
        result.append(svg, from, at - from);
        result += all;
        from = at + one.size();
    }
    result.append(svg, from, std::string::npos);
    return result;
}

}  // namespace

bool figure_format_of(const std::string& file_name, FigureFormat& format)
{
    const std::size_t point = file_name.rfind('.');
    if (point == std::string::npos)
        return false;
    std::string extension = file_name.substr(point + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "svg")
        format = FigureFormat::svg;
    else if (extension == "pdf")
        format = FigureFormat::pdf;
    else if (extension == "png")
        format = FigureFormat::png;
    else
        return false;
    return true;
}

std::string figure_bytes(EvaluationState& s, Integer count, const std::string& text_ComboBox4, const std::string& title,
                         FigureFormat format, Language language, const FigureProvenance* provenance)
{
    prepare(s, count, text_ComboBox4);
    const FigurePlan plan = figure_plan(s, title, language);
    // The document's title as metadata: whole, with its control bytes as pictures.
    const QString metadata_title = visible_title(title);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    switch (format) {
    case FigureFormat::svg: {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        // 254 units per inch: one unit is a tenth of a millimetre.
        svg.setResolution(figure_dpi);
        svg.setSize(QSize(figure_width, figure_height));
        svg.setViewBox(QRect(0, 0, figure_width, figure_height));
        // The generator writes the title as it is given; the text elements it escapes itself.
        svg.setTitle(metadata_title.toHtmlEscaped());
        svg.setDescription(QString::fromUtf8(translated("Dichtediagramm", language)));
        {
            QPainter p(&svg);
            draw(p, s, plan, 1);
        }
        std::string bytes = with_font_families(buffer.data().toStdString());
        return provenance ? with_svg_provenance(std::move(bytes), *provenance) : bytes;
    }
    case FigureFormat::pdf: {
        QPdfWriter pdf(&buffer);
        pdf.setPageSize(QPageSize(QSizeF(figure_width / 10.0, figure_height / 10.0), QPageSize::Millimeter));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setResolution(figure_dpi);
        pdf.setTitle(metadata_title);
        pdf.setCreator(QStringLiteral("Vordalix"));
        {
            QPainter p(&pdf);
            draw(p, s, plan, pdf_text_magnification);
        }
        std::string bytes = with_subset_tags(
            with_exact_page_box(with_hex_title(buffer.data().toStdString(), metadata_title.toStdU16String()),
                                figure_width, figure_height, figure_dpi));
        return provenance ? with_pdf_provenance(std::move(bytes), *provenance) : bytes;
    }
    case FigureFormat::png: {
        // 300 dpi: 85 mm are 1004 pixels. Drawn at the figure's resolution and scaled,
        // then marked as 300 dpi.
        const double scale = 300.0 / figure_dpi;
        QImage image(static_cast<int>(figure_width * scale + 0.5), static_cast<int>(figure_height * scale + 0.5),
                     QImage::Format_RGB32);
        image.setDotsPerMeterX(static_cast<int>(dots_per_metre));
        image.setDotsPerMeterY(static_cast<int>(dots_per_metre));
        image.fill(Qt::white);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            p.scale(scale, scale);
            draw(p, s, plan, 1);
        }
        image.setDotsPerMeterX(11811);
        image.setDotsPerMeterY(11811);
        return png_bytes(image, title, provenance);
    }
    }
    return buffer.data().toStdString();
}

void save_figure(EvaluationState& s, Integer count, const std::string& text_ComboBox4, const std::string& title,
                 const std::string& file_name, FigureFormat format, Language language,
                 const FigureProvenance* provenance)
{
    write_file_replacing(file_name, figure_bytes(s, count, text_ComboBox4, title, format, language, provenance));
}

}  // namespace vordalix
