// SPDX-License-Identifier: MIT
#pragma once
// The density diagram: one drawing routine for every target. It takes the number of
// grey levels already read from the page (see diagram_choices.h) and the text of the
// label-interval list, computes the scale and the labels, and draws the frame, the
// labels, the cells and the axis cross, in this order, so that cells cover label text
// that reaches into the plot and the axis lines lie on top of the cells.
#include <string>
#include <string_view>

#include "diagram/drawing_surface.h"
#include "state/evaluation_state.h"

namespace vordalix {

// The frame's pen: the system's menu colour, fixed to the light grey (240, 240, 240) of
// current desktops so that the bitmap, the metafile and every screen agree.
inline constexpr Colour menu_colour = 0x00F0F0F0;
inline constexpr Colour white = 0x00FFFFFF;
inline constexpr Colour black = 0x00000000;

// The face the metafile writes its labels in.
inline constexpr const char* metafile_font = "Arial";

// Draws the diagram of s onto a surface of diagram_width × diagram_height pixels:
// anzahl_graustufen := count (a number ≥ 1, as read_grey_level_count gives it);
// dichte_stufe_berechnen, automatisch_skalierung_berechnen(text_ComboBox4),
// skalierung_mitte_berechnen; then the picture. font_name, when not empty, is set as
// the font face together with the frame's colours; empty keeps the surface's own font.
// A matrix_groesse above 201 is drawn as 201; below 2 only the frame is drawn.
// Errors of the computations (AppError) are raised before anything is drawn.
void draw_diagram(EvaluationState& s, DrawingSurface& surface, Integer count, const std::string& text_ComboBox4,
                  std::string_view font_name = {});

}  // namespace vordalix
