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
#include "diagram_qt/png_bytes.h"
#include "state/app_error.h"
#include "state/quoted_input.h"
#include "state/text_file.h"

namespace vordalix {

namespace {

// Every length in tenths of a millimetre. Every device the figure is drawn on resolves
// point sizes at 254 dots per inch, one dot a tenth of a millimetre, so 8 points are
// exactly 28.22 of them.
constexpr int figure_dpi = 254;
constexpr double dots_per_metre = 10000;
constexpr double side = 20;  // the page's margin left and right
constexpr double title_baseline = 45;
constexpr double plot_top = 80;
constexpr double plot_size_at_most = 640;
constexpr double plot_left_at_least = 150;
constexpr double right_at_least = 60;  // room right of the plot
constexpr double axis_title_baseline_x = 40;
constexpr double tick = 12;
constexpr double label_gap = 6;  // between a tick and its label
constexpr double text_gap = 10;  // between two texts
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

std::vector<QString> label_texts(const std::vector<Single>& values)
{
    std::vector<QString> texts;
    for (const Single v : values)
        texts.push_back(QString::fromStdString(class_label_text(v)));
    return texts;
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

const QString x_title = QStringLiteral("Kraftkomponente 1 in N");
const QString y_title = QStringLiteral("Kraftkomponente 2 in N");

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
FigureLegend fitting_legend(const EvaluationState& s, const QFontMetricsF& m, std::size_t rows)
{
    std::size_t at_most = legend_rows_default;
    FigureLegend legend = figure_legend(s, at_most);
    for (int attempt = 0; attempt < 4; ++attempt) {
        const std::size_t columns = legend_columns(legend_field(m, legend.entries));
        if (legend.entries.size() <= rows * columns)
            return legend;
        at_most = rows * columns;
        legend = figure_legend(s, at_most);
    }
    return figure_legend(s, rows);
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

// The class values of both axes and the texts of their labels.
struct AxisValues {
    std::vector<Single> xs;
    std::vector<Single> ys;
    std::vector<QString> x_texts;
    std::vector<QString> y_texts;
};

AxisValues axis_values(const EvaluationState& s)
{
    const Integer n = matrix_size_within_bounds(s.matrix_groesse);
    AxisValues a{x_values(s, n), y_values(s, n), {}, {}};
    a.x_texts = label_texts(a.xs);
    a.y_texts = label_texts(a.ys);
    return a;
}

// The plot: square, 64 mm from 15 mm left, narrowed only where long labels need the room.
QRectF plot_square(const QFontMetricsF& m, const AxisValues& a)
{
    const double left = std::max(
        plot_left_at_least, axis_title_baseline_x + m.descent() + text_gap + widest(m, a.y_texts) + tick + label_gap);
    const double right = std::max(right_at_least, widest(m, a.x_texts) / 2 + side);
    // At least a third of the page's width, whatever the labels ask.
    const double size = std::max(figure_width / 3.0, std::min(plot_size_at_most, figure_width - left - right));
    return {left, plot_top, size, size};
}

// The labelled classes of both axes (only as many as fit without overlap) and their
// texts, the axis lines at force 0, and the axis titles.
void place_axes(FigurePlan& plan, const EvaluationState& s, const QFontMetricsF& m, const AxisValues& a,
                double x_label_baseline, double x_title_baseline)
{
    const double left = plan.plot.left();
    const double size = plan.plot.width();
    const double height = m.ascent() + m.descent();
    plan.cell = size / static_cast<double>(a.xs.size());
    std::vector<double> widths;
    for (const QString& t : a.x_texts)
        widths.push_back(m.horizontalAdvance(t));
    // Side by side, labels keep two gaps apart, the room of about one digit.
    plan.x_labels = axis_label_classes(a.xs, widths, plan.cell, 2 * text_gap);
    const std::vector<double> heights(a.ys.size(), height);
    plan.y_labels = axis_label_classes(a.ys, heights, plan.cell, text_gap / 2);
    for (const std::size_t k : plan.x_labels) {
        const double centre = left + (static_cast<double>(k) + 0.5) * plan.cell;
        plan.texts.push_back({a.x_texts[k], text_box(m, a.x_texts[k], centre - widths[k] / 2, x_label_baseline)});
    }
    for (const std::size_t k : plan.y_labels) {
        const double centre = plot_top + (static_cast<double>(k) + 0.5) * plan.cell;
        const double w = m.horizontalAdvance(a.y_texts[k]);
        plan.texts.push_back({a.y_texts[k], text_box(m, a.y_texts[k], left - tick - label_gap - w,
                                                     centre + (m.ascent() - m.descent()) / 2)});
    }
    if (const auto zero = zero_position(a.xs, s.dichte_schrittweite))
        plan.zero_x = left + *zero * plan.cell;
    if (const auto zero = zero_position(a.ys, s.dichte_schrittweite))
        plan.zero_y = plot_top + *zero * plan.cell;

    const double w = m.horizontalAdvance(x_title);
    plan.texts.push_back({x_title, text_box(m, x_title, left + size / 2 - w / 2, x_title_baseline)});
    // The y axis title turned a quarter to the left: its baseline runs upward at
    // axis_title_baseline_x, the glyphs stand left of it.
    const double h = m.horizontalAdvance(y_title);
    plan.texts.push_back(
        {y_title, QRectF(axis_title_baseline_x - m.ascent(), plot_top + size / 2 - h / 2, height, h), 8, true});
}

// The legend: the heading, the rows of swatches, and under them the note's lines; the
// rows take the room the note leaves (at most three rows, at least one).
void place_legend(FigurePlan& plan, const EvaluationState& s, const QFontMetricsF& m, double legend_baseline)
{
    const double rows_top = legend_baseline + m.descent() + label_gap;
    const double line = m.ascent() + m.descent() + 2;
    const std::optional<std::string> note_text = figure_legend(s, 1).note;
    std::vector<QString> note_lines;
    if (note_text)
        note_lines = wrapped(m, QString::fromStdString(*note_text), figure_width - 2 * side);
    const double room = figure_height - side / 2 - rows_top - static_cast<double>(note_lines.size()) * line;
    const auto rows = static_cast<std::size_t>(std::clamp(std::floor(room / legend_row), 1.0, 3.0));
    plan.legend = fitting_legend(s, m, rows);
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

FigurePlan figure_plan(const EvaluationState& s, const std::string& title)
{
    FigurePlan plan;
    const QFontMetricsF m(font(8), &measuring_device());
    place_title(plan, title);
    const AxisValues a = axis_values(s);
    plan.plot = plot_square(m, a);
    // Below the plot: the x labels, the x axis title, the legend.
    const double x_label_baseline = plan.plot.bottom() + tick + label_gap + m.ascent();
    const double x_title_baseline = x_label_baseline + m.descent() + text_gap + m.ascent();
    const double legend_baseline = x_title_baseline + m.descent() + text_gap + m.ascent();
    if (!a.xs.empty())
        place_axes(plan, s, m, a, x_label_baseline, x_title_baseline);
    place_legend(plan, s, m, legend_baseline);
    return plan;
}

namespace {

// The cells in their greys: row i of the matrix is the (i − 1)-th column, entry j the
// (j − 1)-th row.
void draw_cells(QPainter& p, const EvaluationState& s, const FigurePlan& plan, Integer n)
{
    const QRectF& plot = plan.plot;
    const double cell = plan.cell;
    p.setPen(Qt::NoPen);
    for (Integer i = 2; i <= n; ++i)
        for (Integer j = 2; j <= n; ++j)
            if (const auto f = cell_colour(s, s.dichte_matrix(i, j))) {
                p.setBrush(colour(*f));
                // A hair wider and higher than the cell, so that no seam shows between cells.
                p.drawRect(QRectF(plot.left() + static_cast<double>(i - 2) * cell,
                                  plot.top() + static_cast<double>(j - 2) * cell, cell + 0.6, cell + 0.6));
            }
    p.setBrush(Qt::NoBrush);
}

// The plot's frame, the axis lines at force 0 and the ticks of the labelled classes.
void draw_frame_and_axes(QPainter& p, const FigurePlan& plan)
{
    const QRectF& plot = plan.plot;
    QPen frame(Qt::black);
    frame.setWidthF(2.0);
    p.setPen(frame);
    p.drawRect(plot);
    QPen axis(Qt::black);
    axis.setWidthF(2.5);
    p.setPen(axis);
    if (plan.zero_x)
        p.drawLine(QPointF(*plan.zero_x, plot.top()), QPointF(*plan.zero_x, plot.bottom()));
    if (plan.zero_y)
        p.drawLine(QPointF(plot.left(), *plan.zero_y), QPointF(plot.right(), *plan.zero_y));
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
std::string with_font_families(std::string svg)
{
    const std::string one = std::string("font-family=\"") + bitmap_font + "\"";
    const std::string all = std::string("font-family=\"") + figure_font_families + "\"";
    for (std::size_t at = svg.find(one); at != std::string::npos; at = svg.find(one, at + all.size()))
        svg.replace(at, one.size(), all);
    return svg;
}

// Qt writes the PDF's title as a literal string of UTF-16 bytes, escaping only ( ) \;
// a byte 0D or 0A inside it (the "č" of U+010D) is an end of line that readers turn
// into 0A. The title is rewritten as a hex string, which holds any byte, and the
// cross-reference table's offsets behind it are moved by the change of length.
std::string with_hex_title(std::string pdf, const QString& title)
{
    const std::string key = "\n/Title (";
    const std::size_t at = pdf.find(key);
    const std::size_t xref = pdf.rfind("\nxref\n");
    const std::size_t start_key = pdf.rfind("\nstartxref\n");
    if (at == std::string::npos || xref == std::string::npos || start_key == std::string::npos || xref < at)
        return pdf;
    std::size_t end = at + key.size();
    while (end < pdf.size() && pdf[end] != ')')
        end += pdf[end] == '\\' ? std::size_t{2} : std::size_t{1};
    if (end >= pdf.size())
        return pdf;
    std::string hex = "\n/Title <FEFF";
    for (const QChar c : title) {
        char unit[5];
        std::snprintf(unit, sizeof unit, "%04X", c.unicode());
        hex += unit;
    }
    hex += '>';
    const std::size_t old_length = end + 1 - at;
    const auto moved = [&](long long offset) {
        return offset > static_cast<long long>(at)
                   ? offset + static_cast<long long>(hex.size()) - static_cast<long long>(old_length)
                   : offset;
    };
    // The table: "xref", "0 N", then N entries of 20 bytes, "oooooooooo ggggg n".
    std::size_t line = xref + 6;
    const std::size_t header_end = pdf.find('\n', line);
    if (header_end == std::string::npos)
        return pdf;
    const std::size_t count_at = pdf.find(' ', line) + 1;
    const long long entries = std::atoll(pdf.substr(count_at, header_end - count_at).c_str());
    line = header_end + 1;
    if (entries < 1 || line + static_cast<std::size_t>(entries) * 20 > start_key)
        return pdf;
    for (long long k = 0; k < entries; ++k, line += 20) {
        if (pdf[line + 17] != 'n')
            continue;
        char offset[11];
        std::snprintf(offset, sizeof offset, "%010lld", moved(std::atoll(pdf.substr(line, 10).c_str())));
        pdf.replace(line, 10, offset);
    }
    const std::size_t number = start_key + 11;
    const std::size_t number_end = pdf.find_first_not_of("0123456789", number);
    const std::string start = std::to_string(moved(std::atoll(pdf.substr(number, number_end - number).c_str())));
    pdf.replace(number, number_end - number, start);
    pdf.replace(at, old_length, hex);
    return pdf;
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
                         FigureFormat format, const FigureProvenance* provenance)
{
    prepare(s, count, text_ComboBox4);
    const FigurePlan plan = figure_plan(s, title);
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
        svg.setDescription(QStringLiteral("Dichtediagramm"));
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
        std::string bytes = with_hex_title(buffer.data().toStdString(), metadata_title);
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
                 const std::string& file_name, FigureFormat format, const FigureProvenance* provenance)
{
    write_file_replacing(file_name, figure_bytes(s, count, text_ComboBox4, title, format, provenance));
}

}  // namespace vordalix
