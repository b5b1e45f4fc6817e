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
constexpr double plot_seite = 640;

QColor farbe(Colour c) { return QColor::fromRgb(rgb_of(c)); }

QFont schrift(double groesse)
{
    QFont font(QString::fromUtf8(bitmap_schriftart));
    font.setPixelSize(static_cast<int>(groesse + 0.5));
    return font;
}

void text_zentriert(QPainter& p, double x, double y, const QString& text)
{
    const QFontMetricsF m(p.font());
    p.drawText(QPointF(x - m.horizontalAdvance(text) / 2, y), text);
}

void zeichnen(QPainter& p, const EvaluationState& s, const std::string& titel)
{
    p.fillRect(QRectF(0, 0, figure_breite, figure_hoehe), Qt::white);
    p.setFont(schrift(text_9pt));
    text_zentriert(p, figure_breite / 2.0, 45, QString::fromStdString(titel));

    const Integer n = matrix_size_within_bounds(s.matrix_groesse);
    p.setFont(schrift(text_8pt));
    if (n >= 2) {
        const double zelle = plot_seite / static_cast<double>(n - 1);
        // Cells: row i of the matrix is the (i − 1)-th column, entry j the (j − 1)-th row.
        p.setPen(Qt::NoPen);
        for (Integer i = 2; i <= n; ++i)
            for (Integer j = 2; j <= n; ++j)
                if (const auto f = zellen_farbe(s, s.dichte_matrix(i, j))) {
                    p.setBrush(farbe(*f));
                    // A hair wider and higher than the cell, so that no seam shows between cells.
                    p.drawRect(QRectF(plot_links + (i - 2) * zelle, plot_oben + (j - 2) * zelle, zelle + 0.6, zelle + 0.6));
                }
        p.setBrush(Qt::NoBrush);
        QPen rahmen(Qt::black);
        rahmen.setWidthF(2.0);
        p.setPen(rahmen);
        p.drawRect(QRectF(plot_links, plot_oben, plot_seite, plot_seite));
        // The axis cross through the middle class, as on the page.
        const double mitte = plot_links + ((n - 2) / 2) * zelle + zelle / 2;
        const double mitte_y = plot_oben + ((n - 2) / 2) * zelle + zelle / 2;
        QPen achse(Qt::black);
        achse.setWidthF(2.5);
        p.setPen(achse);
        p.drawLine(QPointF(mitte, plot_oben), QPointF(mitte, plot_oben + plot_seite));
        p.drawLine(QPointF(plot_links, mitte_y), QPointF(plot_links + plot_seite, mitte_y));

        // Labels of every interval-th class from the start the page uses, rounded.
        const int dezimalen = klassenbreite_dezimalen(s.dichte_schrittweite);
        p.setPen(Qt::black);
        const QFontMetricsF m(p.font());
        const Integer intervall = std::max<Integer>(1, s.beschriftungs_intervall);
        for (Integer k = std::max<Integer>(2, s.skalierung_mitte); k <= n; k += intervall) {
            const double x = plot_links + (k - 2) * zelle + zelle / 2;
            const double y = plot_oben + (k - 2) * zelle + zelle / 2;
            p.drawLine(QPointF(x, plot_oben + plot_seite), QPointF(x, plot_oben + plot_seite + 12));
            p.drawLine(QPointF(plot_links - 12, y), QPointF(plot_links, y));
            text_zentriert(p, x, plot_oben + plot_seite + 12 + m.ascent() + 4,
                           QString::fromStdString(gerundeter_klassenwert(s.dichte_matrix(k, 1), dezimalen)));
            const QString links = QString::fromStdString(gerundeter_klassenwert(s.dichte_matrix(1, k), dezimalen));
            p.drawText(QPointF(plot_links - 18 - m.horizontalAdvance(links), y + m.ascent() / 2 - 2), links);
        }
        // Axis titles with the unit.
        text_zentriert(p, plot_links + plot_seite / 2, plot_oben + plot_seite + 80, QStringLiteral("Kraftkomponente 1 in N"));
        p.save();
        p.translate(40, plot_oben + plot_seite / 2);
        p.rotate(-90);
        text_zentriert(p, 0, 0, QStringLiteral("Kraftkomponente 2 in N"));
        p.restore();
    }

    // The legend: one swatch per grey level with the counts it covers, as many to a row
    // as fit. With more levels than fit in three rows, an even selection of them.
    std::vector<LegendEntry> eintraege = legende(s);
    const QFontMetricsF m(p.font());
    double breitester = 0;
    for (const LegendEntry& e : eintraege)
        breitester = std::max(breitester, m.horizontalAdvance(QString::fromStdString(e.text)));
    const double feld = 28 + 10 + breitester + 30;
    const auto spalten = static_cast<std::size_t>(std::max(1.0, (figure_breite - 40) / feld));
    const std::size_t hoechstens = 3 * spalten;
    QString ueberschrift = QStringLiteral("Anzahl der Kraftpaare je Zelle");
    if (eintraege.size() > hoechstens) {
        std::vector<LegendEntry> auswahl;
        for (std::size_t k = 0; k < hoechstens; ++k)
            auswahl.push_back(eintraege[k * (eintraege.size() - 1) / (hoechstens - 1)]);
        ueberschrift += QStringLiteral(" (Auswahl von %1 Stufen)").arg(eintraege.size());
        eintraege = std::move(auswahl);
    }
    p.setPen(Qt::black);
    const double legende_oben = plot_oben + plot_seite + 125;
    p.drawText(QPointF(20, legende_oben), ueberschrift);
    for (std::size_t k = 0; k < eintraege.size(); ++k) {
        const double x = 20 + static_cast<double>(k % spalten) * feld;
        const double y = legende_oben + 15 + static_cast<double>(k / spalten) * 38;
        p.setPen(QPen(Qt::black, 1.0));
        p.setBrush(farbe(eintraege[k].farbe));
        p.drawRect(QRectF(x, y, 28, 28));
        p.setBrush(Qt::NoBrush);
        p.drawText(QPointF(x + 38, y + 23), QString::fromStdString(eintraege[k].text));
    }
}

// The figure's computations, as the page's drawing runs them.
void vorbereiten(EvaluationState& s, Integer anzahl, const std::string& text_ComboBox4)
{
    s.anzahl_graustufen = anzahl;
    dichte_stufe_berechnen(s);
    automatisch_skalierung_berechnen(s, text_ComboBox4);
    skalierung_mitte_berechnen(s);
}

}  // namespace

bool figure_format_of(const std::string& dateiname, FigureFormat& format)
{
    const std::size_t punkt = dateiname.rfind('.');
    if (punkt == std::string::npos)
        return false;
    std::string endung = dateiname.substr(punkt + 1);
    std::transform(endung.begin(), endung.end(), endung.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (endung == "svg")
        format = FigureFormat::svg;
    else if (endung == "pdf")
        format = FigureFormat::pdf;
    else if (endung == "png")
        format = FigureFormat::png;
    else
        return false;
    return true;
}

std::string figure_bytes(EvaluationState& s, Integer anzahl, const std::string& text_ComboBox4,
                         const std::string& titel, FigureFormat format)
{
    vorbereiten(s, anzahl, text_ComboBox4);
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    switch (format) {
    case FigureFormat::svg: {
        QSvgGenerator svg;
        svg.setOutputDevice(&puffer);
        // 254 units per inch: one unit is a tenth of a millimetre.
        svg.setResolution(254);
        svg.setSize(QSize(figure_breite, figure_hoehe));
        svg.setViewBox(QRect(0, 0, figure_breite, figure_hoehe));
        svg.setTitle(QString::fromStdString(titel));
        svg.setDescription(QStringLiteral("Dichtediagramm"));
        QPainter p(&svg);
        zeichnen(p, s, titel);
        break;
    }
    case FigureFormat::pdf: {
        QPdfWriter pdf(&puffer);
        pdf.setPageSize(QPageSize(QSizeF(figure_breite / 10.0, figure_hoehe / 10.0), QPageSize::Millimeter));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setResolution(254 * 4);
        pdf.setTitle(QString::fromStdString(titel));
        pdf.setCreator(QStringLiteral("Vordalix"));
        QPainter p(&pdf);
        p.scale(4, 4);
        zeichnen(p, s, titel);
        break;
    }
    case FigureFormat::png: {
        // 300 dpi: 85 mm are 1004 pixels.
        const double skala = 300.0 / 254.0;
        QImage bild(static_cast<int>(figure_breite * skala + 0.5), static_cast<int>(figure_hoehe * skala + 0.5),
                    QImage::Format_RGB32);
        bild.setDotsPerMeterX(11811);
        bild.setDotsPerMeterY(11811);
        bild.fill(Qt::white);
        {
            QPainter p(&bild);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            p.scale(skala, skala);
            zeichnen(p, s, titel);
        }
        bild.save(&puffer, "PNG");
        break;
    }
    }
    return puffer.data().toStdString();
}

void figure_speichern(EvaluationState& s, Integer anzahl, const std::string& text_ComboBox4,
                      const std::string& titel, const std::string& dateiname, FigureFormat format)
{
    write_file_replacing(dateiname, figure_bytes(s, anzahl, text_ComboBox4, titel, format));
}

}  // namespace vordalix
