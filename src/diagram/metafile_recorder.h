// SPDX-License-Identifier: MIT
#pragma once
// A drawing surface that records what is drawn as Windows metafile records, and the
// picture it completes: a placeable Windows metafile, ready to be written to a file.
//
// Pens, brushes and the font are created only when a drawing operation needs them
// and their colour or face differs from the one selected: create (at the lowest free
// object index), select, then delete the one it replaces. So the object table stays
// small (a pen, a brush, a font and one new object at most) however many cells change
// colour.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "diagram/drawing_surface.h"
#include "state/evaluation_state.h"

namespace vordalix {

namespace wmf {
inline constexpr std::uint32_t placeable_key = 0x9AC6CDD7;
// The metafile header's type: a memory metafile, the only one office programs read.
inline constexpr std::uint16_t memory_metafile = 1;
inline constexpr std::size_t placeable_header_bytes = 22;
inline constexpr std::size_t header_bytes = 18;

inline constexpr std::uint16_t eof = 0x0000;
inline constexpr std::uint16_t set_bk_mode = 0x0102;
inline constexpr std::uint16_t set_map_mode = 0x0103;
inline constexpr std::uint16_t select_object = 0x012D;
inline constexpr std::uint16_t delete_object = 0x01F0;
inline constexpr std::uint16_t set_bk_color = 0x0201;
inline constexpr std::uint16_t set_text_color = 0x0209;
inline constexpr std::uint16_t set_window_org = 0x020B;
inline constexpr std::uint16_t set_window_ext = 0x020C;
inline constexpr std::uint16_t line_to = 0x0213;
inline constexpr std::uint16_t move_to = 0x0214;
inline constexpr std::uint16_t create_pen_indirect = 0x02FA;
inline constexpr std::uint16_t create_font_indirect = 0x02FB;
inline constexpr std::uint16_t create_brush_indirect = 0x02FC;
inline constexpr std::uint16_t rectangle = 0x041B;
inline constexpr std::uint16_t text_out = 0x0521;

inline constexpr std::uint16_t mm_anisotropic = 8;
inline constexpr std::uint16_t opaque = 2;
}  // namespace wmf

// The screen resolution the picture is measured with unless told otherwise.
inline constexpr Integer screen_dpi = 96;

// A recorded diagram: the bytes of a placeable Windows metafile.
class MetafilePicture : public Picture {
public:
    explicit MetafilePicture(std::string bytes) : bytes_(std::move(bytes)) {}
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

class MetafileRecorder : public DrawingSurface {
public:
    // A picture of width × height pixels on a screen of dpi dots per inch. The records draw
    // in pixels; the header's bounding box is the picture in those same units, with dpi
    // of them to the inch, so every reader shows it at its size on that screen. An
    // 8-point font is 8 × dpi / 72 pixels high.
    MetafileRecorder(Integer width, Integer height, Integer dpi = screen_dpi);

    void set_pen_colour(Colour colour) override { pen_ = colour; }
    void set_brush_colour(Colour colour) override { brush_ = colour; }
    void set_font_face(const std::string& face) override { font_ = face; }

    void rectangle(Integer x1, Integer y1, Integer x2, Integer y2) override;
    void move_to(Integer x, Integer y) override;
    void line_to(Integer x, Integer y) override;
    void text_out(Integer x, Integer y, const std::string& text) override;

    // Ends the recording with the end record and returns the file's bytes. The
    // recorder is finished afterwards; further drawing is ignored.
    std::string finish();

private:
    struct Selected {
        std::optional<Colour> colour;
        std::optional<std::string> face;
        Integer index = -1;
    };

    void record(std::uint16_t function, std::initializer_list<std::uint16_t> params);
    void record_words(std::uint16_t function, const std::vector<std::uint16_t>& params);
    Integer create_object(std::uint16_t function, const std::vector<std::uint16_t>& params);
    void replace_selected(Selected& selected, Integer new_index);
    void select_pen();
    void select_brush();
    void select_font();

    Integer width_;
    Integer height_;
    Integer dpi_;
    Colour pen_ = black_;
    Colour brush_ = white_;
    std::string font_ = "Arial";

    Selected pen_selected_;
    Selected brush_selected_;
    Selected font_selected_;
    std::optional<Colour> bk_colour_;
    bool text_set_up_ = false;

    std::vector<bool> object_used_;
    std::vector<std::uint16_t> words_;
    std::uint32_t largest_record_ = 0;
    bool finished_ = false;

    static constexpr Colour black_ = 0x000000;
    static constexpr Colour white_ = 0xFFFFFF;
};

}  // namespace vordalix
