#include "diagram/diagram_geometry.h"

#include <algorithm>

#include "state/checked_arithmetic.h"

namespace vordalix {

Integer gezeichnete_groesse(Integer matrix_groesse) { return matrix_size_within_bounds(matrix_groesse); }

DiagramGeometry diagramm_geometrie(Integer n)
{
    DiagramGeometry g;
    g.n = n;
    g.zelle = n >= 1 ? 500 / n : 0;
    g.mitte = (n - 2) / 2;
    g.plot_rechts = plot_links + (n - 1) * g.zelle;
    g.plot_unten = plot_oben + (n - 1) * g.zelle;
    g.achse_x = plot_links + g.mitte * g.zelle + g.zelle / 2;
    g.achse_y = plot_oben + g.mitte * g.zelle + g.zelle / 2;
    return g;
}

Cell cell_of(const DiagramGeometry& g, Integer i, Integer j)
{
    return {plot_links + (i - 2) * g.zelle, plot_oben + (j - 2) * g.zelle, plot_links + (i - 1) * g.zelle,
            plot_oben + (j - 1) * g.zelle};
}

Point top_label(const DiagramGeometry& g, Integer k, const std::string& text)
{
    const auto laenge = static_cast<Extended>(text.size());
    const Integer t = trunc_integer((static_cast<Extended>(g.zelle) - 5.5L * laenge) * 0.5L + 40.0L);
    return {(k - 2) * g.zelle + t, 10};
}

Point left_label(const DiagramGeometry& g, Integer k)
{
    const Integer u = trunc_integer((static_cast<Extended>(g.zelle) - 11.0L) * 0.5L + 30.0L);
    return {10, (k - 2) * g.zelle + u};
}

}  // namespace vordalix
