// SPDX-License-Identifier: MIT
#pragma once
// What the diagram drawing needs of a drawing target: a pen, a brush, a font and
// four operations. The bitmap and the metafile implement it, so that one routine
// draws the same picture on both.
//
// Geometry conventions shared by every target:
// - rectangle(x1, y1, x2, y2) covers the pixels x1 .. x2 − 1 and y1 .. y2 − 1: it is
//   filled with the brush colour and its outermost pixels are drawn in the pen colour;
// - line_to draws from the pen position up to its end point, the end point excluded,
//   and leaves the pen there;
// - text_out anchors the text with its top-left corner and writes it in the font's
//   colour (the window-text colour, black) on an opaque background in the brush colour.
#include <string>

#include "state/evaluation_state.h"

namespace vordalix {

class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    virtual void set_pen_colour(Colour colour) = 0;
    virtual void set_brush_colour(Colour colour) = 0;
    virtual void set_font_face(const std::string& face) = 0;

    virtual void rectangle(Integer x1, Integer y1, Integer x2, Integer y2) = 0;
    virtual void move_to(Integer x, Integer y) = 0;
    virtual void line_to(Integer x, Integer y) = 0;
    virtual void text_out(Integer x, Integer y, const std::string& text) = 0;
};

}  // namespace vordalix
