// SPDX-License-Identifier: MIT
#include "diagram/diagram_drawing.h"

#include "diagram/axis_labels.h"
#include "diagram/diagram_geometry.h"
#include "diagram/grey_scale.h"
#include "state/number_text.h"

namespace vordalix {

namespace {

// Class values come from row 1 and column 1 of dichte_matrix, beginning at skalierung_mitte and
// going up by beschriftungs_intervall: start 3, interval 4 and n = 12 label classes 3, 7 and 11.
void draw_labels(const EvaluationState& s, const DiagramGeometry& g, DrawingSurface& surface)
{
    const Integer interval = s.beschriftungs_intervall;
    Integer k = s.skalierung_mitte;
    // The first pair is written even when k already lies beyond n.
    do {
        // Leaves before the matrix is read with an index it does not hold; this matters because
        // the loop tests k against n only after a pass.
        if (k < 1 || !fits_matrices(k))
            break;
        const std::string top = real_to_text(s.dichte_matrix(k, 1));
        const Point p = top_label(g, k, top);
        surface.text_out(p.x, p.y, top);

        const std::string left = real_to_text(s.dichte_matrix(1, k));
        const Point q = left_label(g, k);
        surface.text_out(q.x, q.y, left);

        // An interval below 1 would never carry k past n, so a single pair is written.
        if (interval < 1)
            break;
        k += interval;
    } while (k <= g.n);
}

// Row 1 and column 1 hold the class values, so the counts start at index 2; line is 0-based, hence
// j - 1.
void draw_cells(const EvaluationState& s, const DiagramGeometry& g, DrawingSurface& surface)
{
    for (Integer i = 2; i <= g.n; ++i) {
        const Single* line = s.dichte_matrix.row(i);
        for (Integer j = 2; j <= g.n; ++j) {
            const auto colour = cell_colour(s, line[j - 1]);
            // A cell without a colour keeps the white that the frame's rectangle laid down.
            if (!colour)
                continue;
            // Pen and brush share the colour, so no outline separates neighbouring cells.
            surface.set_pen_colour(*colour);
            surface.set_brush_colour(*colour);
            const Cell c = cell_of(g, i, j);
            surface.rectangle(c.left, c.top, c.right, c.bottom);
        }
    }
}

void draw_axis_cross(const DiagramGeometry& g, DrawingSurface& surface)
{
    surface.set_pen_colour(black);
    surface.move_to(g.axis_x, plot_top);
    surface.line_to(g.axis_x, g.plot_bottom);
    surface.move_to(plot_left, g.axis_y);
    surface.line_to(g.plot_right, g.axis_y);
}

}  // namespace

void draw_diagram(EvaluationState& s, DrawingSurface& surface, Integer count, const std::string& text_ComboBox4,
                  std::string_view font_name)
{
    // Must come first: dichte_stufe_berechnen divides by it, and cell_colour reads it again for
    // each cell.
    s.anzahl_graustufen = count;
    dichte_stufe_berechnen(s);
    automatisch_skalierung_berechnen(s, text_ComboBox4);
    skalierung_mitte_berechnen(s);
    const DiagramGeometry g = diagram_geometry(drawn_size(s.matrix_groesse));

    surface.set_pen_colour(menu_colour);
    surface.set_brush_colour(white);
    if (!font_name.empty())
        surface.set_font_face(std::string(font_name));
    surface.rectangle(0, 0, diagram_width, diagram_height);
    surface.set_pen_colour(black);
    if (g.n < 2)
        return;

    // Labels need the brush while it is still white, since it gives the text its background;
    // draw_cells leaves it in the last cell's colour.
    draw_labels(s, g, surface);
    draw_cells(s, g, surface);
    draw_axis_cross(g, surface);
}

}  // namespace vordalix
