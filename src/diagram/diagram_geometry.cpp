// SPDX-License-Identifier: MIT
#include "diagram/diagram_geometry.h"

#include <algorithm>

#include "state/checked_arithmetic.h"

namespace vordalix {

Integer drawn_size(Integer matrix_groesse) { return matrix_size_within_bounds(matrix_groesse); }

DiagramGeometry diagramm_geometrie(Integer n)
{
    DiagramGeometry g;
    g.n = n;
    g.cell = n >= 1 ? 500 / n : 0;
    g.middle = (n - 2) / 2;
    g.plot_right = plot_links + (n - 1) * g.cell;
    g.plot_unten = plot_oben + (n - 1) * g.cell;
    g.achse_x = plot_links + g.middle * g.cell + g.cell / 2;
    g.achse_y = plot_oben + g.middle * g.cell + g.cell / 2;
    return g;
}

Cell cell_of(const DiagramGeometry& g, Integer i, Integer j)
{
    return {plot_links + (i - 2) * g.cell, plot_oben + (j - 2) * g.cell, plot_links + (i - 1) * g.cell,
            plot_oben + (j - 1) * g.cell};
}

Point top_label(const DiagramGeometry& g, Integer k, const std::string& text)
{
    const auto length = static_cast<Extended>(text.size());
    const Integer t = trunc_integer((static_cast<Extended>(g.cell) - 5.5L * length) * 0.5L + 40.0L);
    return {(k - 2) * g.cell + t, 10};
}

Point left_label(const DiagramGeometry& g, Integer k)
{
    const Integer u = trunc_integer((static_cast<Extended>(g.cell) - 11.0L) * 0.5L + 30.0L);
    return {10, (k - 2) * g.cell + u};
}

}  // namespace vordalix
