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
#include <cctype>

#include "diagram/axis_labels.h"
#include "diagram/figure_layout.h"
#include "diagram/grey_scale.h"
#include "diagram_qt/bitmap_surface.h"
#include "state/app_error.h"
#include "state/text_file.h"

namespace vordalix {

namespace {

// Every length in tenths of a millimetre; 8 pt are 28.2 of them, 9 pt 31.75.
constexpr double text_8pt = 28.2;
constexpr double text_9pt = 31.75;
constexpr double plot_links = 150;
constexpr double plot_oben = 80;
constexpr double plot_page = 640;

QColor colour(Colour c) { return QColor::fromRgb(rgb_of(c)); }

QFont font(double size)
{
    QFont font(QString::fromUtf8(bitmap_font));
    font.setPixelSize(static_cast<int>(size + 0.5));
    return font;
}

void text_zentriert(QPainter& p, double x, double y, const QString& text)
{
    const QFontMetricsF m(p.font());
    p.drawText(QPointF(x - m.horizontalAdvance(text) / 2, y), text);
}

void draw(QPainter& p, const EvaluationState& s, const std::string& title)
{
    p.fillRect(QRectF(0, 0, figure_width, figure_height), Qt::white);
    p.setFont(font(text_9pt));
    text_zentriert(p, figure_width / 2.0, 45, QString::fromStdString(title));

    const Integer n = matrix_size_within_bounds(s.matrix_groesse);
    p.setFont(font(text_8pt));
    if (n >= 2) {
        const double cell = plot_page / static_cast<double>(n - 1);
        // Cells: row i of the matrix is the (i − 1)-th column, entry j the (j − 1)-th row.
        p.setPen(Qt::NoPen);
        for (Integer i = 2; i <= n; ++i)
            for (Integer j = 2; j <= n; ++j)
                if (const auto f = cell_colour(s, s.dichte_matrix(i, j))) {
                    p.setBrush(colour(*f));
                    // A hair wider and higher than the cell, so that no seam shows between cells.
                    p.drawRect(QRectF(plot_links + (i - 2) * cell, plot_oben + (j - 2) * cell, cell + 0.6, cell + 0.6));
                }
        p.setBrush(Qt::NoBrush);
        QPen rahmen(Qt::black);
        rahmen.setWidthF(2.0);
        p.setPen(rahmen);
        p.drawRect(QRectF(plot_links, plot_oben, plot_page, plot_page));
        // The axis cross through the middle class, as on the page.
        const double middle = plot_links + ((n - 2) / 2) * cell + cell / 2;
        const double middle_y = plot_oben + ((n - 2) / 2) * cell + cell / 2;
        QPen achse(Qt::black);
        achse.setWidthF(2.5);
        p.setPen(achse);
        p.drawLine(QPointF(middle, plot_oben), QPointF(middle, plot_oben + plot_page));
        p.drawLine(QPointF(plot_links, middle_y), QPointF(plot_links + plot_page, middle_y));

        // Labels of every interval-th class from the start the page uses, rounded.
        const int decimals = class_width_decimals(s.dichte_schrittweite);
        p.setPen(Qt::black);
        const QFontMetricsF m(p.font());
        const Integer interval = std::max<Integer>(1, s.beschriftungs_intervall);
        for (Integer k = std::max<Integer>(2, s.skalierung_mitte); k <= n; k += interval) {
            const double x = plot_links + (k - 2) * cell + cell / 2;
            const double y = plot_oben + (k - 2) * cell + cell / 2;
            p.drawLine(QPointF(x, plot_oben + plot_page), QPointF(x, plot_oben + plot_page + 12));
            p.drawLine(QPointF(plot_links - 12, y), QPointF(plot_links, y));
            text_zentriert(p, x, plot_oben + plot_page + 12 + m.ascent() + 4,
                           QString::fromStdString(rounded_class_value(s.dichte_matrix(k, 1), decimals)));
            const QString links = QString::fromStdString(rounded_class_value(s.dichte_matrix(1, k), decimals));
            p.drawText(QPointF(plot_links - 18 - m.horizontalAdvance(links), y + m.ascent() / 2 - 2), links);
        }
        // Axis titles with the unit.
        text_zentriert(p, plot_links + plot_page / 2, plot_oben + plot_page + 80, QStringLiteral("Kraftkomponente 1 in N"));
        p.save();
        p.translate(40, plot_oben + plot_page / 2);
        p.rotate(-90);
        text_zentriert(p, 0, 0, QStringLiteral("Kraftkomponente 2 in N"));
        p.restore();
    }

    // The legend: one swatch per grey level with the counts it covers, as many to a row
    // as fit. With more levels than fit in three rows, an even selection of them.
    std::vector<LegendEntry> entries = legend(s);
    const QFontMetricsF m(p.font());
    double widest = 0;
    for (const LegendEntry& e : entries)
        widest = std::max(widest, m.horizontalAdvance(QString::fromStdString(e.text)));
    const double field = 28 + 10 + widest + 30;
    const auto columns = static_cast<std::size_t>(std::max(1.0, (figure_width - 40) / field));
    const std::size_t at_most = 3 * columns;
    QString heading = QStringLiteral("Anzahl der Kraftpaare je Zelle");
    if (entries.size() > at_most) {
        std::vector<LegendEntry> selection;
        for (std::size_t k = 0; k < at_most; ++k)
            selection.push_back(entries[k * (entries.size() - 1) / (at_most - 1)]);
        heading += QStringLiteral(" (Auswahl von %1 Stufen)").arg(entries.size());
        entries = std::move(selection);
    }
    p.setPen(Qt::black);
    const double legend_on_top = plot_oben + plot_page + 125;
    p.drawText(QPointF(20, legend_on_top), heading);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const double x = 20 + static_cast<double>(k % columns) * field;
        const double y = legend_on_top + 15 + static_cast<double>(k / columns) * 38;
        p.setPen(QPen(Qt::black, 1.0));
        p.setBrush(colour(entries[k].colour));
        p.drawRect(QRectF(x, y, 28, 28));
        p.setBrush(Qt::NoBrush);
        p.drawText(QPointF(x + 38, y + 23), QString::fromStdString(entries[k].text));
    }
}

// The figure's computations, as the page's drawing runs them.
void prepare(EvaluationState& s, Integer count, const std::string& text_ComboBox4)
{
    s.anzahl_graustufen = count;
    dichte_stufe_berechnen(s);
    automatisch_skalierung_berechnen(s, text_ComboBox4);
    skalierung_mitte_berechnen(s);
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

std::string figure_bytes(EvaluationState& s, Integer count, const std::string& text_ComboBox4,
                         const std::string& title, FigureFormat format)
{
    prepare(s, count, text_ComboBox4);
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    switch (format) {
    case FigureFormat::svg: {
        QSvgGenerator svg;
        svg.setOutputDevice(&puffer);
        // 254 units per inch: one unit is a tenth of a millimetre.
        svg.setResolution(254);
        svg.setSize(QSize(figure_width, figure_height));
        svg.setViewBox(QRect(0, 0, figure_width, figure_height));
        svg.setTitle(QString::fromStdString(title));
        svg.setDescription(QStringLiteral("Dichtediagramm"));
        QPainter p(&svg);
        draw(p, s, title);
        break;
    }
    case FigureFormat::pdf: {
        QPdfWriter pdf(&puffer);
        pdf.setPageSize(QPageSize(QSizeF(figure_width / 10.0, figure_height / 10.0), QPageSize::Millimeter));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setResolution(254 * 4);
        pdf.setTitle(QString::fromStdString(title));
        pdf.setCreator(QStringLiteral("Vordalix"));
        QPainter p(&pdf);
        p.scale(4, 4);
        draw(p, s, title);
        break;
    }
    case FigureFormat::png: {
        // 300 dpi: 85 mm are 1004 pixels.
        const double skala = 300.0 / 254.0;
        QImage image(static_cast<int>(figure_width * skala + 0.5), static_cast<int>(figure_height * skala + 0.5),
                    QImage::Format_RGB32);
        image.setDotsPerMeterX(11811);
        image.setDotsPerMeterY(11811);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            p.scale(skala, skala);
            draw(p, s, title);
        }
        image.save(&puffer, "PNG");
        break;
    }
    }
    return puffer.data().toStdString();
}

void save_figure(EvaluationState& s, Integer count, const std::string& text_ComboBox4,
                      const std::string& title, const std::string& file_name, FigureFormat format)
{
    write_file_replacing(file_name, figure_bytes(s, count, text_ComboBox4, title, format));
}

}  // namespace vordalix
