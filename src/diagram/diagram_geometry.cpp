// SPDX-License-Identifier: MIT
#include "diagram/diagram_geometry.h"

#include <algorithm>

#include "state/checked_arithmetic.h"

namespace vordalix {

Integer drawn_size(Integer matrix_groesse) { return matrix_size_within_bounds(matrix_groesse); }

DiagramGeometry diagram_geometry(Integer n)
{
    DiagramGeometry g;
    g.n = n;
    // Whole pixels, rounded down: n = 12 gives 41, so the 11 classes take 451 pixels. The test
    // avoids a division by zero.
    g.cell = n >= 1 ? 500 / n : 0;
    g.middle = (n - 2) / 2;
    g.plot_right = plot_left + (n - 1) * g.cell;
    g.plot_bottom = plot_top + (n - 1) * g.cell;
    // Half a cell further puts the line through the middle class: n = 12 gives middle 5 and 40 +
    // 5·41 + 20 = 265.
    g.axis_x = plot_left + g.middle * g.cell + g.cell / 2;
    g.axis_y = plot_top + g.middle * g.cell + g.cell / 2;
    return g;
}

Cell cell_of(const DiagramGeometry& g, Integer i, Integer j)
{
    return {plot_left + (i - 2) * g.cell, plot_top + (j - 2) * g.cell, plot_left + (i - 1) * g.cell,
            plot_top + (j - 1) * g.cell};
}

Point top_label(const DiagramGeometry& g, Integer k, const std::string& text)
{
    const auto length = static_cast<Extended>(text.size());
    // With cell 41 and four characters, (41 − 22)·0.5 + 40 = 49.5 becomes 49. A text wider than
    // the cell begins left of its column.
    const Integer t = trunc_integer((static_cast<Extended>(g.cell) - 5.5L * length) * 0.5L + 40.0L);
    return {(k - 2) * g.cell + t, 10};
}

Point left_label(const DiagramGeometry& g, Integer k)
{
    const Integer u = trunc_integer((static_cast<Extended>(g.cell) - 11.0L) * 0.5L + 30.0L);
    return {10, (k - 2) * g.cell + u};
}

}  // namespace vordalix
