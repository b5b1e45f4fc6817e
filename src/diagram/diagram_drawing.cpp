#include "diagram/diagram_drawing.h"

#include "diagram/axis_labels.h"
#include "diagram/diagram_geometry.h"
#include "diagram/grey_scale.h"
#include "state/number_text.h"

namespace vordalix {

namespace {

void beschriftungen_zeichnen(const EvaluationState& s, const DiagramGeometry& g, DrawingSurface& flaeche)
{
    const Integer intervall = s.beschriftungs_intervall;
    Integer k = s.skalierung_mitte;
    // The first pair is written even when k already lies beyond n.
    do {
        if (k < 1 || k > max_matrix_groesse)
            break;
        const std::string oben = real_to_text(s.dichte_matrix(k, 1));
        const Point p = top_label(g, k, oben);
        flaeche.text_out(p.x, p.y, oben);

        const std::string links = real_to_text(s.dichte_matrix(1, k));
        const Point q = left_label(g, k);
        flaeche.text_out(q.x, q.y, links);

        if (intervall < 1)
            break;
        k += intervall;
    } while (k <= g.n);
}

void zellen_zeichnen(const EvaluationState& s, const DiagramGeometry& g, DrawingSurface& flaeche)
{
    for (Integer i = 2; i <= g.n; ++i) {
        const Single* zeile = s.dichte_matrix.row(i);
        for (Integer j = 2; j <= g.n; ++j) {
            const auto farbe = zellen_farbe(s, zeile[j - 1]);
            if (!farbe)
                continue;
            flaeche.set_pen_colour(*farbe);
            flaeche.set_brush_colour(*farbe);
            const Cell c = cell_of(g, i, j);
            flaeche.rectangle(c.links, c.oben, c.rechts, c.unten);
        }
    }
}

void achsenkreuz_zeichnen(const DiagramGeometry& g, DrawingSurface& flaeche)
{
    flaeche.set_pen_colour(schwarz);
    flaeche.move_to(g.achse_x, plot_oben);
    flaeche.line_to(g.achse_x, g.plot_unten);
    flaeche.move_to(plot_links, g.achse_y);
    flaeche.line_to(g.plot_rechts, g.achse_y);
}

}  // namespace

void diagramm_zeichnen(EvaluationState& s, DrawingSurface& flaeche, Integer anzahl,
                       const std::string& text_ComboBox4, std::string_view schriftart)
{
    s.anzahl_graustufen = anzahl;
    dichte_stufe_berechnen(s);
    automatisch_skalierung_berechnen(s, text_ComboBox4);
    skalierung_mitte_berechnen(s);
    const DiagramGeometry g = diagramm_geometrie(gezeichnete_groesse(s.matrix_groesse));

    flaeche.set_pen_colour(menue_farbe);
    flaeche.set_brush_colour(weiss);
    if (!schriftart.empty())
        flaeche.set_font_face(std::string(schriftart));
    flaeche.rectangle(0, 0, diagramm_breite, diagramm_hoehe);
    flaeche.set_pen_colour(schwarz);
    if (g.n < 2)
        return;

    beschriftungen_zeichnen(s, g, flaeche);
    zellen_zeichnen(s, g, flaeche);
    achsenkreuz_zeichnen(g, flaeche);
}

}  // namespace vordalix
