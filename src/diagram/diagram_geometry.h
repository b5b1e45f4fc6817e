// SPDX-License-Identifier: MIT
#pragma once
// Where the parts of the density diagram lie, in pixels of the 535 × 525 picture.
#include <string>

#include "state/evaluation_state.h"

namespace vordalix {

inline constexpr Integer diagram_width = 535;
inline constexpr Integer diagram_height = 525;
inline constexpr Integer plot_left = 40;
inline constexpr Integer plot_top = 30;

struct DiagramGeometry {
    Integer n = 0;            // matrix size drawn (label row and column included)
    Integer cell = 0;         // cell size z = 500 div n
    Integer middle = 0;       // middle class m = (n − 2) div 2, counted from 0
    Integer plot_right = 0;   // 40 + (n − 1)·z, exclusive
    Integer plot_bottom = 0;  // 30 + (n − 1)·z, exclusive
    Integer axis_x = 0;       // the vertical axis line
    Integer axis_y = 0;       // the horizontal axis line
};

// The size the diagram draws: matrix_groesse, but never more than the 201 rows and
// columns the matrix holds. Below 2 there is no class to draw.
Integer drawn_size(Integer matrix_groesse);

// The layout for a matrix of size n (2..201).
DiagramGeometry diagram_geometry(Integer n);

// Cell [i, j] (i, j = 2..n) is drawn as the rectangle (left, top)–(right, bottom),
// right and bottom exclusive: row i of the matrix is the (i − 1)-th column.
struct Cell {
    Integer left, top, right, bottom;
};
Cell cell_of(const DiagramGeometry& g, Integer i, Integer j);

// Top-left corner of the label of class k above the plot, centred on the column by
// 5.5 pixels per character, and of the label left of the plot, centred on the row by
// a text height of 11 pixels.
struct Point {
    Integer x, y;
};
Point top_label(const DiagramGeometry& g, Integer k, const std::string& text);
Point left_label(const DiagramGeometry& g, Integer k);

}  // namespace vordalix
