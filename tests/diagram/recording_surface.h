// SPDX-License-Identifier: MIT
#pragma once
// A drawing surface that writes every call down as a line of text, so that a test can
// read the drawing's calls in their order.
#include <cstdio>
#include <string>
#include <vector>

#include "diagram/drawing_surface.h"

namespace vordalix::test {

// Turns each drawing call into one text line, the verb first and then the arguments separated by
// spaces, so that tests can compare order and counts instead of pixels. The overrides format their
// line and append it through add; first, last and count then search the same list by the beginning
// of a line. Nothing here clears the list, so a second drawing on the same surface adds to it.
class RecordingSurface : public DrawingSurface {
public:
    void set_pen_colour(Colour c) override { add("pen " + hex(c)); }
    void set_brush_colour(Colour c) override { add("brush " + hex(c)); }
    void set_font_face(const std::string& face) override { add("font " + face); }
    void rectangle(Integer x1, Integer y1, Integer x2, Integer y2) override
    {
        add("rect " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " "
            + std::to_string(y2));
    }
    void move_to(Integer x, Integer y) override { add("move " + std::to_string(x) + " " + std::to_string(y)); }
    void line_to(Integer x, Integer y) override { add("line " + std::to_string(x) + " " + std::to_string(y)); }
    void text_out(Integer x, Integer y, const std::string& text) override
    {
        add("text " + std::to_string(x) + " " + std::to_string(y) + " " + text);
    }

    std::vector<std::string> calls;

    // Index of the first call starting with prefix, or calls.size().
    std::size_t first(const std::string& prefix) const
    {
        for (std::size_t k = 0; k < calls.size(); ++k)
            if (calls[k].rfind(prefix, 0) == 0)
                return k;
        return calls.size();
    }
    std::size_t last(const std::string& prefix) const
    {
        // Compares k before lowering it, so the unsigned index still visits 0 and an empty list
        // skips the loop.
        for (std::size_t k = calls.size(); k-- > 0;)
            if (calls[k].rfind(prefix, 0) == 0)
                return k;
        return calls.size();
    }
    std::size_t count(const std::string& prefix) const
    {
        std::size_t n = 0;
        for (const auto& c : calls)
            if (c.rfind(prefix, 0) == 0)
                ++n;
        return n;
    }

private:
    void add(std::string call) { calls.push_back(std::move(call)); }
    static std::string hex(Colour c)
    {
        char text[16];
        // Blue is the high byte, so pure blue reads FF0000 and pure red 0000FF.
        std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(c));
        return text;
    }
};

}  // namespace vordalix::test
